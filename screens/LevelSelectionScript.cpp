/*
 * Runs the chapter list from the play tap to the scene load. checkLevelStatus() checks the story
 * scene and the offline allowance, then goes to loadNextLevel() or, while the heroine is not
 * named, to the selection panels. loadNextLevel() takes a move for an unpaid chapter, and
 * startLevel() and requestScene() show the loading panel, ask for the scene and bring the card
 * back if it does not exist. Progress lives in saved preferences, and the panels are scene objects
 * switched on and off. Popups, the store and rewarded videos hang off the out-of-moves case.
 */
#include "screens/LevelSelectionScript.h"

#include "ads/OrriAdHelper.h"

#include "avatar/AvatarCustomizationConstants.h"
#include "avatar/CharacterSelectionScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "screens/StoryAvailability.h"
#include "services/FtueEvents.h"
#include "services/MiscEventsScript.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tween/Tween.h"

namespace screens {

using engine::Log;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using state::StoreConstants;

namespace {
std::string num(int n) { return std::to_string(n); }
engine::Engine& eng() { return engine::Engine::current(); }

// A panel missing from the scene is logged and skipped, so the rest of a flow still runs.
void setActive(engine::GameObject* object, bool active, const char* what) {
    if (!object) {
        Log::error(std::string("chapter list: the screen has no ") + what);
        return;
    }
    object->setActive(active);
}

bool isShowing(engine::GameObject* object) { return object && object->activeInHierarchy(); }
}  // namespace

// ---------------------------------------------------------------- lifecycle

void LevelSelectionScript::start() {
    // Publishes this screen through two shared pointers; onDestroy() takes them back.
    LevelSelection = this;
    avatar::ChapterListLink::levelselection = this;
    if (!characterSelection) characterSelection = eng().findComponent<avatar::CharacterSelectionScript>(true);

    const int n = GameConstants::currentStoryNumber();
    // With no saved state for chapter 1 the story has not been started, so a chapter number left
    // over from before is replaced by 1.
    if (!Prefs::hasKey(GameConstants::chapterStateKey(n, 1))) GameConstants::currentChapterNumber.set(1);
    // Story 7 has no naming step (its heroine and her name are the story's own).
    if (n == 7) GameConstants::isStoryNameGiven.set(true);
    const int chapter = GameConstants::currentChapterNumber();
    if (chapter > GameConstants::totalChaptersInStory() || chapter < 1) {
        Log::info("chapter list: chapter " + num(chapter) + " of story " + num(n) +
                  " is past its end; it starts over");
        GameConstants::currentChapterNumber.set(1);
    }
    // Comes after the corrections above because it reads the current chapter.
    showPlayControl();

    // The card's texts were filled when the scene was built; show it again for the chapter set above.
    if (levelObjectPanel && levelObjectPanel->activeSelf()) {
        levelObjectPanel->setActive(false);
        levelObjectPanel->setActive(true);
    }
}

void LevelSelectionScript::onEnable() {
    Prefs::flush();
    auto& messenger = eng().messenger();
    messenger.markPermanent(state::MessengerConstants::DISABLE_BACK_PANEL);
    // The test keeps a second enable from adding a second listener. The text sent with the message
    // is ignored.
    if (!backPanelListener_)
        backPanelListener_ = messenger.addListener<std::string>(state::MessengerConstants::DISABLE_BACK_PANEL,
                                                                [this](std::string) {
                                                                    if (panel) panel->setActive(false);
                                                                });
    if (!rewardListener_)
        rewardListener_ = ads::OrriAdHelper::addRewardListener(GameConstants::RVP_InGameMoves, [this] {
            // Brings the chapter card back first, then puts the reward popup up. Nothing here adds
            // the moves.
            closeOutOfMoves();
            setActive(rewardPopup, true, "moves reward popup");
        });
}

void LevelSelectionScript::onDisable() {
    // Both callbacks capture this component, so their handles are given up when it is disabled.
    // The next onEnable() registers them again.
    backPanelListener_.reset();
    rewardListener_.reset();
}

void LevelSelectionScript::onDestroy() {
    // Cleared only if it still points here: a newer chapter list may have taken the pointer before
    // this one is destroyed.
    if (LevelSelection == this) LevelSelection = nullptr;
    if (avatar::ChapterListLink::levelselection == this) avatar::ChapterListLink::levelselection = nullptr;
}

void LevelSelectionScript::showPlayControl() {
    // A chapter state other than 0 means its move is paid. loadNextLevel() uses the same test, so
    // the control shown matches what a tap will cost.
    const bool paid = GameConstants::chapterState(GameConstants::currentStoryNumber(),
                                                  GameConstants::currentChapterNumber()) != 0;
    setActive(startChapPanel, paid, "play control without cost");
    setActive(startReqPanel, !paid, "play control with the move cost");
}

bool LevelSelectionScript::networkReachable() const {
    // Without a current engine the answer is "not reachable", and eng() is not called.
    return engine::Engine::hasCurrent() && eng().device().networkReachable;
}

// ---------------------------------------------------------------- play

bool LevelSelectionScript::storySceneAvailable() {
    const int n = GameConstants::currentStoryNumber();
    const auto availability = StoryAvailability::ofStoryScene(n);
    if (availability == StoryAvailability::Reason::Available) return true;
    // The player is told the reason here, so callers just have to stop.
    StoryAvailability::tell(availability, n);
    return false;
}

void LevelSelectionScript::checkLevelStatus() {
    // Checked before anything is counted or paid for the chapter. A heroine not chosen yet can still be
    // chosen (that costs nothing); the check comes again before the move is paid.
    if (GameConstants::isStoryNameGiven() && !storySceneAvailable()) return;
    const bool online = networkReachable();
    // The play is counted before it is compared: with an allowance of 3, the third offline play
    // goes through and the fourth (4 > 3) brings up the popup.
    if (!online) GameConstants::offlinePlays.set(GameConstants::offlinePlays() + 1);
    if (!online && GameConstants::offlinePlays() > state::DynamicConstants::offlinePlaysAllowed()) {
        Log::info("chapter list: offline play " + num(GameConstants::offlinePlays()) +
                  " is beyond the allowance of " + num(state::DynamicConstants::offlinePlaysAllowed()));
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GRACEPLAY_POPUP, "shown", "popup_shown");
        setActive(offlinePopup, true, "offline popup");
        // Remembers that the offline popup was shown. The next tap that passes the offline check
        // logs the "internet_on" event and clears the flag, so it is logged once per popup.
        GameConstants::turnedOnInternet.set(true);
        return;
    }
    if (GameConstants::turnedOnInternet()) {
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GRACEPLAY_POPUP, "internet", "internet_on");
        GameConstants::turnedOnInternet.set(false);
    }
    // A named heroine goes straight to the chapter. Otherwise the selection opens and no move has
    // been taken yet.
    if (GameConstants::isStoryNameGiven()) {
        loadNextLevel();
        return;
    }
    openCharacterSelection(GameConstants::currentStoryNumber());
}

void LevelSelectionScript::openCharacterSelection(int story) {
    setActive(levelObjectPanel, false, "chapter card");
    // Stories below 12 use the selection panel; from 12 on, the customization panel opens together
    // with the story's figure. showCharacterNamePanel() splits at the same number and must stay in
    // step, or the wrong panel is hidden.
    if (story < 12) {
        setActive(characterSelectionPanel, true, "character selection panel");
    } else {
        setActive(avatarCustomizationPanel, true, "look customization panel");
        // Without a selection component the figure is null, and setActive() below logs it.
        engine::GameObject* figure =
            characterSelection ? characterSelection->avatarSelectionGirl(story) : nullptr;
        setActive(figure, true, "heroine figure for the look customization");
    }
    // Sent after the panel is switched on: a listener that registers when it is enabled, as this
    // screen's own do, would miss an earlier message.
    eng().messenger().broadcast(avatar::AvatarCustomizationConstants::WEAR_DRESS,
                                avatar::AvatarCustomizationConstants::defaultDress(story));
}

void LevelSelectionScript::showCharacterNamePanel() {
    if (GameConstants::currentStoryNumber() < 12)
        setActive(characterSelectionPanel, false, "character selection panel");
    else
        setActive(avatarCustomizationPanel, false, "look customization panel");
    setActive(characterNamePanel, true, "name panel");
}

void LevelSelectionScript::loadNextLevel() {
    if (GameConstants::newSession()) {
        // The interstitial pacing belongs to the ad manager, which this build does not run yet.
        Log::info("chapter list: first chapter of this launch (no ad manager runs; no interstitial is due)");
        GameConstants::newSession.set(false);
    }
    const int n = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    // Checked again because this method can also be reached without checkLevelStatus(). It stands
    // before the payment, so no move is spent on a scene that cannot open.
    if (!storySceneAvailable()) {
        setActive(characterNamePanel, false, "name panel");
        setActive(levelObjectPanel, true, "chapter card");
        return;
    }
    // Only a chapter in state 0 costs a move; one already paid skips to the start below, even with
    // no moves left.
    if (GameConstants::chapterState(n, chapter) == 0) {
        // With no moves left, the popup replaces the card and the method ends with the chapter
        // still unpaid.
        if (StoreConstants::totalMoves() <= 0) {
            Log::info("chapter list: no moves left for chapter " + num(chapter) + " of story " + num(n));
            setActive(levelObjectPanel, false, "chapter card");
            setActive(outofMovesPopup, true, "out-of-moves popup");
            eng().messenger().broadcast(state::MessengerConstants::START_TIMER, std::string());
            services::MiscEventsScript::outOfCoinsMovesPopupShown("moves", StoreConstants::totalMoves(),
                                                                  "level");
            setActive(characterNamePanel, false, "name panel");
            return;
        }
        // The move and the chapter state change together: with 3 moves left, 2 remain and the
        // state goes from 0 to 1, so starting the chapter again is free.
        StoreConstants::totalMoves.set(StoreConstants::totalMoves() - 1);
        GameConstants::setChapterState(n, chapter, 1);
        Log::info("chapter list: one move paid for chapter " + num(chapter) + " of story " + num(n));
    }
    // The hidden-object level is chosen from the current chapter before the scene that follows is
    // requested.
    setHiddenObjectLevel();
    startLevel(false);
    setActive(characterNamePanel, false, "name panel");
}

void LevelSelectionScript::setHiddenObjectLevel() {
    const int n = GameConstants::currentStoryNumber();
    // A chapter without a hidden-object level leaves the number selected earlier as it is.
    if (auto level = GameConstants::hiddenObjectLevel(n, GameConstants::currentChapterNumber()))
        GameConstants::currentHiddenObjectLevelNumber.set(*level);
}

void LevelSelectionScript::startLevel(bool hiddenObject) {
    if (hiddenObject) {
        // Set before the scene is requested; requestScene() puts it back to LEVEL_SELECT when the
        // scene does not exist.
        GameConstants::currentGameState = GameStates::HIDDEN_OBJECT_MODE;
        requestScene(hiddenObjectScene);
        return;
    }
    GameConstants::currentGameState = GameStates::STORY_MODE;
    services::FtueEvents::sendOnce(AnalyticsEvents::FTUE_TAP_LEVEL_1);
    setActive(levelObjectPanel, false, "chapter card");
    setActive(loadingObjectPanel, true, "loading panel");
    if (progressSlider) {
        // A local copy lets the tween's callback hold the slider itself and not this component.
        engine::Slider* slider = progressSlider;
        // The bar runs for a fixed time and does not measure the loading. It ignores the time
        // scale, so it also moves while the game is paused, and it is tied to the slider's object,
        // through which requestScene() can stop it.
        tween::valueTo(
            slider->gameObject(), slider->value(), slider->maxValue, loadingTime,
            [slider](float v) { slider->setValue(v); },
            tween::Args().set("easetype", tween::EaseType::easeInOutQuad).set("ignoretimescale", true));
    } else {
        Log::error("chapter list: the loading panel has no progress slider");
    }
    // Comes after the loading panel is shown, because a failed request hides that panel again.
    requestScene(GameConstants::getSceneName());
}

void LevelSelectionScript::requestScene(const std::string& scene) {
    Log::info("chapter list: starting chapter " + num(GameConstants::currentChapterNumber()) + " of story " +
              num(GameConstants::currentStoryNumber()) + " in " + scene);
    // The answer is taken before the load is asked for; it decides whether the steps below must
    // undo what startLevel() showed.
    const bool exists = eng().sceneExists(scene);
    eng().loadScene(scene);
    if (exists) return;
    // Nothing replaces this screen: the player gets the chapter card back instead of an endless loading bar.
    Log::error("chapter list: the scene \"" + scene +
               "\" is not available in this build; the chapter list stays");
    GameConstants::currentGameState = GameStates::LEVEL_SELECT;
    if (progressSlider) {
        // The tween is stopped before the bar is set back, or its next step would overwrite the
        // value.
        tween::stopTweens(progressSlider->gameObject());
        progressSlider->setValue(progressSlider->minValue);
    }
    if (loadingObjectPanel) loadingObjectPanel->setActive(false);
    if (levelObjectPanel) levelObjectPanel->setActive(true);
    // A move paid for this chapter stays paid, so the card now shows the control without cost and
    // the next try takes no move.
    showPlayControl();
}

// ---------------------------------------------------------------- direct starts

void LevelSelectionScript::loadRequiredLevel(int chapter) {
    // This direct start skips the availability, offline and move checks, so the chapter range is
    // checked here, before anything is saved.
    if (chapter < 1 || chapter > GameConstants::totalChaptersInStory()) {
        Log::error("chapter list: story " + num(GameConstants::currentStoryNumber()) + " has no chapter " +
                   num(chapter));
        return;
    }
    GameConstants::currentChapterNumber.set(chapter);
    // Nobody has passed through the selection on this path, so character 1 stands in when none is
    // chosen.
    if (GameConstants::SelectedCharacter() <= 0) GameConstants::SelectedCharacter.set(1);
    GameConstants::isUnlockedBuild = true;
    setHiddenObjectLevel();
    startLevel(false);
}

void LevelSelectionScript::loadRequiredHiddenObjectLevel(int level) {
    if (level < 1 || level > 6) {
        Log::error("chapter list: there is no hidden-object level " + num(level) + " in a story (1 to 6)");
        return;
    }
    const int n = GameConstants::currentStoryNumber();
    // Stories 1 to 4 have six levels each in one running count: level 2 of story 3 is 2 + 2 * 6 =
    // 14, and the last is 24.
    if (n >= 1 && n <= 4)
        GameConstants::currentHiddenObjectLevelNumber.set(level + (n - 1) * 6);
    else
        Log::warning("chapter list: story " + num(n) + " has no hidden-object levels; level " +
                     num(GameConstants::currentHiddenObjectLevelNumber()) + " stays selected");
    // Also reached for the other stories, which start with the number that was already selected.
    startLevel(true);
}

// ---------------------------------------------------------------- out-of-moves popup

void LevelSelectionScript::loadStore(const std::string& type) {
    services::MiscEventsScript::outOfCoinsMovesPopupAction("coins", "buy");
    // Any type other than "coins" means the moves panel.
    const bool coins = type == "coins";
    StoreConstants::showCoinScreen = coins;
    StoreConstants::purchaseSource = "out_of_moves_popup";
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, coins ? "coin_store" : "move_store",
                                    "out_of_coins_popup");
    // The popup gives way to the card before the store is checked, so the card is there on each of
    // the exits below.
    setActive(outofMovesPopup, false, "out-of-moves popup");
    setActive(levelObjectPanel, true, "chapter card");
    // A pending load counts as open, so a second tap before the store appears does not add a
    // second one.
    if (eng().isSceneLoaded(storeScene) || eng().isLoadPending(storeScene)) {
        Log::info("chapter list: the store is open already");
        return;
    }
    if (!eng().sceneExists(storeScene)) {
        Log::error("chapter list: the store (scene \"" + storeScene +
                   "\") is not available; the store does not open");
        return;
    }
    Log::info("chapter list: opening the store on its " + std::string(coins ? "coins" : "moves") +
              " panel, purchase source out_of_moves_popup");
    // Switched on only when the store really loads. The DISABLE_BACK_PANEL listener or
    // hidePanel("panel") switches it off.
    setActive(panel, true, "dimming panel");
    // Loaded additively, so this screen stays loaded underneath.
    eng().loadScene(storeScene, engine::Engine::LoadMode::Additive);
}

void LevelSelectionScript::closeOutOfMoves() {
    // Logged for each way of closing: the popup's own control, hidePanel("moves") and the reward
    // listener.
    services::MiscEventsScript::outOfCoinsMovesPopupAction("moves", "close");
    setActive(levelObjectPanel, true, "chapter card");
    setActive(outofMovesPopup, false, "out-of-moves popup");
}

void LevelSelectionScript::watchAVideoOutOfMoves() {
    // The reward does not come back from this call. It arrives at the listener added in
    // onEnable(), which has to use the same placement.
    ads::OrriAdHelper::ShowRewardedVideo(GameConstants::RVP_InGameMoves, videoSource);
}

// ---------------------------------------------------------------- back and popups

void LevelSelectionScript::backButtonHandler() {
    // While the character selection panel shows, the back button sends nothing from here.
    if (isShowing(characterSelectionPanel)) return;
    // The text tells listeners whether the name panel or the plain chapter list was showing.
    eng().messenger().broadcast(
        state::MessengerConstants::BACK_BUTTON_TAPPED,
        std::string(isShowing(characterNamePanel) ? "LevelSelectionNameSubmit" : "LevelSelection"));
}

// Maps a short name to its popup. "moves" goes through closeOutOfMoves() so that the event is
// logged and the card returns; an unknown name is logged and changes nothing.
void LevelSelectionScript::hidePanel(const std::string& name) {
    if (name == "offline")
        setActive(offlinePopup, false, "offline popup");
    else if (name == "reward")
        setActive(rewardPopup, false, "reward popup");
    else if (name == "moves")
        closeOutOfMoves();
    else if (name == "panel")
        setActive(panel, false, "dimming panel");
    else
        Log::error("chapter list: there is no panel \"" + name + "\" to hide");
}

void LevelSelectionScript::describe(engine::TypeBuilder<LevelSelectionScript>& t) {
    t.name("LevelSelectionScript")
        .resetWith(&resetStatics)
        .field("levelObjectPanel", &LevelSelectionScript::levelObjectPanel)
        .field("startReqPanel", &LevelSelectionScript::startReqPanel)
        .field("startChapPanel", &LevelSelectionScript::startChapPanel)
        .field("loadingObjectPanel", &LevelSelectionScript::loadingObjectPanel)
        .field("progressSlider", &LevelSelectionScript::progressSlider)
        .field("characterSelectionPanel", &LevelSelectionScript::characterSelectionPanel)
        .field("avatarCustomizationPanel", &LevelSelectionScript::avatarCustomizationPanel)
        .field("characterNamePanel", &LevelSelectionScript::characterNamePanel)
        .field("outofMovesPopup", &LevelSelectionScript::outofMovesPopup)
        .field("rewardPopup", &LevelSelectionScript::rewardPopup)
        .field("offlinePopup", &LevelSelectionScript::offlinePopup)
        .field("panel", &LevelSelectionScript::panel)
        .field("characterSelection", &LevelSelectionScript::characterSelection)
        .op("checkLevelStatus", &LevelSelectionScript::checkLevelStatus)
        .op("loadNextLevel", &LevelSelectionScript::loadNextLevel)
        .op("showCharacterNamePanel", &LevelSelectionScript::showCharacterNamePanel)
        .op("loadRequiredLevel", &LevelSelectionScript::loadRequiredLevel)
        .op("loadRequiredHiddenObjectLevel", &LevelSelectionScript::loadRequiredHiddenObjectLevel)
        .op("loadStore", &LevelSelectionScript::loadStore)
        .op("closeOutOfMoves", &LevelSelectionScript::closeOutOfMoves)
        .op("watchAVideoOutOfMoves", &LevelSelectionScript::watchAVideoOutOfMoves)
        .op("backButtonHandler", &LevelSelectionScript::backButtonHandler)
        .op("hidePanel", &LevelSelectionScript::hidePanel);
}

static const engine::TypeRegistrar<LevelSelectionScript> registrar;

}  // namespace screens
