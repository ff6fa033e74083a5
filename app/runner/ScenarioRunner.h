#pragma once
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
    static const char* help();

  private:
    bool execute(const std::vector<std::string>& tokens, const std::string& rest, std::string& error);
    bool expect(const std::vector<std::string>& tokens, const std::string& rest, std::string& error);
    bool call(const std::vector<std::string>& tokens, std::string& error);
    void ensureLaunched();
    void runFrames(int n, bool backFirst = false);
    void startSession();
    void applyAdSdk();
    bool captureFinalScreenshot();
    bool serverCommand(const std::vector<std::string>& tokens, std::string& error);
    bool awaitLog(const std::vector<std::string>& tokens, std::string& error);
    bool awaitPost(const std::vector<std::string>& tokens, std::string& error);
    bool serverPosts(const std::string& form, std::vector<std::string>& lines, std::string& error);

    SessionOptions options_;
    std::ostream& out_;
    engine::DeviceInfo device_;
    std::unique_ptr<GameSession> session_;
    std::optional<engine::Value> lastResult_;
    size_t eventCursor_ = 0;
    size_t alertCursor_ = 0;
    size_t urlCursor_ = 0;
    size_t logCursor_ = 0;
    platform::AdSdk::ConsentApplies adApplies_ = platform::AdSdk::ConsentApplies::No;
    platform::AdSdk::ConsentStatus adStatus_ = platform::AdSdk::ConsentStatus::Unknown;
    std::string finalScreenshot_;
    // Posts of each form of the local server already matched by "await post".
    std::map<std::string, size_t> postCursor_;
};

}  // namespace app
