/*
 * Turns the command line into one of three runs: a content check, a headless scenario script or
 * interactive play. The check runs as soon as its option is read, so options after it have no
 * effect; the other two wait until parsing is complete, because they use the SessionOptions being
 * filled. A script gets a ScenarioRunner that owns its sessions, while play builds one GameSession
 * here and hands it to the window or the text presenter. Usage mistakes exit with 2, failed checks
 * and scripts with 1.
 */
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameRegistration.h"
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/TextPresenter.h"
#include "app/window/WindowPresenter.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/ContentValidator.h"

namespace {

const char* kUsage = R"(starling - Starling Diaries

  starling [options]                 play: in a window when a display is available ($DISPLAY or
                                     $WAYLAND_DISPLAY), otherwise in the terminal (text presenter)
  starling --script FILE [options]   run a scenario script headless; exit 0 when every line passes
  starling --validate DIR            check the scenes and flowcharts of a content folder (with its bundles'
                                     sources), of a built bundle or of a folder of built bundles (with
                                     --assets DIR before it for the built-in content); exit 1 on problems

Options:
  --assets DIR          game content folder (default: assets)
  --data-dir DIR        use and keep this data folder (default: a fresh one for --script,
                        ~/.local/share/starling for play)
  --server URL          point every server address at this base URL (e.g. http://127.0.0.1:8080)
  --server-root DIR     the local server's root folder, for the scenario commands "server" and
                        "await post" / "expect noposts"
  --set NAME=VALUE      override a build setting of assets/settings.json
  --push-link URL       the game is opened from a push notification carrying this link
  --audio               with --script: play the sound through the audio device (play mode always does)
  --analytics MODE      readiness of the analytics service: succeed (default), fail or late
  --window              play in a window (falls back to the terminal when it cannot open)
  --text                play in the terminal
  --screenshot FILE     with --script: after the script ends, draw the screen into a PNG (1080x1920,
                        off-screen, no display needed)
  --real-clock          scenarios start from the machine's clock instead of 2027-01-01 12:00:00
  --verbose             echo the debug log to stderr
  --help                this text
)";

bool displayAvailable() {
    // A variable that is set but empty counts as no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

constexpr int64_t kScenarioClockStart = 1798804800;  // 2027-01-01 12:00:00

// The system language as the engine names it, from the locale environment ("fr_FR.UTF-8" -> "French").
std::string systemLanguageFromEnvironment() {
    // LC_ALL overrides LC_MESSAGES, which overrides LANG, as in POSIX locale lookup; the first one
    // that is set and not empty decides.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* v : vars)
        if (const char* value = std::getenv(v); value && *value) {
            locale = value;
            break;
        }
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},    {"fr", "French"},  {"it", "Italian"},  {"de", "German"},  {"es", "Spanish"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"}, {"ko", "Korean"},
        {"nl", "Dutch"},      {"pl", "Polish"},  {"tr", "Turkish"},  {"sv", "Swedish"}, {"ar", "Arabic"}};
    // Two letters carry the language: "pt_BR.UTF-8" gives "pt" and so Portuguese. An empty locale,
    // "C" or a code outside the table falls through to English.
    std::string code = locale.substr(0, 2);
    for (auto& [c, name] : names)
        if (code == c) return name;
    return "English";
}

std::string freshDataDir() {
    // The steady clock's tick count makes the folder name differ between runs started one after
    // another.
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto dir = std::filesystem::temp_directory_path() / ("starling-run-" + std::to_string(stamp));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

int main(int argc, char** argv) {
    app::SessionOptions options;
    std::string script;
    std::string screenshot;
    enum class Presenter { Auto, Window, Text } presenter = Presenter::Auto;
    bool keepData = false;
    bool verbose = false;
    bool realClock = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Reads the argument that follows an option and moves i past it, so the loop does not take
        // the value for an option. A missing value ends the program with 2.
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
        } else if (a == "--validate") {
            std::string dir = value("--validate");
            // The check looks types up without an engine, so registration has to happen here.
            game::registerGame();
            // Built bundles are checked against the built-in content of --assets (given before).
            if (!options.assetsDir.empty()) engine::Resources::setAssetsDir(options.assetsDir);
            return flow::ContentValidator::validateAssets(dir, std::cout) == 0 ? 0 : 1;
        } else if (a == "--script") {
            script = value("--script");
        } else if (a == "--assets") {
            options.assetsDir = value("--assets");
        } else if (a == "--data-dir") {
            options.dataDir = value("--data-dir");
            keepData = true;
        } else if (a == "--server") {
            options.serverBase = value("--server");
        } else if (a == "--server-root") {
            options.serverRoot = value("--server-root");
        } else if (a == "--set") {
            std::string kv = value("--set");
            // The first = splits, so the value may contain more of them: "A=b=c" sets A to "b=c".
            // A repeated name keeps its last value.
            auto eq = kv.find('=');
            if (eq == std::string::npos) {
                std::cerr << "--set needs NAME=VALUE\n";
                return 2;
            }
            options.settingOverrides[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (a == "--audio") {
            options.audio = true;
        } else if (a == "--push-link") {
            options.pushLinks.push_back(value("--push-link"));
        } else if (a == "--analytics") {
            options.analyticsReadiness = value("--analytics");
        } else if (a == "--window") {
            presenter = Presenter::Window;
        } else if (a == "--text") {
            presenter = Presenter::Text;
        } else if (a == "--screenshot") {
            screenshot = value("--screenshot");
        } else if (a == "--real-clock") {
            realClock = true;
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
    // localtime_r fills tm_gmtoff, the zone's distance from UTC in seconds. Adding it turns the
    // count into local wall time: at UTC+2, 10:00 UTC plus 7200 reads as 12:00.
    localtime_r(&now, &local);
    options.clockStart = static_cast<int64_t>(now) + local.tm_gmtoff;
    // Scenarios start from a fixed local time so that every run of a script sees the same days.
    if (!script.empty() && !realClock) options.clockStart = kScenarioClockStart;
    if (!script.empty()) {
        // An empty folder name means a temporary folder, made here because the runner starts a
        // session in its constructor.
        bool fresh = options.dataDir.empty();
        if (fresh) options.dataDir = freshDataDir();
        int rc;
        {
            // The block ends the runner, and with it the session that uses the data folder, before
            // the folder is removed.
            app::ScenarioRunner runner(options, std::cout);
            if (!screenshot.empty()) runner.setFinalScreenshot(screenshot);
            rc = runner.runFile(script);
        }
        if (fresh && !keepData) {
            // The error_code overload reports failure without throwing, so leftovers that cannot
            // be removed leave the script's result unchanged.
            std::error_code ec;
            std::filesystem::remove_all(options.dataDir, ec);
        }
        return rc;
    }
    if (options.dataDir.empty()) {
        const char* home = std::getenv("HOME");
        options.dataDir = std::string(home ? home : ".") + "/.local/share/starling";
    }
    // Reached in play mode only, since a script has returned above.
    if (!screenshot.empty()) {
        std::cerr << "--screenshot needs --script\n";
        return 2;
    }
    options.audio = true;
    engine::DeviceInfo device;
    device.systemLanguage = systemLanguageFromEnvironment();
    app::GameSession session(options, &device);
    // --text skips the display test, while --window tries even when no display variable is set.
    bool window = presenter == Presenter::Window || (presenter == Presenter::Auto && displayAvailable());
    if (window) {
        app::WindowPresenter windowPresenter(session.engine());
        std::string error;
        // The window opens before the launch, so a failed opening leaves a session that has not
        // started and the text presenter can take it over.
        if (windowPresenter.open(error)) {
            if (!session.launch()) {
                std::cerr << "The game could not start (see the log).\n";
                return 1;
            }
            // run() returns when play ends; the shutdown then flushes the store before the session
            // is destroyed.
            int rc = windowPresenter.run();
            session.shutdown();
            return rc;
        }
        std::cerr << "The window cannot open (" << error << "); playing in the terminal.\n";
    }
    app::TextPresenter text(session, std::cin, std::cout);
    return text.run();
}
