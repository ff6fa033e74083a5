#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/GameSession.h"
#include "engine/Value.h"
#include "platform/AdSdk.h"

namespace app {

// Runs a scenario script against the game, one command per line (see `starling --help`). The first
// failed expectation or bad line stops the run with its line number.
class ScenarioRunner {
  public:
    ScenarioRunner(SessionOptions options, std::ostream& out);
    ~ScenarioRunner();
    // Returns 0 when every line passed, 1 otherwise (the reason printed).
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& name);
    // After the script ends (passed or not), the screen is drawn into this PNG file; a screenshot that
    // cannot be written fails the run.
    void setFinalScreenshot(const std::string& path) { finalScreenshot_ = path; }

    static std::vector<std::string> tokenize(const std::string& line, std::string& error);
    // The commands with their arguments and what they do, printed from the command table.
    static std::string help();

  private:
    // The arguments of one line: the tokens after the command's words, and the text as written.
    struct Args {
        std::vector<std::string> args;
        const std::string& line;
        size_t words;
        const std::string& operator[](size_t i) const { return args[i]; }
        // The text after the first i arguments, as written (free text such as a label or a name).
        std::string rest(size_t i) const;
    };
    // One command of the scenario language (see commands() in the .cpp; add a row there).
    struct Command {
        std::string words;      // what selects it: "frames", "expect scene", "sdk consent-status"
        std::string arguments;  // as shown in the help: "KEY VALUE [S]"
        std::string help;
        size_t minArguments = 0;
        std::function<bool(ScenarioRunner&, const Args&, std::string& error)> run;
    };
    static const std::vector<Command>& commands();
    // tap-world, tap-world-at, pan-to and zoom: the picture behind a touch camera.
    bool world(const std::string& command, const std::vector<std::string>& args, std::string& error);

    bool execute(const std::vector<std::string>& tokens, const std::string& line, std::string& error);
    bool call(const std::vector<std::string>& args, std::string& error);
    bool runUntil(double seconds, const std::function<bool()>& done);
    bool takeLogLine(const std::string& fragment);
    bool expectActive(const std::string& path, bool active, std::string& error);
    bool expectEvent(const Args& a, std::string& error);
    void setBackground(bool paused);
    bool serverFault(const std::string& path, const std::string& mode, const std::string& rate,
                     std::string& error);
    bool awaitPost(const Args& a, std::string& error);
    bool serverPosts(const std::string& form, std::vector<std::string>& lines, std::string& error);
    void ensureLaunched();
    void runFrames(int n, bool backFirst = false);
    void startSession();
    void applyAdSdk();
    bool captureFinalScreenshot();

    SessionOptions options_;
    std::ostream& out_;
    engine::DeviceInfo device_;
    std::unique_ptr<GameSession> session_;
    std::optional<engine::Value> lastResult_;
    size_t eventCursor_ = 0;
    size_t alertCursor_ = 0;
    size_t urlCursor_ = 0;
    size_t soundCursor_ = 0;
    size_t logCursor_ = 0;
    size_t errorCursor_ = 0;
    platform::AdSdk::ConsentApplies adApplies_ = platform::AdSdk::ConsentApplies::No;
    platform::AdSdk::ConsentStatus adStatus_ = platform::AdSdk::ConsentStatus::Unknown;
    // The outcomes the script chose for the local billing, ad and rewarded-video SDKs ("purchase" ->
    // "pending", ...), kept across restarts as the consent answers are.
    std::map<std::string, std::string> sdkOutcomes_;
    static bool applySdkOutcome(const std::string& what, const std::string& value, std::string& error);
    std::string finalScreenshot_;
    // Posts of each form of the local server already matched by "await post".
    std::map<std::string, size_t> postCursor_;
};

}  // namespace app
