/*
 * Runs the screen after a finished chapter as a two-view state machine. Entering deletes the
 * chapter's save points, and start() picks the reward view or, when the stored chapter state is
 * already 2, the second view with nothing paid. Collecting commits the coins first and only then
 * switches views, animates the counter, reports, and schedules the rating panels. A rewarded video
 * merely raises a flag that collecting reads later. The popup methods share showingApprater with
 * the back-key hooks, and the navigation methods write the next chapter and game state before they
 * request a scene.
 */
#include "endscreen/EndScreenScript.h"

#include "ads/OrriAdHelper.h"

#include <algorithm>
#include <cmath>

#include "endscreen/FeedbackRateUsScript.h"
#include "endscreen/FeedbackScript.h"
#include "endscreen/RateUsScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "launch/DateMaster.h"
#include "localization/TextLocalization.h"
#include "screens/NavigationSettings.h"
#include "screens/OrriBackButtonHelper.h"
#include "screens/SettingsScript.h"
#include "services/AchievementConstants.h"
#include "services/FtueEvents.h"
#include "services/GameServicesHelper.h"
#include "services/MiscAchievementsScript.h"
#include "services/MiscEventsScript.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/GameSounds.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/SaveScript.h"
#include "story/StoryScript.h"
#include "story/StoryServices.h"
#include "tween/Tween.h"

namespace endscreen {

// The ad manager's rewarded video, unless a test puts its own in its place.
std::function<void(const std::string&, const std::string&)> EndScreenScript::showRewardedVideo =
    &ads::OrriAdHelper::ShowRewardedVideo;

using engine::Log;
using services::AchievementConstants;
using services::AnalyticsEvents;
using services::GameServicesHelper;
using services::MiscAchievementsScript;
using services::OrriEventLog;
using state::DynamicConstants;
using state::GameConstants;
using state::GameSounds;
using state::GameStates;
using state::Prefs;
using state::StoreConstants;

namespace {
// Looked up on each call instead of being cached, so no reference is held here to an engine that
// has since been replaced.
engine::Engine& eng() { return engine::Engine::current(); }
// Gates the offers the screen makes by itself (rate-us popup, rating panels). The buttons ask
// GameConstants::isNetConnected() instead.
bool networkReachable() { return eng().device().networkReachable; }
std::string num(int n) { return std::to_string(n); }
}  // namespace

// Day 2 gives "RateUs_PopupShownDay_2". Each install day has its own flag, so a popup shown on day
// 1 does not block the one on day 2.
std::string EndScreenScript::rateUsShownDayKey(int day) { return "RateUs_PopupShownDay_" + num(day); }

const std::string& EndScreenScript::RateUsLink() { return screens::NavigationSettings::storePageUrl(); }

// The language is fixed here, so the player's current language plays no part in the link.
std::string EndScreenScript::shareUrl() { return screens::SettingsScript::shareUrl("English"); }

// Clears what belongs to one run of the engine: the popup flag and the pointer to the live screen.
// showRewardedVideo is deliberately not touched.
void EndScreenScript::resetStatics() {
    showingApprater = false;
    instance_ = nullptr;
}

// A missing object is logged and skipped, not treated as fatal, so callers carry on with their
// state changes even when the scene lacks a view. The text in what only serves the log line.
// Fields the scene may leave out without an error, such as panel and collectedGroup, are tested by
// their users instead of going through here.
void EndScreenScript::setShown(engine::GameObject* object, bool shown, const char* what) {
    if (!object) {
        Log::error(std::string("end screen: the screen has no ") + what);
        return;
    }
    object->setActive(shown);
}

// Checks that the scene exists before asking for it, so a missing one leaves the player on the end
// screen with an error in the log. The result tells whether a load was requested, not whether it
// has finished.
bool EndScreenScript::loadSceneLogged(const std::string& scene) {
    if (!eng().sceneExists(scene)) {
        Log::error("end screen: there is no scene \"" + scene + "\" to load");
        return false;
    }
    Log::info("end screen: loading " + scene);
    eng().loadScene(scene);
    return true;
}

// ---------------------------------------------------------------- lifecycle

void EndScreenScript::awake() {
    // Set first, because the reward hook and the back-key hooks reach the screen through
    // instance().
    instance_ = this;
    GameConstants::currentGameState = GameStates::GAME_END;
    // The chapter's play time is the span from its start to here.
    story::StoryScript::levelOverTime = eng().clock().now();
    services::FtueEvents::sendOnce(ftueEndLevelKey);
}

void EndScreenScript::onEnable() {
    // The subscription lives from onEnable to onDisable. Its callback captures this, so it must
    // not outlast the component.
    auto& messenger = eng().messenger();
    messenger.markPermanent(state::MessengerConstants::DISABLE_BACK_PANEL);
    panelListener_ = messenger.addListener<std::string>(state::MessengerConstants::DISABLE_BACK_PANEL,
                                                        [this](const std::string& text) { hidePanel(text); });
    story::StoryServices::setCameraManagerEnabled(false);
    // Runs on every enable, replays included. Deleting again when nothing is left is expected.
    deleteChapterSaves();
}

void EndScreenScript::onDisable() { panelListener_.reset(); }

void EndScreenScript::onDestroy() {
    // Another end screen may already have awoken and taken the pointer. Clearing it
    // unconditionally would make that live screen unreachable for the hooks.
    if (instance_ == this) instance_ = nullptr;
    showingApprater = false;
}

// The chapter is over: its save points would only resume a finished chapter.
void EndScreenScript::deleteChapterSaves() {
    // Story 7 gives "Story7saveDataKey". The key carries no chapter number, so one key covers the
    // story's current chapter.
    const std::string key = "Story" + num(GameConstants::currentStoryNumber()) + "saveDataKey";
    if (auto* saves = story::SaveScript::instance()) {
        // DeleteSaves() takes no argument, so the key has to be pointed at the finished story
        // before the call. Without a live SaveScript the preference is deleted directly in the
        // other branch.
        saves->saveDataKey = key;
        saves->DeleteSaves();
    } else {
        Prefs::deleteKey(key);
    }
    Log::info("end screen: the save points of the chapter are deleted (" + key + ")");
}

void EndScreenScript::start() {
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    // Fills the amount before either view is shown, so the label does not appear with the scene's
    // placeholder text.
    showReward(DynamicConstants::levelEndCoinsAwarded());
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN, "end_screen", "tap");
    if (chapterTitleText) {
        chapterTitleText->text = GameConstants::getFullStoryName(story) + "  -  " +
                                 localization::TextLocalization::Get("CHAPTER") + " " + num(chapter);
        // The heading lands with a little bounce.
        if (engine::GameObject* header = chapterTitleText->gameObject()->parent()) {
            // The small scale is set before the tween starts because scaleTo animates from the
            // current scale. It grows from 0.6 to 1 in half a second, with easeOutBack
            // overshooting slightly at the end.
            header->localScale = engine::Vec3{0.6f, 0.6f, 1};
            tween::scaleTo(header, engine::Vec3{1, 1, 1}, 0.5f, tween::Args().set("easetype", "easeOutBack"));
        }
    }
    if (coinCounterText) coinCounterText->text = num(StoreConstants::totalCoins());

    // These story-specific unlocks are requested whenever the screen starts, before the choice of
    // view, so they depend neither on collecting the reward nor on this being the first visit.
    if (story == 1 && chapter == 1)
        GameServicesHelper::UnlockAchievements(AchievementConstants::THE_EARLY_READER);
    if (story == 8 && chapter == 1) GameServicesHelper::UnlockAchievements(AchievementConstants::MOVING_BACK);

    // On a fresh screen the flag is true, so the stored chapter state decides. State 2 means the
    // reward was credited in an earlier visit, possibly before an app restart.
    if (isFirstScreenShown && GameConstants::chapterState(story, chapter) != 2) {
        setShown(screen1, true, "reward view");
        setShown(screen2, false, "second view");
    } else {
        // The reward of this chapter was collected before (a replay, or the screen entered again).
        Log::info("end screen: the reward of story " + num(story) + " chapter " + num(chapter) +
                  " was collected before; none is paid");
        // Lowering the flag also closes the reward paths: watchVideoDoubleCoins,
        // doubleRewardGranted and collectRewardHandler all test it and return early.
        isFirstScreenShown = false;
        setShown(screen1, false, "reward view");
        setShown(screen2, true, "second view");
        coins_earned = 0;
        if (collectedGroup) collectedGroup->setActive(false);
        // In this branch collectRewardHandler will not get far enough to send the chapter-end
        // report, so it is sent here with 0 coins.
        runGAandAchievements(coins_earned);
        showReward(DynamicConstants::levelEndCoinsAwarded());
    }
    MiscAchievementsScript::midStoryAchievements();
    if (networkReachable()) showAppRator();
}

void EndScreenScript::showReward(int amount) {
    if (levelendCoinText) levelendCoinText->text = num(amount);
}

// ---------------------------------------------------------------- reward

void EndScreenScript::watchVideoDoubleCoins() {
    // Refused once the reward is collected, and also once a video has paid out, since a second
    // video could not raise the reward further.
    if (!isFirstScreenShown || isRewardedVideoShown) {
        Log::info("end screen: the double-coins video is not offered any more");
        return;
    }
    // Calling an empty std::function would throw, so a cleared hook becomes a message to the
    // player.
    if (!showRewardedVideo) {
        Log::info("end screen: no rewarded video can be played");
        engine::NativeAlerts::show("No Video Available.", "Please Try Again Later.", "OK");
        return;
    }
    // Only starts the video. The payout comes back separately through the reward hook set in
    // describe(), which calls doubleRewardGranted() on whichever end screen is live at that time.
    showRewardedVideo(GameConstants::RVP_EndScreenDouble, sceneName);
}

// Credits nothing: it raises the flag that collectRewardHandler() reads and updates the label, so
// a reward of 20 is shown as 40. Being a flag and not a counter, it still means double if the
// payout is reported twice.
void EndScreenScript::doubleRewardGranted() {
    // The payout can arrive after the player has collected. Raising the flag then would claim a
    // doubling that the finished transaction never included.
    if (!isFirstScreenShown) {
        Log::info(
            "end screen: a double-coins video paid out after the reward was collected; nothing changes");
        return;
    }
    isRewardedVideoShown = true;
    showReward(2 * DynamicConstants::levelEndCoinsAwarded());
    if (auto* button = gameObject()->findDeep(doubleRewardButtonName))
        button->setActive(false);
    else
        Log::error("end screen: there is no \"" + doubleRewardButtonName + "\" to hide");
}

// Order matters throughout: the coins and the chapter mark are committed first, then the views
// change, then analytics and animation follow. Nothing visible happens before the store has
// accepted the reward, so what the player sees matches the saved balance.
void EndScreenScript::collectRewardHandler() {
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    // The flag stops a second tap on this screen; the stored state stops a reward that was
    // collected in another visit.
    if (!isFirstScreenShown || GameConstants::chapterState(story, chapter) == 2) {
        Log::info("end screen: the reward of story " + num(story) + " chapter " + num(chapter) +
                  " is collected already");
        return;
    }
    const int reward = DynamicConstants::levelEndCoinsAwarded();
    // Copied up front so that the amount, the counter and the analytics below all use the same
    // answer, although the flag itself is cleared further down.
    const bool doubled = isRewardedVideoShown;
    // The balance before the credit is the starting point for the counter animation and can no
    // longer be read after the transaction.
    const int before = StoreConstants::totalCoins();
    // The mark and the credit reach the store together or not at all.
    bool committed = Prefs::transaction([&] {
        // The mark belongs inside the transaction. Written before it, a failed credit would lose
        // the reward; written after it, a kill in between would let the reward be paid again.
        GameConstants::setChapterState(story, chapter, 2);
        // With a reward of 20 this is 20, or 40 after a video. Both the spendable balance and the
        // earned total grow by the same amount, and the sums saturate instead of overflowing.
        const int earned = doubled ? engine::saturatingAdd(reward, reward) : reward;
        StoreConstants::totalCoins.set(engine::saturatingAdd(StoreConstants::totalCoins(), earned));
        StoreConstants::earnedCoins.set(engine::saturatingAdd(StoreConstants::earnedCoins(), earned));
        if (doubled)
            GameConstants::DoubleCoinsCount.set(engine::saturatingAdd(GameConstants::DoubleCoinsCount(), 1));
    });
    // Returning here leaves isFirstScreenShown and isRewardedVideoShown as they were, so the
    // reward view stays up and another tap tries again, still doubled if a video was watched.
    if (!committed) {
        Log::error("end screen: the reward could not be stored; it stays waiting to be collected");
        return;
    }
    isFirstScreenShown = false;
    GameSounds::play(GameSounds::reward);
    setShown(screen1, false, "reward view");
    setShown(screen2, true, "second view");
    if (coinParticleObject) {
        // Moves the burst right on squarer screens. A portrait 1536 x 2048 display has a ratio of
        // about 1.33 and gets the shift, while 1080 x 1920 has about 1.78 and does not. The width
        // test avoids dividing by zero.
        const auto& device = eng().device();
        if (device.screenWidth > 0 &&
            static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth) <= 1.5f) {
            auto p = coinParticleObject->localPosition;
            p.x += 0.6f;
            coinParticleObject->localPosition = p;
        }
        coinParticleObject->setActive(true);
        flyCoins();
    }

    // The base reward and the video's share are logged as separate sources. For a doubled 20 that
    // is 20 under "levels" and 20 under "video", with coins_earned ending at 40 and the label
    // reading "+40".
    coins_earned += reward;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::TOTAL_COINS_EARNED, "levels", reward);
    if (doubled) {
        coins_earned += reward;
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::TOTAL_COINS_EARNED, "video", reward);
        OrriEventLog::UserProperty(AnalyticsEvents::UP_DOUBLE_COIN, GameConstants::DoubleCoinsCount());
        // The bonus is spent. The credit above used the copy in doubled, so clearing the flag here
        // cannot change it.
        isRewardedVideoShown = false;
    }
    if (collectedText) collectedText->text = "+" + num(coins_earned);
    Log::info("end screen: " + num(coins_earned) + " coins collected for story " + num(story) + " chapter " +
              num(chapter));
    // Must follow the additions above, since it reports the full amount, including the doubled
    // part.
    runGAandAchievements(coins_earned);
    countCoinsTo(before, StoreConstants::totalCoins());
    // The wait of 1.5 seconds outlasts the 1.2 seconds of the counter animation, so no panel
    // covers the coins while they are still counting.
    invoke([this] { offerPanels(); }, panelOfferDelay);
}

// Purely visual: the balance is already stored when this runs. The label is set to the old value
// first, because otherwise it could show the wrong number until the first tween step.
void EndScreenScript::countCoinsTo(int from, int to) {
    if (!coinCounterText) return;
    engine::Text* label = coinCounterText;
    coinCounterText->text = num(from);
    tween::valueTo(
        coinCounterText->gameObject(), static_cast<float>(from), static_cast<float>(to), coinCountTime,
        [label](float v) { label->text = num(static_cast<int>(std::lround(v))); },
        tween::Args().set("easetype", "easeOutQuad").set("name", "coinCount"));
    // The pulse is applied to the label's parent, so the whole counter group swells and not just
    // the digits. Each leg lasts 1.2 / 4 = 0.3 seconds, and the ping-pong loop has no end of its
    // own, hence the timed stop below.
    engine::GameObject* icon = coinCounterText->gameObject()->parent();
    if (icon)
        tween::scaleTo(icon, engine::Vec3{1.15f, 1.15f, 1.0f}, coinCountTime / 4,
                       tween::Args().set("looptype", "pingPong").set("name", "coinPulse"));
    if (icon)
        invoke(
            [icon] {
                // Stop first, then restore the scale. In the other order the running tween could
                // overwrite it and leave the counter slightly enlarged.
                tween::stopTweens(icon, "coinPulse");
                icon->localScale = engine::Vec3{1, 1, 1};
            },
            coinCountTime);
}

// The coins of the burst fly one after another to the coin counter of the top bar and vanish there.
void EndScreenScript::flyCoins() {
    // Without a counter there is no destination, so the burst stays where it is, already switched
    // on by the caller.
    engine::GameObject* counter = coinCounterText ? coinCounterText->gameObject()->parent() : nullptr;
    if (!counter) return;
    // Both ends in the burst's own layout space (centred rectangles, as the screen data lays them out).
    auto canvasPosition = [](engine::GameObject* o) {
        // Adds up the anchored offsets from the object to the root. Parents without a
        // RectTransform contribute nothing, and scale and rotation are ignored, so the sum holds
        // only for an unscaled, centred layout.
        engine::Vec2 p{0, 0};
        for (; o; o = o->parent())
            if (auto* r = o->getComponent<engine::RectTransform>()) {
                p.x += r->anchoredPosition.x;
                p.y += r->anchoredPosition.y;
            }
        return p;
    };
    const engine::Vec2 to = canvasPosition(counter);
    const engine::Vec2 from = canvasPosition(coinParticleObject);
    int i = 0;
    for (const auto& coin : coinParticleObject->children()) {
        // The raw pointer is captured by the completion callback below; the object itself stays
        // owned by the burst's child list.
        engine::GameObject* c = coin.get();
        c->setActive(true);
        // The coins are children of the burst, so the target is the difference of the two
        // positions: a counter at (300, 500) and a burst at (0, 100) give (300, 400). Starts are
        // 0.08 seconds apart, so the fifth coin leaves at 0.32 seconds and lands at 1.02.
        tween::moveTo(c, tween::Args()
                             .set("x", to.x - from.x)
                             .set("y", to.y - from.y)
                             .set("anchored", true)
                             .set("time", 0.7f)
                             .set("delay", 0.08f * static_cast<float>(i++))
                             .set("easetype", "easeInQuad")
                             .set("oncomplete", [c] { c->setActive(false); }));
    }
}

// Reached from start() with 0 when the reward was collected earlier, and from
// collectRewardHandler() with the credited amount. The report goes out for every kind of chapter,
// while the rest applies only to hidden-object chapters.
void EndScreenScript::runGAandAchievements(int coinsEarned) {
    services::MiscEventsScript::chapterEndEvents(coinsEarned);
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    if (!GameConstants::isHiddenObject(story, chapter)) return;
    // An empty id means that this chapter has no achievement, so nothing is unlocked.
    std::string id = MiscAchievementsScript::hiddenObjectChapterAchievement(story, chapter);
    if (!id.empty()) GameServicesHelper::UnlockAchievements(id);
    // Reset after the report has been sent, so that spending from this round is not carried into
    // the next.
    GameConstants::coinsUsedForHints = 0;
    GameConstants::coinsUsedForTimer = 0;
}

// Runs from the delayed call after collecting. The two offers are checked independently, so a last
// chapter numbered 5 or 10 in a translated story can open both panels.
void EndScreenScript::offerPanels() {
    if (!networkReachable()) return;
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    const std::string language = GameConstants::currentLanguage();
    // The counter goes up with each offer and stops the panel at 2: starting from 0, chapter 5
    // makes it 1, chapter 10 makes it 2, and later replays show nothing.
    if (!language.empty() && language != "English" && (chapter == 5 || chapter == 10) &&
        GameConstants::askedRateUsTranslationNumber(story) != 2) {
        setShown(rateTranslationPanel, true, "translation-rating panel");
        GameConstants::askedRateUsTranslationNumber.set(
            story, GameConstants::askedRateUsTranslationNumber(story) + 1);
        if (RateUsScript::rateUsScript && RateUsScript::rateUsScript->feedbackParticleEffect)
            RateUsScript::rateUsScript->feedbackParticleEffect->setActive(false);
        // Tells the back-key handler that a feedback panel is open.
        screens::OrriBackButtonHelper::isFeedBackOn = true;
    }
    // Only reads the story's marker; nothing here changes it, so showing the panel does not by
    // itself count as having asked.
    if (chapter == GameConstants::totalChaptersInStory(story) &&
        GameConstants::askedStoryFeedbackRateUsNumber(story) != 1) {
        setShown(storyFeedbackPanel, true, "story-feedback panel");
        if (FeedbackRateUsScript::feedbackRateUsScript &&
            FeedbackRateUsScript::feedbackRateUsScript->feedbackParticleEffect)
            FeedbackRateUsScript::feedbackRateUsScript->feedbackParticleEffect->setActive(false);
        screens::OrriBackButtonHelper::isFeedBackOn = true;
    }
}

// ---------------------------------------------------------------- rate-us popup

void EndScreenScript::showAppRator() {
    // An overall cap on top of the per-day flags: a stored count of 3 still passes, 4 does not.
    if (Prefs::getInt(rateUsPopupCountKey) > 3) return;
    int day = 0;
    // DateMaster counts the install days when it is live. Otherwise the stored install date is
    // used, and with neither the day stays 0 and the popup is skipped.
    if (auto* dates = launch::DateMaster::instance()) {
        day = dates->returnDaysInstall();
    } else if (auto installed = launch::DateMaster::storedDate(launch::DateMaster::dateStringInstallKey)) {
        // The install day itself counts as day 1: 0 whole days gives 1, and 2 whole days give 3.
        // The lower bound of 1 covers a device clock set back to before the install date.
        day = static_cast<int>(
            std::max<int64_t>(1, launch::DateMaster::wholeDaysBetween(*installed, eng().clock().now()) + 1));
    }
    if (day < 1 || day > 3) return;
    // Either flag suffices: already shown on this install day, or already answered with a rating
    // or thumbs down. Answering "later" sets neither, so the popup may return on the next install
    // day.
    if (Prefs::getBool(rateUsShownDayKey(day)) || Prefs::getBool(rateUsDoneKey)) return;
    setShown(RateUsPanel, true, "rate-us popup");
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::RATEUS, "popup", "shown");
    showingApprater = true;
    // Recorded when the popup is shown, not when it is answered, so closing the app without
    // answering does not bring it back the same day.
    Prefs::setBool(rateUsShownDayKey(day), true);
    Prefs::setInt(rateUsPopupCountKey, Prefs::getInt(rateUsPopupCountKey) + 1);
}

void EndScreenScript::rateUsButton() {
    if (!GameConstants::isNetConnected()) return;
    rateUsShow();
}

// The player's own request for the popup. It bypasses the schedule and leaves the day flags and
// the count unchanged.
void EndScreenScript::rateUsShow() {
    setShown(RateUsPanel, true, "rate-us popup");
    showingApprater = true;
}

void EndScreenScript::rateUsUp() {
    if (!GameConstants::isNetConnected()) return;
    RateHandler();
}

// The final answer to the popup. The done flag is stored before the link opens, because opening
// the store page can take the player out of the app.
void EndScreenScript::RateHandler() {
    Prefs::setBool(rateUsDoneKey, true);
    engine::UrlOpener::open(RateUsLink());
    showingApprater = false;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::RATEUS, "action", "rate_now");
    setShown(RateUsPanel, false, "rate-us popup");
}

// Offline, the tap does nothing at all: the popup stays up and is not marked as answered. Online,
// the popup is closed before the feedback form opens, so the two never overlap.
void EndScreenScript::rateUsDown() {
    if (!GameConstants::isNetConnected()) return;
    thumbsDownSelected();
    openFeedbackPanel();
}

void EndScreenScript::thumbsDownSelected() {
    Prefs::setBool(rateUsDoneKey, true);
    showingApprater = false;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::RATEUS, "action", "feedback");
    setShown(RateUsPanel, false, "rate-us popup");
}

void EndScreenScript::openFeedbackPanel() {
    // Tested again because this method is also registered as an operation of its own and can run
    // without rateUsDown().
    if (!GameConstants::isNetConnected()) return;
    // Set before the form becomes active, so the source is in place from the moment the form is
    // shown.
    FeedbackScript::feedback_source = "rateus_popup";
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::FEEDBACK, "action", "open");
    setShown(feedbackPanel, true, "feedback form");
    screens::OrriBackButtonHelper::isFeedBackOn = true;
    if (FeedbackScript::feedbackScript && FeedbackScript::feedbackScript->feedbackParticleEffect)
        FeedbackScript::feedbackScript->feedbackParticleEffect->setActive(false);
}

void EndScreenScript::rateUsClose() { LaterHandler(); }

// Shared by the close button and the back key. rateUsDoneKey is left unset, which is what allows
// the popup to be offered again.
void EndScreenScript::LaterHandler() {
    showingApprater = false;
    setShown(RateUsPanel, false, "rate-us popup");
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::RATEUS, "action", "later");
}

// ---------------------------------------------------------------- navigation

void EndScreenScript::loadNextChapter() {
    // A second tap while the load is pending would advance the chapter again, for example from 3
    // to 4 and then to 5, skipping one.
    if (eng().isLoadPending(chapterListScene) || eng().isLoadPending(storyListScene)) return;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "next", "end_screen");
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    if (chapter < GameConstants::totalChaptersInStory(story)) {
        // Called while the current chapter number still names the chapter just finished; the next
        // line moves it on.
        MiscAchievementsScript::midStoryAchievements();
        GameConstants::currentChapterNumber.set(chapter + 1);
        GameConstants::currentGameState = GameStates::LEVEL_SELECT;
        GameConstants::level_source = "end_screen";
        loadSceneLogged(chapterListScene);
        return;
    }
    Log::info("end screen: story " + num(story) + " is complete");
    // After the last chapter the number goes back to 1 and the completed flag is raised, so the
    // story starts from its beginning when it is chosen again. The local story still identifies
    // the finished one for the achievement below.
    GameConstants::currentGameState = GameStates::CHAPTER_SELECT;
    GameConstants::isStoryCompleted.set(true);
    GameConstants::currentChapterNumber.set(1);
    GameConstants::isStoryNameGiven.set(false);
    loadSceneLogged(storyListScene);
    std::string id = MiscAchievementsScript::storyCompletedAchievement(story);
    if (!id.empty()) GameServicesHelper::UnlockAchievements(id);
}

void EndScreenScript::loadStorySelection() {
    // The same guard as in loadNextChapter(), needed because the chapter number is raised below
    // and a second tap would raise it twice.
    if (eng().isLoadPending(chapterListScene) || eng().isLoadPending(storyListScene)) return;
    GameConstants::currentChapterNumber.set(engine::saturatingAdd(GameConstants::currentChapterNumber(), 1));
    services::MiscEventsScript::abandonLevel("endscreen_home");
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "home", "end_screen");
    loadSceneLogged(storyListScene);
}

// Leaves story and chapter as they are, so the scene name resolves to the chapter just played. If
// its reward was collected, the stored state stays 2 and the replay pays nothing.
void EndScreenScript::restartLevel() {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "replay", "end_screen");
    GameConstants::level_source = "replay_end_screen";
    loadSceneLogged(GameConstants::getSceneName());
}

void EndScreenScript::loadStore(const std::string& type) {
    // Any text other than "coins" opens the panel for moves.
    const bool coins = type == "coins";
    StoreConstants::showCoinScreen = coins;
    StoreConstants::purchaseSource = "end_screen";
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, coins ? "coin_store" : "move_store",
                                    "end_screen");
    // Comes after the assignments above, so a repeated tap updates the requested panel and source
    // but never stacks a second store on top of the first.
    if (eng().isSceneLoaded(storeScene) || eng().isLoadPending(storeScene)) return;
    // Tested before the backdrop appears. Otherwise a missing store would leave the backdrop up
    // with no store whose closing could remove it.
    if (!eng().sceneExists(storeScene)) {
        Log::error("end screen: the store (scene \"" + storeScene + "\") is not available");
        return;
    }
    if (panel) panel->setActive(true);
    Log::info(std::string("end screen: opening the store on its ") + (coins ? "coins" : "moves") +
              " panel, purchase source end_screen");
    // Loaded additively so that the end screen, with any uncollected reward, stays alive beneath
    // the store.
    eng().loadScene(storeScene, engine::Engine::LoadMode::Additive);
}

// Called for the DISABLE_BACK_PANEL message, whose listeners take a string. The text has no
// influence here.
void EndScreenScript::hidePanel(const std::string& /*text*/) {
    if (panel) panel->setActive(false);
}

void EndScreenScript::shareFunction() {
    if (!GameConstants::isNetConnected()) return;
    engine::UrlOpener::open(shareUrl());
}

void EndScreenScript::showAchievements() { GameServicesHelper::achievementsButton("end screen"); }

// Besides listing fields and operations, this installs process-wide hooks. They capture no screen
// and look up instance() when they fire, so they stay valid as end screens come and go.
void EndScreenScript::describe(engine::TypeBuilder<EndScreenScript>& t) {
    // The double-coins video reaches the live end screen.
    ads::OrriAdHelper::setRewardHook(state::GameConstants::RVP_EndScreenDouble, [] {
        if (auto* end = instance()) end->doubleRewardGranted();
    });
    // The back key answers "later" while the rate-us popup is up.
    screens::OrriBackButtonHelper::ratingPromptShowing = [] { return showingApprater; };
    // With no live screen there is no popup to close, but the flag must still drop, or the back
    // key would go on answering for a popup that is gone.
    screens::OrriBackButtonHelper::ratingPromptLater = [] {
        if (auto* screen = instance())
            screen->LaterHandler();
        else
            showingApprater = false;
    };
    // The strings are the names by which the fields and operations are known outside C++. Renaming
    // a member does not change them, and changing a string breaks whatever refers to it by that
    // name.
    t.name("EndScreenScript")
        .resetWith(&resetStatics)
        .field("screen1", &EndScreenScript::screen1)
        .field("screen2", &EndScreenScript::screen2)
        .field("levelendCoinText", &EndScreenScript::levelendCoinText)
        .field("coinParticleObject", &EndScreenScript::coinParticleObject)
        .field("coinParticle", &EndScreenScript::coinParticle)
        .field("enter", &EndScreenScript::enter)
        .field("RateUsPanel", &EndScreenScript::RateUsPanel)
        .field("feedbackPanel", &EndScreenScript::feedbackPanel)
        .field("rateTranslationPanel", &EndScreenScript::rateTranslationPanel)
        .field("storyFeedbackPanel", &EndScreenScript::storyFeedbackPanel)
        .field("panel", &EndScreenScript::panel)
        .field("coinCounterText", &EndScreenScript::coinCounterText)
        .field("chapterTitleText", &EndScreenScript::chapterTitleText)
        .field("collectedText", &EndScreenScript::collectedText)
        .field("collectedGroup", &EndScreenScript::collectedGroup)
        .op("collectRewardHandler", &EndScreenScript::collectRewardHandler)
        .op("watchVideoDoubleCoins", &EndScreenScript::watchVideoDoubleCoins)
        .op("doubleRewardGranted", &EndScreenScript::doubleRewardGranted)
        .op("loadNextChapter", &EndScreenScript::loadNextChapter)
        .op("loadStorySelection", &EndScreenScript::loadStorySelection)
        .op("restartLevel", &EndScreenScript::restartLevel)
        .op("loadStore", &EndScreenScript::loadStore)
        .op("shareFunction", &EndScreenScript::shareFunction)
        .op("rateUsButton", &EndScreenScript::rateUsButton)
        .op("rateUsShow", &EndScreenScript::rateUsShow)
        .op("rateUsUp", &EndScreenScript::rateUsUp)
        .op("rateUsDown", &EndScreenScript::rateUsDown)
        .op("rateUsClose", &EndScreenScript::rateUsClose)
        .op("openFeedbackPanel", &EndScreenScript::openFeedbackPanel)
        .op("thumbsDownSelected", &EndScreenScript::thumbsDownSelected)
        .op("RateHandler", &EndScreenScript::RateHandler)
        .op("LaterHandler", &EndScreenScript::LaterHandler)
        .op("hidePanel", &EndScreenScript::hidePanel)
        .op("showAchievements", &EndScreenScript::showAchievements)
        .op("showAppRator", &EndScreenScript::showAppRator)
        .op("offerPanels", &EndScreenScript::offerPanels)
        .property("showingApprater", &EndScreenScript::showingApprater)
        .op("shareUrl", &EndScreenScript::shareUrl);
}

// Nothing reads this variable. It exists for its constructor, which runs during static
// initialisation and makes the type known.
static const engine::TypeRegistrar<EndScreenScript> registrar;

}  // namespace endscreen
