/*
 * Gives each test a running engine and its data folder, with clean-up on destruction. Opening
 * creates the engine and then runs the reset hooks; closing destroys the engine first and runs
 * them afterwards. A restart does both, keeping the data folder and the clock.
 */
#include "tests/support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <vector>

#include "engine/Log.h"
#include "engine/image/ImageCodec.h"

namespace testing_support {
namespace {
// Built on first use, so static initializers in other source files can add hooks before main, in
// whatever order they run.
std::vector<void (*)()>& resetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
void runResetHooks() {
    for (auto* reset : resetHooks()) reset();
}
}  // namespace

void TestEngine::addResetHook(void (*reset)()) { resetHooks().push_back(reset); }

TempDir::TempDir() {
    // The process id separates test programs running side by side, the counter the folders within
    // one. A folder left by an earlier process with the same id is cleared first.
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("starling-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    path_ = base.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(const std::string& dataDir) {
    if (dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = dataDir;
    }
    open();
}

TestEngine::~TestEngine() {
    engine_.reset();
    runResetHooks();
}

void TestEngine::open() {
    engine::installImageDecoder();
    engine::Log::setEcho(false, false);
    engine::EngineConfig config;
    config.assetsDir = assetsDir();
    config.dataDir = dataDir_;
    config.clockStart = 1798761600;  // 2027-01-01 00:00:00
    engine_ = std::make_unique<engine::Engine>(config);
    runResetHooks();
}

void TestEngine::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_->frame({dt, false});
}

void TestEngine::restart() {
    // Read before the engine is destroyed, so the new one continues at this time and not at the
    // fixed start used by open().
    int64_t clock = engine_->clock().now();
    engine_.reset();
    runResetHooks();
    engine::EngineConfig config;
    config.assetsDir = assetsDir();
    config.dataDir = dataDir_;
    config.clockStart = clock;
    engine_ = std::make_unique<engine::Engine>(config);
}

std::string TestEngine::assetsDir() { return std::string(STARLING_SOURCE_DIR) + "/assets"; }
std::string TestEngine::sourceDir() { return STARLING_SOURCE_DIR; }

}  // namespace testing_support
