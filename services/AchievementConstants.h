/*
 * Holds the identifiers by which the achievements service knows the game's achievements, as static
 * strings that can change while the program runs. Each string starts with what defaultIdentifier
 * gives for its number, and an Entry ties it to its setting name and title. MiscAchievementsScript
 * keeps pointers to these strings and picks among them by story moment. GameServicesHelper passes
 * the chosen value to the service and also uses it as the key of its own unlocked mark, so a
 * setting applied after an unlock leaves that mark under the earlier identifier.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {
// Declared but not defined here: describe takes the builder by reference, so a file that includes
// this header does not need the registry's definitions.
template <class T>
class TypeBuilder;
}

namespace services {

// The achievements of the game: one static string per achievement holding the achievements service's
// identifier of it (a deployment setting named like the constant; the built-in values are placeholders of
// the service's 18-character form), and the display title of each, which the game looks up on unlocking.
class AchievementConstants {
  public:
    static void describe(engine::TypeBuilder<AchievementConstants>& t);

    // The built-in identifier of the index-th achievement (1-based).
    static std::string defaultIdentifier(int index);

    // These initializers run during static initialization, so defaultIdentifier must not rely on a
    // global of another source file that may not be constructed yet. Being inline, each string
    // exists once in the program however many files include the header, which is what makes its
    // address usable as a key to the achievement.
    static inline std::string EAGER_READER = defaultIdentifier(1);
    // Not tied to one story: MiscAchievementsScript returns it for chapter 5 of whichever story
    // has a hidden-object chapter there.
    static inline std::string KEEN_EYE = defaultIdentifier(2);
    static inline std::string THE_EARLY_READER = defaultIdentifier(3);
    static inline std::string CLUE_CATCHER = defaultIdentifier(4);
    static inline std::string AVID_OBSERVER = defaultIdentifier(5);
    // From here the numbers follow the stories that MiscAchievementsScript ties them to: 6 to 10
    // belong to story 2, 11 to 15 to story 3, 16 to 21 to story 4 and 22 to 27 to story 5.
    static inline std::string DILIGENT_READER = defaultIdentifier(6);
    static inline std::string FASTEST_FIVE = defaultIdentifier(7);
    static inline std::string INQUISITIVE_READER = defaultIdentifier(8);
    static inline std::string DETECTIVE_EXTRAORDINAIRE = defaultIdentifier(9);
    static inline std::string BLOSSOMING_ROMANCE = defaultIdentifier(10);
    static inline std::string HERO_OF_THE_DAY = defaultIdentifier(11);
    static inline std::string LOYAL_READER = defaultIdentifier(12);
    static inline std::string TANGO_EXPERT = defaultIdentifier(13);
    static inline std::string DETAIL_ORIENTED = defaultIdentifier(14);
    static inline std::string AGENT_TO_THE_RESCUE = defaultIdentifier(15);
    static inline std::string ARDENT_READER = defaultIdentifier(16);
    static inline std::string LAB_ROMANCE = defaultIdentifier(17);
    static inline std::string SWEET_ENCOUNTER = defaultIdentifier(18);
    static inline std::string LIVING_IT_UP = defaultIdentifier(19);
    static inline std::string A_FRIEND_IN_NEED = defaultIdentifier(20);
    static inline std::string THE_HEIST_PRO = defaultIdentifier(21);
    static inline std::string SIGNS_SPECIALIST = defaultIdentifier(22);
    static inline std::string BACKSTORY_PRO = defaultIdentifier(23);
    static inline std::string REAL_ENCOUNTER = defaultIdentifier(24);
    static inline std::string RECALL_EXPERT = defaultIdentifier(25);
    static inline std::string CURIOUS_READER = defaultIdentifier(26);
    static inline std::string DEDICATED_READER = defaultIdentifier(27);
    // Numbers 28 to 33 belong to story 6 and 34 to 38 to story 7.
    static inline std::string A_BLAST_FROM_THE_PAST = defaultIdentifier(28);
    static inline std::string TAKES_TWO_TO_TANGO = defaultIdentifier(29);
    static inline std::string CURIOUS_CHOICES = defaultIdentifier(30);
    static inline std::string ON_THE_FENCE = defaultIdentifier(31);
    static inline std::string ZUDUZA_ANGELS = defaultIdentifier(32);
    static inline std::string CASE_CRACKED = defaultIdentifier(33);
    static inline std::string ZUV_UDIDOREROO = defaultIdentifier(34);
    static inline std::string CURIOUS_IN_LOVE = defaultIdentifier(35);
    static inline std::string ROMANCING_IN_RAINS = defaultIdentifier(36);
    static inline std::string ROCKSTAR_STYLE = defaultIdentifier(37);
    static inline std::string MAGICAL_LOVE = defaultIdentifier(38);
    static inline std::string MOVING_BACK = defaultIdentifier(39);
    static inline std::string REKINDLING_ROMANCE = defaultIdentifier(40);
    static inline std::string HEARTBREAK_HIGH = defaultIdentifier(41);
    static inline std::string FORGIVING_FRIEND = defaultIdentifier(42);
    static inline std::string DISCOVERING_SECRETS = defaultIdentifier(43);
    static inline std::string NEW_ROAD_AHEAD = defaultIdentifier(44);
    // Numbers 45 to 51 belong to story 9, 52 to 57 to story 10 and 58 to 63 to story 11.
    static inline std::string DRESSY_DAME = defaultIdentifier(45);
    static inline std::string FIRST_SPARKS = defaultIdentifier(46);
    static inline std::string GETTING_CLOSE = defaultIdentifier(47);
    static inline std::string A_RAY_OF_HOPE = defaultIdentifier(48);
    static inline std::string HEIRESS_SECRET = defaultIdentifier(49);
    static inline std::string PROMISED_TOGETHER = defaultIdentifier(50);
    static inline std::string HAPPILY_EVER_AFTER = defaultIdentifier(51);
    static inline std::string SURVIVED_DAY_ONE = defaultIdentifier(52);
    static inline std::string NOT_A_COP_OUT = defaultIdentifier(53);
    static inline std::string PARTY_POOPER = defaultIdentifier(54);
    static inline std::string BEST_OF_BOTH_WORLDS = defaultIdentifier(55);
    static inline std::string OLD_SCHOOL_ROMANCE = defaultIdentifier(56);
    static inline std::string A_SCORE_SETTLED = defaultIdentifier(57);
    static inline std::string THE_DECISION_MAKER = defaultIdentifier(58);
    static inline std::string SMART_FIRST_STEPS = defaultIdentifier(59);
    static inline std::string THE_TOUGH_COOKIE = defaultIdentifier(60);
    static inline std::string THE_CONSCIOUS_KISSER = defaultIdentifier(61);
    static inline std::string LITTLE_RED_DELIGHT = defaultIdentifier(62);
    static inline std::string LOVE_CHASER = defaultIdentifier(63);
    // Numbers 64 to 68 belong to story 12, 69 to 73 to story 13 and 74 to 78 to story 14.
    static inline std::string DREAM_TEAM = defaultIdentifier(64);
    static inline std::string LIVE_IT_UP = defaultIdentifier(65);
    static inline std::string CELEBRITY_STYLE = defaultIdentifier(66);
    static inline std::string ROMANCE_IN_LA = defaultIdentifier(67);
    static inline std::string CONFRONTATION_QUEEN = defaultIdentifier(68);
    static inline std::string ENGAGEMENT_EXCITEMENT = defaultIdentifier(69);
    static inline std::string AIRPORT_DIVA = defaultIdentifier(70);
    static inline std::string UNDER_THE_GREEK_SUN = defaultIdentifier(71);
    static inline std::string VALENTINE_SPECIAL = defaultIdentifier(72);
    static inline std::string LOVE_PARADE = defaultIdentifier(73);
    static inline std::string GIRL_ON_A_MISSION = defaultIdentifier(74);
    static inline std::string OFFICIALLY_CHIC = defaultIdentifier(75);
    // The suffix keeps this apart from LIVING_IT_UP, number 19, which is a milestone of story 4.
    // Names must stay unique because a setting is found by name.
    static inline std::string LIVING_IT_UP_S14 = defaultIdentifier(76);
    static inline std::string MIDNIGHT_SPARKS = defaultIdentifier(77);
    // Add a new achievement after this one, with 79. Putting it in the middle and renumbering
    // would give the later constants other built-in identifiers, and unlock marks already stored
    // under the old ones would no longer match.
    static inline std::string COMMITTED_READER = defaultIdentifier(78);

    struct Entry {
        // A bare pointer, so the text must outlive the table; a string literal does.
        const char* name;         // the constant's name, also the name of its setting
        // Points at the static string itself and is not const, so a value written through it is
        // seen at once by code that reads the constant or holds its address.
        std::string* identifier;  // the constant
        const char* title;        // the title the service shows
    };
    // Every achievement, in the order of the table above.
    static const std::vector<Entry>& all();
    // The title of the achievement with this identifier; empty for an identifier that is none of them.
    static std::string titleOf(const std::string& identifier);

    // Sets the identifier of the constant named name; false when no constant has that name.
    static bool applySetting(const std::string& name, const std::string& value);
    static bool isSetting(const std::string& name);
    static void restoreDefaults();
};

}  // namespace services
