/*
 * Drives the end screen the way a player would: it boots a test game with its services, loads the
 * scene, then taps, waits and reads objects by their path in the scene. The constructor and a
 * restart share one boot routine, which also renews the analytics pointer that the record queries
 * read. Story, chapter and install date are set before the scene is opened. Taps and calls go
 * through the engine's dispatch, and taps also run a frame, so a test can check the result
 * straight away.
 */
#pragma once
#include <string>
#include <vector>

#include "ads/OrriAdHelper.h"
#include "endscreen/EndScreenScript.h"
#include "endscreen/SurveyOutbox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "launch/DateMaster.h"
#include "platform/LocalAchievementsService.h"
#include "platform/LocalAnalyticsSdk.h"
#include "platform/Platform.h"
#include "screens/OrriBackButtonHelper.h"
#include "services/GameServicesHelper.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The shipped end screen on a fresh install: analytics ready, the back-key handler running, the player
// signed in to the local achievements service, story and chapter chosen by the test.
class EndScreenHarness {
  public:
    static inline const std::string scene = "EndScene";

    explicit EndScreenHarness(const std::string& dataDir = "") : game_(dataDir) { boot(); }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    platform::LocalAnalyticsSdk& analytics() { return *sdk_; }
    platform::LocalAchievementsService& achievements() {
        // A cast to a reference throws std::bad_cast when the platform runs on another
        // achievements service, so a wrong setup shows up here and not as a null later.
        return dynamic_cast<platform::LocalAchievementsService&>(platform::Platform::achievements());
    }

    // A restart of the game on the same data folder (the new run signs in again by itself only when it
    // was signed in before).
    void restart() {
        game_.restart();
        boot();
    }

    // The ad manager, as the first scene starts it, with its SDKs started up.
    void startAdManager() {
        engine::GameObject* manager = engine().createObject("AdManager");
        manager->addComponent<ads::OrriAdHelper>();
        game_.frames(30);
    }

    void at(int story, int chapter) {
        state::GameConstants::currentStoryNumber.set(story);
        state::GameConstants::currentChapterNumber.set(chapter);
    }
    // The install happened daysAgo whole days (and a little) before now.
    void installedDaysAgo(int daysAgo) {
        // The extra 60 seconds keep the age just past a whole day: 10 days ago is stored as 864060
        // seconds before now, so counting whole days gives 10. The LL suffix makes the product
        // 64-bit.
        state::Prefs::setString(
            launch::DateMaster::dateStringInstallKey,
            launch::DateMaster::encodeDate(engine().clock().now() - daysAgo * 86400LL - 60));
    }

    // False means either that the scene did not load or that no end screen instance exists after
    // two frames.
    bool open() {
        if (!engine().loadSceneNow(scene)) return false;
        game_.frames(2);
        return endScreen() != nullptr;
    }
    endscreen::EndScreenScript* endScreen() { return endscreen::EndScreenScript::instance(); }

    engine::GameObject* find(const std::string& path) { return engine().find(path, true); }
    bool active(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // A missing object or text component gives a message with the path, so a failed comparison
    // names what was not found.
    std::string text(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    // Clicks only a button that is visible and interactable, as a finger could. The frame runs
    // even when nothing was clicked, and false covers a missing, hidden or disabled button as well
    // as a click that did nothing.
    bool tap(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        bool acted = false;
        if (button && o->activeInHierarchy() && button->interactable)
            engine().dispatch([&] { acted = button->click(); });
        game_.frames(1);
        return acted;
    }
    void call(const std::function<void()>& fn) { engine().dispatch(fn); }
    void frames(int n) { game_.frames(n); }
    // Counts 60 frames to the second and adds one for the truncation: 1.6 seconds becomes 97
    // frames.
    void wait(float seconds) { game_.frames(static_cast<int>(seconds * 60) + 1); }
    void back() {
        // The back key is down for this single frame; the plain frame after it lets the screen
        // react.
        engine().frame({1.0f / 60.0f, true});
        game_.frames(1);
    }

    std::vector<std::string> records() { return describeRecords(*sdk_); }
    bool hasRecord(const std::string& record) {
        for (const auto& r : records())
            if (r == record) return true;
        return false;
    }
    int eventCount(const std::string& name) {
        int n = 0;
        // The && binds tighter than +=, so a matching event adds 1 and anything else adds 0.
        for (const auto& r : sdk_->records()) n += r.isEvent && r.name == name;
        return n;
    }

    static inline const std::string collect = "Canvas/Screen1/Window/CollectButton";
    static inline const std::string next = "Canvas/Screen2/Window/NextButton";
    static inline const std::string home = "Canvas/Screen2/Window/ButtonRow/HomeButton";
    static inline const std::string replay = "Canvas/Screen2/Window/ButtonRow/ReplayButton";
    static inline const std::string rewardLabel = "Canvas/Screen1/Window/Reward/LevelEndCoinText";
    static inline const std::string coinCounter = "Canvas/TopBar/Coins/Value";

  private:
    // The frame after adding the components lets a player who was signed in before come back
    // without help; asking earlier would start a second sign-in.
    void boot() {
        engine::Log::clear();
        sdk_ = readyAnalytics(game_);
        engine::GameObject* services = engine().createObject("Services");
        services->addComponent<screens::OrriBackButtonHelper>();
        services->addComponent<services::GameServicesHelper>();
        game_.frames(1);
        if (!services::GameServicesHelper::isAuthenticated()) services::GameServicesHelper::authenticate();
    }

    TestEngine game_;
    // Not owned. It is fetched again at each boot, so a pointer taken from analytics() before a
    // restart should not be used after it.
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
};

}  // namespace testing_support
