#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/LocalAnalyticsSdk.h"

namespace app {

// How a run of the game is set up: folders, the device it pretends to be, settings overrides.
struct SessionOptions {
    std::string assetsDir = "assets";
    std::string dataDir;
    std::string firstScene = "Preloader";
    std::string serverBase;  // when set, every server address points at this base URL
    std::string serverRoot;  // the local server's root folder (scenarios set its faults, read its posts)
    std::map<std::string, std::string> settingOverrides;
    std::string analyticsReadiness = "succeed";  // succeed | fail | late
    int64_t clockStart = 0;
    // The game was opened from push notifications carrying these links ("open_url").
    std::vector<std::string> pushLinks;
    // Play sound through the machine's audio device (silent, with one log line, when there is none).
    bool audio = false;
};

// One run of the game process: engine, SDK layers and settings. A restart is a new session on the same
// data folder.
class GameSession {
  public:
    explicit GameSession(SessionOptions options, const engine::DeviceInfo* device = nullptr);
    ~GameSession();

    engine::Engine& engine() { return *engine_; }
    platform::LocalAnalyticsSdk& analytics() { return *analytics_; }
    // Loads the first scene (the launch); false when it cannot be loaded.
    bool launch();
    bool launched() const { return launched_; }
    void frame(float dt, bool back = false);
    // Quits as the game does: the store is flushed.
    void shutdown();

  private:
    SessionOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    platform::LocalAnalyticsSdk* analytics_ = nullptr;
    bool launched_ = false;
};

// Applies the settings file (assets/settings.json) and the overrides to the game's settings.
void applySettings(const SessionOptions& options);

}  // namespace app
