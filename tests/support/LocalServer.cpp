/*
 * Starts the server as a child process with posix_spawn, learns its port from the first line it
 * prints and stops it in the destructor. Two pipes tie the processes together: one brings the
 * child's output to the constructor, the other stays open as its standard input until destruction.
 * A failed start is reported on stderr and leaves running() false, so a test checks that before
 * using a URL. The file helpers work on the root folder directly, without asking the server.
 */
#include "tests/support/LocalServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

namespace {
// The server prints its port at once; this only guards against a server that cannot start.
constexpr int kStartupWaitMs = 10000;
constexpr auto kStopWait = std::chrono::seconds(5);
}  // namespace

std::string LocalServer::binaryPath() { return std::string(STARLING_BINARY_DIR) + "/server/starling-server"; }

LocalServer::LocalServer() {
    int out[2], in[2];
    // O_CLOEXEC keeps the pipe ends out of the child, except the two copies made by adddup2 below.
    // If the child inherited in[1], it would hold its own standard input open and never see it
    // end.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The server stops when this end closes, so a test process that dies leaves no server behind.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    std::string binary = binaryPath();
    std::string rootDir = root_.path();
    // The array points into binary and rootDir, so both strings must live until posix_spawn
    // returns; the list ends with a null pointer.
    std::vector<char*> argv = {binary.data(),
                               const_cast<char*>("--root"),
                               rootDir.data(),
                               const_cast<char*>("--port"),
                               const_cast<char*>("0"),
                               const_cast<char*>("--stop-on-stdin-eof"),
                               nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    if (rc != 0) {
        ::close(out[0]);
        ::close(in[1]);
        std::fprintf(stderr, "LocalServer: cannot start %s\n", binary.c_str());
        return;
    }
    pid_ = pid;
    stdinPipe_ = in[1];
    // The first line of its output is the port.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartupWaitMs);
    // The line may arrive in pieces, so reading goes on until a newline. Poll wakes at least every
    // 100 ms to check the deadline; a read of 0 means the child closed its output, which ends the
    // wait early.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[64];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // "40123\n" gives 40123, no output gives 0. pid_ is already set, so a silent server is still
    // stopped by the destructor.
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) std::fprintf(stderr, "LocalServer: %s did not report a port\n", binary.c_str());
}

LocalServer::~LocalServer() {
    if (stdinPipe_ >= 0) ::close(stdinPipe_);
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + kStopWait;
    int status = 0;
    // With WNOHANG, 0 means the child still runs. After SIGKILL a blocking wait collects it, so no
    // zombie remains.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LocalServer::url(const std::string& path) const { return baseUrl() + path; }

void LocalServer::writeFile(const std::string& relativePath, const std::string& data) const {
    auto path = std::filesystem::path(root_.path()) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // Written beside and renamed, so the running server never reads half a file.
    auto temp = path.string() + ".writing";
    {
        // The inner scope closes the stream, so all data is written out before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << data;
    }
    std::filesystem::rename(temp, path);
}

std::string LocalServer::readFile(const std::string& relativePath) const {
    std::ifstream in(std::filesystem::path(root_.path()) / relativePath, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

void LocalServer::setFaults(const std::string& json) const { writeFile("faults.json", json); }

void LocalServer::clearFaults() const {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(root_.path()) / "faults.json", ec);
}

}  // namespace testing_support
