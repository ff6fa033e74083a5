/*
 * Answers per-story questions (texts, chapter counts, hidden-object levels) from fixed tables,
 * reads and writes per-story progress through Prefs, and registers these functions, the session
 * flags and the settings by name in describe. A story number first goes through storyOrCurrent,
 * which turns 0 into the stored current story, and is then either looked up with a range check or
 * pasted into a key. Table lookups return a fallback for an unknown story, while the key builders
 * take the number as given. Progress is not cached here, so a value written by one screen is what
 * the next read returns.
 */
#include "state/GameConstants.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "state/GameSettings.h"
#include "state/Prefs.h"

namespace state {
namespace {

// One row of the story table; the fields are filled by position, so their order must match the
// initialisers below. The array length is totalNumberOfStories: raising that number without adding
// a row would still compile, but would leave null text pointers from which the getters cannot
// build a string.
struct StoryRow {
    const char* code;
    const char* title;
    const char* genre;
    const char* analyticsName;
    int chapters;
};

// Stories 1 to 14, in number order.
const std::array<StoryRow, GameConstants::totalNumberOfStories> kStories = {{
    {"CTL", "Deruz Eriv Edar", "Drama, Comedy", "crazy_teen_life", 30},
    {"LLL", "Daver. Ovov. Adez.", "Romance", "love_latte_life", 30},
    {"TG", "Dov Eziraz", "Mystery, Thriller", "the_gifted", 30},
    {"SSC", "Z Ozizur Evivad", "Romance, Comedy", "second_chances", 30},
    {"TW", "Dadi'zo Divuzuzo...", "Adventure, Horror", "veva_ruz_avivared", 30},
    {"SE", "Vudadir Azevado", "Suspense, Drama", "secrets_exposed", 30},
    {"TS", "Zuv Udidor", "Romance, Drama", "zuv_udidor", 15},
    {"TOL", "Ruzu zu Ride", "Suspense, Drama", "ruzu_zu_ride", 30},
    {"LC", "Vuze Durud", "Thriller, Drama", "love_coded", 52},
    {"LTN", "Dove Ror Avezivur", "Romance, Suspense", "love_thy_neighbour", 30},
    {"LW", "Zovi Davi", "Drama", "love_wars", 30},
    {"CC", "Zozuzuroz Orizu", "Drama, Romance", "celebrity_crush", 30},
    {"ANA", "D Eduruda Vozivu", "Romance, Drama", "naughty_affair", 40},
    {"TP", "Zez Izivezod", "Horror, Drama", "zez_izivezod", 22},
}};
// Fallback of totalChaptersInStory for a number without a row. Rows carry their own count even
// when it is also 30, so changing this does not alter a known story.
constexpr int kDefaultChapterCount = 30;

// Chapters that the analytics count as hidden-object chapters, stories 1 to 4.
const std::array<std::vector<int>, 4> kAnalyticsHiddenObjectChapters = {{
    {8, 11, 16, 26},
    {6, 10, 12, 18, 23, 29},
    {2, 8, 11, 17, 21, 28},
    {5, 11, 16, 18, 25, 28},
}};

// Chapters that start a hidden-object level, stories 1 to 4; the i-th chapter of story s plays level
// (s - 1) * 6 + i + 1.
const std::array<std::array<int, 6>, 4> kHiddenObjectLevelChapters = {{
    {5, 8, 11, 16, 21, 26},
    {6, 10, 12, 18, 23, 29},
    {2, 8, 11, 17, 22, 28},
    {5, 11, 16, 18, 25, 28},
}};

// Expects a number already resolved by storyOrCurrent: 0 is out of range here and gives nullptr,
// just like 15. Callers must test the result before reading a field. Story n sits at index n - 1.
const StoryRow* rowOf(int story) {
    if (story < 1 || story > GameConstants::totalNumberOfStories) return nullptr;
    return &kStories[story - 1];
}

std::string num(int n) { return std::to_string(n); }

}  // namespace

// Only 0 is replaced, by a read of the stored currentStoryNumber (1 when never stored). Negative
// or too large numbers pass through unchanged, so range checks remain the caller's job. Resolving
// twice is harmless as long as the stored number is not 0.
int GameConstants::storyOrCurrent(int story) { return story == 0 ? currentStoryNumber() : story; }

// ------------------------------------------------------------------ story table

std::string GameConstants::getStoryName(int story) {
    const StoryRow* r = rowOf(storyOrCurrent(story));
    // The empty text stands in for a missing row, so callers need no null check but cannot tell an
    // unknown story from an empty field.
    return r ? r->code : "";
}

std::string GameConstants::getFullStoryName(int story) {
    const StoryRow* r = rowOf(storyOrCurrent(story));
    return r ? r->title : "";
}

std::string GameConstants::getGenre(int story) {
    const StoryRow* r = rowOf(storyOrCurrent(story));
    return r ? r->genre : "";
}

std::string GameConstants::getStoryAnalyticsName(int story) {
    const StoryRow* r = rowOf(storyOrCurrent(story));
    return r ? r->analyticsName : "";
}

std::string GameConstants::getSceneName() { return getSceneName(0); }
// Built from the number alone, without a look at the story table: 3 gives "Story3Scene", and 20
// gives "Story20Scene" although there is no such story.
std::string GameConstants::getSceneName(int story) { return "Story" + num(storyOrCurrent(story)) + "Scene"; }

int GameConstants::totalChaptersInStory() { return totalChaptersInStory(0); }
int GameConstants::totalChaptersInStory(int story) {
    const StoryRow* r = rowOf(storyOrCurrent(story));
    return r ? r->chapters : kDefaultChapterCount;
}

// ------------------------------------------------------------------ hidden-object chapters

bool GameConstants::isHiddenObject() { return isHiddenObject(currentStoryNumber(), currentChapterNumber()); }

// Uses the analytics table, which is not interchangeable with the one behind hiddenObjectLevel:
// for story 1, chapter 5 is false here yet starts level 1 there. Stories 5 to 14 have no list and
// give false.
bool GameConstants::isHiddenObject(int story, int chapter) {
    story = storyOrCurrent(story);
    // The bound is the size of this table, not the number of stories. The cast keeps the
    // comparison signed.
    if (story < 1 || story > static_cast<int>(kAnalyticsHiddenObjectChapters.size())) return false;
    const auto& list = kAnalyticsHiddenObjectChapters[story - 1];
    return std::find(list.begin(), list.end(), chapter) != list.end();
}

// Finds the chapter's position in its story's list and numbers the levels through all four
// stories. Story 2, chapter 12 is at index 2, so the level is 1 * 6 + 2 + 1 = 9; the last one,
// story 4, chapter 28, gives 3 * 6 + 5 + 1 = 24. A chapter or story outside the table gives
// nullopt.
std::optional<int> GameConstants::hiddenObjectLevel(int story, int chapter) {
    story = storyOrCurrent(story);
    if (story < 1 || story > static_cast<int>(kHiddenObjectLevelChapters.size())) return std::nullopt;
    const auto& list = kHiddenObjectLevelChapters[story - 1];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == chapter) return (story - 1) * static_cast<int>(list.size()) + static_cast<int>(i) + 1;
    return std::nullopt;
}

// ------------------------------------------------------------------ operations

bool GameConstants::checkIfStoryUnlocked(int story) {
    // Resolved once up front because the price key below needs the real number; the calls that
    // follow then work on the same story.
    story = storyOrCurrent(story);
    // The price is read with default 0, not with the story table's built-in price, so a price that
    // was never stored also unlocks. The flag is saved and this function does not clear it: a
    // story unlocked at price 0 stays unlocked when a higher price is stored later.
    if (Prefs::getInt("CoinsForUnlockingStory" + num(story), 0) == 0) setStoryUnlocked(story, true);
    return isStoryUnlocked(story);
}

// More than a query: a negative answer also logs and shows an alert, so calling it repeatedly
// repeats the alert. hasCurrent is tested first because current() is only wanted when an engine
// exists; without one the answer is false.
bool GameConstants::isNetConnected() {
    if (engine::Engine::hasCurrent() && engine::Engine::current().device().networkReachable) return true;
    engine::Log::info("network: not reachable");
    engine::NativeAlerts::show("NO INTERNET CONNECTION",
                               "YOU ARE NOT CONNECTED TO INTERNET. TRY AGAIN LATER.", "OK");
    return false;
}

// ------------------------------------------------------------------ keys

int GameConstants::currentStory() { return currentStoryNumber(); }

// These texts name data already saved on the device. Changing the format would make existing
// unlock flags read as never stored.
std::string GameConstants::storyUnlockedKey(int story) {
    return "Story" + num(storyOrCurrent(story)) + "Unlocked";
}
// Only the story has the 0 shortcut; the chapter is used literally. Story 2, chapter 5 gives
// "Story2Chapter5".
std::string GameConstants::chapterStateKey(int story, int chapter) {
    return "Story" + num(storyOrCurrent(story)) + "Chapter" + num(chapter);
}

// ------------------------------------------------------------------ other per-story keys

bool GameConstants::isStoryUnlocked(int story) { return Prefs::getBool(storyUnlockedKey(story)); }
void GameConstants::setStoryUnlocked(int story, bool value) {
    Prefs::setBool(storyUnlockedKey(story), value);
}
// A chapter never stored reads 0, the same as one whose move is not paid. The setter stores
// whatever value it is given, without checking it against 0, 1 and 2.
int GameConstants::chapterState(int story, int chapter) {
    return Prefs::getInt(chapterStateKey(story, chapter), 0);
}
void GameConstants::setChapterState(int story, int chapter, int value) {
    Prefs::setInt(chapterStateKey(story, chapter), value);
}
int GameConstants::IsResume(int story) { return Prefs::getInt("IsResume" + num(storyOrCurrent(story)), 0); }
void GameConstants::setIsResume(int story, int value) {
    Prefs::setInt("IsResume" + num(storyOrCurrent(story)), value);
}

// ------------------------------------------------------------------ session flags

// ------------------------------------------------------------------ settings

const std::string& GameConstants::dynamicDataLink() { return GameSettings::current().dynamicDataLink; }
// Like the getters below, returns a reference into the live settings, not a copy: a reference kept
// by a caller shows later changes made by applyJson, set or restoreDefaults.
const std::string& GameConstants::bannerPhoneUnitID() { return GameSettings::current().bannerPhoneUnitID; }
const std::string& GameConstants::bannerTabletUnitID() { return GameSettings::current().bannerTabletUnitID; }
const std::string& GameConstants::interstitialPhoneUnitID() {
    return GameSettings::current().interstitialPhoneUnitID;
}
const std::string& GameConstants::interstitialTabletUnitID() {
    return GameSettings::current().interstitialTabletUnitID;
}
const std::string& GameConstants::REWARDED_VIDEO_APPLICATION_KEY() {
    return GameSettings::current().REWARDED_VIDEO_APPLICATION_KEY;
}
const std::string& GameConstants::IAP_COINPACK_1() { return GameSettings::current().IAP_COINPACK_1; }
const std::string& GameConstants::IAP_COINPACK_2() { return GameSettings::current().IAP_COINPACK_2; }
const std::string& GameConstants::IAP_COINPACK_3() { return GameSettings::current().IAP_COINPACK_3; }
const std::string& GameConstants::IAP_MOVEPACK_1() { return GameSettings::current().IAP_MOVEPACK_1; }
const std::string& GameConstants::IAP_MOVEPACK_2() { return GameSettings::current().IAP_MOVEPACK_2; }
const std::string& GameConstants::IAP_MOVEPACK_3() { return GameSettings::current().IAP_MOVEPACK_3; }

}  // namespace state

namespace state {

// Binds names to functions and to the variables themselves. An entry whose name ends in " =" is
// the writing half of the one before it. The entry names are plain strings, so renaming a C++
// function does not rename its entry.
void GameConstants::describe(engine::TypeBuilder<GameConstants>& t) {
    t.name("GameConstants");
    // Keys named by story (and chapter) number.
    t.op("isStoryUnlocked", &isStoryUnlocked).op("isStoryUnlocked =", &setStoryUnlocked);
    t.op("chapterState", &chapterState).op("chapterState =", &setChapterState);
    t.op("IsResume", &IsResume).op("IsResume =", &setIsResume);

    // Story table and operations.
    t.op("totalNumberOfStories", [] { return totalNumberOfStories; });
    t.op("getStoryName", [](int n) { return getStoryName(n); });
    t.op("getFullStoryName", [](int n) { return getFullStoryName(n); });
    t.op("getGenre", [](int n) { return getGenre(n); });
    t.op("getStoryAnalyticsName", [](int n) { return getStoryAnalyticsName(n); });
    // getSceneName, totalChaptersInStory and isHiddenObject are overloaded, so a bare address
    // would be ambiguous; the lambdas pick one overload, and each overload gets its own name.
    t.op("getSceneName", [] { return getSceneName(); });
    t.op("getSceneNameForStory", [](int n) { return getSceneName(n); });
    t.op("totalChaptersInStory", [] { return totalChaptersInStory(); });
    t.op("totalChaptersInStoryForStory", [](int n) { return totalChaptersInStory(n); });
    t.op("isHiddenObject", [] { return isHiddenObject(); });
    t.op("isHiddenObjectChapter", [](int s, int c) { return isHiddenObject(s, c); });
    // 0 when the chapter starts no hidden-object level.
    t.op("hiddenObjectLevel", [](int s, int c) { return hiddenObjectLevel(s, c).value_or(0); });
    t.op("checkIfStoryUnlocked", &checkIfStoryUnlocked);
    t.op("isNetConnected", &isNetConnected);

    // Session flags.
    t.property(
        "currentGameState", [] { return static_cast<int>(currentGameState); },
        [](int v) { currentGameState = static_cast<GameStates>(v); });
    // The flags are references into session, so the address taken here is that of the session
    // field itself, not of a separate variable.
    t.property("isStoreLoaded", &isStoreLoaded).property("level_source", &level_source);
    t.property("isShowingLocationPermission", &isShowingLocationPermission);
    t.property("isPNSURLOpened", &isPNSURLOpened).property("isExitGamePopupActive", &isExitGamePopupActive);
    t.property("isInterstitialLoaded", &isInterstitialLoaded);
    t.property("isInterstitialRequested", &isInterstitialRequested);
    t.property("isUnlockedBuild", &isUnlockedBuild);
    t.property("hintsUsedInLevel", &hintsUsedInLevel).property("timerUsedInLevel", &timerUsedInLevel);
    t.property("coinsUsedForHints", &coinsUsedForHints).property("coinsUsedForTimer", &coinsUsedForTimer);

    // Settings (writable so that a run can point the game at its own servers) and placement names.
    GameSettings::Values& s = GameSettings::current();
    // These pointers stay valid because current() returns one static object that is assigned in
    // place and not replaced.
    t.property("dynamicDataLink", &s.dynamicDataLink);
    t.property("bannerPhoneUnitID", &s.bannerPhoneUnitID)
        .property("bannerTabletUnitID", &s.bannerTabletUnitID);
    t.property("interstitialPhoneUnitID", &s.interstitialPhoneUnitID);
    t.property("interstitialTabletUnitID", &s.interstitialTabletUnitID);
    t.property("REWARDED_VIDEO_APPLICATION_KEY", &s.REWARDED_VIDEO_APPLICATION_KEY);
    t.property("IAP_COINPACK_1", &s.IAP_COINPACK_1).property("IAP_COINPACK_2", &s.IAP_COINPACK_2);
    t.property("IAP_COINPACK_3", &s.IAP_COINPACK_3).property("IAP_MOVEPACK_1", &s.IAP_MOVEPACK_1);
    t.property("IAP_MOVEPACK_2", &s.IAP_MOVEPACK_2).property("IAP_MOVEPACK_3", &s.IAP_MOVEPACK_3);
    // Placement names are returned by value from operations, which leaves them without a way to be
    // written, unlike the settings above.
    t.op("RVP_StoreCoins", [] { return RVP_StoreCoins; }).op("RVP_StoreMoves", [] { return RVP_StoreMoves; });
    t.op("RVP_InGameCoins", [] { return RVP_InGameCoins; }).op("RVP_InGameMoves", [] {
        return RVP_InGameMoves;
    });
    t.op("RVP_StoryModeCoins", [] { return RVP_StoryModeCoins; });
    t.op("RVP_EndScreenDouble", [] { return RVP_EndScreenDouble; });
    t.op("RVP_ChapterSelection", [] { return RVP_ChapterSelection; });
}
// Constructed during static initialisation, with no call from this code. GameSettings::current()
// builds its values on first use, so it does not depend on that order.
static const engine::TypeRegistrar<GameConstants> registrar;

}  // namespace state
