// Launch to the interactive story list, headless, with every built-in story: the game binary runs a
// scenario that taps through the intro and waits until the story list takes taps, on a fresh data folder
// and offline. Each iteration also starts the same binary bare (it prints its help and quits), so the
// figures compare with the cost of starting the process at all. Counters (means over the iterations):
//   launch_ms   wall time of the launch to the story list
//   bare_ms     wall time of the bare start
//   beyond_ms   launch_ms - bare_ms: what the game adds to a process start
//   ratio       launch_ms / bare_ms
//   peak_MiB    the launch's peak resident memory, which it reaches at the story list
//   bare_MiB    the bare start's peak resident memory
//   launch_cpu_ms, bare_cpu_ms   the processor time (user and system) of each, which a busy machine
//               stretches less than the wall time
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// Runs the program with its output sent to /dev/null; the wall time from fork to exit and the child's
// peak resident memory.
Run runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    Run r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return r;
}

void BM_LaunchToStoryList(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "starling-bench-launch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string script = (dir / "launch.txt").string();
    std::ofstream(script) << "set ConsentPopupShown int 1\n"
                             "set askLocationPermission int 1\n"
                             "net off\n"
                             "frames 3\n"
                             "tap Canvas/TapToContinue\n"
                             "frames 2\n"
                             "expect scene ChapterSelectionScreen\n"
                             "expect inactive LoadingIndicator/Sign\n"
                             "expect active Canvas/StoryList/StorySlot1/StoryButton1\n";
    const std::string binary = STARLING_BINARY;
    const std::string assets = std::string(STARLING_SOURCE_DIR) + "/assets";
    double launch = 0, bare = 0, peak = 0, barePeak = 0, launchCpu = 0, bareCpu = 0;
    for (auto _ : state) {
        Run b = runProgram({binary, "--help"});
        Run l = runProgram({binary, "--assets", assets, "--script", script});
        if (!b.ok || !l.ok) {
            state.SkipWithError("the game did not reach the story list (run the script by hand to see why)");
            break;
        }
        state.SetIterationTime(l.seconds);
        launch += l.seconds;
        bare += b.seconds;
        peak += l.peakMiB;
        launchCpu += l.cpuSeconds;
        bareCpu += b.cpuSeconds;
        barePeak += b.peakMiB;
    }
    fs::remove_all(dir);
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || bare <= 0) return;
    state.counters["launch_ms"] = launch / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["beyond_ms"] = (launch - bare) / n * 1000;
    state.counters["ratio"] = launch / bare;
    state.counters["peak_MiB"] = peak / n;
    state.counters["bare_MiB"] = barePeak / n;
    state.counters["launch_cpu_ms"] = launchCpu / n * 1000;
    state.counters["bare_cpu_ms"] = bareCpu / n * 1000;
}
BENCHMARK(BM_LaunchToStoryList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
