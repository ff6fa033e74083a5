/*
 * Checks the names, parameter order and values of the events built by MiscEventsScript and
 * FtueEvents. Story, chapter, language and balances are set in shared state first, and the
 * builders read them from there when called, adding them to the arguments. A ready local SDK
 * records the outcome at once, so no frames need to run before comparing. FtueEvents also keeps a
 * mark per event in the preferences, which stops a second sending even after a restart.
 */
#include <gtest/gtest.h>

#include "services/FtueEvents.h"
#include "services/MiscEventsScript.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace {
using services::FtueEvents;
using services::MiscEventsScript;
using state::GameConstants;
using state::StoreConstants;
using testing_support::describeRecords;
using testing_support::TestEngine;

// Story 4 is reported by its short name SSC and chapter 11 as the level, although no call passes
// them. The state must therefore be set before the builders run. A rating of 0 is still sent.
TEST(EventBuilders, PopupAndLevelEventsCarryTheCurrentStoryAndChapter) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    GameConstants::currentStoryNumber.set(4);
    GameConstants::currentChapterNumber.set(11);
    GameConstants::currentLanguage.set("German");

    MiscEventsScript::outOfCoinsMovesPopupShown("coins", 7, "hints");
    MiscEventsScript::outOfCoinsMovesPopupAction("moves", "watch_video");
    MiscEventsScript::outOfTimePopupHiddenObject();
    MiscEventsScript::abandonLevel("pause_home");
    MiscEventsScript::rateThis("translation", "later", 0);

    EXPECT_EQ(
        describeRecords(*sdk),
        (std::vector<std::string>{
            "event out_of_coins_moves_popup_shown(type=s:coins, story_name=s:SSC, level=i:11, balance=i:7, "
            "item=s:hints)",
            "event out_of_coins_moves_popup_action(type=s:moves, story_name=s:SSC, level=i:11, "
            "action=s:watch_video)",
            "event out_of_time_popup_hidden_object(story_name=s:SSC, level=i:11)",
            "event abandon_level(story_name=s:SSC, level=i:11, source=s:pause_home)",
            "event rate_this(type=s:translation, rating=i:0, story_name=s:SSC, action=s:later, "
            "language=s:German)",
        }));
}

// The reward type picks the parameter's name: moves has its own, and an unknown type falls back to
// the coins name while its own text is still sent as reward_type.
TEST(EventBuilders, TheRewardedVideoValueIsNamedAfterTheRewardType) {
    struct Case {
        const char* type;
        const char* parameter;
    };
    for (Case c : {Case{"moves", "reward_value_moves"}, Case{"coins", "reward_value_coins"},
                   Case{"anything", "reward_value_coins"}}) {
        SCOPED_TRACE(c.type);
        // A new engine and SDK for each case start with an empty record list, so the comparison
        // sees one event only.
        TestEngine t;
        auto* sdk = testing_support::readyAnalytics(t);
        MiscEventsScript::rewardedVideo(c.type, "ads_available", 5, "store_move");
        EXPECT_EQ(describeRecords(*sdk),
                  (std::vector<std::string>{std::string("event rewarded_video(reward_type=s:") + c.type +
                                            ", story_name=s:CTL, level=i:1, status=s:ads_available, " +
                                            c.parameter + "=i:5, source=s:store_move)"}));
    }
}

TEST(EventBuilders, EndLevelAddsTheRoundCountersOnlyForHiddenObjectChapters) {
    struct Case {
        int story, chapter;
        bool hiddenObject;
    };
    // Story and chapter decide together: chapter 8 has the extra counters in story 1 but not in
    // story 6, and in story 3 chapter 21 has them while its neighbour 22 does not.
    for (Case c :
         {Case{1, 8, true}, Case{1, 5, false}, Case{3, 21, true}, Case{3, 22, false}, Case{6, 8, false}}) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.chapter));
        TestEngine t;
        auto* sdk = testing_support::readyAnalytics(t);
        GameConstants::currentStoryNumber.set(c.story);
        GameConstants::currentChapterNumber.set(c.chapter);
        StoreConstants::totalCoins.set(120);
        StoreConstants::totalMoves.set(9);
        // The counters are above zero in every case, so when they are absent from the event the
        // chapter is the reason, not an empty value.
        GameConstants::hintsUsedInLevel = 2;
        GameConstants::coinsUsedForHints = 10;
        GameConstants::timerUsedInLevel = 1;
        GameConstants::coinsUsedForTimer = 20;
        // The reward of 10 is reported beside the coin balance and not added to it: the closing
        // balance stays at 120.
        MiscEventsScript::chapterEndEvents(10);
        std::string expected = "event end_level(story_name=s:" + GameConstants::getStoryName(c.story) +
                               ", level=i:" + std::to_string(c.chapter) +
                               ", closing_coin_balance=i:120, closing_move_balance=i:9, collect_reward=i:10";
        if (c.hiddenObject)
            expected += ", hints_used=i:2, hints_cost=i:10, time_increased=i:1, time_cost=i:20";
        expected += ")";
        EXPECT_EQ(describeRecords(*sdk), std::vector<std::string>{expected});
    }
}

// The return value tells whether this call sent the event. The mark is stored under the event's
// own name, with 1 meaning sent.
TEST(FtueEvents, EachFirstUseEventIsSentOncePerInstall) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    EXPECT_FALSE(FtueEvents::wasSent("ftue_open_store"));
    EXPECT_TRUE(FtueEvents::sendOnce("ftue_open_store"));
    EXPECT_FALSE(FtueEvents::sendOnce("ftue_open_store"));
    EXPECT_TRUE(FtueEvents::sendChapterNameOnce("love_coded"));
    // All chapter names share one mark, ftue_chapter_name, so a different name is refused as well
    // once the first has been sent.
    EXPECT_FALSE(FtueEvents::sendChapterNameOnce("the_gifted"));
    EXPECT_EQ(state::Prefs::getInt("ftue_open_store"), 1);
    EXPECT_EQ(state::Prefs::getInt("ftue_chapter_name"), 1);
    EXPECT_EQ(describeRecords(*sdk),
              (std::vector<std::string>{"event ftue_open_store(tap=s:tap)",
                                        "event ftue_chapter_name(chapter_name=s:love_coded)"}));

    // The marks survive the restart but the records do not, as a new SDK is installed. The store
    // event is therefore still refused, and the list holds just the event that had not been sent
    // before.
    t.restart();
    sdk = testing_support::readyAnalytics(t);
    EXPECT_FALSE(FtueEvents::sendOnce("ftue_open_store"));
    EXPECT_TRUE(FtueEvents::sendOnce("ftue_end_level_1"));
    EXPECT_EQ(describeRecords(*sdk), (std::vector<std::string>{"event ftue_end_level_1(tap=s:tap)"}));
}

}  // namespace
