#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/SingleInstance.h"
#include "story/PauseFlags.h"

namespace screens {

// The back key and the on-screen back buttons, handled in one place. From the game state and the overlay
// flags below it decides what "back" means: close the store, leave a screen, toggle the pause panel, close
// the settings or the feedback panel. It also flushes the persistent store whenever the app gains or loses
// focus or is paused or resumed.
//
// Long-lived: the first copy moves to the persistent scene and stays the one the game reaches
// (instance()); a copy created later, when its scene is entered again, removes its own object at once.
//
// Overlays owned by later parts of the game (the permission popup of the story list, the hidden-object
// out-of-time popup, the end screen's rating prompt) are reached through the hooks at the bottom, which
// those parts install once per process; a hook that is not installed counts as "not showing".
class OrriBackButtonHelper : public engine::Component, public engine::SingleInstance<OrriBackButtonHelper> {
  public:
    static void describe(engine::TypeBuilder<OrriBackButtonHelper>& t);
    static inline const std::string introScene = "IntroScene";
    static inline const std::string storyListScene = "ChapterSelectionScreen";
    static inline const std::string chapterListScene = "LevelSelectionScreen";
    static inline const std::string storeScene = "Store";

    // ---- overlay flags (process-wide, all false for every new engine) ----
    // The settings panel of the pause panel (or of the end screen) is open.
    static inline bool isSettingsOn = false;
    // The feedback panel of the end screen is open.
    static inline bool isFeedBackOn = false;
    // The pause panel or the in-story dress window shows. One flag with the story session's, which the
    // story scene, the dress window and the speech dialog's tap filter share.
    static inline bool& isPauseOn = story::PauseFlags::isPauseOn;
    // The hidden-object tutorial pages show.
    static inline bool isTutorialOn = false;
    // A popup that blocks the back key shows (reward popups, self-closing popups, the permission popup).
    static inline bool ispopupOn = false;
    static void resetStatics();

    // The back action; the screen text ("Store", "LevelSelection", ...) is not used.
    void backButtonhandler(const std::string& screen);

    // A popup that closed itself on this frame's back key calls this, so that the same key press does not
    // also run the back action.
    static void consumeBackKey();

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // The live handler, or nullptr when none runs.

    // ---- hooks of later parts (kept across engine restarts; installed once per process) ----
    // The permission popup of the story list is showing: back does nothing there.
    static std::function<bool()> permissionPopupShowing;
    // The hidden-object display's out-of-time popup shows its no-coins variant: closing the store then
    // broadcasts "BackFromStore".
    static inline std::function<bool()> timerNoCoinsPopupShowing;
    // The end screen's app-rating prompt is showing, and its "later" answer (which also clears the flag).
    static inline std::function<bool()> ratingPromptShowing;
    static inline std::function<void()> ratingPromptLater;

  private:
    void closeStore();
    void backOnChapterList();
    static bool hookSays(const std::function<bool()>& hook);
    // Loads scene in place of the loaded ones; false (logged) when it does not exist.
    static bool loadSceneLogged(const std::string& scene);
    static inline long consumedFrame_ = -1;
    engine::Subscription tappedListener_;
};

}  // namespace screens
