#pragma once
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "launch/IntroScript.h"
#include "platform/LocalAdSdk.h"
#include "platform/LocalAnalyticsSdk.h"
#include "platform/Platform.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Launches of the game on one data folder: the shipped Preloader and IntroScene with the local SDKs.
// Configure the SDKs (ads(), achievements() ...) before launch(); relaunch() is the next start of the
// game process on the same data.
//
// The ad manager of the Preloader is left out, so that the ad SDK's calls() are the launch screens' own
// (the ad manager has its own tests).
class LaunchHarness {
  public:
    LaunchHarness() {
        sdk_ = installAnalytics();
        withoutAdManager();
    }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    platform::LocalAnalyticsSdk& analytics() { return *sdk_; }

    // Loads the first scene and runs frames until the intro screen has started.
    bool launch(int frames = 3) {
        if (!engine().loadSceneNow("Preloader")) return false;
        game_.frames(frames);
        return engine().activeSceneName() == "IntroScene";
    }
    void restart() {
        game_.restart();
        sdk_ = installAnalytics();
        withoutAdManager();
        seen_ = 0;
    }
    void withoutAdManager() {
        engine().addSceneSource([](const std::string& name) -> std::optional<std::string> {
            if (name != "Preloader") return std::nullopt;
            auto doc =
                nlohmann::json::parse(std::ifstream(TestEngine::assetsDir() + "/scenes/Preloader.json"));
            auto& objects = doc["objects"];
            for (auto it = objects.begin(); it != objects.end();)
                it = (*it)["name"] == "OrriAdHelper" ? objects.erase(it) : it + 1;
            return doc.dump();
        });
    }
    bool relaunch(int frames = 3) {
        restart();
        return launch(frames);
    }

    static platform::LocalAdSdk& ads() {
        return dynamic_cast<platform::LocalAdSdk&>(platform::Platform::ads());
    }
    static platform::LocalMediationSdk& mediation() {
        return dynamic_cast<platform::LocalMediationSdk&>(platform::Platform::mediation());
    }
    static platform::LocalAchievementsService& achievements() {
        return dynamic_cast<platform::LocalAchievementsService&>(platform::Platform::achievements());
    }
    static platform::LocalAdvertisingIdService& advertisingId() {
        return dynamic_cast<platform::LocalAdvertisingIdService&>(platform::Platform::advertisingId());
    }

    launch::IntroScript* intro() { return engine().findComponent<launch::IntroScript>(true); }
    engine::GameObject* find(const std::string& path) { return engine().find(path, true); }
    bool active(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // A tap on the button at path, as the player makes it; false when the button did not act.
    bool tap(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        bool acted = false;
        if (button) engine().dispatch([&] { acted = button->click(); });
        return acted;
    }
    void back() { engine().frame({1.0f / 60.0f, true}); }

    std::vector<std::string> records() { return describeRecords(*sdk_); }
    std::vector<std::string> events() { return eventNames(*sdk_); }
    void clearRecords() { seen_ = sdk_->records().size(); }
    // Records since the last clearRecords().
    std::vector<std::string> newRecords() {
        auto all = records();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(seen_, all.size())),
                                        all.end());
    }
    // Whether a record equal to this one was sent since the last clearRecords().
    bool hasRecord(const std::string& record) {
        auto fresh = newRecords();
        return std::find(fresh.begin(), fresh.end(), record) != fresh.end();
    }

  private:
    TestEngine game_;
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
    size_t seen_ = 0;
};

}  // namespace testing_support
