#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "server/FaultRules.h"

namespace server {

// The game's local server: configuration documents, static content (bundles, background packs, promotion
// pictures) and form posts, all from one root folder, with per-path fault modes for tests.
//
//   GET  /games/init?game_id=ID   <root>/config/ID.json (ID: letters, digits, '_' and '-')
//   GET  /content/...             files under <root>/content/
//   GET  /static/...              files under <root>/static/
//   POST /surveys/submit          form fields appended as one JSON object per line to
//   <root>/posts/surveys.jsonl POST /feedback/submit         likewise to <root>/posts/feedback.jsonl
class ContentServer {
  public:
    explicit ContentServer(std::string root, bool verbose = false);
    // Binds to host:port (0 picks a free port); the bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop() is called.
    bool run();
    // Thread-safe; wakes every held connection and ends run().
    void stop();

    // An open file sent from disk as it is read, never held whole.
    struct File;
    struct Body {
        int status = 200;
        std::string data;
        std::string contentType = "text/plain";
        std::shared_ptr<File> file;  // when set, the answer is this file (data stays empty)
    };

  private:
    void handle(const httplib::Request& req, httplib::Response& res, bool post);
    Body route(const httplib::Request& req, bool post);
    Body configDocument(const httplib::Request& req);
    Body staticFile(const std::string& path);
    Body submitForm(const httplib::Request& req, const std::string& file);
    void deliver(const Body& body, const Fault& fault, httplib::Response& res);
    // Waits up to the given time; true when the server is stopping.
    bool holdFor(std::chrono::milliseconds time);

    std::string root_;
    bool verbose_;
    httplib::Server http_;
    std::mutex mutex_;  // guards stopping_ and the post files
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace server
