/*
 * Maps story moments to achievement identifiers and unlocks them. A table of rules covers the
 * moments inside a story: unlockFor takes the current story and chapter, achievementsFor collects
 * the matching identifiers, and each goes to GameServicesHelper. Finishing a story and ending a
 * hidden-object chapter are answered by two separate lookups that return an identifier and unlock
 * nothing themselves.
 */
#include "services/MiscAchievementsScript.h"

#include "engine/TypeRegistry.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"
#include "state/GameConstants.h"

namespace services {

using A = AchievementConstants;
using state::GameConstants;

// The table is built on the first call and shared from then on. It stores the addresses of the
// constants, not their text, so an identifier changed by a setting is picked up without rebuilding
// it.
const std::vector<MiscAchievementsScript::Rule>& MiscAchievementsScript::rules() {
    static const std::vector<Rule> table = {
        {Moment::Milestone, 2, 5, &A::FASTEST_FIVE},
        {Moment::PaidResponse, 2, 0, &A::INQUISITIVE_READER},
        {Moment::Milestone, 2, 15, &A::BLOSSOMING_ROMANCE},
        {Moment::Milestone, 3, 29, &A::HERO_OF_THE_DAY},
        {Moment::Milestone, 3, 10, &A::TANGO_EXPERT},
        {Moment::PaidResponse, 3, 0, &A::DETAIL_ORIENTED},
        {Moment::Milestone, 4, 5, &A::LAB_ROMANCE},
        {Moment::Milestone, 4, 10, &A::SWEET_ENCOUNTER},
        {Moment::Milestone, 4, 15, &A::LIVING_IT_UP},
        {Moment::Milestone, 4, 21, &A::A_FRIEND_IN_NEED},
        {Moment::Milestone, 5, 5, &A::SIGNS_SPECIALIST},
        {Moment::PaidResponse, 5, 12, &A::BACKSTORY_PRO},
        {Moment::Milestone, 5, 20, &A::REAL_ENCOUNTER},
        {Moment::PaidResponse, 5, 27, &A::RECALL_EXPERT},
        {Moment::BothBranches, 5, 5, &A::CURIOUS_READER},
        {Moment::PaidResponse, 6, 1, &A::A_BLAST_FROM_THE_PAST},
        {Moment::Milestone, 6, 5, &A::TAKES_TWO_TO_TANGO},
        {Moment::Milestone, 6, 10, &A::CURIOUS_CHOICES},
        {Moment::Milestone, 6, 15, &A::ON_THE_FENCE},
        {Moment::PaidResponse, 6, 21, &A::ZUDUZA_ANGELS},
        {Moment::Milestone, 7, 3, &A::ZUV_UDIDOREROO},
        {Moment::PaidResponse, 7, 6, &A::CURIOUS_IN_LOVE},
        {Moment::Milestone, 7, 9, &A::ROMANCING_IN_RAINS},
        {Moment::PaidResponse, 7, 13, &A::ROCKSTAR_STYLE},
        {Moment::Milestone, 7, 15, &A::MAGICAL_LOVE},
        {Moment::PaidResponse, 8, 9, &A::REKINDLING_ROMANCE},
        {Moment::Milestone, 8, 14, &A::HEARTBREAK_HIGH},
        {Moment::PaidResponse, 8, 20, &A::FORGIVING_FRIEND},
        {Moment::Milestone, 8, 25, &A::DISCOVERING_SECRETS},
        {Moment::DressBought, 9, 3, &A::DRESSY_DAME},
        {Moment::Milestone, 9, 4, &A::FIRST_SPARKS},
        {Moment::PaidResponse, 9, 9, &A::GETTING_CLOSE},
        {Moment::Milestone, 9, 15, &A::A_RAY_OF_HOPE},
        {Moment::Milestone, 9, 21, &A::HEIRESS_SECRET},
        {Moment::AccessoryBought, 9, 27, &A::PROMISED_TOGETHER},
        {Moment::Milestone, 9, 30, &A::HAPPILY_EVER_AFTER},
        {Moment::Milestone, 10, 1, &A::SURVIVED_DAY_ONE},
        {Moment::PaidResponse, 10, 5, &A::NOT_A_COP_OUT},
        {Moment::Milestone, 10, 11, &A::PARTY_POOPER},
        {Moment::BothBranches, 10, 17, &A::BEST_OF_BOTH_WORLDS},
        {Moment::PaidResponse, 10, 25, &A::OLD_SCHOOL_ROMANCE},
        {Moment::Milestone, 10, 30, &A::A_SCORE_SETTLED},
        {Moment::Milestone, 11, 5, &A::THE_DECISION_MAKER},
        {Moment::Milestone, 11, 10, &A::SMART_FIRST_STEPS},
        {Moment::Milestone, 11, 16, &A::THE_TOUGH_COOKIE},
        {Moment::Milestone, 11, 21, &A::THE_CONSCIOUS_KISSER},
        {Moment::RightDressBought, 11, 26, &A::LITTLE_RED_DELIGHT},
        {Moment::Milestone, 11, 30, &A::LOVE_CHASER},
        {Moment::Milestone, 12, 4, &A::DREAM_TEAM},
        {Moment::Milestone, 12, 9, &A::LIVE_IT_UP},
        {Moment::Milestone, 12, 14, &A::CELEBRITY_STYLE},
        {Moment::Milestone, 12, 20, &A::ROMANCE_IN_LA},
        {Moment::PaidResponse, 12, 27, &A::CONFRONTATION_QUEEN},
        {Moment::Milestone, 13, 5, &A::ENGAGEMENT_EXCITEMENT},
        {Moment::Milestone, 13, 11, &A::AIRPORT_DIVA},
        {Moment::BothBranches, 13, 22, &A::UNDER_THE_GREEK_SUN},
        {Moment::Milestone, 13, 29, &A::VALENTINE_SPECIAL},
        {Moment::Milestone, 13, 37, &A::LOVE_PARADE},
        {Moment::Milestone, 14, 3, &A::GIRL_ON_A_MISSION},
        {Moment::DressBought, 14, 8, &A::OFFICIALLY_CHIC},
        {Moment::BothBranches, 14, 11, &A::LIVING_IT_UP_S14},
        {Moment::Milestone, 14, 15, &A::MIDNIGHT_SPARKS},
        {Moment::Milestone, 14, 22, &A::COMMITTED_READER},
    };
    return table;
}

// Copies the current text of each matching identifier, in table order. The moment is part of the
// match: for story 5, chapter 5, Milestone gives SIGNS_SPECIALIST while BothBranches gives
// CURIOUS_READER.
std::vector<std::string> MiscAchievementsScript::achievementsFor(Moment moment, int story, int chapter) {
    std::vector<std::string> out;
    // Chapter 0 in a rule matches any chapter. A paid response in story 2, chapter 7 therefore
    // gives INQUISITIVE_READER, while one in story 5 counts only in chapters 12 and 27. The loop
    // does not stop at the first match, so several rules may share a moment.
    for (const Rule& r : rules())
        if (r.moment == moment && r.story == story && (r.chapter == 0 || r.chapter == chapter))
            out.push_back(*r.identifier);
    return out;
}

void MiscAchievementsScript::unlockFor(Moment moment) {
    // Story and chapter are read once, before the first unlock, and the loop runs over its own
    // list of copied strings. With no matching rule the list is empty and nothing is called.
    for (const std::string& id :
         achievementsFor(moment, GameConstants::currentStoryNumber(), GameConstants::currentChapterNumber()))
        GameServicesHelper::UnlockAchievements(id);
}

// Covers only the Milestone rules; paid responses, branches and purchases need their own unlockFor
// call with the matching moment.
void MiscAchievementsScript::midStoryAchievements() { unlockFor(Moment::Milestone); }

std::string MiscAchievementsScript::storyCompletedAchievement(int story) {
    // Only stories 1 to 6 and 8 have an entry. Story 7 and those from 9 on reach the default.
    switch (story) {
        case 1:
            return A::EAGER_READER;
        case 2:
            return A::DILIGENT_READER;
        case 3:
            return A::LOYAL_READER;
        case 4:
            return A::ARDENT_READER;
        case 5:
            return A::DEDICATED_READER;
        case 6:
            return A::CASE_CRACKED;
        case 8:
            return A::NEW_ROAD_AHEAD;
        default:
            // Callers should test for the empty string before unlocking, because
            // UnlockAchievements logs an error for it.
            return "";
    }
}

std::string MiscAchievementsScript::hiddenObjectChapterAchievement(int story, int chapter) {
    // This test has to come first: the chapter 5 line below does not look at the story, so without
    // it every story's fifth chapter would earn KEEN_EYE.
    if (!GameConstants::isHiddenObject(story, chapter)) return "";
    // Separate from the milestone table. If story 2, chapter 5 is a hidden-object chapter, it
    // gives KEEN_EYE here and FASTEST_FIVE as a Milestone.
    if (chapter == 5) return A::KEEN_EYE;
    if (story == 2 && chapter == 23) return A::DETECTIVE_EXTRAORDINAIRE;
    if (story == 3 && chapter == 21) return A::AGENT_TO_THE_RESCUE;
    if (story == 4 && chapter == 25) return A::THE_HEIST_PRO;
    return "";
}

void MiscAchievementsScript::describe(engine::TypeBuilder<MiscAchievementsScript>& t) {
    t.name("MiscAchievementsScript").op("midStoryAchievements", [] { midStoryAchievements(); });
}

// Internal linkage lets each source file of the namespace have its own object named registrar.
static const engine::TypeRegistrar<MiscAchievementsScript> registrar;

}  // namespace services
