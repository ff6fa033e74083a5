#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace endscreen {

// The end screen (scene "EndScene") that follows every finished chapter, whether a story chapter's
// content or a hidden-object round brought the player here. It pays the chapter's coins once per chapter
// and story (doubled after a rewarded video), sends the chapter-end analytics, unlocks the chapter
// achievements, and offers the next chapter, the story list, a replay, the store, sharing and rating.
// It also schedules the rate-us popup on the first three install days and, after the reward, the
// translation-rating and story-feedback panels.
//
// The chapter key ("Story" + n + "Chapter" + c) reads 2 once the reward was collected. Collecting writes
// that mark together with the credit in one store transaction, so the reward is paid exactly once:
// never twice (replay, re-entering the screen, a restart, a second tap) and never lost (a kill between
// the credit and its mark).
class EndScreenScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<EndScreenScript>& t);

    static inline const std::string sceneName = "EndScene";
    static inline const std::string chapterListScene = "LevelSelectionScreen";
    static inline const std::string storyListScene = "ChapterSelectionScreen";
    static inline const std::string storeScene = "Store";
    static inline const std::string doubleRewardButtonName = "DoubleRewardButton";
    static inline const std::string rateUsPopupCountKey = "RateUsPopupCount";
    static inline const std::string rateUsDoneKey = "RateUsDone";
    static inline const std::string ftueEndLevelKey = "ftue_end_level_1";
    // "RateUs_PopupShownDay_" + day, for install days 1 to 3.
    static std::string rateUsShownDayKey(int day);
    // Seconds between collecting and the offer of the rating panels.
    static constexpr float panelOfferDelay = 1.5f;
    // Seconds the coin counter takes to count up to the new balance.
    static constexpr float coinCountTime = 1.2f;

    // --- scene fields ---
    engine::GameObject* screen1 = nullptr;  // the reward view: amount, double-reward and collect buttons
    engine::GameObject* screen2 = nullptr;  // after collecting: next, home, replay, store, share, rate
    engine::Text* levelendCoinText = nullptr;
    engine::GameObject* coinParticleObject = nullptr;  // the coin burst shown on collecting
    engine::GameObject* coinParticle = nullptr;
    bool enter = false;  // kept for the scene data: the burst here is drawn, it has no trigger volume
    engine::GameObject* RateUsPanel = nullptr;
    engine::GameObject* feedbackPanel = nullptr;
    engine::GameObject* rateTranslationPanel = nullptr;
    engine::GameObject* storyFeedbackPanel = nullptr;
    engine::GameObject* panel = nullptr;  // backdrop behind the store, hidden when the store closes
    // The coin balance of the top bar, counted up to the new balance when the reward is collected.
    engine::Text* coinCounterText = nullptr;
    // The story and chapter just finished ("Daver. Ovov. Adez. - Chapter 3"), filled when the screen starts.
    engine::Text* chapterTitleText = nullptr;
    // The amount collected, on the second view; its group is hidden when no reward was paid here.
    engine::Text* collectedText = nullptr;
    engine::GameObject* collectedGroup = nullptr;

    // --- screen state ---
    bool isFirstScreenShown = true;
    bool isRewardedVideoShown = false;  // set by the rewarded-video handler
    int coins_earned = 0;               // coins credited on this screen

    // The rate-us popup is up; the back button then answers "later".
    static inline bool showingApprater = false;
    // The game's page in the platform's app store (the store page setting).
    static const std::string& RateUsLink();

    // --- controls ---
    void collectRewardHandler();
    void watchVideoDoubleCoins();
    void loadNextChapter();
    void loadStorySelection();
    void restartLevel();
    void loadStore(const std::string& type);
    void shareFunction();
    void rateUsButton();
    void rateUsShow();
    void rateUsUp();
    void rateUsDown();
    void rateUsClose();
    void openFeedbackPanel();
    void thumbsDownSelected();
    void RateHandler();
    void LaterHandler();
    void hidePanel(const std::string& text);
    void showAchievements();

    // The rewarded video of "endscreen_doublecoins" paid out: the reward will be credited twice.
    void doubleRewardGranted();
    // The chapter-end report ("end_level") and the hidden-object achievements.
    void runGAandAchievements(int coinsEarned);
    // The rate-us schedule of install days 1 to 3.
    void showAppRator();
    // The offers made a moment after collecting: translation rating, story feedback.
    void offerPanels();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // The live end screen, or nullptr.
    static EndScreenScript* instance() { return instance_; }
    // The share link: the messaging app's send link with the share text and the game's short link.
    static std::string shareUrl();
    static void resetStatics();

    // ---- hooks of other parts (kept across engine restarts; installed once per process) ----
    // Plays a rewarded video for (placement, location); the ad manager installs it. Without it the
    // player is told that no video is available.
    static std::function<void(const std::string&, const std::string&)> showRewardedVideo;

  private:
    void showReward(int amount);
    void countCoinsTo(int from, int to);
    void flyCoins();
    void setShown(engine::GameObject* object, bool shown, const char* what);
    void deleteChapterSaves();
    static bool loadSceneLogged(const std::string& scene);

    static inline EndScreenScript* instance_ = nullptr;
    engine::Subscription panelListener_;
};

}  // namespace endscreen
