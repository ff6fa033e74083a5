/*
 * Checks which achievement each point of a story earns and how an unlock reaches the platform's
 * service. AchievementConstants supplies names, titles and identifiers; MiscAchievementsScript
 * maps a moment, story and chapter to identifiers; GameServicesHelper passes an unlock on and
 * records it in Prefs under the identifier. The mapping tests call lookups that take their inputs
 * as arguments and need no engine. The unlock tests start a TestEngine first and must call
 * authenticate, because an unlock made while signed out is dropped.
 */
#include "services/MiscAchievementsScript.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/LocalAchievementsService.h"
#include "platform/Platform.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/support/TestEngine.h"

namespace {

using services::AchievementConstants;
using services::GameServicesHelper;
using services::MiscAchievementsScript;
using Moment = MiscAchievementsScript::Moment;
using state::Prefs;

// Turns the readable names used in the tables below into identifiers, so the tests hold even if
// the identifiers change. An unknown name marks the test as failed but still returns "", since a
// fatal gtest check cannot be used in a function that returns a value. The recorded failure
// matters because "" is also the script's answer for "no achievement" and could otherwise match by
// accident.
std::string identifierOf(const std::string& name) {
    for (const auto& e : AchievementConstants::all())
        if (name == e.name) return *e.identifier;
    ADD_FAILURE() << "no achievement " << name;
    return "";
}

TEST(AchievementConstantsTest, EveryAchievementHasItsTitleAndADistinctServiceIdentifier) {
    // The order of the rows counts: they are compared by index with all(), so a new achievement
    // needs its row at the same position here.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"EAGER_READER", "Eager Reader!"},
        {"KEEN_EYE", "The Keen Eye!"},
        {"THE_EARLY_READER", "The Early Reader"},
        {"CLUE_CATCHER", "Clue Catcher!"},
        {"AVID_OBSERVER", "Avid Observer"},
        {"DILIGENT_READER", "Diligent Reader"},
        {"FASTEST_FIVE", "Fastest Five!"},
        {"INQUISITIVE_READER", "Inquisitive Reader!"},
        {"DETECTIVE_EXTRAORDINAIRE", "Detective Extraordinaire"},
        {"BLOSSOMING_ROMANCE", "Blossoming Romance"},
        {"HERO_OF_THE_DAY", "Hero of the Day!"},
        {"LOYAL_READER", "Loyal Reader!"},
        {"TANGO_EXPERT", "Tango Expert!"},
        {"DETAIL_ORIENTED", "Detail Oriented!"},
        {"AGENT_TO_THE_RESCUE", "Agent to the Rescue!"},
        {"ARDENT_READER", "Ardent Reader!"},
        {"LAB_ROMANCE", "Lab Romance!"},
        {"SWEET_ENCOUNTER", "Sweet Encounter!"},
        {"LIVING_IT_UP", "Living it Up!"},
        {"A_FRIEND_IN_NEED", "A Friend in Need!"},
        {"THE_HEIST_PRO", "The Heist Pro!"},
        {"SIGNS_SPECIALIST", "Signs Specialist!"},
        {"BACKSTORY_PRO", "Backstory Pro!"},
        {"REAL_ENCOUNTER", "Real Encounter!"},
        {"RECALL_EXPERT", "Recall Expert!"},
        {"CURIOUS_READER", "Curious Reader!"},
        {"DEDICATED_READER", "Dedicated Reader!"},
        {"A_BLAST_FROM_THE_PAST", "A Blast From The Past!"},
        {"TAKES_TWO_TO_TANGO", "Takes Two To Tango"},
        {"CURIOUS_CHOICES", "Curious Choices!"},
        {"ON_THE_FENCE", "On The Fence!"},
        {"ZUDUZA_ANGELS", "Zuduza' Angels!"},
        {"CASE_CRACKED", "Case Cracked!"},
        {"ZUV_UDIDOREROO", "Zuv Udidoreroo!"},
        {"CURIOUS_IN_LOVE", "Curious in Love!"},
        {"ROMANCING_IN_RAINS", "Romancing in Rains!"},
        {"ROCKSTAR_STYLE", "Rockstar Style!"},
        {"MAGICAL_LOVE", "Magical Love!"},
        {"MOVING_BACK", "Moving Back!"},
        {"REKINDLING_ROMANCE", "Rekindling Romance!"},
        {"HEARTBREAK_HIGH", "Heartbreak High!"},
        {"FORGIVING_FRIEND", "Forgiving Friend!"},
        {"DISCOVERING_SECRETS", "Discovering Secrets!"},
        {"NEW_ROAD_AHEAD", "New Road Ahead!"},
        {"DRESSY_DAME", "Dressy Dame!"},
        {"FIRST_SPARKS", "First Sparks!"},
        {"GETTING_CLOSE", "Getting Close!"},
        {"A_RAY_OF_HOPE", "A Ray of Hope!"},
        {"HEIRESS_SECRET", "Heiress' Secret!"},
        {"PROMISED_TOGETHER", "Promised Together!"},
        {"HAPPILY_EVER_AFTER", "Happily Ever After!"},
        {"SURVIVED_DAY_ONE", "Survived Day One!"},
        {"NOT_A_COP_OUT", "Not A Cop-Out!"},
        {"PARTY_POOPER", "Party Pooper!"},
        {"BEST_OF_BOTH_WORLDS", "Best of Both Worlds!"},
        {"OLD_SCHOOL_ROMANCE", "Old School Romance!"},
        {"A_SCORE_SETTLED", "A Score Settled!"},
        {"THE_DECISION_MAKER", "The Decision Maker!"},
        {"SMART_FIRST_STEPS", "Smart First Steps!"},
        {"THE_TOUGH_COOKIE", "The Tough Cookie!"},
        {"THE_CONSCIOUS_KISSER", "The Conscious Kisser!"},
        {"LITTLE_RED_DELIGHT", "Little Red Delight!"},
        {"LOVE_CHASER", "Love Chaser!"},
        {"DREAM_TEAM", "Dream Team!"},
        {"LIVE_IT_UP", "Live It Up!"},
        {"CELEBRITY_STYLE", "Celebrity Style!"},
        {"ROMANCE_IN_LA", "Romance in LA!"},
        {"CONFRONTATION_QUEEN", "Confrontation Queen!"},
        {"ENGAGEMENT_EXCITEMENT", "Engagment Excitement!"},
        {"AIRPORT_DIVA", "Airport Diva!"},
        {"UNDER_THE_GREEK_SUN", "Under the Greek Sun!"},
        {"VALENTINE_SPECIAL", "Valentine's Special!"},
        {"LOVE_PARADE", "Love Parade!"},
        {"GIRL_ON_A_MISSION", "Girl on a Mission!"},
        {"OFFICIALLY_CHIC", "Officially Chic!"},
        {"LIVING_IT_UP_S14", "Midnight Sparks!"},
        {"MIDNIGHT_SPARKS", "Committed Reader!"},
        {"COMMITTED_READER", "Go-Getter Gal!"},
    };
    const auto& all = AchievementConstants::all();
    // Fatal, because the loop below indexes expected by the size of all() and would run past its
    // end if all() were longer.
    ASSERT_EQ(all.size(), expected.size());
    std::set<std::string> identifiers;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].name, expected[i].first);
        EXPECT_EQ(all[i].title, expected[i].second);
        EXPECT_EQ(all[i].identifier->size(), 18u) << all[i].name;
        // Looks the title up the other way, from the identifier. This gives the right title only
        // while no two achievements share an identifier, which the set checks after the loop.
        EXPECT_EQ(AchievementConstants::titleOf(*all[i].identifier), expected[i].second);
        identifiers.insert(*all[i].identifier);
    }
    // A set drops duplicates, so two equal identifiers would leave it smaller than the list.
    EXPECT_EQ(identifiers.size(), all.size()) << "identifiers are distinct";
    // An unknown identifier yields an empty title, not an error.
    EXPECT_EQ(AchievementConstants::titleOf("nothing"), "");
}

TEST(AchievementConstantsTest, IdentifiersAreSettingsNamedLikeTheConstants) {
    // Has to be a copy: applySetting changes the constant itself, and a reference would change
    // along with it.
    const std::string builtIn = AchievementConstants::FASTEST_FIVE;
    EXPECT_TRUE(AchievementConstants::applySetting("FASTEST_FIVE", "CgkIabcdefghEAIQBw"));
    EXPECT_EQ(AchievementConstants::FASTEST_FIVE, "CgkIabcdefghEAIQBw");
    // An unknown name is reported through the return value, so the caller can tell a misspelled
    // setting from an applied one.
    EXPECT_FALSE(AchievementConstants::applySetting("NOT_AN_ACHIEVEMENT", "x"));
    // The constants are static and outlive this test. Without the reset, later tests in the same
    // process would see the replaced identifier.
    AchievementConstants::restoreDefaults();
    EXPECT_EQ(AchievementConstants::FASTEST_FIVE, builtIn);
}

// One row of the table below: the moment that happens, where it happens, and the name of the
// achievement it must earn, which identifierOf turns into an identifier.
struct MomentCase {
    Moment moment;
    int story;
    int chapter;  // 0: any chapter of the story
    const char* achievement;
};

// Every story moment of the achievements table unlocks its achievement, and the chapters next to it
// unlock nothing of the kind.
TEST(MiscAchievementsScriptTest, EachMomentEarnsItsAchievement) {
    // A story and chapter can appear more than once when the moment differs. Story 5 chapter 5,
    // for example, earns SIGNS_SPECIALIST as a milestone and CURIOUS_READER for both branches, so
    // the moment must take part in the match.
    const MomentCase cases[] = {
        {Moment::Milestone, 2, 5, "FASTEST_FIVE"},
        {Moment::PaidResponse, 2, 0, "INQUISITIVE_READER"},
        {Moment::Milestone, 2, 15, "BLOSSOMING_ROMANCE"},
        {Moment::Milestone, 3, 29, "HERO_OF_THE_DAY"},
        {Moment::Milestone, 3, 10, "TANGO_EXPERT"},
        {Moment::PaidResponse, 3, 0, "DETAIL_ORIENTED"},
        {Moment::Milestone, 4, 5, "LAB_ROMANCE"},
        {Moment::Milestone, 4, 10, "SWEET_ENCOUNTER"},
        {Moment::Milestone, 4, 15, "LIVING_IT_UP"},
        {Moment::Milestone, 4, 21, "A_FRIEND_IN_NEED"},
        {Moment::Milestone, 5, 5, "SIGNS_SPECIALIST"},
        {Moment::PaidResponse, 5, 12, "BACKSTORY_PRO"},
        {Moment::Milestone, 5, 20, "REAL_ENCOUNTER"},
        {Moment::PaidResponse, 5, 27, "RECALL_EXPERT"},
        {Moment::BothBranches, 5, 5, "CURIOUS_READER"},
        {Moment::PaidResponse, 6, 1, "A_BLAST_FROM_THE_PAST"},
        {Moment::Milestone, 6, 5, "TAKES_TWO_TO_TANGO"},
        {Moment::Milestone, 6, 10, "CURIOUS_CHOICES"},
        {Moment::Milestone, 6, 15, "ON_THE_FENCE"},
        {Moment::PaidResponse, 6, 21, "ZUDUZA_ANGELS"},
        {Moment::Milestone, 7, 3, "ZUV_UDIDOREROO"},
        {Moment::PaidResponse, 7, 6, "CURIOUS_IN_LOVE"},
        {Moment::Milestone, 7, 9, "ROMANCING_IN_RAINS"},
        {Moment::PaidResponse, 7, 13, "ROCKSTAR_STYLE"},
        {Moment::Milestone, 7, 15, "MAGICAL_LOVE"},
        {Moment::PaidResponse, 8, 9, "REKINDLING_ROMANCE"},
        {Moment::Milestone, 8, 14, "HEARTBREAK_HIGH"},
        {Moment::PaidResponse, 8, 20, "FORGIVING_FRIEND"},
        {Moment::Milestone, 8, 25, "DISCOVERING_SECRETS"},
        {Moment::DressBought, 9, 3, "DRESSY_DAME"},
        {Moment::Milestone, 9, 4, "FIRST_SPARKS"},
        {Moment::PaidResponse, 9, 9, "GETTING_CLOSE"},
        {Moment::Milestone, 9, 15, "A_RAY_OF_HOPE"},
        {Moment::Milestone, 9, 21, "HEIRESS_SECRET"},
        {Moment::AccessoryBought, 9, 27, "PROMISED_TOGETHER"},
        {Moment::Milestone, 9, 30, "HAPPILY_EVER_AFTER"},
        {Moment::Milestone, 10, 1, "SURVIVED_DAY_ONE"},
        {Moment::PaidResponse, 10, 5, "NOT_A_COP_OUT"},
        {Moment::Milestone, 10, 11, "PARTY_POOPER"},
        {Moment::BothBranches, 10, 17, "BEST_OF_BOTH_WORLDS"},
        {Moment::PaidResponse, 10, 25, "OLD_SCHOOL_ROMANCE"},
        {Moment::Milestone, 10, 30, "A_SCORE_SETTLED"},
        {Moment::Milestone, 11, 5, "THE_DECISION_MAKER"},
        {Moment::Milestone, 11, 10, "SMART_FIRST_STEPS"},
        {Moment::Milestone, 11, 16, "THE_TOUGH_COOKIE"},
        {Moment::Milestone, 11, 21, "THE_CONSCIOUS_KISSER"},
        {Moment::RightDressBought, 11, 26, "LITTLE_RED_DELIGHT"},
        {Moment::Milestone, 11, 30, "LOVE_CHASER"},
        {Moment::Milestone, 12, 4, "DREAM_TEAM"},
        {Moment::Milestone, 12, 9, "LIVE_IT_UP"},
        {Moment::Milestone, 12, 14, "CELEBRITY_STYLE"},
        {Moment::Milestone, 12, 20, "ROMANCE_IN_LA"},
        {Moment::PaidResponse, 12, 27, "CONFRONTATION_QUEEN"},
        {Moment::Milestone, 13, 5, "ENGAGEMENT_EXCITEMENT"},
        {Moment::Milestone, 13, 11, "AIRPORT_DIVA"},
        {Moment::BothBranches, 13, 22, "UNDER_THE_GREEK_SUN"},
        {Moment::Milestone, 13, 29, "VALENTINE_SPECIAL"},
        {Moment::Milestone, 13, 37, "LOVE_PARADE"},
        {Moment::Milestone, 14, 3, "GIRL_ON_A_MISSION"},
        {Moment::DressBought, 14, 8, "OFFICIALLY_CHIC"},
        {Moment::BothBranches, 14, 11, "LIVING_IT_UP_S14"},
        {Moment::Milestone, 14, 15, "MIDNIGHT_SPARKS"},
        {Moment::Milestone, 14, 22, "COMMITTED_READER"},
    };
    // Collects the distinct names, to be compared with the number of rules at the end.
    std::set<std::string> named;
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(std::string(c.achievement));
        named.insert(c.achievement);
        // Compared as a whole list, so a second achievement earned at the same moment would fail
        // the row as well.
        const std::vector<std::string> earned{identifierOf(c.achievement)};
        if (c.chapter == 0) {
            // A row with chapter 0 has no single chapter to try, so an early, a middle and a late
            // one stand in for the rest.
            for (int chapter : {1, 17, 30})
                EXPECT_EQ(MiscAchievementsScript::achievementsFor(c.moment, c.story, chapter), earned)
                    << chapter;
            // The neighbour check below does not apply to these rows: next to 0 lies chapter 1,
            // which must earn the achievement.
            continue;
        }
        EXPECT_EQ(MiscAchievementsScript::achievementsFor(c.moment, c.story, c.chapter), earned);
        // The neighbours are tried with the same moment. For the milestone of story 9 chapter 4,
        // chapter 3 must earn nothing, even though buying a dress there earns DRESSY_DAME. A row
        // for chapter 1 also asks about chapter 0, which must match nothing: 0 means "any" only in
        // this table, not as an argument.
        for (int other : {c.chapter - 1, c.chapter + 1})
            EXPECT_TRUE(MiscAchievementsScript::achievementsFor(c.moment, c.story, other).empty()) << other;
    }
    // Catches a rule added to the script without a row here. The loop above only proves that the
    // listed rows work and would not notice an extra rule.
    EXPECT_EQ(MiscAchievementsScript::rules().size(), named.size());
}

TEST(MiscAchievementsScriptTest, FinishingAStoryAndHiddenObjectChaptersEarnTheirs) {
    // Finishing a story is looked up by story number alone, apart from the chapter rules above.
    // Story 7 has no entry here although 8 does, so the numbers do not run without a gap.
    const std::pair<int, const char*> completed[] = {
        {1, "EAGER_READER"},     {2, "DILIGENT_READER"}, {3, "LOYAL_READER"},  {4, "ARDENT_READER"},
        {5, "DEDICATED_READER"}, {6, "CASE_CRACKED"},    {8, "NEW_ROAD_AHEAD"}};
    for (const auto& [story, name] : completed)
        EXPECT_EQ(MiscAchievementsScript::storyCompletedAchievement(story), identifierOf(name)) << story;
    // Besides the stories that earn nothing on completion, 0 and 15 try numbers just outside 1 to
    // 14; they must give an empty string too.
    for (int story : {7, 9, 10, 11, 12, 13, 14, 0, 15})
        EXPECT_EQ(MiscAchievementsScript::storyCompletedAchievement(story), "") << story;

    // Both story and chapter decide here: chapters 5 and 25 of story 4 earn different
    // achievements. This lookup is also separate from the milestones, where story 4 chapter 5
    // earns LAB_ROMANCE.
    EXPECT_EQ(MiscAchievementsScript::hiddenObjectChapterAchievement(4, 5), identifierOf("KEEN_EYE"));
    EXPECT_EQ(MiscAchievementsScript::hiddenObjectChapterAchievement(2, 23),
              identifierOf("DETECTIVE_EXTRAORDINAIRE"));
    EXPECT_EQ(MiscAchievementsScript::hiddenObjectChapterAchievement(3, 21),
              identifierOf("AGENT_TO_THE_RESCUE"));
    EXPECT_EQ(MiscAchievementsScript::hiddenObjectChapterAchievement(4, 25), identifierOf("THE_HEIST_PRO"));
    // Story 1 chapter 5 plays a hidden-object level but is not counted as a hidden-object chapter.
    EXPECT_EQ(MiscAchievementsScript::hiddenObjectChapterAchievement(1, 5), "");
    // The chapter right after a counted one, 3/21, earns nothing.
    EXPECT_EQ(MiscAchievementsScript::hiddenObjectChapterAchievement(3, 22), "");
}

TEST(GameServicesHelperTest, AnUnlockIsMadeOnceAndOnlyWhileSignedIn) {
    testing_support::TestEngine game;
    // The cast gives access to the local service's notices list. As a reference cast it throws
    // std::bad_cast if another kind of service is in place, instead of yielding null.
    auto& service = dynamic_cast<platform::LocalAchievementsService&>(platform::Platform::achievements());
    // Signed out: nothing is stored, so the next unlock while signed in still goes through.
    GameServicesHelper::UnlockAchievements(AchievementConstants::CLUE_CATCHER);
    // Had the key been written here, the stored unlock would block the real one after sign-in, and
    // the player would never get it.
    EXPECT_FALSE(Prefs::hasKey(AchievementConstants::CLUE_CATCHER));
    EXPECT_TRUE(service.notices.empty());

    GameServicesHelper::authenticate();
    // The sign-in is stored as 1 as well, so it can be picked up again after the restart below.
    EXPECT_EQ(Prefs::getInt(GameServicesHelper::authenticationCheckKey), 1);
    EXPECT_TRUE(GameServicesHelper::isAuthenticated());
    GameServicesHelper::UnlockAchievements(AchievementConstants::CLUE_CATCHER);
    // The repeat is deliberate. Two calls must leave a single notice, as the 1 stored under the
    // identifier marks the unlock as already made.
    GameServicesHelper::UnlockAchievements(AchievementConstants::CLUE_CATCHER);
    EXPECT_EQ(Prefs::getInt(AchievementConstants::CLUE_CATCHER), 1);
    EXPECT_EQ(service.notices, std::vector<std::string>{AchievementConstants::CLUE_CATCHER});
    EXPECT_TRUE(service.isUnlocked(AchievementConstants::CLUE_CATCHER));

    // The sign-in and the unlock survive a restart; the service is not asked again.
    game.restart();
    // Fetched again because the earlier reference belongs to the time before the restart. Its
    // notices start out empty, so a repeated request to the service would show up in the last
    // check.
    auto& again = dynamic_cast<platform::LocalAchievementsService&>(platform::Platform::achievements());
    EXPECT_TRUE(again.isSignedIn());
    EXPECT_TRUE(again.isUnlocked(AchievementConstants::CLUE_CATCHER));
    // An achievement that was never unlocked must still read as locked, which shows that the state
    // was restored for each one and not set for all.
    EXPECT_FALSE(again.isUnlocked(AchievementConstants::KEEN_EYE));
    GameServicesHelper::UnlockAchievements(AchievementConstants::CLUE_CATCHER);
    EXPECT_TRUE(again.notices.empty());
}

TEST(GameServicesHelperTest, TheMilestonesOfTheCurrentChapterUnlock) {
    testing_support::TestEngine game;
    // Without the sign-in the unlocks below would be dropped and no key would appear in Prefs.
    GameServicesHelper::authenticate();
    // midStoryAchievements takes no arguments and reads the story and chapter from these two
    // values, so both must be set before the call. Story 13 chapter 37 is the milestone
    // LOVE_PARADE.
    state::GameConstants::currentStoryNumber.set(13);
    state::GameConstants::currentChapterNumber.set(37);
    MiscAchievementsScript::midStoryAchievements();
    EXPECT_EQ(Prefs::getInt(AchievementConstants::LOVE_PARADE), 1);
    state::GameConstants::currentChapterNumber.set(22);
    MiscAchievementsScript::midStoryAchievements();
    // Story 13 chapter 22 has a rule, but for the moment when both branches were seen. The
    // milestone call must therefore pass it by and leave no key behind.
    EXPECT_FALSE(Prefs::hasKey(AchievementConstants::UNDER_THE_GREEK_SUN))
        << "both branches is not a milestone";
    // The story and chapter are unchanged, so the moment alone makes the difference between this
    // unlock and the call before it.
    MiscAchievementsScript::unlockFor(Moment::BothBranches);
    EXPECT_EQ(Prefs::getInt(AchievementConstants::UNDER_THE_GREEK_SUN), 1);
}

}  // namespace
