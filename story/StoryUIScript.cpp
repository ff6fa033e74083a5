/*
 * Runs the story screen around the flowcharts: sales for coins, popups, stored choices, the
 * interstitial and leaving the story. Named operations write purchases and choices, and the check
 * operations hand the stored values back to the flowcharts as variables. awake() sets the save key
 * before onEnable() loads the saved game with it. Pausing goes through StoryScript::storyScript
 * and PauseFlags, and storyuiscript points to the running display from start() until its
 * destruction.
 */
#include "story/StoryUIScript.h"

#include "engine/ComponentRegistry.h"

#include <map>
#include <utility>

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Block.h"
#include "flow/ContentValidator.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "flow/commands/Menu.h"
#include "localization/TextLocalization.h"
#include "services/MiscEventsScript.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/InGameDressScript.h"
#include "story/PauseFlags.h"
#include "story/SaveScript.h"
#include "story/StoryPurchases.h"
#include "story/StoryScript.h"
#include "story/StoryServices.h"
#include "story/UiGeometry.h"

namespace story {
namespace {
using services::AnalyticsEvents;
using services::AnalyticsParams;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;

std::string num(int n) { return std::to_string(n); }
int currentStory() { return GameConstants::currentStoryNumber(); }
int currentChapter() { return GameConstants::currentChapterNumber(); }

// The achievement of the paid response of a story and chapter, or empty.
std::string responseAchievement(int story, int chapter) {
    static const std::map<std::pair<int, int>, std::string> byChapter = {
        {{5, 12}, "BACKSTORY_PRO"},     {{5, 27}, "RECALL_EXPERT"},       {{6, 1}, "A_BLAST_FROM_THE_PAST"},
        {{6, 21}, "ZUDUZA_ANGELS"},     {{7, 6}, "CURIOUS_IN_LOVE"},      {{7, 13}, "ROCKSTAR_STYLE"},
        {{8, 9}, "REKINDLING_ROMANCE"}, {{8, 20}, "FORGIVING_FRIEND"},    {{9, 9}, "GETTING_CLOSE"},
        {{10, 5}, "NOT_A_COP_OUT"},     {{10, 25}, "OLD_SCHOOL_ROMANCE"}, {{12, 27}, "CONFRONTATION_QUEEN"}};
    // Stories 2 and 3 have one achievement for all their chapters; the others need a table entry.
    // Story 5 chapter 12 gives "BACKSTORY_PRO", while story 5 chapter 13 gives an empty string, on
    // which useCoinsForDialogue() unlocks nothing.
    if (story == 2) return "INQUISITIVE_READER";
    if (story == 3) return "DETAIL_ORIENTED";
    auto it = byChapter.find({story, chapter});
    return it == byChapter.end() ? "" : it->second;
}

// The achievement for having taken both options of a chapter's branch, or empty.
std::string bothBranchesAchievement(int story, int chapter) {
    static const std::map<std::pair<int, int>, std::string> table = {{{5, 5}, "CURIOUS_READER"},
                                                                     {{10, 17}, "BEST_OF_BOTH_WORLDS"},
                                                                     {{13, 22}, "UNDER_THE_GREEK_SUN"},
                                                                     {{14, 11}, "LIVING_IT_UP_S14"}};
    auto it = table.find({story, chapter});
    return it == table.end() ? "" : it->second;
}

// Returned by value, so each caller can add fields of its own event without affecting another.
AnalyticsParams storyLevel() {
    return AnalyticsParams()
        .text("story_name", GameConstants::getStoryName(currentStory()))
        .integer("level", currentChapter());
}

// Uses the string form of showPause(), so only "Pause" and "Resume" have an effect. Before a
// StoryScript has started there may be no session, and the request then ends in the log.
void storyPause(const std::string& action) {
    if (StoryScript::storyScript)
        StoryScript::storyScript->showPause(action);
    else
        engine::Log::warning("story display: no story session for the pause panel (\"" + action + "\")");
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Lifecycle

void StoryUIScript::awake() {
    const int story = currentStory();
    // For story 5 the key becomes "Story5saveDataKey", which keeps the saved games of different
    // stories apart.
    if (SaveScript::instance())
        SaveScript::instance()->saveDataKey = "Story" + num(story) + "saveDataKey";
    else
        engine::Log::error(
            "story display: no save-point component (SaveScript) is running; the chapter can be neither "
            "resumed nor saved");
    // Stories 1 to 3 show no notice. The test of noLanguagePopup belongs to this condition because
    // showNoLanguageNotice() uses the pointer unchecked.
    if (story >= 4 && localization::TextLocalization::CurrentLanguage() == "German" && noLanguagePopup)
        showNoLanguageNotice();
}

// The wording is fixed in German because awake() asks for the notice only when that language is
// selected.
std::string StoryUIScript::germanNoticeText(int story) {
    return "Unsere Geschichte, \"" + GameConstants::getFullStoryName(story) +
           "\" wird bald auf Deutsch verfügbar sein. Vielen Dank für dein Verständnis.";
}

void StoryUIScript::showNoLanguageNotice() {
    const int story = currentStory();
    noLanguagePopup->setActive(true);
    if (auto* text = noLanguagePopup->getComponentInChildren<engine::Text>(true))
        text->text = germanNoticeText(story);
    OrriEventLog::LogAnalyticsEvent(
        AnalyticsEvents::LANGUAGE_UNAVAILABILITY_POPUP,
        storyLevel().text("language", localization::TextLocalization::CurrentLanguage()));
}

void StoryUIScript::onEnable() {
    if (SaveScript::instance()) SaveScript::instance()->Load();
    // With a running display a shortfall also opens the out-of-coins popup through coinsCover();
    // without one the balance is only compared. The gate reads the static pointer instead of
    // capturing this, so it cannot reach a destroyed display.
    flow::MenuDialog::setPaymentGate([](int price) {
        return storyuiscript ? storyuiscript->coinsCover(price) : StoreConstants::totalCoins() >= price;
    });
    rewardListener_ =
        StoryServices::addRewardListener(storyModeCoinsPlacement, [this] { onStoryVideoPaid(); });
}

void StoryUIScript::start() {
    // Until this line has run, the payment gate set in onEnable() may have no display and then
    // answers without a popup.
    storyuiscript = this;
    StoryServices::setGameSceneOn(true);
    StoryServices::setCameraManagerEnabled(true);
    // Replaces the vertical offsets the popup has in the scene. A popup without a RectTransform
    // keeps its layout.
    if (outofCoinsPopup)
        if (auto* rect = outofCoinsPopup->getComponent<engine::RectTransform>())
            UiGeometry::setVerticalOffsets(*rect, -98.15f, 104.55f);
}

// Undoes both registrations of onEnable(). The reward callback captures this, so it must not stay
// registered once the display is disabled.
void StoryUIScript::onDisable() {
    flow::MenuDialog::resetPaymentGate();
    rewardListener_.reset();
}

void StoryUIScript::onDestroy() {
    // A newer display may have taken the pointer in its own start(); only the one it still names
    // clears it.
    if (storyuiscript == this) storyuiscript = nullptr;
}

// The story's video paid out (the ad manager has credited the coins).
// While the dress screen is open it shows its own notice above this one.
void StoryUIScript::onStoryVideoPaid() {
    if (outofCoinsPopup) outofCoinsPopup->setActive(false);
    if (rewardPopup && !InGameDressScript::isDressScreenOn()) rewardPopup->setActive(true);
}

// The list holds raw pointers that can go stale when flowcharts are destroyed, so the check
// operations rebuild it before each use.
void StoryUIScript::refreshFlowcharts() { flowchart = flow::Flowchart::findAll(true); }

// Looks the flowcharts up for itself and leaves the member list as it was.
void StoryUIScript::setIntegerOnEveryFlowchart(const std::string& name, int value) {
    for (flow::Flowchart* f : flow::Flowchart::findAll(true)) f->setIntegerVariable(name, value);
}

void StoryUIScript::setBooleanOnEveryFlowchart(const std::string& name, bool value) {
    for (flow::Flowchart* f : flow::Flowchart::findAll(true)) f->setBooleanVariable(name, value);
}

// Tests the balance and takes no coins, but a shortfall has side effects: the game pauses and the
// popup opens. With a price of 20, a balance of 20 returns true and 19 returns false, so call it
// only when the player is trying to buy.
bool StoryUIScript::coinsCover(int price) {
    if (StoreConstants::totalCoins() >= price) return true;
    engine::Log::info("story display: " + num(price) + " coins asked, " + num(StoreConstants::totalCoins()) +
                      " on hand; nothing is bought");
    showOutofCoinsPopup();
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Paid response

void StoryUIScript::useCoinsForDialogue() {
    const int story = currentStory();
    const int chapter = currentChapter();
    // Either step can end the purchase: too few coins open the popup here, and buyResponse() can
    // still refuse afterwards. In both cases no user property and no achievement is sent.
    if (!coinsCover(state::DynamicConstants::CoinsRequiredForDialgoue())) return;
    if (!StoryPurchases::buyResponse(story, chapter)) return;
    OrriEventLog::UserProperty(AnalyticsEvents::UP_UNLOCK_RESPONSES, GameConstants::UnlockResponseCount());
    if (std::string a = responseAchievement(story, chapter); !a.empty()) StoryServices::unlockAchievement(a);
}

// ---------------------------------------------------------------------------------------------------------
// Out of coins

void StoryUIScript::showOutofCoinsPopup() {
    // Pausing comes first, so that taps do not advance the speech dialog beneath the popup. The
    // request also opens the session's pause panel if it has one.
    storyPause("Pause");
    // A missing popup does not let the purchase through, since coinsCover() returns false either
    // way.
    if (outofCoinsPopup)
        outofCoinsPopup->setActive(true);
    else
        engine::Log::error("story display: no out-of-coins popup in this scene");
    // The position is set again at each showing. If no button is found at the path, the step is
    // skipped.
    if (engine::GameObject* close = engine::Engine::current().find(closeButtonPath, true))
        if (auto* rect = close->getComponent<engine::RectTransform>()) rect->anchoredPosition = {-123, -458};
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::OUT_OF_COINS_MOVES_POPUP_SHOWN,
                                    AnalyticsParams()
                                        .text("type", "coins")
                                        .text("story_name", GameConstants::getStoryName(currentStory()))
                                        .integer("level", currentChapter())
                                        .integer("balance", StoreConstants::totalCoins())
                                        .text("item", "response"));
}

void StoryUIScript::closeCoinsPopup() {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::OUT_OF_COINS_MOVES_POPUP_ACTION,
                                    AnalyticsParams()
                                        .text("type", "coins")
                                        .text("story_name", GameConstants::getStoryName(currentStory()))
                                        .integer("level", currentChapter())
                                        .text("action", "close"));
    // Hides the popup only. The pause started by showOutofCoinsPopup() is not lifted here.
    if (outofCoinsPopup) outofCoinsPopup->setActive(false);
}

// The achievement follows the request for the video, not the payout. The reward popup waits for
// onStoryVideoPaid().
void StoryUIScript::watchAVideoCoinsPopup() {
    StoryServices::showRewardedVideo(storyModeCoinsPlacement, "Story");
    StoryServices::unlockAchievement("AVID_OBSERVER");
}

void StoryUIScript::closeRewardPopup() {
    if (rewardPopup) rewardPopup->setActive(false);
}

void StoryUIScript::closeNoLanguagePopup() {
    if (noLanguagePopup) noLanguagePopup->setActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Branches and dress options

void StoryUIScript::selectedBranch(int option) {
    const int story = currentStory();
    const int chapter = currentChapter();
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::PARALLEL_TRACKS, storyLevel().integer("option", option));
    // The first key holds the latest choice, which checkWhichBranchToTake() reads. The second
    // keeps a separate mark for each option: choosing 1 and, on a replay, 2 leaves the latest
    // choice at 2 and both marks at 1.
    Prefs::setInt(StoryPurchases::storyBranchKey(story, chapter), option);
    Prefs::setInt(StoryPurchases::branchTakenKey(story, chapter, option), 1);
    // The marks are not cleared here, so once both are set the achievement is requested again at
    // every later choice in this chapter.
    if (Prefs::getInt(StoryPurchases::branchTakenKey(story, chapter, 1)) == 1 &&
        Prefs::getInt(StoryPurchases::branchTakenKey(story, chapter, 2)) == 1)
        if (std::string a = bothBranchesAchievement(story, chapter); !a.empty())
            StoryServices::unlockAchievement(a);
}

// The chapter is the one in which the choice was made and need not be the current one; the story
// is the current one. The flowcharts receive 0 when no choice is stored.
void StoryUIScript::checkWhichBranchToTake(int chapter) {
    refreshFlowcharts();
    const int branch = Prefs::getInt(StoryPurchases::storyBranchKey(currentStory(), chapter), 0);
    for (flow::Flowchart* f : flowchart) f->setIntegerVariable("selectedStoryBranch", branch);
}

// Stored under the current chapter, so checkDressNum() must be given that chapter's number to find
// it again. It hands out 0 if nothing was stored.
void StoryUIScript::selectedDressNum(int option) {
    Prefs::setInt(StoryPurchases::selectedDressNumKey(currentStory(), currentChapter()), option);
}

void StoryUIScript::checkDressNum(int chapter) {
    refreshFlowcharts();
    const int option = Prefs::getInt(StoryPurchases::selectedDressNumKey(currentStory(), chapter), 0);
    for (flow::Flowchart* f : flowchart) f->setIntegerVariable("selectedDressNum", option);
}

// ---------------------------------------------------------------------------------------------------------
// Accessories and dialogue dresses

void StoryUIScript::useCoinsForAccessory(const std::string& item) {
    if (!coinsCover(state::DynamicConstants::CoinsRequiredForAccessory())) return;
    // A refused purchase ends here, so the achievement of story 9 chapter 27 needs a successful
    // one.
    if (!StoryPurchases::buyItem(item)) return;
    if (currentStory() == 9 && currentChapter() == 27) StoryServices::unlockAchievement("PROMISED_TOGETHER");
}

void StoryUIScript::checkIfAccessoryAlreadyUnlocked(const std::string& item) {
    refreshFlowcharts();
    const bool unlocked = Prefs::getBool(StoryPurchases::unlockedKey(item), false);
    for (flow::Flowchart* f : flowchart) f->setBooleanVariable("isAccessoryUnlocked", unlocked);
}

// Records only whether the item is worn. It does not check that the item was bought.
void StoryUIScript::useAccessoryOrNot(bool wear, const std::string& item) {
    Prefs::setBool(StoryPurchases::wearKey(item), wear);
}

void StoryUIScript::useCoinsForDress(const std::string& item) {
    // Dresses are sold at the accessory price. Nothing follows the purchase, so the result of
    // buyItem() is not looked at.
    if (!coinsCover(state::DynamicConstants::CoinsRequiredForAccessory())) return;
    StoryPurchases::buyItem(item);
}

// Uses the same key function as the accessory check, so one item name gives the same answer in
// both. Only the variable the flowcharts receive differs.
void StoryUIScript::checkIfDressAlreadyUnlocked(const std::string& item) {
    refreshFlowcharts();
    const bool unlocked = Prefs::getBool(StoryPurchases::unlockedKey(item), false);
    for (flow::Flowchart* f : flowchart) f->setBooleanVariable("isDressUnlocked", unlocked);
}

// Changes nothing itself: the selected dress goes out as a message, and the listeners of
// WEAR_DRESS act on it.
void StoryUIScript::wearDefaultDress() {
    engine::Engine::current().messenger().broadcast(avatar::AvatarCustomizationConstants::WEAR_DRESS,
                                                    avatar::AvatarCustomizationConstants::dressSelected());
}

// ---------------------------------------------------------------------------------------------------------
// Interstitial between scenes, app focus

void StoryUIScript::checkInterstitialonSceneChange() {
    // These tests come before any change, so a player with a purchase, or a moment with no
    // interstitial due or loaded, leaves the pause state untouched.
    if (GameConstants::isIAPBought() || !StoryServices::shouldShowInterstitial()) return;
    if (!StoryServices::isInterstitialLoaded()) return;
    // Cleared directly because resumeGame() leaves the flag alone while the dress screen is open.
    // The "Resume" below then closes the panel.
    PauseFlags::isPauseOn = false;
    // From here on the focus and pause callbacks of the app react; without this flag they return
    // at once.
    isInterstitialShowing = true;
    storyPause("Resume");
    // The notice shows for 3 seconds, then the interstitial; 2 seconds later the taps count again unless
    // the player has opened the pause panel meanwhile.
    invoke(
        [this] {
            if (adPopup) adPopup->setActive(false);
            StoryServices::checkForInterstitial();
            // Started inside the first timer, so it runs about 3 + 2 = 5 seconds after the call.
            invoke(
                [] {
                    // The session may be gone when the timer fires, so each pointer is tested
                    // before the next is followed. An active panel means the pause must stay.
                    const bool pauseShowing = StoryScript::storyScript &&
                                              StoryScript::storyScript->pauseObject &&
                                              StoryScript::storyScript->pauseObject->activeSelf();
                    if (!pauseShowing) PauseFlags::isPauseOn = false;
                },
                2.0f);
        },
        3.0f);
}

void StoryUIScript::onApplicationFocus(bool focused) {
    if (!isInterstitialShowing) return;
    // When focus is lost both flags become true, so the return is still handled. When it comes
    // back both become false, and later focus changes are ignored until the next interstitial.
    PauseFlags::isPauseOn = !focused;
    isInterstitialShowing = !focused;
    storyPause("Resume");
    // Left while the interstitial showed: the pause panel waits for the player; back: it stays closed.
    if (!focused) storyPause("Pause");
}

// The argument is not used: going to the background and coming back are treated alike, and the
// first of them ends the interstitial state.
void StoryUIScript::onApplicationPause(bool /*paused*/) {
    if (!isInterstitialShowing) return;
    PauseFlags::isPauseOn = false;
    isInterstitialShowing = false;
    storyPause("Resume");
}

// ---------------------------------------------------------------------------------------------------------
// Sound, waiting blocks, Save and exit

void StoryUIScript::ToggleStorySound() {
    // Works on the camera's own audio source, while StoryScript::soundStatus() sets the listener
    // volume for all sound. A missing camera or source is ignored.
    engine::GameObject* camera = engine::Engine::current().find("Camera");
    if (!camera) return;
    if (auto* source = camera->getComponent<engine::AudioSource>()) source->mute = !source->mute;
}

// Moves every executing block one past its active command, for example from index 4 to 5,
// whichever flowchart it belongs to.
void StoryUIScript::continueEveryBlock() {
    for (flow::Flowchart* f : flow::Flowchart::findAll(false))
        for (flow::Block* b : f->executingBlocks()) b->jumpToCommandIndex(b->activeCommandIndex() + 1);
}

// The text passed in has no effect; it does not select a block.
void StoryUIScript::continueExecutionBlock(const std::string& /*ignored*/) { continueEveryBlock(); }

void StoryUIScript::SaveAndExitFunction() {
    // The flag is static, so a pause left set here would last beyond this scene.
    PauseFlags::isPauseOn = false;
    StoryServices::setGameSceneOn(false);
    StoryServices::checkForInterstitial();
    StoryServices::setCameraManagerEnabled(false);
    const int story = currentStory();
    // Must run before loadScene(), while the flowcharts and their executing blocks can still be
    // asked. If none is executing, the last saved scene keeps its value and no SAVE_EXIT event is
    // sent.
    for (flow::Flowchart* f : flow::Flowchart::findAll(false))
        for (size_t running = f->executingBlocks().size(); running > 0; --running) {
            // Runs once per executing block: two blocks in one flowchart store the same name twice
            // and send two events. With several flowcharts executing, the name of the last one
            // visited remains.
            GameConstants::LastSavedScene.set(story, f->gameObject() ? f->gameObject()->name() : "");
            OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SAVE_EXIT,
                                            storyLevel().text("scene", GameConstants::LastSavedScene(story)));
        }
    services::MiscEventsScript::abandonLevel("save_exit");
    engine::Engine::current().loadScene(StoryScript::storyListScene);
}

void StoryUIScript::describe(engine::TypeBuilder<StoryUIScript>& t) {
    // Paid menu options show the game's prices (the content check, run without a game, knows the built-in
    // ones); the content check knows which calls charge coins.
    flow::Menu::setPriceResolver([](const std::string& key) {
        if (!engine::Engine::hasCurrent()) return state::DynamicConstants::defaultForKey(key);
        return state::DynamicConstants::valueForKey(key);
    });
    // registerStory() sets the same price resolver and adds the same names, so a change here has
    // to be made there too.
    for (const char* op : {"StoryUIScript.useCoinsForDialogue", "StoryUIScript.useCoinsForAccessory",
                           "StoryUIScript.useCoinsForDress", "MiscEconomyScript.SpendCoinsFunction"})
        flow::ContentValidator::addSpendingOperation(op);
    // A full operation name is this type name, a dot and the operation, as in
    // "StoryUIScript.useCoinsForDress" above. Renaming a spending operation means changing that
    // list as well.
    t.name("StoryUIScript")
        .resetWith(&resetStatics)
        .field("outofCoinsPopup", &StoryUIScript::outofCoinsPopup)
        .field("rewardPopup", &StoryUIScript::rewardPopup)
        .field("noLanguagePopup", &StoryUIScript::noLanguagePopup)
        .field("adPopup", &StoryUIScript::adPopup)
        .op("useCoinsForDialogue", &StoryUIScript::useCoinsForDialogue)
        .op("showOutofCoinsPopup", &StoryUIScript::showOutofCoinsPopup)
        .op("closeCoinsPopup", &StoryUIScript::closeCoinsPopup)
        .op("watchAVideoCoinsPopup", &StoryUIScript::watchAVideoCoinsPopup)
        .op("closeRewardPopup", &StoryUIScript::closeRewardPopup)
        .op("closeNoLanguagePopup", &StoryUIScript::closeNoLanguagePopup)
        .op("selectedBranch", &StoryUIScript::selectedBranch)
        .op("checkWhichBranchToTake", &StoryUIScript::checkWhichBranchToTake)
        .op("selectedDressNum", &StoryUIScript::selectedDressNum)
        .op("checkDressNum", &StoryUIScript::checkDressNum)
        .op("useCoinsForAccessory", &StoryUIScript::useCoinsForAccessory)
        .op("checkIfAccessoryAlreadyUnlocked", &StoryUIScript::checkIfAccessoryAlreadyUnlocked)
        .op("useAccessoryOrNot", &StoryUIScript::useAccessoryOrNot)
        .op("useCoinsForDress", &StoryUIScript::useCoinsForDress)
        .op("checkIfDressAlreadyUnlocked", &StoryUIScript::checkIfDressAlreadyUnlocked)
        .op("wearDefaultDress", &StoryUIScript::wearDefaultDress)
        .op("checkInterstitialonSceneChange", &StoryUIScript::checkInterstitialonSceneChange)
        .op("ToggleStorySound", &StoryUIScript::ToggleStorySound)
        .op("continueExecutionBlock", &StoryUIScript::continueExecutionBlock)
        .op("SaveAndExitFunction", &StoryUIScript::SaveAndExitFunction);
}

static const engine::TypeRegistrar<StoryUIScript> registrar;

}  // namespace story
