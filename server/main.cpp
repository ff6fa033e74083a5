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
