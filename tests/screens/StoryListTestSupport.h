#pragma once
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetBundleLoader.h"
#include "content/BGDownloadHelper.h"
#include "content/ContentSettings.h"
#include "content/DownloadPopupScript.h"
#include "content/DynamicChapterStatusScript.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/bundle/BundleCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "launch/OrriDynamic.h"
#include "platform/LocalAdSdk.h"
#include "platform/LocalAnalyticsSdk.h"
#include "platform/Platform.h"
#include "screens/SceneManagerScript.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The shipped story selection screen on a fresh install with the built-in prices and a ready analytics SDK.
// The chapter list is replaced by an empty scene, so that a test sees only what the story list does. The
// download servers point at a closed port unless a test points them elsewhere.
class StoryListHarness {
  public:
    static inline const std::string screen = "ChapterSelectionScreen";
    static inline const std::string chapterList = "LevelSelectionScreen";

    StoryListHarness() {
        content::ContentSettings::rebaseServers("http://127.0.0.1:1");
        engine::NativeAlerts::reset();
        sdk_ = readyAnalytics(game_);
        addEmptyScene(chapterList);
        launch::OrriDynamic::LoadOfflineValues();
        record("DownloadStory");
        recordNoArgs("NoInternet");
        listening_.push_back(engine().messenger().addListener<int>(
            "GameUpdated", [this](int v) { gameUpdated.push_back(v); }));
    }
    ~StoryListHarness() { content::ContentSettings::restoreDefaults(); }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    platform::LocalAnalyticsSdk& analytics() { return *sdk_; }

    void addEmptyScene(const std::string& name) {
        engine().addSceneSource([name](const std::string& n) -> std::optional<std::string> {
            if (n != name) return std::nullopt;
            return std::string(R"({"objects": []})");
        });
    }
    // Puts a stand-in for the bundle of story n (6 to 11) into the cache of downloads.
    void cacheBundle(int story) {
        const std::string file = game_.dataDir() + "/stand-in.zip";
        std::ofstream(file) << "bundle";
        std::string error;
        engine::BundleCache::store(
            content::AssetBundleLoader::bundleAddress("story" + std::to_string(story) + "bundle"),
            content::AssetBundleLoader::bundleVersion(), file, 0, error);
    }
    // Loads the screen and lets it start.
    bool open(int frames = 2) {
        if (!engine().loadSceneNow(screen)) return false;
        game_.frames(frames);
        return engine().activeSceneName() == screen;
    }
    // Leaves the screen for the chapter list and comes back, as the back key does.
    bool reopen() {
        if (!engine().loadSceneNow(chapterList)) return false;
        game_.frames(1);
        return open();
    }

    screens::SceneManagerScript* list() { return screens::SceneManagerScript::sceneManagerScript; }
    content::DownloadPopupScript* queue() { return content::DownloadPopupScript::instance(); }
    content::AssetBundleLoader* loader() { return content::AssetBundleLoader::Instance(); }

    static std::string slotPath(int position) {
        return "Canvas/StoryList/StorySlot" + std::to_string(position);
    }
    content::DynamicChapterStatusScript* button(int position) {
        engine::GameObject* o =
            engine().find(slotPath(position) + "/StoryButton" + std::to_string(position), true);
        return o ? o->getComponent<content::DynamicChapterStatusScript>() : nullptr;
    }
    // The button that shows a story (nullptr when none does).
    content::DynamicChapterStatusScript* buttonOf(int story) {
        for (int position = 1; position <= 14; ++position)
            if (auto* b = button(position); b && b->currentStoryNumber == story) return b;
        return nullptr;
    }
    engine::GameObject* part(int story, const std::string& name) {
        auto* b = buttonOf(story);
        return b ? engine().find(slotPath(b->currentButtonNumber) + "/" + name, true) : nullptr;
    }
    bool shows(int story, const std::string& name) {
        engine::GameObject* o = part(story, name);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        engine::GameObject* o = engine().find(path, true);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    bool active(const std::string& path) {
        engine::GameObject* o = engine().find(path, true);
        return o && o->activeInHierarchy();
    }

    // A tap on a story's button, as the player makes it.
    bool tapStory(int story) {
        auto* b = buttonOf(story);
        if (!b || !b->currentButton) return false;
        bool acted = false;
        engine().dispatch([&] { acted = b->currentButton->click(); });
        return acted;
    }
    bool tap(const std::string& path) {
        engine::GameObject* o = engine().find(path, true);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        bool acted = false;
        if (button) engine().dispatch([&] { acted = button->click(); });
        return acted;
    }
    void call(const std::function<void()>& fn) { engine().dispatch(fn); }
    // Runs frames of 1/60 s for that much game time.
    void wait(float seconds) { game_.frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    bool onChapterList() { return engine().activeSceneName() == chapterList; }
    static int alertCount(const std::string& title) {
        int n = 0;
        for (const auto& a : engine::NativeAlerts::history()) n += a.title == title;
        return n;
    }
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

    std::vector<std::string> broadcasts;
    std::vector<int> gameUpdated;

  private:
    void record(const std::string& event) {
        listening_.push_back(engine().messenger().addListener<int>(
            event, [this, event](int n) { broadcasts.push_back(event + " " + std::to_string(n)); }));
    }
    void recordNoArgs(const std::string& event) {
        listening_.push_back(
            engine().messenger().addListener<>(event, [this, event] { broadcasts.push_back(event); }));
    }

    TestEngine game_;
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
    std::vector<engine::Subscription> listening_;  // the recorders above, for the harness's life
};

}  // namespace testing_support
