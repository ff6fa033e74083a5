/*
 * Lets a test run code in a forked child under a file size limit, so that writes fail there
 * without harming the test process.
 */
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

std::string inChildProcess(const std::function<std::string()>& body) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(pipefd[0]);
        // Without this, a write past the limit would kill the child; ignored, it just fails with
        // an error.
        signal(SIGXFSZ, SIG_IGN);
        std::string out = body();
        size_t done = 0;
        while (done < out.size()) {
            ssize_t n = write(pipefd[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(2);
            done += static_cast<size_t>(n);
        }
        // Skips the exit handlers and buffers copied from the parent.
        _exit(0);
    }
    // While the parent holds a write end, read would never see the end.
    close(pipefd[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    // Waits only after reading, since a child with a full pipe could not finish.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return out;
}

void limitFileSize(const std::string& file, std::uintmax_t headroom) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // A file of 100 bytes with headroom 50 gives 150; a missing file counts as 0.
    limit.rlim_cur = static_cast<rlim_t>((ec ? 0 : size) + headroom);
    setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Possible because only the soft limit was lowered.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace testing_support
