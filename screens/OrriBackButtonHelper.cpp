/*
 * Decides what the back action does from the game state, the open store and the flags that panels
 * set. It can arrive as a key press, filtered in update(), or as a BACK_BUTTON_TAPPED message,
 * which goes to the handler directly. The handler closes the store, loads the previous scene, or
 * broadcasts a word that tells a panel to react. The game state is changed only after a scene load
 * was accepted, so both stay in step. The class also flushes the preferences when the app is
 * paused, resumed or changes focus.
 */
#include "screens/OrriBackButtonHelper.h"

#include "ads/OrriPermissionHelper.h"

#include "avatar/CharacterSelectionScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/PurchaseSheet.h"
#include "platform/VideoOverlay.h"
#include "screens/LevelSelectionScript.h"
#include "screens/PauseScript.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"

namespace screens {

// The ad manager's consent popup, unless a test puts its own answer in its place.
std::function<bool()> OrriBackButtonHelper::permissionPopupShowing = [] {
    return ads::OrriPermissionHelper::isPermissionPopupShowing;
};

using engine::Log;
using state::GameConstants;
using state::GameStates;
using state::MessengerConstants;

namespace {
engine::Engine& eng() { return engine::Engine::current(); }
// Uses the state in the hierarchy, so an active panel under an inactive parent does not count as
// showing.
bool isShowing(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
}  // namespace

void OrriBackButtonHelper::resetStatics() {
    isSettingsOn = false;
    isFeedBackOn = false;
    isPauseOn = false;
    isTutorialOn = false;
    ispopupOn = false;
    // -1 means that no frame's key press has been consumed.
    consumedFrame_ = -1;
}

// A popup that closes itself on the back key calls this in the same frame, because by the time
// update() runs here ispopupOn may already be false.
void OrriBackButtonHelper::consumeBackKey() { consumedFrame_ = engine::Time::frameCount(); }

// ---------------------------------------------------------------- lifecycle

void OrriBackButtonHelper::awake() {
    if (!claimInstance("back button")) return;
}

void OrriBackButtonHelper::onEnable() {
    if (isDuplicate()) return;
    auto& messenger = eng().messenger();
    messenger.markPermanent(MessengerConstants::BACK_BUTTON_TAPPED);
    // The callback captures this, so the subscription is held in a member and dropped in
    // onDisable().
    tappedListener_ =
        messenger.addListener<std::string>(MessengerConstants::BACK_BUTTON_TAPPED,
                                           [this](const std::string& screen) { backButtonhandler(screen); });
}

void OrriBackButtonHelper::onDisable() { tappedListener_.reset(); }

void OrriBackButtonHelper::onDestroy() { releaseInstance(); }

void OrriBackButtonHelper::update() {
    if (isDuplicate() || !eng().backPressedThisFrame()) return;
    // This check and consumedFrame_ cover both update orders: if the popup runs later its flag is
    // still set here, and if it ran earlier the frame number matches.
    if (ispopupOn) {
        Log::info("back key: a popup is showing; the key is ignored");
        return;
    }
    if (platform::PurchaseSheet::isOpen() || platform::VideoOverlay::isOpen()) {
        Log::info("back key: the platform's purchase sheet or an ad is on top; the game ignores the key");
        return;
    }
    if (consumedFrame_ == engine::Time::frameCount()) return;  // a popup closed itself on this key press
    backButtonhandler("");
}

// Mobile systems may end a paused app without further notice, so unsaved preferences are written
// out now.
void OrriBackButtonHelper::onApplicationPause(bool paused) {
    if (isDuplicate()) return;
    Log::info(std::string("back key: the app was ") + (paused ? "paused" : "resumed") + "; saving the store");
    state::Prefs::flush();
}

void OrriBackButtonHelper::onApplicationFocus(bool focused) {
    if (isDuplicate()) return;
    Log::info(std::string("back key: the app ") + (focused ? "gained" : "lost") + " focus; saving the store");
    state::Prefs::flush();
}

// ---------------------------------------------------------------- the back action

void OrriBackButtonHelper::backButtonhandler(const std::string& /*screen*/) {
    const GameStates state = GameConstants::currentGameState;
    auto& messenger = eng().messenger();
    // Tested before the game state because the store opens on top of another scene. Closing it
    // leaves the state alone, and the screen below carries on.
    if (GameConstants::isStoreLoaded) {
        closeStore();
    } else if (state == GameStates::CHAPTER_SELECT) {
        if (hookSays(permissionPopupShowing)) {
            Log::info("back key: the permission popup is showing; nothing happens");
            // Leaves the whole handler, so the settings and rating steps at the end are skipped
            // too.
            return;
        }
        if (loadSceneLogged(introScene)) GameConstants::currentGameState = GameStates::INTRO;
    } else if (state == GameStates::LEVEL_SELECT) {
        backOnChapterList();
    } else if (state == GameStates::STORY_MODE && eng().activeSceneName() == GameConstants::getSceneName() &&
               !eng().findComponent<PauseScript>(true)) {
        // A story scene without a pause panel (a downloaded story's scene) still has a way back.
        Log::info("back key: this story scene has no pause panel; back to the chapter list");
        // This branch has to precede the general story branch, which would broadcast "Pause" in a
        // scene with no PauseScript.
        if (loadSceneLogged(chapterListScene)) GameConstants::currentGameState = GameStates::LEVEL_SELECT;
    } else if (state == GameStates::STORY_MODE || state == GameStates::HIDDEN_OBJECT_MODE) {
        if (isTutorialOn || isSettingsOn || story::PauseFlags::isDressScreenOn) {
            Log::info("back key: the tutorial, the settings or the dress window is showing; no pause toggle");
        } else {
            // Only the request is sent: with isPauseOn false it is "Pause", with true "Resume".
            // The flag itself is not changed here.
            messenger.broadcast(MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY,
                                std::string(isPauseOn ? "Resume" : "Pause"));
        }
    } else if (state == GameStates::GAME_END) {
        if (!GameConstants::isStoreLoaded && isFeedBackOn)
            messenger.broadcast(MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY, std::string("Feedback"));
    }

    // Stands outside the chain, so it runs in addition to the branch taken. In a paused story with
    // the settings open, the branch above sends nothing and this sends "Settings", so a single
    // press does not also resume the game.
    if (isSettingsOn)
        messenger.broadcast(MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY, std::string("Settings"));
    if (hookSays(ratingPromptShowing)) {
        if (ratingPromptLater) {
            ratingPromptLater();
        } else {
            Log::error("back key: the rating prompt is showing but has no \"later\" answer");
        }
    }
}

void OrriBackButtonHelper::closeStore() {
    // Cleared even when the scene turns out not to be loaded; otherwise each later press would end
    // up here again and never reach the state branches.
    GameConstants::isStoreLoaded = false;
    if (eng().isSceneLoaded(storeScene)) {
        Log::info("back key: closing the store");
        eng().unloadScene(storeScene);
    } else {
        Log::error("back key: the store was marked open but its scene \"" + storeScene + "\" is not loaded");
    }
    if (hookSays(timerNoCoinsPopupShowing))
        eng().messenger().broadcast(MessengerConstants::BACK_FROM_STORE, std::string("NoCoins"));
}

// Steps back inside the screen's panels first, and leaves for the story list only when neither
// panel is showing or no screen is published.
void OrriBackButtonHelper::backOnChapterList() {
    LevelSelectionScript* screen = LevelSelectionScript::LevelSelection;
    if (screen) {
        if (isShowing(screen->characterSelectionPanel)) {
            Log::info("back key: the heroine choice is showing; nothing happens");
            return;
        }
        if (isShowing(screen->characterNamePanel)) {
            screen->characterNamePanel->setActive(false);
            // Name entry follows a different panel depending on the story: 11 returns to the
            // heroine choice, 12 to the look customization.
            const int story = GameConstants::currentStoryNumber();
            if (story < 12) {
                if (screen->characterSelectionPanel)
                    screen->characterSelectionPanel->setActive(true);
                else
                    Log::error("back key: the chapter list has no heroine choice panel to return to");
            } else {
                if (screen->avatarCustomizationPanel)
                    screen->avatarCustomizationPanel->setActive(true);
                else
                    Log::error("back key: the chapter list has no look customization panel to return to");
                // The figure is switched on separately from the panel. Without a controller or a
                // figure for this story, that step is skipped.
                engine::GameObject* figure = screen->characterSelection
                                                 ? screen->characterSelection->avatarSelectionGirl(story)
                                                 : nullptr;
                if (figure) figure->setActive(true);
            }
            Log::info("back key: name entry closed; back to the heroine's look");
            return;
        }
    }
    if (loadSceneLogged(storyListScene)) GameConstants::currentGameState = GameStates::CHAPTER_SELECT;
}

// An unset hook counts as "no", since calling an empty std::function would throw.
bool OrriBackButtonHelper::hookSays(const std::function<bool()>& hook) { return hook && hook(); }

// Returns true once the load has been requested. Callers set the new game state only then, so a
// missing scene leaves the player where they are with a matching state.
bool OrriBackButtonHelper::loadSceneLogged(const std::string& scene) {
    if (!eng().sceneExists(scene)) {
        Log::error("back key: there is no scene \"" + scene + "\" to go back to");
        return false;
    }
    Log::info("back key: loading " + scene);
    eng().loadScene(scene);
    return true;
}

void OrriBackButtonHelper::describe(engine::TypeBuilder<OrriBackButtonHelper>& t) {
    t.name("OrriBackButtonHelper")
        .resetWith(&resetStatics)
        .op("backButtonhandler", &OrriBackButtonHelper::backButtonhandler);
    // Bound to the addresses of the static flags, so reads and writes through a property act on
    // the values the handler uses.
    t.property("isSettingsOn", &isSettingsOn).property("isFeedBackOn", &isFeedBackOn);
    t.property("isPauseOn", &isPauseOn)
        .property("isTutorialOn", &isTutorialOn)
        .property("ispopupOn", &ispopupOn);
}

static const engine::TypeRegistrar<OrriBackButtonHelper> registrar;

}  // namespace screens
