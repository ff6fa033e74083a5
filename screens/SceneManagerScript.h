#pragma once
#include <string>

#include "content/StoryListLink.h"
#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
}

namespace screens {

// The story selection screen ("ChapterSelectionScreen"): decides what a chosen story needs before it can be
// played (a download, an unlock with coins, or nothing) and then opens its chapter list
// ("LevelSelectionScreen"). It also opens the store on top of the screen, asks for the coins video and the
// achievements list, and runs the one-time story 9 compensation when the screen starts.
//
// The live screen is published in sceneManagerScript when it starts.
class SceneManagerScript : public engine::Component, public content::StoryListLink {
  public:
    static void describe(engine::TypeBuilder<SceneManagerScript>& t);
    static inline const std::string sceneName = "ChapterSelectionScreen";
    static inline const std::string chapterListScene = "LevelSelectionScreen";
    static inline const std::string storeScene = "Store";
    static inline const std::string landscapeScene = "Story4Scene_Landscape";
    static inline const std::string videoSource = "ChapterSelectionScreen";
    static constexpr int story9Compensation = 1250;
    static constexpr long long minimumFreeMegabytes = 50;  // more than this is needed to start a download

    static inline SceneManagerScript* sceneManagerScript = nullptr;

    // --- scene fields ---
    engine::GameObject* panel = nullptr;              // dims the screen while the store is open on top
    engine::GameObject* outOfCoinPopup = nullptr;     // the coins do not cover an unlock price
    engine::GameObject* coinsAwardedPopup = nullptr;  // shown after a coins video watched from this screen
    int storyNo = 0;                                  // the story whose unlock is being attempted

    // --- opening a story ---
    void loadLevelSelection(int storyNumber, bool isStoryLoaded) override;
    void storyStatus(int storyNumber);
    void LoadStory(int storyNumber);
    void startDownload(int storyNumber);
    // True when any network is reachable; otherwise broadcasts "NoInternet".
    static bool isAssetBundleNetConnected();
    // The analytics identifier of a story ("crazy_teen_life" for story 1).
    static std::string SelectedStoryName(int storyNumber);

    // --- controls ---
    void loadStore(const std::string& type);
    void loadStoreFromPopup(const std::string& type);
    void watchAVideoCoins();
    void hideOutofCoinsPopup(bool fromClose);
    void hideCoinsAwardedPopup();
    void hideNoInternetPopup();
    void showAchievements();
    void LoadStoryfromMovesPopup();
    void startLandscape();
    void LoadStoryFromBundle(const std::string& bundleName);
    void addValues(const std::string& kind);
    void deductValues(const std::string& kind);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void resetStatics() { sceneManagerScript = nullptr; }

  private:
    void applyStory9Compensation();
    void showOutOfCoinsPopup();
    void showCoinsAwarded();
    void openStore(const std::string& type, const std::string& source);
    static void loadSceneLogged(const std::string& scene);

    engine::Subscription backPanelListener_;
    engine::Subscription rewardListener_;
};

}  // namespace screens
