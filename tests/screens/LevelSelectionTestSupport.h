#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "avatar/CharacterSelectionScript.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/LocalAnalyticsSdk.h"
#include "screens/LevelSelectionScript.h"
#include "state/GameConstants.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The shipped chapter selection screen on a fresh install, with a ready analytics SDK and a record of the
// broadcasts the screen and its heroine panels send.
class ChapterListHarness {
  public:
    static inline const std::string screen = "LevelSelectionScreen";
    static inline const std::string card = "Canvas/LevelObjectPanel";
    static inline const std::string payControl = "Canvas/LevelObjectPanel/StartReqPanel";
    static inline const std::string freeControl = "Canvas/LevelObjectPanel/StartChapPanel";
    static inline const std::string loading = "Canvas/LoadingPanel";
    static inline const std::string slider = "Canvas/LoadingPanel/ProgressSlider";
    static inline const std::string selection = "Canvas/CharacterSelectionPanel";
    static inline const std::string customization = "Canvas/AvatarCustomizationPanel";
    static inline const std::string namePanel = "Canvas/CharacterNamePanel";
    static inline const std::string nameInput = "Canvas/CharacterNamePanel/NameInput";
    static inline const std::string submit = "Canvas/CharacterNamePanel/SubmitButton";
    static inline const std::string selectButton = "Canvas/CharacterSelectionPanel/SelectButton";
    static inline const std::string outOfMoves = "Canvas/OutOfMovesPopup";
    static inline const std::string offline = "Canvas/OfflinePopup";
    static inline const std::string reward = "Canvas/RewardPopup";
    static inline const std::string storePanel = "Canvas/StorePanel";
    static inline const std::string panels = "Canvas/AvatarCustomizationPanel/Panels";

    // Every story the build has no scene for gets a stand-in scene (as a later build will have), unless
    // the test asks for the build as it is.
    explicit ChapterListHarness(bool standInStoryScenes = true) {
        engine::Log::clear();
        if (standInStoryScenes)
            for (int story = 1; story <= state::GameConstants::totalNumberOfStories; ++story) {
                const std::string scene = state::GameConstants::getSceneName(story);
                if (!engine().sceneExists(scene)) addScene(scene);
            }
        sdk_ = readyAnalytics(game_);
        for (const char* e : {"TimerStart", "WearDress", "BackButtonTapped", "SkinColorChange",
                              "EyeColorChange", "HairColorChange", "LipsColorChange"})
            recordText(e);
        listening_.push_back(engine().messenger().addListener<int>("HairStyleChange", [this](int s) {
            broadcasts.push_back("HairStyleChange " + std::to_string(s));
        }));
    }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    platform::LocalAnalyticsSdk& analytics() { return *sdk_; }

    // Loads the screen for story n and lets it start.
    bool open(int story) {
        state::GameConstants::currentStoryNumber.set(story);
        if (!engine().loadSceneNow(screen)) return false;
        game_.frames(2);
        return engine().activeSceneName() == screen && script() != nullptr;
    }
    // A scene that can be loaded (a stand-in for a story scene of a later build).
    void addScene(const std::string& name) {
        engine().addSceneSource([name](const std::string& n) -> std::optional<std::string> {
            if (n != name) return std::nullopt;
            return std::string(R"({"objects": [{"name": "Stage"}]})");
        });
    }

    screens::LevelSelectionScript* script() { return screens::LevelSelectionScript::LevelSelection; }
    avatar::CharacterSelectionScript* selectionScript() {
        return engine().findComponent<avatar::CharacterSelectionScript>(true);
    }

    engine::GameObject* find(const std::string& path) { return engine().find(path, true); }
    bool active(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    bool interactable(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    // A tap as the player makes it: only an active, interactable button acts.
    bool tap(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        bool acted = false;
        if (button) engine().dispatch([&] { acted = button->click(); });
        return acted;
    }
    // Types a name into the name field, then lets a frame pass (the submit button follows the field).
    void type(const std::string& text) {
        auto* field = find(nameInput)->getComponent<engine::InputField>();
        engine().dispatch([&] { field->submit(text); });
        game_.frames(1);
    }
    std::string typed() { return find(nameInput)->getComponent<engine::InputField>()->text(); }
    void call(const std::function<void()>& fn) { engine().dispatch(fn); }
    void wait(float seconds) { game_.frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    int eventCount(const std::string& name) {
        int n = 0;
        for (const auto& r : sdk_->records()) n += r.isEvent && r.name == name;
        return n;
    }
    std::vector<std::string> records() { return describeRecords(*sdk_); }
    bool hasRecord(const std::string& record) {
        for (const auto& r : records())
            if (r == record) return true;
        return false;
    }
    int broadcastCount(const std::string& entry) {
        int n = 0;
        for (const auto& b : broadcasts) n += b == entry;
        return n;
    }

    std::vector<std::string> broadcasts;

  private:
    void recordText(const std::string& event) {
        listening_.push_back(engine().messenger().addListener<std::string>(
            event, [this, event](std::string s) { broadcasts.push_back(event + " " + s); }));
    }

    TestEngine game_;
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
    std::vector<engine::Subscription> listening_;  // the recorders above, for the harness's life
};

}  // namespace testing_support
