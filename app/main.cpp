#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/TextPresenter.h"
#include "engine/Log.h"

namespace {

const char* kUsage = R"(starling - Starling Diaries

  starling [options]                 play in the terminal (text presenter)
  starling --script FILE [options]   run a scenario script headless; exit 0 when every line passes

Options:
  --assets DIR          game content folder (default: assets)
  --data-dir DIR        use and keep this data folder (default: a fresh one for --script,
                        ~/.local/share/starling for play)
  --server URL          point every server address at this base URL (e.g. http://127.0.0.1:8080)
  --set NAME=VALUE      override a build setting of assets/settings.json
  --analytics MODE      readiness of the analytics service: succeed (default), fail or late
  --verbose             echo the debug log to stderr
  --help                this text
)";

std::string freshDataDir() {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto dir = std::filesystem::temp_directory_path() / ("starling-run-" + std::to_string(stamp));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

int main(int argc, char** argv) {
    app::SessionOptions options;
    std::string script;
    bool keepData = false;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << name << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << "\n" << app::ScenarioRunner::help() << "\n";
            return 0;
        } else if (a == "--script") {
            script = value("--script");
        } else if (a == "--assets") {
            options.assetsDir = value("--assets");
        } else if (a == "--data-dir") {
            options.dataDir = value("--data-dir");
            keepData = true;
        } else if (a == "--server") {
            options.serverBase = value("--server");
        } else if (a == "--set") {
            std::string kv = value("--set");
            auto eq = kv.find('=');
            if (eq == std::string::npos) {
                std::cerr << "--set needs NAME=VALUE\n";
                return 2;
            }
            options.settingOverrides[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (a == "--analytics") {
            options.analyticsReadiness = value("--analytics");
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::cerr << "unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    engine::Log::setEcho(verbose, verbose);
    // The real clock is read here, once: the game itself only sees the clock it is given.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    options.clockStart = static_cast<int64_t>(now) + local.tm_gmtoff;
    if (!script.empty()) {
        bool fresh = options.dataDir.empty();
        if (fresh) options.dataDir = freshDataDir();
        int rc;
        {
            app::ScenarioRunner runner(options, std::cout);
            rc = runner.runFile(script);
        }
        if (fresh && !keepData) {
            std::error_code ec;
            std::filesystem::remove_all(options.dataDir, ec);
        }
        return rc;
    }
    if (options.dataDir.empty()) {
        const char* home = std::getenv("HOME");
        options.dataDir = std::string(home ? home : ".") + "/.local/share/starling";
    }
    app::GameSession session(options);
    app::TextPresenter presenter(session, std::cin, std::cout);
    return presenter.run();
}
