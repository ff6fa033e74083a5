#pragma once
#include <sys/types.h>
#include <string>

#include "tests/support/TestEngine.h"

namespace testing_support {

// The built starling-server running as a child process on a free loopback port, serving a fresh temporary
// root folder. Tests put files and faults into the root while it runs; the server is stopped on destruction.
class LocalServer {
  public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& root() const { return root_.path(); }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    // baseUrl() + path (path starts with '/').
    std::string url(const std::string& path) const;

    // Writes a file under the root (parent folders created).
    void writeFile(const std::string& relativePath, const std::string& data) const;
    // Reads a file under the root; empty when missing.
    std::string readFile(const std::string& relativePath) const;
    // Replaces <root>/faults.json (read by the server at every request).
    void setFaults(const std::string& json) const;
    void clearFaults() const;

    static std::string binaryPath();

  private:
    TempDir root_;
    pid_t pid_ = -1;
    int stdinPipe_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
