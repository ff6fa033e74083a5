// starling-server: the game's local content, configuration and form server (development and tests).
//   starling-server --root DIR [--port PORT] [--verbose] [--stop-on-stdin-eof]
// Listens on 127.0.0.1 only. With port 0 a free port is picked; the bound port is always the first line of
// standard output. Runs until SIGTERM or SIGINT, or, with --stop-on-stdin-eof, until its standard input is
// closed (a launcher that dies without stopping it closes the pipe).
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "server/ContentServer.h"

namespace {
const char* kHelp = R"(starling-server - the game's local content, configuration and form server

  starling-server --root DIR [--port PORT] [--verbose] [--stop-on-stdin-eof]

Listens on 127.0.0.1 only. With --port 0 (the default) a free port is picked; the bound port is always the
first line of standard output. Runs until SIGTERM or SIGINT, or, with --stop-on-stdin-eof, until its
standard input is closed.

Routes (all served from the root folder DIR):
  GET  /games/init?game_id=ID   the configuration document DIR/config/ID.json
  GET  /content/... /static/... files under DIR/content and DIR/static
  POST /surveys/submit          a rating form (translation or story rating)
  POST /feedback/submit         a feedback form

Form posts: each accepted post is appended to DIR/posts/surveys.jsonl or DIR/posts/feedback.jsonl as one
JSON object per line, whose members are the form's fields in the order they were sent (values are
strings). The line is written and flushed to disk (fsync) before the server answers 200 with
{"status":"ok"}; a post that cannot be stored is answered 500 and nothing is appended, so a client that
got 200 can forget the post. Form-encoded, multipart and JSON-object bodies are accepted.

Faults for tests: DIR/faults.json, read at every request, maps a path (exact, or a prefix ending in '*')
to a fault such as {"mode": "500"}, {"mode": "404"}, {"mode": "noanswer"}, {"mode": "malformed"},
{"mode": "trickle", "bytesPerSecond": N}, {"mode": "stall", "afterBytes": N}, {"mode": "nolength"},
{"mode": "damagedzip"} or {"mode": "redirect", "location": "/static/x", "status": 302}. Under "500",
"404", "malformed", "noanswer" and "redirect" a form post is not stored; under the others it is stored
and only its answer misbehaves.
)";

int usage(const std::string& problem) {
    std::cerr << "starling-server: " << problem
              << "\nusage: starling-server --root DIR [--port PORT] [--verbose] [--stop-on-stdin-eof]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string root;
    int port = 0;
    bool verbose = false;
    bool stopOnEof = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            std::string value = argv[++i];
            char* end = nullptr;
            long p = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != 0 || p < 0 || p > 65535) return usage("bad port \"" + value + "\"");
            port = static_cast<int>(p);
        } else if (arg == "--help") {
            std::cout << kHelp;
            return 0;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--stop-on-stdin-eof") {
            stopOnEof = true;
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    if (root.empty()) return usage("--root is required");
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return usage("root folder " + root + " does not exist");
    root = std::filesystem::absolute(root, ec).lexically_normal().string();
    if (root.size() > 1 && root.back() == '/') root.pop_back();

    // Signals are taken by one thread; every other thread (the server's workers) inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    server::ContentServer content(root, verbose);
    int bound = content.bind("127.0.0.1", port);
    if (bound <= 0) {
        std::cerr << "starling-server: cannot listen on 127.0.0.1:" << port << std::endl;
        return 1;
    }
    std::cout << bound << std::endl;  // flushed: the launcher reads it

    std::thread watcher([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        content.stop();
    });
    std::atomic<bool> finished{false};
    std::thread inputWatcher;
    if (stopOnEof)
        inputWatcher = std::thread([&] {
            char buf[256];
            while (!finished) {
                pollfd p{STDIN_FILENO, POLLIN, 0};
                if (::poll(&p, 1, 200) <= 0) continue;
                if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) break;  // closed: the launcher is gone
            }
            content.stop();
        });
    bool ok = content.run();
    finished = true;
    // run() also ends when the listening socket fails; wake the watcher so it can be joined.
    content.stop();
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    if (inputWatcher.joinable()) inputWatcher.join();
    return ok ? 0 : 1;
}
