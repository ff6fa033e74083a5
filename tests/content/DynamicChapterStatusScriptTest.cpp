/*
 * Checks the buttons of the story selection screen: which story takes which of the 14 positions,
 * and what each button shows for its story. Most tests store progress, prices or an order first
 * and then open the screen through the harness, because these values feed the first display. Later
 * changes to the stored status are picked up by the buttons on the next frame. Several tests write
 * download statuses and progress by hand, so that each state can be held still without a real
 * transfer. The last test wires the smaller companion texts without the screen.
 */
#include "content/DynamicChapterStatusScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ChapterUnlockStatusScript.h"
#include "content/ChaptersCompletedUIText.h"
#include "content/ChaptersCompletedUITextForSwitch.h"
#include "engine/Log.h"
#include "localization/TextLocalization.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/content/InstalledPack.h"
#include "tests/screens/StoryListTestSupport.h"

namespace {
using content::DynamicChapterStatusScript;
using state::DynamicConstants;
using state::GameConstants;
using state::Prefs;
using testing_support::StoryListHarness;

// Positions count from 1, so element 0 of the result is the story on button 1.
std::vector<int> shownOrder(StoryListHarness& h) {
    std::vector<int> out;
    for (int position = 1; position <= 14; ++position) out.push_back(h.button(position)->currentStoryNumber);
    return out;
}

// A button without a ring gives -1, which no fill amount can be, so a missing ring is not mistaken
// for an empty one.
float ring(StoryListHarness& h, int story) {
    return h.buttonOf(story)->downloadFill ? h.buttonOf(story)->downloadFill->fillAmount : -1;
}

TEST(StoryOrder, TheBuiltInOrderPlacesEveryStoryAndGetButtonNumberFindsItsPosition) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    EXPECT_EQ(shownOrder(h), (std::vector<int>{2, 1, 12, 13, 4, 3, 5, 14, 10, 11, 8, 7, 9, 6}));
    // The lookup is the inverse of the order above: story 6 stands last, so it gives 14. A number
    // that is no story gives 0, which is free because positions start at 1.
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(6), 14);
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(2), 1);
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(15), 0);
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(0), 0);
    // Compares addresses: the loader holds a pointer to this very function, not a lookup of its
    // own.
    EXPECT_EQ(content::AssetBundleLoader::GetButtonNumber, &DynamicChapterStatusScript::GetButtonNumber)
        << "the bundle downloader finds the ring of a story through the same order";
}

TEST(StoryOrder, AStoredOrderFromTheConfigurationReordersTheButtons) {
    StoryListHarness h;
    const std::vector<int> stored = {7, 6, 5, 4, 3, 2, 1, 14, 13, 12, 11, 10, 9, 8};
    // The stored list and the fetched flag are both needed, and both before the screen opens.
    Prefs::setIntArray("story_order", stored);
    GameConstants::isStoryOrderFetched.set(true);
    ASSERT_TRUE(h.open());
    EXPECT_EQ(shownOrder(h), stored);
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(7), 1);
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(8), 14);
    EXPECT_EQ(h.textOf(StoryListHarness::slotPath(1) + "/StoryButton1/Title"), "ZUV UDIDOR");

    // An order that was stored but is not marked fetched is not used.
    GameConstants::isStoryOrderFetched.set(false);
    // Drops what the first opening left in the statics, so that reopening works out the order
    // again and falls back to the built-in one, which starts with story 2.
    DynamicChapterStatusScript::resetStatics();
    ASSERT_TRUE(h.reopen());
    EXPECT_EQ(shownOrder(h).front(), 2);
}

TEST(StoryOrder, TheOrderOfTheRemoteConfigurationReachesTheButtons) {
    StoryListHarness h;
    // Applying the result has to store the order and mark it fetched, the two things the previous
    // test sets by hand.
    launch::OrriDynamic::applyResult(nlohmann::json::parse(
        R"({"extras": {"story_order": [13, 14, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]}})"));
    ASSERT_TRUE(GameConstants::isStoryOrderFetched());
    ASSERT_TRUE(h.open());
    EXPECT_EQ(shownOrder(h), (std::vector<int>{13, 14, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(h.textOf(StoryListHarness::slotPath(2) + "/StoryButton2/Title"), "ZEZ IZIVEZOD");
    EXPECT_EQ(DynamicChapterStatusScript::GetButtonNumber(11), 14);
}

// Completing an order follows three rules. A valid story keeps its position the first time it
// appears, positions with a bad or repeated entry take the next unused story of the built-in
// order, and the remaining stories follow at the end. For {0, 9, 9, -4, 3}, 9 stays second and 3
// stays fifth, the gaps take 2, 1 and 12, and 13, 4, 5 and so on follow. Entries past the
// fourteenth are dropped.
TEST(StoryOrder, AnIncompleteStoredOrderStillShowsEveryStoryOnce) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<int> shown;
    };
    // Only the empty case follows a change of the built-in order by itself; the other expected
    // lists that are filled up from it are written out and would need editing.
    const std::vector<int> builtIn = DynamicChapterStatusScript::defaultStoryOrder();
    const Case cases[] = {
        {"complete",
         {7, 6, 5, 4, 3, 2, 1, 14, 13, 12, 11, 10, 9, 8},
         {7, 6, 5, 4, 3, 2, 1, 14, 13, 12, 11, 10, 9, 8}},
        {"shorter", {9, 3}, {9, 3, 2, 1, 12, 13, 4, 5, 14, 10, 11, 8, 7, 6}},
        {"empty", {}, builtIn},
        {"out of range and repeated", {0, 9, 9, -4, 3}, {2, 9, 1, 12, 3, 13, 4, 5, 14, 10, 11, 8, 7, 6}},
        {"longer",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DynamicChapterStatusScript::completeStoryOrder(c.stored), c.shown);
    }

    // The short order once more, this time through the stored setting and the real buttons.
    StoryListHarness h;
    Prefs::setIntArray("story_order", {9, 3});
    GameConstants::isStoryOrderFetched.set(true);
    ASSERT_TRUE(h.open());
    EXPECT_EQ(shownOrder(h), (std::vector<int>{9, 3, 2, 1, 12, 13, 4, 5, 14, 10, 11, 8, 7, 6}));
}

// The count is the current chapter less one, kept between 0 and the story's total: chapter 7 shows
// 6, chapter 40 of 30 shows 30, and -7 shows 0. A completed story at chapter 1 shows its full
// total, but one completed and now at chapter 5 shows 4, the progress of the new run.
TEST(StoryButton, TheProgressTextCountsThePlayedChaptersOfEachStory) {
    struct Case {
        int story;
        int chapter;  // 0 means "stored as 0"; -1 means "never stored"
        bool completed;
        const char* shown;
    };
    const Case cases[] = {
        {1, 1, true, "30/30"},   {1, 7, false, "6/30"},   {7, 1, false, "0/15"},  {9, 1, true, "52/52"},
        {13, 0, false, "0/40"},  {14, 5, true, "4/22"},   {2, -1, false, "0/30"}, {12, 40, false, "30/30"},
        {11, -7, false, "0/30"}, {9, 20, false, "19/52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.story) + " at " + std::to_string(c.chapter));
        // A new harness for each case, so that no progress carries over from the case before.
        StoryListHarness h;
        if (c.chapter != -1) GameConstants::currentChapterNumber.set(c.story, c.chapter);
        GameConstants::isStoryCompleted.set(c.story, c.completed);
        // A locked story would show its price in place of the progress text.
        GameConstants::setStoryUnlocked(c.story, true);
        ASSERT_TRUE(h.open());
        EXPECT_TRUE(h.shows(c.story, "ChapterStatus"));
        EXPECT_FALSE(h.shows(c.story, "CoinStatus"));
        EXPECT_EQ(h.buttonOf(c.story)->chapterTextStatus->text, c.shown);
    }
}

TEST(StoryButton, ALockedStoryShowsItsPriceAndADownloadedOneItsBadge) {
    StoryListHarness h;
    DynamicConstants::setStoryUnlockPrice(10, 500);
    // The bundle status and the background pack are set together, as a finished download leaves
    // them.
    Prefs::setInt("story10bundle_status", 2);
    testing_support::markPackInstalled(10);
    ASSERT_TRUE(h.open());

    EXPECT_TRUE(h.shows(10, "CoinStatus"));
    EXPECT_FALSE(h.shows(10, "ChapterStatus"));
    EXPECT_EQ(h.buttonOf(10)->CoinTextValue->text, "500");
    EXPECT_TRUE(h.shows(10, "DownloadStatus"));
    EXPECT_FALSE(h.shows(10, "Downloadable"));

    // A locked story not downloaded offers its download; the free story is unlocked.
    EXPECT_TRUE(h.shows(11, "CoinStatus"));
    // No price is set for story 11 here, so 30 is the value the game starts with.
    EXPECT_EQ(h.buttonOf(11)->CoinTextValue->text, "30");
    EXPECT_TRUE(h.shows(11, "Downloadable"));
    EXPECT_FALSE(h.shows(11, "DownloadStatus"));
    EXPECT_TRUE(h.shows(2, "ChapterStatus"));
}

TEST(StoryButton, TitleGenreAndMarkerFollowTheStory) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    auto* story1 = h.buttonOf(1);
    EXPECT_EQ(story1->currentStoryName->text, "DERUZ ERIV EDAR");
    EXPECT_EQ(story1->currentGenre->text, "DRAMA, COMEDY");
    EXPECT_TRUE(story1->currentGenre->gameObject()->activeInHierarchy());
    for (int story = 1; story <= 14; ++story) {
        SCOPED_TRACE(story);
        // The marker is found by its place among the button's children, so reordering them in the
        // scene breaks this check. It is on for stories 9 to 14.
        EXPECT_EQ(h.buttonOf(story)->gameObject()->child(3)->activeSelf(), story >= 9);
    }
}

// The genre line speaks the player's language, one genre word after the other.
TEST(StoryButton, TheGenreLineIsInThePlayersLanguage) {
    struct Case {
        std::string language;
        int story;
        std::string genre;
    };
    // The accented and Cyrillic texts are compared byte for byte, so this source has to stay in
    // UTF-8.
    const Case cases[] = {
        {"English", 1, "DRAMA, COMEDY"},     {"French", 1, "DRAME, COMÉDIE"},
        {"Italian", 3, "MISTERO, THRILLER"}, {"German", 5, "ABENTEUER, HORROR"},
        {"Spanish", 4, "ROMANCE, COMEDIA"},  {"Portuguese", 6, "SUSPENSE, DRAMA"},
        {"Russian", 8, "САСПЕНС, ДРАМА"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        StoryListHarness h;
        localization::TextLocalization::Init();
        // Chosen before the screen opens: this covers the text made on opening, not a change of
        // language while it is shown.
        ASSERT_TRUE(localization::TextLocalization::SelectLanguage(c.language));
        ASSERT_TRUE(h.open());
        EXPECT_EQ(h.buttonOf(c.story)->currentGenre->text, c.genre);
    }
}

TEST(StoryButton, OnlyDownloadableStoriesEverShowDownloadIcons) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    for (int story = 1; story <= 14; ++story) {
        SCOPED_TRACE(story);
        const bool bundle = story >= 6 && story <= 11;
        EXPECT_EQ(h.shows(story, "Downloadable"), bundle);
        for (const char* icon : {"Queued", "DownloadProgress", "DownloadStatus"})
            EXPECT_FALSE(h.shows(story, icon));
    }
    // The download icon asks the queue for the story.
    ASSERT_TRUE(h.tap(StoryListHarness::slotPath(h.buttonOf(9)->currentButtonNumber) + "/Downloadable"));
    EXPECT_EQ(h.broadcasts.front(), "DownloadStory 9");
}

TEST(StoryButton, AQueuedStoryShowsItsQueuedIconUntilItsDownloadStarts) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    // Sent directly rather than by requesting the story, so the queue starts no download and the
    // statuses below change only when the test writes them.
    h.call([&] { h.engine().messenger().broadcast("QueueDownload", 10); });
    h.game().frames(1);
    EXPECT_TRUE(h.buttonOf(10)->isqueued);
    EXPECT_TRUE(h.shows(10, "Queued"));
    EXPECT_FALSE(h.shows(10, "Downloadable"));
    EXPECT_FALSE(h.buttonOf(11)->isqueued);

    // Status 1 means downloading. The button itself clears its queued mark when it sees this on
    // the next frame.
    Prefs::setInt("story10bundle_status", 1);
    h.game().frames(1);
    EXPECT_FALSE(h.buttonOf(10)->isqueued);
    EXPECT_FALSE(h.shows(10, "Queued"));
    EXPECT_TRUE(h.shows(10, "DownloadProgress"));

    Prefs::setInt("story10bundle_status", 2);
    testing_support::markPackInstalled(10);
    h.game().frames(1);
    EXPECT_FALSE(h.shows(10, "DownloadProgress"));
    EXPECT_TRUE(h.shows(10, "DownloadStatus"));
}

// The ring first climbs with time alone. Past 0.72 it follows the reported progress of the pack
// and then of the bundle, reaching 1 when the bundle is nearly done.
TEST(StoryButton, TheRingRunsTo72PercentAndThenFollowsThePackAndTheBundle) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    // Only the status says that a download runs, so the test can feed the ring its progress
    // through the two fields.
    Prefs::setInt("story8bundle_status", 1);
    auto* packs = content::BGDownloadHelper::instance();
    ASSERT_NE(packs, nullptr);
    packs->progressdisplay = 0.5f;

    h.wait(0.6f);
    // A range and not an exact value, as the ring is still climbing at this moment.
    EXPECT_GT(ring(h, 8), 0.3f);
    EXPECT_LT(ring(h, 8), 0.72f);
    h.wait(0.7f);
    EXPECT_FLOAT_EQ(ring(h, 8), 0.84f) << "the pack at 0.5 holds the ring at 0.84 once past 0.72";

    struct Step {
        float pack, bundle, ring;
    };
    // The steps build on each other, so their order matters. In the fourth, both values fall back
    // to 0.4 and the ring stays at 0.98: it does not move backwards during a download.
    for (Step s : {Step{0.9f, 0.0f, 0.88f}, Step{0.9f, 0.7f, 0.96f}, Step{0.9f, 0.85f, 0.98f},
                   Step{0.4f, 0.4f, 0.98f}, Step{0.0f, 0.95f, 1.0f}}) {
        packs->progressdisplay = s.pack;
        h.loader()->downloadProgress = s.bundle;
        h.game().frames(1);
        EXPECT_FLOAT_EQ(ring(h, 8), s.ring) << "pack " << s.pack << ", bundle " << s.bundle;
    }

    // The download ends: the ring empties and hides.
    Prefs::setInt("story8bundle_status", 0);
    h.game().frames(1);
    EXPECT_FALSE(h.shows(8, "DownloadProgress"));
    EXPECT_EQ(ring(h, 8), 0.0f);
    EXPECT_TRUE(h.shows(8, "Downloadable"))
        << "a story whose download ended without it can be downloaded again";
}

TEST(StoryButton, AStoryPlayedPastItsFirstChapterKeepsItsIconsWhateverItsStatus) {
    StoryListHarness h;
    GameConstants::currentChapterNumber.set(6, 3);
    GameConstants::setStoryUnlocked(6, true);
    ASSERT_TRUE(h.open());
    ASSERT_TRUE(h.shows(6, "Downloadable"));
    Prefs::setInt("story6bundle_status", 1);
    // Thirty frames rather than one, to show that the icons stay as they are and are not just
    // late.
    h.game().frames(30);
    EXPECT_TRUE(h.shows(6, "Downloadable"));
    EXPECT_FALSE(h.shows(6, "DownloadProgress"));

    // Installed version 350 follows the status again.
    DynamicConstants::CurrentGameVersion.set(350);
    h.game().frames(1);
    EXPECT_FALSE(h.shows(6, "Downloadable"));
    EXPECT_TRUE(h.shows(6, "DownloadProgress"));
}

TEST(StoryButton, ATapOnAnUnlockedStoryPlaysTheHeartBurstAndOpensItAMomentLater) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    auto* story2 = h.buttonOf(2);
    ASSERT_TRUE(h.tapStory(2));
    // Stored at the tap itself, before the chapter list opens.
    EXPECT_EQ(Prefs::getInt("IsResume2"), 1);
    ASSERT_NE(story2->heartpoof, nullptr);
    EXPECT_TRUE(story2->heartpoof->activeInHierarchy());
    // The burst is placed beside the button, not inside it.
    EXPECT_EQ(story2->heartpoof->parent(), story2->gameObject()->parent());
    EXPECT_TRUE(h.hasRecord("event select_story(story_name=s:LLL, content_type=s:unlocked)"));

    // A second tap while it opens does nothing more.
    ASSERT_TRUE(h.tapStory(2));
    // The first tap has already reported the selection; a second report would count one choice
    // twice.
    EXPECT_EQ(h.eventCount("select_story"), 1);

    // The two waits enclose the moment of opening: 1.1 seconds after the tap the burst is gone but
    // the list is not open yet, and by 1.3 seconds it is.
    h.wait(1.1f);
    EXPECT_FALSE(h.onChapterList());
    EXPECT_EQ(story2->heartpoof, nullptr) << "the burst is over";
    h.wait(0.2f);
    EXPECT_TRUE(h.onChapterList());
    EXPECT_EQ(GameConstants::currentStoryNumber(), 2);
}

TEST(StoryButton, ATapOnALockedStoryAsksForItsUnlockAtOnceWithoutABurst) {
    StoryListHarness h;
    h.addEmptyScene("Story3Scene");
    ASSERT_TRUE(h.open());
    // With no coins the unlock cannot be paid for, so the tap ends in the out-of-coins popup. It
    // is checked without any wait, unlike the delayed opening of an unlocked story.
    state::StoreConstants::totalCoins.set(0);
    ASSERT_TRUE(h.tapStory(3));
    EXPECT_EQ(h.buttonOf(3)->heartpoof, nullptr);
    EXPECT_EQ(Prefs::getInt("IsResume3"), 1);
    EXPECT_TRUE(h.active("Canvas/OutOfCoinsPopup"));
    // The button and the unlock offer each report the locked story.
    EXPECT_EQ(h.eventCount("select_story"), 2);
}

TEST(StoryButton, ButtonsTapOpensNothingWithoutTheStoryListAndSaysSo) {
    StoryListHarness h;
    ASSERT_TRUE(h.open());
    engine::Log::clear();
    h.engine().destroy(h.list());
    // Gives the removal a frame to take effect. The buttons are still there to be tapped; only the
    // list they would ask is gone.
    h.game().frames(1);
    ASSERT_TRUE(h.tapStory(3));
    EXPECT_TRUE(engine::Log::contains("no story selection screen is loaded"));
}

TEST(StoryButtonCompanions, TheBadgeAndTheCountersFollowTheAnnouncementOfTheirPosition) {
    testing_support::TestEngine t;
    // No story list screen is opened here, so the offline values are loaded by hand.
    launch::OrriDynamic::LoadOfflineValues();
    GameConstants::currentChapterNumber.set(9, 12);
    GameConstants::currentChapterNumber.set(7, 4);
    GameConstants::setStoryUnlocked(9, true);

    engine::GameObject* badge = t->createObject("Badge");
    engine::GameObject* status = t->createObject("Status", badge);
    engine::GameObject* coins = t->createObject("Coins", badge);
    auto* price = t->createObject("Price", coins)->addComponent<engine::Text>();
    auto* unlock = badge->addComponent<content::ChapterUnlockStatusScript>();
    // The badge switches between two children: the status for an unlocked story, the price for a
    // locked one.
    unlock->chapterStatusObject = status;
    unlock->unlockCoinObject = coins;
    unlock->unlockCoinValue = price;
    unlock->currentButtonNumber = 4;

    engine::GameObject* counter = t->createObject("Counter");
    auto* counterText = counter->addComponent<engine::Text>();
    auto* count = counter->addComponent<content::ChaptersCompletedUIText>();
    count->currentButtonNumber = 4;
    engine::GameObject* switchCounter = t->createObject("SwitchCounter");
    auto* switchText = switchCounter->addComponent<engine::Text>();
    // Given position 1, which none of the announcements below uses, so whatever it shows cannot
    // come from a matching position.
    switchCounter->addComponent<content::ChaptersCompletedUITextForSwitch>()->currentButtonNumber = 1;

    auto& m = t->messenger();
    // An announcement carries the story and then the position: story 9 is now on button 4, the one
    // the badge and the counter watch.
    m.broadcast("DynamicChapterStoryNumber", 9, 4);
    EXPECT_TRUE(status->activeSelf());
    EXPECT_FALSE(coins->activeSelf());
    // Story 9 is at chapter 12, so 11 are played; its real total is 52.
    EXPECT_EQ(counterText->text, "11/30") << "the counter counts to 30 whatever the story";
    EXPECT_EQ(switchText->text, "") << "only story 7 concerns the switch counter";

    m.broadcast("DynamicChapterStoryNumber", 8, 4);
    EXPECT_FALSE(status->activeSelf());
    EXPECT_TRUE(coins->activeSelf());
    // Story 8 was never unlocked, so the badge changes over to its price, and with no stored
    // chapter the counter goes back to 0.
    EXPECT_EQ(price->text, "50");
    EXPECT_EQ(counterText->text, "0/30");

    m.broadcast("DynamicChapterStoryNumber", 7, 12);  // another position
    EXPECT_EQ(price->text, "50");
    EXPECT_EQ(counterText->text, "0/30");
    EXPECT_EQ(switchText->text, "3/15") << "story 7 at any position";

    // Switched off they stop following.
    counter->setActive(false);
    m.broadcast("DynamicChapterStoryNumber", 9, 4);
    EXPECT_EQ(counterText->text, "0/30");
}

}  // namespace
