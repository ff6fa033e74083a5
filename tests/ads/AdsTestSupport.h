/*
 * Sets up and drives the ad manager for tests without a real ad network. The constructor starts
 * analytics, loads a one-object scene, adds the manager and runs the frames its SDKs need. Tests
 * then change the local SDKs, act through call(), let time pass with seconds() and read back what
 * analytics recorded since a marked point.
 */
#pragma once
#include <string>
#include <vector>

#include "ads/OrriAdHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/LocalAdSdk.h"
#include "platform/LocalMediationSdk.h"
#include "platform/Platform.h"
#include "platform/VideoOverlay.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// An engine with the ad manager running on an empty screen, the local ad SDKs and analytics.
class AdsHarness {
  public:
    AdsHarness() {
        sdk_ = readyAnalytics(game_);
        open();
    }
    void open(const std::string& screen = "Screen") {
        // Names other than this screen get no answer here, which leaves them to sources a test
        // adds later.
        game_->addSceneSource([screen](const std::string& name) -> std::optional<std::string> {
            if (name != screen) return std::nullopt;
            return std::string(R"({"objects": [{"name": "Root"}]})");
        });
        game_->loadSceneNow(screen);
        manager_ = game_->createObject("AdManager");
        manager_->addComponent<ads::OrriAdHelper>();
        game_.frames(30);  // the SDKs start up
    }
    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    static platform::LocalAdSdk& ads() {
        return dynamic_cast<platform::LocalAdSdk&>(platform::Platform::ads());
    }
    static platform::LocalMediationSdk& videos() {
        return dynamic_cast<platform::LocalMediationSdk&>(platform::Platform::mediation());
    }
    void call(const std::function<void()>& fn) { engine().dispatch(fn); }
    // At 60 frames a second, seconds(2) runs 121 frames; the extra one makes up for the cast
    // cutting off a fraction.
    void seconds(float s) { game_.frames(static_cast<int>(s * 60) + 1); }
    // Plays a video of the placement as the player ends it.
    void watch(const std::string& placement, platform::VideoOverlay::Ending ending,
               const std::string& from = "Test") {
        // The ending is set before the video starts and stays in force for later videos.
        videos().ending = ending;
        call([&] { ads::OrriAdHelper::ShowRewardedVideo(placement, from); });
        seconds(platform::VideoOverlay::kLength + 1);
    }
    void clearRecords() { seen_ = sdk_->records().size(); }
    // Records since the last clearRecords().
    std::vector<std::string> newRecords() const {
        auto all = describeRecords(*sdk_);
        return {all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end()};
    }
    std::vector<std::string> newEventNames() const {
        std::vector<std::string> out;
        // The prefix "event " has six characters, so the name runs from index 6 up to the opening
        // bracket.
        for (auto& r : newRecords())
            if (r.rfind("event ", 0) == 0) out.push_back(r.substr(6, r.find('(') - 6));
        return out;
    }

  private:
    TestEngine game_;
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
    engine::GameObject* manager_ = nullptr;
    // Index of the first record that counts as new.
    size_t seen_ = 0;
};

}  // namespace testing_support
