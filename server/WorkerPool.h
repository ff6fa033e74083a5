#pragma once
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// The server's workers: a thread per connection being served, started when every existing worker is busy,
// up to a maximum; idle workers wait for the next connection. Starting with few threads keeps the server
// quick to start, and the high maximum keeps slow or held connections from making others wait.
class WorkerPool : public httplib::TaskQueue {
  public:
    explicit WorkerPool(size_t maxWorkers);
    ~WorkerPool() override;
    void enqueue(std::function<void()> job) override;
    void shutdown() override;

  private:
    void work();

    const size_t maxWorkers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace server
