/*
 * Takes a chosen story through its gates until its chapter list opens. loadLevelSelection() is the
 * entry: it checks the number, the download and the lock in that order, and passes on to
 * startDownload(), storyStatus() or LoadStory(). A successful purchase in storyStatus() comes back
 * to loadLevelSelection(), so a newly unlocked story passes the same checks again. Balances,
 * unlocks and first-time gifts live in shared state classes rather than in the component. Two
 * listeners, held only while it is enabled, undim the screen and show the video reward.
 */
#include "screens/SceneManagerScript.h"

#include "ads/OrriAdHelper.h"

#include "content/AssetBundleLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "platform/Platform.h"
#include "screens/StoryAvailability.h"
#include "services/FtueEvents.h"
#include "services/GameServicesHelper.h"
#include "services/MiscEconomyScript.h"
#include "services/MiscEventsScript.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/AssetBundleConstants.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"

namespace screens {

using engine::Log;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::DynamicConstants;
using state::GameConstants;
using state::GameStates;
using state::Prefs;
using state::StoreConstants;

namespace {
std::string num(int n) { return std::to_string(n); }
engine::Engine& eng() { return engine::Engine::current(); }

// A missing object is logged by name and otherwise ignored, so callers may pass null and continue.
void setActive(engine::GameObject* object, bool active, const char* what) {
    if (!object) {
        Log::error(std::string("story list: the screen has no ") + what);
        return;
    }
    object->setActive(active);
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void SceneManagerScript::start() {
    sceneManagerScript = this;
    GameConstants::currentGameState = GameStates::CHAPTER_SELECT;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN, "chapter_select_screen", "tap");

    applyStory9Compensation();

    // Filled only while empty, so a name recorded earlier is not overwritten.
    if (GameConstants::previousname().empty()) GameConstants::previousname.set(GameConstants::PlayerName());

    eng().messenger().broadcast(state::MessengerConstants::GAME_UPDATED,
                                DynamicConstants::UpdatedGameVersion());
}

// Runs on each start of the screen but acts at most once, guarded by isStory9Update. Progress
// means a current chapter above 1 or a completed story. For example, a player at chapter 4 with
// 300 coins ends up with 1550 coins and chapter 1.
void SceneManagerScript::applyStory9Compensation() {
    if (!GameConstants::isStory9Update() &&
        (GameConstants::currentChapterNumber(9) > 1 || GameConstants::isStoryCompleted(9))) {
        Log::info("story list: story 9 was reworked; " + num(story9Compensation) +
                  " coins are credited and story 9 starts again");
        // The saturating sum holds a balance near the integer limit at that limit instead of
        // overflowing.
        StoreConstants::totalCoins.set(
            engine::saturatingAdd(StoreConstants::totalCoins(), story9Compensation));
        GameConstants::isStoryNameGiven.set(9, false);
        GameConstants::currentChapterNumber.set(9, 1);
    }
    // Set for players without progress in story 9 too; otherwise reaching chapter 2 later would
    // earn them the compensation. The completed mark is not written here, so this flag is what
    // prevents a second credit.
    GameConstants::isStory9Update.set(true);
}

void SceneManagerScript::onEnable() {
    Prefs::flush();
    auto& messenger = eng().messenger();
    messenger.markPermanent(state::MessengerConstants::DISABLE_BACK_PANEL);
    // Both subscriptions are made only when none is held, so enabling twice in a row does not
    // double the reaction. They capture this and are released in onDisable().
    if (!backPanelListener_)
        backPanelListener_ = messenger.addListener<std::string>(state::MessengerConstants::DISABLE_BACK_PANEL,
                                                                [this](std::string) {
                                                                    if (panel) panel->setActive(false);
                                                                });
    if (!rewardListener_)
        rewardListener_ = ads::OrriAdHelper::addRewardListener(GameConstants::RVP_ChapterSelection,
                                                               [this] { showCoinsAwarded(); });
}

void SceneManagerScript::onDisable() {
    backPanelListener_.reset();
    rewardListener_.reset();
}

void SceneManagerScript::onDestroy() {
    // Another instance may have published itself since this one started, and its pointer must
    // survive the destruction of this one.
    if (sceneManagerScript == this) sceneManagerScript = nullptr;
}

// ---------------------------------------------------------------- opening a story

std::string SceneManagerScript::SelectedStoryName(int storyNumber) {
    return GameConstants::getStoryAnalyticsName(storyNumber);
}

// Static, so it may be called while no engine exists. In that case it returns false without a
// broadcast, as there is no messenger to send one.
bool SceneManagerScript::isAssetBundleNetConnected() {
    if (engine::Engine::hasCurrent() && eng().device().networkReachable) return true;
    Log::info("story list: no network for the story download");
    if (engine::Engine::hasCurrent()) eng().messenger().broadcast("NoInternet");
    return false;
}

// The order of the gates matters: a bundled story must be downloaded and present in the cache
// before its lock is looked at, so coins are asked for only once the story could open. Stories
// outside the bundles go straight to the lock check. isStoryLoaded tells that the caller has
// loaded the bundle already, which skips loading it from the cache.
void SceneManagerScript::loadLevelSelection(int storyNumber, bool isStoryLoaded) {
    const int n = storyNumber;
    // Stories count from 1, and totalNumberOfStories itself is still valid. The check comes before
    // n is used in any preference key or per-story state.
    if (n < 1 || n > GameConstants::totalNumberOfStories) {
        Log::error("story list: there is no story " + num(n) + " to open");
        return;
    }
    if (state::AssetBundleConstants::isInAssetBundle(n)) {
        // A story without a stored status reads as not downloaded.
        const int status = Prefs::getInt(state::AssetBundleConstants::bundleStatusKey(n),
                                         content::AssetBundleLoader::NOT_DOWNLOADED);
        // Relies on the numeric order of the status constants: everything up to and including
        // IS_DOWNLOADING counts as not ready, so a story whose download is under way also ends
        // here.
        if (status <= content::AssetBundleLoader::IS_DOWNLOADING) {
            if (eng().device().networkReachable)
                startDownload(n);
            else
                eng().messenger().broadcast("NoInternet");
            return;
        }
        if (StoryAvailability::ofStory(n) != StoryAvailability::Reason::Available) {
            // Downloaded as far as the status tells, but the cache no longer holds it: it is downloaded
            // again.
            Log::warning("story list: story " + num(n) +
                         " is marked downloaded but its bundle is not in the cache");
            // With the status reset, the next tap on this story takes the download branch above.
            // This tap only tells the player.
            Prefs::setInt(state::AssetBundleConstants::bundleStatusKey(n),
                          content::AssetBundleLoader::NOT_DOWNLOADED);
            StoryAvailability::tell(StoryAvailability::Reason::NotDownloaded, n);
            return;
        }
        // storyStatus() handles the payment and, when it succeeds, calls this method again with
        // the story unlocked.
        if (!GameConstants::checkIfStoryUnlocked(n)) {
            storyStatus(n);
            return;
        }
        if (!isStoryLoaded) LoadStoryFromBundle(state::AssetBundleConstants::bundleName(n));
        LoadStory(n);
        return;
    }
    if (GameConstants::checkIfStoryUnlocked(n))
        LoadStory(n);
    else
        storyStatus(n);
}

void SceneManagerScript::startDownload(int storyNumber) {
    if (!isAssetBundleNetConnected()) return;  // "NoInternet" was sent
    const auto& freeDisk = eng().device().freeDiskMB;
    // Stays 0 when there is no query function, so the comparison below fails and the storage alert
    // is shown.
    long long freeMegabytes = 0;
    if (freeDisk)
        freeMegabytes = freeDisk();
    else
        Log::error("story list: the free disk space cannot be queried; the download is not started");
    // The limit itself is not enough: 50 MB free shows the alert, 51 MB starts the download.
    if (freeMegabytes > minimumFreeMegabytes) {
        Log::info("story list: download of story " + num(storyNumber) + " requested (" +
                  std::to_string(freeMegabytes) + " MB free)");
        // Only a request: the download is left to whoever listens for this message, and the method
        // returns without waiting for it.
        eng().messenger().broadcast("DownloadStory", storyNumber);
        return;
    }
    engine::NativeAlerts::show("LOW STORAGE SPACE",
                               "PLEASE FREE UP SOME STORAGE SPACE FOR DOWNLOADING THIS STORY", "OK");
}

// Tries to buy a locked story with coins. Each failing step returns before anything is changed for
// the story: unavailable, too few coins, then a charge that did not go through. Only after the
// charge are the played count raised and the story unlocked.
void SceneManagerScript::storyStatus(int storyNumber) {
    const int n = storyNumber;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SELECT_STORY,
                                    services::AnalyticsParams()
                                        .text("story_name", GameConstants::getStoryName(n))
                                        .text("content_type", "locked"));
    storyNo = n;
    // Nothing is charged for a story that would not open.
    const auto availability = StoryAvailability::ofStory(n);
    if (availability != StoryAvailability::Reason::Available) {
        StoryAvailability::tell(availability, n);
        return;
    }
    const int price = DynamicConstants::CoinsForUnlockingStory(n);
    // A balance equal to the price is enough: with a price of 200, 200 coins go on to the charge
    // and 199 bring up the popup.
    if (StoreConstants::totalCoins() < price) {
        showOutOfCoinsPopup();
        return;
    }
    // The result decides, not the balance check above: without a successful charge the story must
    // remain locked.
    if (!services::MiscEconomyScript::SpendCoinsFunction(DynamicConstants::coinsForUnlockingStoryKey(n),
                                                         "unlock_story", n)) {
        Log::error("story list: the unlock of story " + num(n) +
                   " could not be charged; the story stays locked");
        return;
    }
    GameConstants::StoriesPlayedCount.set(engine::saturatingAdd(GameConstants::StoriesPlayedCount(), 1));
    OrriEventLog::UserProperty(AnalyticsEvents::UP_STORIES_PLAYED, GameConstants::StoriesPlayedCount());
    // Must come before the call below. With the story still locked, loadLevelSelection() would
    // return to storyStatus() and charge the player again.
    GameConstants::setStoryUnlocked(n, true);
    // False because nothing on this path has loaded the bundle, so a bundled story is still taken
    // from the cache.
    loadLevelSelection(n, false);
}

// The final step for a story that has passed the gates; it checks neither lock nor download
// itself, so callers must have done so. It makes the story current, hands out the moves gift on
// the first opening and loads the chapter list.
void SceneManagerScript::LoadStory(int storyNumber) {
    const int n = storyNumber;
    GameConstants::currentGameState = GameStates::LEVEL_SELECT;
    Prefs::flush();
    GameConstants::currentStoryNumber.set(n);
    GameConstants::currentPlayingStoryNumber.set(n);
    if (!GameConstants::isMovesGiven(n)) {
        const int gift = DynamicConstants::MovesGivenForUnlockingStory(n);
        // A gift of nothing leaves the balance (and its exhaustion count) untouched.
        if (gift != 0)
            StoreConstants::totalMoves.set(engine::saturatingAdd(StoreConstants::totalMoves(), gift));
        // Marked even when the gift is 0, so a gift configured later is not paid out for a story
        // that was opened before.
        GameConstants::isMovesGiven.set(n, true);
        Log::info("story list: story " + num(n) + " opened for the first time; " + num(gift) +
                  " moves given");
    }
    // Sent on every opening; the callee is the one that limits it to once.
    services::FtueEvents::sendChapterNameOnce(SelectedStoryName(n));
    OrriEventLog::UserProperty(AnalyticsEvents::storyPlayedProperty(GameConstants::getStoryName(n)), 1);
    GameConstants::level_source = "level_select";
    loadSceneLogged(chapterListScene);
}

void SceneManagerScript::loadSceneLogged(const std::string& scene) {
    Log::info("story list: opening " + scene);
    if (!eng().sceneExists(scene))
        Log::error("story list: the scene \"" + scene + "\" does not exist; the story list stays on screen");
    eng().loadScene(scene);
}

void SceneManagerScript::LoadStoryFromBundle(const std::string& bundleName) {
    content::AssetBundleLoader* loader = content::AssetBundleLoader::Instance();
    // The loader is a separate running object and may be absent; the request is then logged and
    // dropped.
    if (!loader) {
        Log::error("story list: no story bundle downloader is running; \"" + bundleName + "\" is not loaded");
        return;
    }
    loader->LoadBundleFromCacheInv(bundleName);
}

// ---------------------------------------------------------------- popups

void SceneManagerScript::showOutOfCoinsPopup() {
    setActive(outOfCoinPopup, true, "out-of-coins popup");
    // Reports the balance at the moment the popup appears, which is the amount that fell short of
    // the price.
    services::MiscEventsScript::outOfCoinsMovesPopupShown("coins", StoreConstants::totalCoins(), "story");
}

// fromClose separates a player closing the popup from other code hiding it; only the former is
// reported as an action.
void SceneManagerScript::hideOutofCoinsPopup(bool fromClose) {
    setActive(outOfCoinPopup, false, "out-of-coins popup");
    if (fromClose) services::MiscEventsScript::outOfCoinsMovesPopupAction("coins", "close");
}

void SceneManagerScript::hideCoinsAwardedPopup() {
    setActive(coinsAwardedPopup, false, "coins-awarded popup");
}

void SceneManagerScript::hideNoInternetPopup() {
    engine::Scene* scene = gameObject()->scene();
    // The name must match the scene object letter for letter, including its spelling. The popup is
    // the first child of that object; if the scene or the parent is not found, setActive() logs
    // the missing popup.
    engine::GameObject* parent = scene ? scene->findDeep("NoIntenetParent") : nullptr;
    setActive(parent ? parent->child(0) : nullptr, false, "no-connection popup");
}

// ---------------------------------------------------------------- store, video, achievements

void SceneManagerScript::loadStore(const std::string& type) { openStore(type, "home_screen"); }

void SceneManagerScript::loadStoreFromPopup(const std::string& type) {
    // The popup exists only for coins, so "coins" is reported whatever panel the type selects.
    services::MiscEventsScript::outOfCoinsMovesPopupAction("coins", "buy");
    openStore(type, "out_of_coins_popup");
}

void SceneManagerScript::openStore(const std::string& type, const std::string& source) {
    const bool coins = type == "coins";
    // The panel choice, the source and the tap event come before the checks, so they also take
    // effect when the store is open already or cannot be opened. Any type other than "coins" means
    // moves.
    StoreConstants::showCoinScreen = coins;
    StoreConstants::purchaseSource = source;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, coins ? "coin_store" : "move_store",
                                    source);
    // A load that was requested but has not finished counts as open, which keeps a quick second
    // tap from adding another store.
    if (eng().isSceneLoaded(storeScene) || eng().isLoadPending(storeScene)) {
        Log::info("story list: the store is open already");
        return;
    }
    if (!eng().sceneExists(storeScene)) {
        Log::error("story list: the store (scene \"" + storeScene +
                   "\") is not available; the store does not open");
        return;
    }
    Log::info("story list: opening the store on its " + std::string(coins ? "coins" : "moves") +
              " panel, purchase source " + source);
    // Dimmed only after the early returns, because the listener from onEnable() is what removes
    // the dimming, and without a newly opened store the screen could stay dark.
    setActive(panel, true, "dimming panel");
    eng().loadScene(storeScene, engine::Engine::LoadMode::Additive);
}

void SceneManagerScript::watchAVideoCoins() {
    // The placement is the one the reward listener was registered under in onEnable(), which is
    // how the reward finds its way to showCoinsAwarded().
    ads::OrriAdHelper::ShowRewardedVideo(GameConstants::RVP_ChapterSelection, videoSource);
}

// The reward of this screen's coins video: the out-of-coins popup gives way to the coins-awarded popup.
void SceneManagerScript::showCoinsAwarded() {
    setActive(outOfCoinPopup, false, "out-of-coins popup");
    setActive(coinsAwardedPopup, true, "coins-awarded popup");
    // The fourth child carries the text; a popup drawn inside a single window holds it in the window.
    engine::GameObject* holder = coinsAwardedPopup;
    // A popup with exactly one child cannot have a fourth of its own, so that child is taken as
    // the window and searched instead.
    if (holder && holder->childCount() == 1) holder = holder->child(0);
    // Children are counted from zero, so index 3 is the fourth. Reordering the popup's children
    // would put the amount in a different element or in none.
    engine::GameObject* line = holder ? holder->child(3) : nullptr;
    auto* text = line ? line->getComponent<engine::Text>() : nullptr;
    if (!text) {
        Log::error("story list: the coins-awarded popup has no text at its fourth child");
        return;
    }
    // The popup's title and message already say "congratulations" and "you've been awarded"; the line
    // carries the amount with the localized "coins".
    text->text =
        std::to_string(StoreConstants::Rewarded_Coins()) + " " + localization::TextLocalization::Get("coins");
}

void SceneManagerScript::showAchievements() {
    services::GameServicesHelper::achievementsButton("story list");
}

// ---------------------------------------------------------------- other controls

void SceneManagerScript::LoadStoryfromMovesPopup() { loadSceneLogged(chapterListScene); }

void SceneManagerScript::startLandscape() { loadSceneLogged(landscapeScene); }

// The text "coins" adds 100 coins and any other text adds a single move, both capped at the
// integer limit. deductValues() takes away the same steps.
void SceneManagerScript::addValues(const std::string& kind) {
    if (kind == "coins")
        StoreConstants::totalCoins.set(engine::saturatingAdd(StoreConstants::totalCoins(), 100));
    else
        StoreConstants::totalMoves.set(engine::saturatingAdd(StoreConstants::totalMoves(), 1));
}

void SceneManagerScript::deductValues(const std::string& kind) {
    if (kind == "coins")
        StoreConstants::totalCoins.set(engine::saturatingSub(StoreConstants::totalCoins(), 100));
    else
        StoreConstants::totalMoves.set(engine::saturatingSub(StoreConstants::totalMoves(), 1));
}

// Besides the fields and operations, this registers resetStatics, which clears the static pointer
// to the live screen.
void SceneManagerScript::describe(engine::TypeBuilder<SceneManagerScript>& t) {
    t.name("SceneManagerScript")
        .resetWith(&resetStatics)
        .field("panel", &SceneManagerScript::panel)
        .field("outOfCoinPopup", &SceneManagerScript::outOfCoinPopup)
        .field("coinsAwardedPopup", &SceneManagerScript::coinsAwardedPopup)
        .op("loadLevelSelection", &SceneManagerScript::loadLevelSelection)
        .op("loadStore", &SceneManagerScript::loadStore)
        .op("loadStoreFromPopup", &SceneManagerScript::loadStoreFromPopup)
        .op("watchAVideoCoins", &SceneManagerScript::watchAVideoCoins)
        .op("hideOutofCoinsPopup", &SceneManagerScript::hideOutofCoinsPopup)
        .op("hideCoinsAwardedPopup", &SceneManagerScript::hideCoinsAwardedPopup)
        .op("hideNoInternetPopup", &SceneManagerScript::hideNoInternetPopup)
        .op("showAchievements", &SceneManagerScript::showAchievements)
        .op("LoadStoryfromMovesPopup", &SceneManagerScript::LoadStoryfromMovesPopup)
        .op("startLandscape", &SceneManagerScript::startLandscape)
        .op("LoadStoryFromBundle", &SceneManagerScript::LoadStoryFromBundle)
        .op("addValues", &SceneManagerScript::addValues)
        .op("deductValues", &SceneManagerScript::deductValues);
    // These two are static, so they are registered through plain function pointers rather than
    // member pointers.
    t.op("isAssetBundleNetConnected", &isAssetBundleNetConnected).op("SelectedStoryName", &SelectedStoryName);
}

static const engine::TypeRegistrar<SceneManagerScript> registrar;

}  // namespace screens
