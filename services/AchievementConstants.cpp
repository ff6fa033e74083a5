/*
 * Keeps one table that ties each achievement's constant name to the string holding its identifier
 * and to its display title. The table stores pointers, so the functions here read and change the
 * identifier fields themselves, and a change made through one is seen at once by the others.
 * Identifiers come either from restoreDefaults(), which derives them from table position, or from
 * applySetting(), which replaces one by name. Since restoreDefaults() overwrites the whole set,
 * settings have to be applied after it. Lookups are linear scans that stop at the first match.
 */
#include "services/AchievementConstants.h"

#include "engine/TypeRegistry.h"

namespace services {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. It is const, yet the strings its entries point to can still be written. Row order
// matters: restoreDefaults() numbers rows from the top, so inserting, removing or moving one
// changes the default identifiers of the rows after it. Add new rows at the end to keep the
// existing defaults.
const std::vector<AchievementConstants::Entry>& AchievementConstants::all() {
    static const std::vector<Entry> entries = {
        {"EAGER_READER", &EAGER_READER, "Eager Reader!"},
        {"KEEN_EYE", &KEEN_EYE, "The Keen Eye!"},
        {"THE_EARLY_READER", &THE_EARLY_READER, "The Early Reader"},
        {"CLUE_CATCHER", &CLUE_CATCHER, "Clue Catcher!"},
        {"AVID_OBSERVER", &AVID_OBSERVER, "Avid Observer"},
        {"DILIGENT_READER", &DILIGENT_READER, "Diligent Reader"},
        {"FASTEST_FIVE", &FASTEST_FIVE, "Fastest Five!"},
        {"INQUISITIVE_READER", &INQUISITIVE_READER, "Inquisitive Reader!"},
        {"DETECTIVE_EXTRAORDINAIRE", &DETECTIVE_EXTRAORDINAIRE, "Detective Extraordinaire"},
        {"BLOSSOMING_ROMANCE", &BLOSSOMING_ROMANCE, "Blossoming Romance"},
        {"HERO_OF_THE_DAY", &HERO_OF_THE_DAY, "Hero of the Day!"},
        {"LOYAL_READER", &LOYAL_READER, "Loyal Reader!"},
        {"TANGO_EXPERT", &TANGO_EXPERT, "Tango Expert!"},
        {"DETAIL_ORIENTED", &DETAIL_ORIENTED, "Detail Oriented!"},
        {"AGENT_TO_THE_RESCUE", &AGENT_TO_THE_RESCUE, "Agent to the Rescue!"},
        {"ARDENT_READER", &ARDENT_READER, "Ardent Reader!"},
        {"LAB_ROMANCE", &LAB_ROMANCE, "Lab Romance!"},
        {"SWEET_ENCOUNTER", &SWEET_ENCOUNTER, "Sweet Encounter!"},
        {"LIVING_IT_UP", &LIVING_IT_UP, "Living it Up!"},
        {"A_FRIEND_IN_NEED", &A_FRIEND_IN_NEED, "A Friend in Need!"},
        {"THE_HEIST_PRO", &THE_HEIST_PRO, "The Heist Pro!"},
        {"SIGNS_SPECIALIST", &SIGNS_SPECIALIST, "Signs Specialist!"},
        {"BACKSTORY_PRO", &BACKSTORY_PRO, "Backstory Pro!"},
        {"REAL_ENCOUNTER", &REAL_ENCOUNTER, "Real Encounter!"},
        {"RECALL_EXPERT", &RECALL_EXPERT, "Recall Expert!"},
        {"CURIOUS_READER", &CURIOUS_READER, "Curious Reader!"},
        {"DEDICATED_READER", &DEDICATED_READER, "Dedicated Reader!"},
        {"A_BLAST_FROM_THE_PAST", &A_BLAST_FROM_THE_PAST, "A Blast From The Past!"},
        {"TAKES_TWO_TO_TANGO", &TAKES_TWO_TO_TANGO, "Takes Two To Tango"},
        {"CURIOUS_CHOICES", &CURIOUS_CHOICES, "Curious Choices!"},
        {"ON_THE_FENCE", &ON_THE_FENCE, "On The Fence!"},
        {"ZUDUZA_ANGELS", &ZUDUZA_ANGELS, "Zuduza' Angels!"},
        {"CASE_CRACKED", &CASE_CRACKED, "Case Cracked!"},
        {"ZUV_UDIDOREROO", &ZUV_UDIDOREROO, "Zuv Udidoreroo!"},
        {"CURIOUS_IN_LOVE", &CURIOUS_IN_LOVE, "Curious in Love!"},
        {"ROMANCING_IN_RAINS", &ROMANCING_IN_RAINS, "Romancing in Rains!"},
        {"ROCKSTAR_STYLE", &ROCKSTAR_STYLE, "Rockstar Style!"},
        {"MAGICAL_LOVE", &MAGICAL_LOVE, "Magical Love!"},
        {"MOVING_BACK", &MOVING_BACK, "Moving Back!"},
        {"REKINDLING_ROMANCE", &REKINDLING_ROMANCE, "Rekindling Romance!"},
        {"HEARTBREAK_HIGH", &HEARTBREAK_HIGH, "Heartbreak High!"},
        {"FORGIVING_FRIEND", &FORGIVING_FRIEND, "Forgiving Friend!"},
        {"DISCOVERING_SECRETS", &DISCOVERING_SECRETS, "Discovering Secrets!"},
        {"NEW_ROAD_AHEAD", &NEW_ROAD_AHEAD, "New Road Ahead!"},
        {"DRESSY_DAME", &DRESSY_DAME, "Dressy Dame!"},
        {"FIRST_SPARKS", &FIRST_SPARKS, "First Sparks!"},
        {"GETTING_CLOSE", &GETTING_CLOSE, "Getting Close!"},
        {"A_RAY_OF_HOPE", &A_RAY_OF_HOPE, "A Ray of Hope!"},
        {"HEIRESS_SECRET", &HEIRESS_SECRET, "Heiress' Secret!"},
        {"PROMISED_TOGETHER", &PROMISED_TOGETHER, "Promised Together!"},
        {"HAPPILY_EVER_AFTER", &HAPPILY_EVER_AFTER, "Happily Ever After!"},
        {"SURVIVED_DAY_ONE", &SURVIVED_DAY_ONE, "Survived Day One!"},
        {"NOT_A_COP_OUT", &NOT_A_COP_OUT, "Not A Cop-Out!"},
        {"PARTY_POOPER", &PARTY_POOPER, "Party Pooper!"},
        {"BEST_OF_BOTH_WORLDS", &BEST_OF_BOTH_WORLDS, "Best of Both Worlds!"},
        {"OLD_SCHOOL_ROMANCE", &OLD_SCHOOL_ROMANCE, "Old School Romance!"},
        {"A_SCORE_SETTLED", &A_SCORE_SETTLED, "A Score Settled!"},
        {"THE_DECISION_MAKER", &THE_DECISION_MAKER, "The Decision Maker!"},
        {"SMART_FIRST_STEPS", &SMART_FIRST_STEPS, "Smart First Steps!"},
        {"THE_TOUGH_COOKIE", &THE_TOUGH_COOKIE, "The Tough Cookie!"},
        {"THE_CONSCIOUS_KISSER", &THE_CONSCIOUS_KISSER, "The Conscious Kisser!"},
        {"LITTLE_RED_DELIGHT", &LITTLE_RED_DELIGHT, "Little Red Delight!"},
        {"LOVE_CHASER", &LOVE_CHASER, "Love Chaser!"},
        {"DREAM_TEAM", &DREAM_TEAM, "Dream Team!"},
        {"LIVE_IT_UP", &LIVE_IT_UP, "Live It Up!"},
        {"CELEBRITY_STYLE", &CELEBRITY_STYLE, "Celebrity Style!"},
        {"ROMANCE_IN_LA", &ROMANCE_IN_LA, "Romance in LA!"},
        {"CONFRONTATION_QUEEN", &CONFRONTATION_QUEEN, "Confrontation Queen!"},
        {"ENGAGEMENT_EXCITEMENT", &ENGAGEMENT_EXCITEMENT, "Engagment Excitement!"},
        {"AIRPORT_DIVA", &AIRPORT_DIVA, "Airport Diva!"},
        {"UNDER_THE_GREEK_SUN", &UNDER_THE_GREEK_SUN, "Under the Greek Sun!"},
        {"VALENTINE_SPECIAL", &VALENTINE_SPECIAL, "Valentine's Special!"},
        {"LOVE_PARADE", &LOVE_PARADE, "Love Parade!"},
        {"GIRL_ON_A_MISSION", &GIRL_ON_A_MISSION, "Girl on a Mission!"},
        {"OFFICIALLY_CHIC", &OFFICIALLY_CHIC, "Officially Chic!"},
        {"LIVING_IT_UP_S14", &LIVING_IT_UP_S14, "Midnight Sparks!"},
        {"MIDNIGHT_SPARKS", &MIDNIGHT_SPARKS, "Committed Reader!"},
        {"COMMITTED_READER", &COMMITTED_READER, "Go-Getter Gal!"},
    };
    return entries;
}

// Compares with the identifiers as they are now, so once a setting has replaced one, the old value
// no longer finds its title. If two constants share an identifier, the earlier row wins. An
// unknown identifier gives an empty string.
std::string AchievementConstants::titleOf(const std::string& identifier) {
    for (const Entry& e : all())
        if (*e.identifier == identifier) return e.title;
    return "";
}

// Appends two characters to a fixed prefix, writing index as a two-digit base-64 number, high
// digit first. Results are distinct for 0 to 4095; beyond that the masks make them repeat.
// Changing the prefix or the order of digits changes every default.
std::string AchievementConstants::defaultIdentifier(int index) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string id = "CgkIq7rs5NsXEAIQ";
    // Index 7 (FASTEST_FIVE) gives digits 0 and 7, so the identifier ends in AH; index 64
    // (DREAM_TEAM) gives 1 and 0, so it ends in BA.
    id += digits[(index >> 6) & 63];
    id += digits[index & 63];
    return id;
}

// Names match exactly, including case. The value is stored unchecked, even when empty. An unknown
// name changes nothing and returns false, so the caller can tell that the setting belongs
// elsewhere.
bool AchievementConstants::applySetting(const std::string& name, const std::string& value) {
    for (const Entry& e : all())
        if (name == e.name) {
            *e.identifier = value;
            return true;
        }
    return false;
}

// Tests a name by the same comparison as applySetting(), without changing an identifier.
bool AchievementConstants::isSetting(const std::string& name) {
    for (const Entry& e : all())
        if (name == e.name) return true;
    return false;
}

// Discards whatever applySetting() stored.
void AchievementConstants::restoreDefaults() {
    int index = 0;
    // The increment comes first, so numbering starts at 1: the first row's identifier ends in AB,
    // and the ending AA is not used.
    for (const Entry& e : all()) *e.identifier = defaultIdentifier(++index);
}

void AchievementConstants::describe(engine::TypeBuilder<AchievementConstants>& t) {
    // The identifier of a constant by its name ("FASTEST_FIVE"), for scripts that check it.
    t.name("AchievementConstants").op("identifier", [](std::string name) {
        // Returns a copy of the current identifier, so a script sees applied settings but cannot
        // alter the field through the result. An unknown name gives an empty string rather than an
        // error.
        for (const Entry& e : all())
            if (name == e.name) return *e.identifier;
        return std::string();
    });
}

// Constructed during static initialisation, so no explicit call from other code is needed to
// create it.
static const engine::TypeRegistrar<AchievementConstants> registrar;

}  // namespace services
