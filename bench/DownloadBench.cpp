// Download and unpack throughput of the story content path, each next to the common command-line tool
// doing the same work on the same file in the same run:
//   BM_BundleDownloadVsCurl   a 50 MB story bundle over loopback from starling-server: the bundle request
//                             (download, checksum, bundle check, cache store) against `curl -o`
//   BM_PackUnpackVsUnzip      a 50 MB background pack: the engine's zip extraction, and the pack
//                             installation the downloader does, against `unzip -o`
// The counters give MB/s for each side and ratio = tool time / game time (above 1: the game is faster).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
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
constexpr size_t kMegabytes = 50;
constexpr size_t kBytes = kMegabytes * 1024 * 1024;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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

// The local server as a child process on a free port, serving a root with a 50 MB bundle.
struct ServerFixture {
    std::string root;
    pid_t pid = -1;
    int port = 0;
    std::string bundleUrl;

    ServerFixture() {
        root = (fs::temp_directory_path() / ("starling-bench-server-" + std::to_string(getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root);
        std::string manifest =
            R"({"formatVersion": 1, "name": "story7bundle", "story": 7, "scenes": ["Story7Scene"]})";
        std::string scene = R"({"objects": [{"name": "Levels"}, {"name": "Canvas"}]})";
        std::string error;
        const std::string rel = content::ServerContentBuilder::bundleRelativePath(7);
        if (!content::ServerContentBuilder::writeZip(root + "/" + rel,
                                                     {{"manifest.json", manifest},
                                                      {"scenes/Story7Scene.json", scene},
                                                      {"data/filler.bin", filler(kBytes, 1), true}},
                                                     error))
            return;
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
        bundleUrl = "http://127.0.0.1:" + std::to_string(port) + "/" + rel;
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

void BM_BundleDownloadVsCurl(benchmark::State& state) {
    ServerFixture server;
    if (!server.ok()) return state.SkipWithError("starling-server did not start");
    EngineFixture game("download");
    const std::string curlTarget = game.dir + "/curl-download";
    double gameSeconds = 0, curlSeconds = 0;
    for (auto _ : state) {
        engine::BundleCache::clearCache();
        auto start = Clock::now();
        auto request = engine::BundleRequest::get(server.bundleUrl, 1, 0);
        while (!request->isDone()) {
            engine::WebRequest::waitForActivity(5);
            game.engine->frame({1.0f / 60.0f, false});
        }
        double g = secondsSince(start);
        if (!request->succeeded())
            return state.SkipWithError(("bundle request failed: " + request->error()).c_str());
        request->dispose();

        start = Clock::now();
        if (runCommand({"curl", "-s", "-f", "-o", curlTarget, server.bundleUrl}) != 0)
            return state.SkipWithError("curl failed");
        double c = secondsSince(start);
        fs::remove(curlTarget);
        gameSeconds += g;
        curlSeconds += c;
        state.SetIterationTime(g);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["game_MBps"] = kMegabytes * n / gameSeconds;
    state.counters["curl_MBps"] = kMegabytes * n / curlSeconds;
    state.counters["ratio"] = curlSeconds / gameSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(kBytes) * state.iterations());
}
BENCHMARK(BM_BundleDownloadVsCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_PackUnpackVsUnzip(benchmark::State& state) {
    EngineFixture game("unpack");
    // Fifty 1 MB pictures in the pack's folder, compressed as the packs are.
    std::vector<content::ZipEntryData> entries = {{"Story8BGs/", ""}};
    for (int i = 0; i < 50; ++i)
        entries.push_back({"Story8BGs/S8_BG_" + std::to_string(i) + ".bytes",
                           "\x89PNG\r\n\x1a\n" + filler(kBytes / 50 - 8, 100 + i)});
    const std::string zip = game.dir + "/tmp/Story8BGs.zip";
    std::string error;
    if (!content::ServerContentBuilder::writeZip(zip, entries, error))
        return state.SkipWithError(error.c_str());
    const std::string extractTarget = game.dir + "/extract", unzipTarget = game.dir + "/unzip";
    double extractSeconds = 0, installSeconds = 0, unzipSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(extractTarget);
        fs::remove_all(content::BGDownloadHelper::backgroundFolder());
        fs::remove_all(game.dir + "/tmp/Story8BGs");
        fs::remove_all(unzipTarget);

        auto start = Clock::now();
        if (!engine::ZipArchive::extract(zip, extractTarget, engine::ZipLimits{}, error))
            return state.SkipWithError(error.c_str());
        double e = secondsSince(start);

        start = Clock::now();
        if (!content::BGDownloadHelper::installPack(8, zip, error)) return state.SkipWithError(error.c_str());
        double i = secondsSince(start);

        start = Clock::now();
        if (runCommand({"unzip", "-o", "-q", zip, "-d", unzipTarget}) != 0)
            return state.SkipWithError("unzip failed");
        double u = secondsSince(start);
        extractSeconds += e;
        installSeconds += i;
        unzipSeconds += u;
        state.SetIterationTime(e);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["extract_MBps"] = kMegabytes * n / extractSeconds;
    state.counters["install_MBps"] = kMegabytes * n / installSeconds;
    state.counters["unzip_MBps"] = kMegabytes * n / unzipSeconds;
    state.counters["ratio_extract"] = unzipSeconds / extractSeconds;
    state.counters["ratio_install"] = unzipSeconds / installSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(kBytes) * state.iterations());
}
BENCHMARK(BM_PackUnpackVsUnzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
