// Delivery speed and memory of the story content path, each next to the common command-line tool doing
// the same work on the same file in the same run (the tool and the game alternate, iteration by iteration):
//   BM_DownloadVsCurl/MB        a file download through the game's request path, driven by a 60 Hz frame
//                               loop (frames on the beat, the loop asleep in between, as the window's),
//                               against `curl -s -o FILE` on the same loopback address
//   BM_BundleDownloadVsCurl/MB  the same for a story bundle (download, checksum and archive check on the way,
//                               bundle opened from its file, cache store)
//   BM_PackInstallVsUnzip       a 50 MB background pack: the engine's extraction and the pack installation
//                               against `unzip -o -q` into a fresh folder
//   BM_ServerFirstByte          starling-server's time to the first byte of a 200 MB file
//   BM_ServerParallel           200 parallel downloads (one curl) of a 10 MB file: the server's peak memory
// Counters: MB/s of each side, ratio = tool time / game time (at or above 1: the game is at least as fast),
// grow_MiB = the game's peak memory growth during the download. Big files are made at run time in a
// temporary folder.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/BGDownloadHelper.h"
#include "content/tools/ServerContentBuilder.h"
#include "engine/Engine.h"
#include "engine/archive/ZipArchive.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleRequest.h"
#include "engine/web/WebRequest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr size_t kMiB = 1024 * 1024;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Runs a command and waits for it; its exit status (-1 when it could not start).
int runCommand(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Incompressible filler, as images are.
std::string filler(size_t bytes, uint32_t seed) {
    std::string data(bytes, '\0');
    std::mt19937 random(seed);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t v = random();
        std::memcpy(&data[i], &v, 4);
    }
    return data;
}

// A value of /proc/<pid>/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const std::string& pid, const std::string& field) {
    std::ifstream in("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}
// Starts a new peak for this process: VmHWM falls back to the current size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A story bundle of about the given size: its manifest and scene, and 1 MB pictures stored as they come.
bool writeBundle(const std::string& path, size_t megabytes, std::string& error) {
    std::string manifest =
        R"({"formatVersion": 1, "name": "story7bundle", "story": 7, "scenes": ["Story7Scene"]})";
    std::string scene = R"({"objects": [{"name": "Levels"}, {"name": "Canvas"}]})";
    std::vector<content::ZipEntryData> entries = {{"manifest.json", manifest},
                                                  {"scenes/Story7Scene.json", scene}};
    for (size_t i = 0; i < megabytes; ++i)
        entries.push_back({"images/S7_BG_" + std::to_string(i) + ".png",
                           "\x89PNG\r\n\x1a\n" + filler(kMiB - 8, static_cast<uint32_t>(i)), true});
    return content::ServerContentBuilder::writeZip(path, entries, error);
}

// The local server as a child process on a free port, serving a temporary root.
struct ServerFixture {
    std::string root;
    pid_t pid = -1;
    int port = 0;

    ServerFixture() {
        root = (fs::temp_directory_path() / ("starling-bench-server-" + std::to_string(getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root + "/content");
        std::string binary =
            fs::canonical("/proc/self/exe").parent_path().parent_path() / "server" / "starling-server";
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> args = {binary, "--root", root, "--port", "0"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            pid = -1;
            ::close(out[0]);
            return;
        }
        std::string line;
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[64];
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        ::close(out[0]);
        port = std::atoi(line.c_str());
    }
    ~ServerFixture() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status;
            waitpid(pid, &status, 0);
        }
        fs::remove_all(root);
    }
    bool ok() const { return port > 0; }
    std::string url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/content/" + name;
    }
    std::string path(const std::string& name) const { return root + "/content/" + name; }
};

// A running engine on a fresh data folder.
struct EngineFixture {
    std::string dir;
    std::unique_ptr<engine::Engine> engine;
    explicit EngineFixture(const std::string& name) {
        dir = (fs::temp_directory_path() / ("starling-bench-" + name + "-" + std::to_string(getpid())))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::EngineConfig config;
        config.assetsDir = std::string(STARLING_SOURCE_DIR) + "/assets";
        config.dataDir = dir;
        engine = std::make_unique<engine::Engine>(config);
    }
    ~EngineFixture() {
        engine.reset();
        fs::remove_all(dir);
    }
};

// Runs the engine as the window does until done() holds: a frame on each 60 Hz beat, asleep in between,
// woken by an ended transfer, whose completion is delivered at once inside dispatch (the window's event for
// it). Gives the longest frame in seconds.
template <typename Done>
double frameLoop(engine::Engine& engine, Done done) {
    const double period = 1.0 / 60.0;
    std::atomic<bool> ended{false};
    engine::WebRequest::setEndedNotifier([&] { ended = true; });
    auto last = Clock::now();
    double longest = 0;
    while (!done()) {
        if (ended.exchange(false)) {
            engine.dispatch([] { engine::WebRequest::pollAll(); });
            continue;
        }
        double left = period - secondsSince(last);
        if (left > 0) {
            engine::WebRequest::waitForActivity(std::max(1, static_cast<int>(left * 1000)));
            continue;
        }
        auto now = Clock::now();
        float dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        engine.frame({dt, false});
        longest = std::max(longest, secondsSince(now));
    }
    engine::WebRequest::setEndedNotifier(nullptr);
    return longest;
}

struct Pair {
    std::vector<double> game, tool, growMiB, frameMs;
};

void report(benchmark::State& state, const Pair& p, double megabytes) {
    double g = median(p.game), t = median(p.tool);
    state.counters["game_MBps"] = megabytes / g;
    state.counters["curl_MBps"] = megabytes / t;
    state.counters["ratio"] = t / g;
    if (!p.growMiB.empty()) state.counters["grow_MiB"] = median(p.growMiB);
    if (!p.frameMs.empty())
        state.counters["longest_frame_ms"] = *std::max_element(p.frameMs.begin(), p.frameMs.end());
}

bool curlOnce(const std::string& url, const std::string& target, double& seconds) {
    auto start = Clock::now();
    bool ok = runCommand({"curl", "-s", "-f", "-o", target, url}) == 0;
    seconds = secondsSince(start);
    fs::remove(target);
    return ok;
}

void BM_DownloadVsCurl(benchmark::State& state) {
    const size_t megabytes = static_cast<size_t>(state.range(0));
    ServerFixture server;
    if (!server.ok()) return state.SkipWithError("starling-server did not start");
    {
        std::ofstream out(server.path("file.bin"), std::ios::binary);
        for (size_t i = 0; i < megabytes; ++i) out << filler(kMiB, static_cast<uint32_t>(i));
    }
    EngineFixture game("download");
    const std::string url = server.url("file.bin"), target = game.dir + "/downloads/file.bin";
    Pair p;
    for (auto _ : state) {
        double c = 0;
        if (!curlOnce(url, game.dir + "/curl-file", c)) return state.SkipWithError("curl failed");
        fs::remove(target);
        long before = statusKiB("self", "VmRSS");
        resetPeak();
        auto start = Clock::now();
        auto request = engine::WebRequest::getFile(url, target);
        p.frameMs.push_back(1000 * frameLoop(*game.engine, [&] { return request->isDone(); }));
        double g = secondsSince(start);
        long peak = statusKiB("self", "VmHWM");
        if (!request->succeeded())
            return state.SkipWithError(("download failed: " + request->error()).c_str());
        p.game.push_back(g);
        p.tool.push_back(c);
        p.growMiB.push_back(static_cast<double>(peak - before) / 1024.0);
        state.SetIterationTime(g);
    }
    report(state, p, static_cast<double>(megabytes));
    state.SetBytesProcessed(static_cast<int64_t>(megabytes * kMiB) * state.iterations());
}
BENCHMARK(BM_DownloadVsCurl)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

void BM_BundleDownloadVsCurl(benchmark::State& state) {
    const size_t megabytes = static_cast<size_t>(state.range(0));
    ServerFixture server;
    if (!server.ok()) return state.SkipWithError("starling-server did not start");
    std::string error;
    if (!writeBundle(server.path("story7bundle"), megabytes, error))
        return state.SkipWithError(error.c_str());
    EngineFixture game("bundle");
    const std::string url = server.url("story7bundle");
    Pair p;
    for (auto _ : state) {
        double c = 0;
        if (!curlOnce(url, game.dir + "/curl-bundle", c)) return state.SkipWithError("curl failed");
        engine::BundleCache::clearCache();
        long before = statusKiB("self", "VmRSS");
        resetPeak();
        auto start = Clock::now();
        auto request = engine::BundleRequest::get(url, 1, 0);
        p.frameMs.push_back(1000 * frameLoop(*game.engine, [&] { return request->isDone(); }));
        double g = secondsSince(start);
        long peak = statusKiB("self", "VmHWM");
        if (!request->succeeded())
            return state.SkipWithError(("bundle request failed: " + request->error()).c_str());
        request->dispose();
        p.game.push_back(g);
        p.tool.push_back(c);
        p.growMiB.push_back(static_cast<double>(peak - before) / 1024.0);
        state.SetIterationTime(g);
    }
    report(state, p, static_cast<double>(megabytes));
}
BENCHMARK(BM_BundleDownloadVsCurl)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

void BM_PackInstallVsUnzip(benchmark::State& state) {
    EngineFixture game("unpack");
    // Fifty 1 MB pictures in the pack's folder, compressed as the packs are.
    std::vector<content::ZipEntryData> entries = {{"Story8BGs/", ""}};
    for (int i = 0; i < 50; ++i)
        entries.push_back({"Story8BGs/S8_BG_" + std::to_string(i) + ".bytes",
                           "\x89PNG\r\n\x1a\n" + filler(kMiB - 8, 100 + i)});
    const std::string zip = game.dir + "/tmp/Story8BGs.zip";
    std::string error;
    if (!content::ServerContentBuilder::writeZip(zip, entries, error))
        return state.SkipWithError(error.c_str());
    const std::string extractTarget = game.dir + "/extract", unzipTarget = game.dir + "/unzip";
    std::vector<double> extract, install, unzip;
    for (auto _ : state) {
        fs::remove_all(extractTarget);
        fs::remove_all(content::BGDownloadHelper::backgroundFolder());
        fs::remove_all(game.dir + "/tmp/Story8BGs");
        fs::remove_all(unzipTarget);

        auto start = Clock::now();
        if (runCommand({"unzip", "-o", "-q", zip, "-d", unzipTarget}) != 0)
            return state.SkipWithError("unzip failed");
        unzip.push_back(secondsSince(start));

        start = Clock::now();
        if (!engine::ZipArchive::extract(zip, extractTarget, engine::ZipLimits{}, error))
            return state.SkipWithError(error.c_str());
        extract.push_back(secondsSince(start));

        start = Clock::now();
        if (!content::BGDownloadHelper::installPack(8, zip, error)) return state.SkipWithError(error.c_str());
        install.push_back(secondsSince(start));
        state.SetIterationTime(install.back());
    }
    double u = median(unzip), e = median(extract), i = median(install);
    state.counters["extract_MBps"] = 50 / e;
    state.counters["install_MBps"] = 50 / i;
    state.counters["unzip_MBps"] = 50 / u;
    state.counters["ratio_extract"] = u / e;
    state.counters["ratio_install"] = u / i;
}
BENCHMARK(BM_PackInstallVsUnzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Time from sending the request to the first byte of the answer, on a plain socket.
double firstByteSeconds(int port, const std::string& path) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    auto start = Clock::now();
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char byte;
    double seconds = ::recv(fd, &byte, 1, 0) == 1 ? secondsSince(start) : -1;
    ::close(fd);
    return seconds;
}

void BM_ServerFirstByte(benchmark::State& state) {
    ServerFixture server;
    if (!server.ok()) return state.SkipWithError("starling-server did not start");
    {
        std::ofstream out(server.path("big.bin"), std::ios::binary);
        for (size_t i = 0; i < 200; ++i) out << filler(kMiB, static_cast<uint32_t>(i));
    }
    std::vector<double> ttfb;
    for (auto _ : state) {
        double s = firstByteSeconds(server.port, "/content/big.bin");
        if (s < 0) return state.SkipWithError("no answer");
        ttfb.push_back(s);
        state.SetIterationTime(s);
    }
    state.counters["ttfb_ms"] = median(ttfb) * 1000;
}
BENCHMARK(BM_ServerFirstByte)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_ServerParallel(benchmark::State& state) {
    constexpr int kClients = 200;
    constexpr size_t kFileMiB = 10;
    ServerFixture server;
    if (!server.ok()) return state.SkipWithError("starling-server did not start");
    {
        std::ofstream out(server.path("mid.bin"), std::ios::binary);
        for (size_t i = 0; i < kFileMiB; ++i) out << filler(kMiB, static_cast<uint32_t>(i));
    }
    const std::string pid = std::to_string(server.pid);
    // The clients: one curl with 200 transfers at once, each body thrown away.
    std::vector<std::string> args = {
        "curl", "-s", "-f", "--parallel", "--parallel-max", std::to_string(kClients)};
    for (int i = 0; i < kClients; ++i) {
        args.push_back("-o");
        args.push_back("/dev/null");
        args.push_back(server.url("mid.bin"));
    }
    if (runCommand({"curl", "-s", "-f", "-o", "/dev/null", server.url("mid.bin")}) != 0)
        return state.SkipWithError("curl failed");
    long idle = statusKiB(pid, "VmRSS");
    std::vector<double> peakMiB, seconds;
    for (auto _ : state) {
        auto start = Clock::now();
        if (runCommand(args) != 0) return state.SkipWithError("a parallel download failed");
        seconds.push_back(secondsSince(start));
        peakMiB.push_back(static_cast<double>(statusKiB(pid, "VmHWM")) / 1024.0);
        state.SetIterationTime(seconds.back());
    }
    state.counters["server_idle_MiB"] = static_cast<double>(idle) / 1024.0;
    state.counters["server_peak_MiB"] = median(peakMiB);
    state.counters["total_MBps"] = kClients * kFileMiB / median(seconds);
}
BENCHMARK(BM_ServerParallel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
