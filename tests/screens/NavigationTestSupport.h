/*
 * Gives navigation tests an engine whose scenes are JSON strings held in memory, and whose
 * broadcasts and analytics records can be read back as text. The constructor fills a map from
 * scene name to JSON and registers a scene source that looks names up in it. Tests load screens
 * with open or openAdditive, act on them with back, tap and call, then read object state,
 * broadcasts and records. The constructor does not create the back-key handler, so a test that
 * needs it calls boot before it presses the key.
 */
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/LocalAnalyticsSdk.h"
#include "screens/OrriBackButtonHelper.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// An engine with a ready analytics SDK, stand-in scenes for the screens that back navigation reaches
// ("IntroScene", "ChapterSelectionScreen", "LevelSelectionScreen", "Store", a story scene, "EndScene"),
// the back-key handler booted as the first scene does, and a record of the broadcasts of the
// navigation events.
class NavigationHarness {
  public:
    static inline const std::string bootScene = "NavigationBoot";
    static inline const std::string storyScene = "Story3Scene";

    NavigationHarness() {
        // The log is static, so entries left by an earlier test are dropped before this harness
        // does anything.
        engine::Log::clear();
        sdk_ = readyAnalytics(game_);
        for (const char* e : {"BackButtonReverse", "BackFromStore", "SOUND_CHANGED", "TutorialFinished"})
            recordText(e);
        addScene(bootScene,
                 R"({"objects": [{"name": "BackKey", "components": [{"type": "OrriBackButtonHelper"}]}]})");
        // Each of these scenes holds a single object named after it, for example "EndSceneRoot" in
        // "EndScene", which is enough for a load to succeed.
        for (const char* name : {"IntroScene", "ChapterSelectionScreen", "EndScene", "HiddenObjectScene"})
            addScene(name, std::string(R"({"objects": [{"name": ")") + name + R"(Root"}]})");
        addScene("Store", R"({"objects": [{"name": "StoreRoot"}]})");
        addScene("LevelSelectionScreen", chapterListScene());
        addScene(storyScene, pauseScene());
        // The map is read when the engine asks for a scene, so scenes added after construction are
        // found too. An unknown name gives nullopt, meaning this source has no such scene. The
        // lambda holds the harness by pointer, so the harness must stay where it was built.
        sources_ = engine().addSceneSource([this](const std::string& name) -> std::optional<std::string> {
            auto it = scenes_.find(name);
            if (it == scenes_.end()) return std::nullopt;
            return it->second;
        });
    }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    platform::LocalAnalyticsSdk& analytics() { return *sdk_; }

    void addScene(const std::string& name, const std::string& json) { scenes_[name] = json; }

    // Creates the back-key handler as the first scene does (it moves itself to the persistent scene).
    bool boot() {
        if (!engine().loadSceneNow(bootScene)) return false;
        game_.frames(1);
        // Success is judged by the handler's instance and not by the active scene, because the
        // handler does not stay in the boot scene.
        return screens::OrriBackButtonHelper::instance() != nullptr;
    }
    // Loads a screen in place of the loaded ones and lets it start.
    bool open(const std::string& scene) {
        if (!engine().loadSceneNow(scene)) return false;
        game_.frames(2);
        // Also false when the screen loaded but another scene became active during the two frames.
        return engine().activeSceneName() == scene;
    }
    bool openAdditive(const std::string& scene) {
        // The scenes already loaded stay. The result therefore checks that the scene is loaded,
        // not that it is the active one.
        if (!engine().loadSceneNow(scene, engine::Engine::LoadMode::Additive)) return false;
        game_.frames(1);
        return engine().isSceneLoaded(scene);
    }
    // The back key goes down for one frame; one more frame applies the scene changes it asked for.
    void back() {
        // The frame is driven directly because frames takes only a count and cannot pass the key
        // state.
        engine().frame({1.0f / 60.0f, true});
        game_.frames(1);
    }
    void frames(int n) { game_.frames(n); }

    engine::GameObject* find(const std::string& path) { return engine().find(path, true); }
    // False for a missing object as well as for one hidden by itself or by a parent, so a mistyped
    // path looks the same as a hidden panel.
    bool active(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Returns what the click reported, or false when the path has no object or the object has no
    // button. The frame runs in every case, so changes the click asked for can take effect before
    // the test looks at the result.
    bool tap(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        bool acted = false;
        if (button) engine().dispatch([&] { acted = button->click(); });
        game_.frames(1);
        return acted;
    }
    // Unlike tap, no frame passes afterwards; a test that waits for a scene change has to call
    // frames itself.
    void call(const std::function<void()>& fn) { engine().dispatch(fn); }

    std::vector<std::string> records() { return describeRecords(*sdk_); }
    // The whole text of a record must match, not a part of it.
    bool hasRecord(const std::string& record) {
        for (const auto& r : records())
            if (r == record) return true;
        return false;
    }
    // Counts only records that are events, by name alone, so the same event with different
    // parameters adds up.
    int eventCount(const std::string& name) {
        int n = 0;
        for (const auto& r : sdk_->records()) n += r.isEvent && r.name == name;
        return n;
    }

    // One entry for each broadcast of the four events the constructor listens to, in order of
    // arrival: the event name, a space and the text sent. "BackFromStore" sent with "coins" is
    // kept as "BackFromStore coins".
    std::vector<std::string> broadcasts;

    // A chapter list with the panels the back key looks at (the heroine choice, the look customization and
    // the name entry), all hidden, as the screen is before the play control is tapped.
    static std::string chapterListScene() {
        // The script's fields name the panels by full path from the root, so renaming a panel
        // means changing both its entry in the children and the matching field.
        return R"({"objects": [{"name": "Canvas",
            "components": [{"type": "LevelSelectionScript",
                            "levelObjectPanel": "Canvas/LevelObjectPanel",
                            "characterSelectionPanel": "Canvas/CharacterSelectionPanel",
                            "avatarCustomizationPanel": "Canvas/AvatarCustomizationPanel",
                            "characterNamePanel": "Canvas/CharacterNamePanel"}],
            "children": [{"name": "LevelObjectPanel"},
                         {"name": "CharacterSelectionPanel", "active": false},
                         {"name": "AvatarCustomizationPanel", "active": false},
                         {"name": "CharacterNamePanel", "active": false}]}]})";
    }

    // A story scene's pause panel with its settings panel, as the story scenes carry them.
    static std::string pauseScene() {
        // Each onClick entry names the target's path, the component type and the method to run,
        // with args where the method takes a text. SettingsPanel is hidden inside the hidden
        // PauseObject, so its buttons can be used only once both are active. Confetti and
        // ICloudMsg are siblings of PauseObject, so hiding the pause panel does not by itself hide
        // them.
        return R"({"objects": [{"name": "Canvas", "children": [
            {"name": "Confetti"},
            {"name": "ICloudMsg"},
            {"name": "PauseObject", "active": false,
             "components": [{"type": "PauseScript", "panel": "Canvas/PauseObject/Dim",
                             "confetti": "Canvas/Confetti", "settingsObject": "Canvas/PauseObject/SettingsPanel",
                             "iCloudMsg": "Canvas/ICloudMsg"}],
             "children": [
                {"name": "Dim"},
                {"name": "ButtonGroup", "children": [
                    {"name": "ReplayButton", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject", "type": "PauseScript", "method": "replayChapter"}]}]},
                    {"name": "HomeButton", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject", "type": "PauseScript", "method": "homeButton"}]}]},
                    {"name": "StoreButton", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject", "type": "PauseScript", "method": "loadStore",
                         "args": ["coins"]}]}]},
                    {"name": "SettingsButton", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject", "type": "PauseScript", "method": "openSettings"}]}]}]},
                {"name": "SettingsPanel", "active": false,
                 "components": [{"type": "SettingsScript",
                                 "soundOnObject": "Canvas/PauseObject/SettingsPanel/SoundOn",
                                 "soundOffObject": "Canvas/PauseObject/SettingsPanel/SoundOff"}],
                 "children": [
                    {"name": "SoundOn", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject/SettingsPanel", "type": "SettingsScript",
                         "method": "changeSoundStatus"}]}]},
                    {"name": "SoundOff", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject/SettingsPanel", "type": "SettingsScript",
                         "method": "changeSoundStatus"}]}]},
                    {"name": "ShareButton", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject/SettingsPanel", "type": "SettingsScript",
                         "method": "shareGame"}]}]},
                    {"name": "CloseButton", "components": [{"type": "Button", "onClick": [
                        {"target": "Canvas/PauseObject", "type": "PauseScript", "method": "closeSettings",
                         "args": ["close"]}]}]}]}]}]}]})";
    }

  private:
    void recordText(const std::string& event) {
        // The event name is captured by value because the listener outlives this call, while the
        // parameter refers to a string that may be gone by then.
        listening_.push_back(engine().messenger().addListener<std::string>(
            event, [this, event](std::string s) { broadcasts.push_back(event + " " + s); }));
    }

    // Members are destroyed in reverse order of declaration, so the subscriptions declared below
    // end while the engine and the broadcasts list still exist.
    TestEngine game_;
    // Set in the constructor before anything reads it; the harness never deletes it.
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
    std::map<std::string, std::string> scenes_;
    int sources_ = 0;
    std::vector<engine::Subscription> listening_;  // the recorders above, for the harness's life
};

}  // namespace testing_support
