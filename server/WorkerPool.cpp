/*
 * Runs queued jobs on threads created on demand, with the queue, thread list, idle count and stop
 * flag under one mutex.
 */
#include "server/WorkerPool.h"

namespace server {

WorkerPool::WorkerPool(size_t maxWorkers) : maxWorkers_(maxWorkers < 1 ? 1 : maxWorkers) {}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    // Jobs waiting beyond the idle workers need workers of their own.
    if (jobs_.size() > idle_ && threads_.size() < maxWorkers_) threads_.emplace_back([this] { work(); });
    wake_.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Joined only after the lock is released, since workers need the mutex to exit. A repeated
        // call, such as the destructor's, finds an empty list.
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& t : threads) t.join();
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping, nothing left to serve
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked so other threads can enqueue and work meanwhile; idle_ is already lowered, so
        // this thread counts as busy.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace server
