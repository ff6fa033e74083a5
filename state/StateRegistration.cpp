/*
 * Makes game constants, settings and preferences reachable by text name through the
 * OperationRegistry. A plain name reads or calls, and the same name followed by " =" writes.
 * Nothing is registered during static initialisation itself: the last definition only queues
 * registerState, which later adds the session resets and then the operations. The operations hold
 * function pointers, lambdas or addresses of static fields, so they work on the live values of the
 * game and not on copies taken at registration.
 */
#include "state/StateRegistration.h"

#include <functional>
#include <string>
#include <type_traits>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "state/AssetBundleConstants.h"
#include "state/CoinValues.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "state/UpdateValue.h"

namespace state {
namespace {
using engine::OperationRegistry;

// "name" reads the property, "name =" writes it.
template <class Getter, class Setter>
void property(const std::string& name, Getter getter, Setter setter) {
    using T = std::decay_t<decltype(getter())>;
    OperationRegistry::add(name, std::function<T()>(getter));
    OperationRegistry::add(name + " =", std::function<void(T)>([setter](T value) { setter(value); }));
}

template <class Getter>
void readOnly(const std::string& name, Getter getter) {
    using T = std::decay_t<decltype(getter())>;
    // The decayed type makes the operation return a value even if the getter returns a reference.
    // No " =" entry is added, so this helper gives no way to write the name.
    OperationRegistry::add(name, std::function<T()>(getter));
}

// A process-wide field of a class.
template <class T>
void field(const std::string& name, T* value) {
    // The address is captured, not the value, so a read sees what the game stored last and a write
    // takes effect at once, without passing through a setter. The pointed-to field must therefore
    // outlive the registered operations.
    OperationRegistry::add(name, std::function<T()>([value] { return *value; }));
    OperationRegistry::add(name + " =", std::function<void(T)>([value](T v) { *value = v; }));
}

#define STARLING_PROPERTY(Class, name, setter) \
    property(                                  \
        #Class "." #name, [] { return Class::name(); }, [](auto v) { Class::setter(v); })

// A per-story property of the current story, plus "...ForStory" (story) and "...ForStory =" (story, value).
#define STARLING_STORY_PROPERTY(Class, name, setter)                                                  \
    do {                                                                                              \
        STARLING_PROPERTY(Class, name, setter);                                                       \
        using T = std::decay_t<decltype(Class::name())>;                                              \
        OperationRegistry::add(#Class "." #name "ForStory",                                           \
                               std::function<T(int)>([](int story) { return Class::name(story); }));  \
        OperationRegistry::add(#Class "." #name "ForStory =",                                         \
                               std::function<void(int, T)>([](int s, T v) { Class::setter(s, v); })); \
    } while (0)

void registerGameConstants() {
    // Keys named by story (and chapter) number.
    OperationRegistry::add("GameConstants.isStoryUnlocked", &GameConstants::isStoryUnlocked);
    // A function registered by address carries no default arguments, so a caller by name has to
    // supply each parameter, with the types the function declares.
    OperationRegistry::add("GameConstants.isStoryUnlocked =", &GameConstants::setStoryUnlocked);
    OperationRegistry::add("GameConstants.chapterState", &GameConstants::chapterState);
    OperationRegistry::add("GameConstants.chapterState =", &GameConstants::setChapterState);
    OperationRegistry::add("GameConstants.IsResume", &GameConstants::IsResume);
    OperationRegistry::add("GameConstants.IsResume =", &GameConstants::setIsResume);

    // Story table and operations.
    readOnly("GameConstants.totalNumberOfStories", [] { return GameConstants::totalNumberOfStories; });
    // The std::function type fixes the signature: one story number in, a std::string by value out.
    // Default arguments and other overloads of the wrapped function stay out of sight.
    OperationRegistry::add("GameConstants.getStoryName", std::function<std::string(int)>([](int n) {
                               return GameConstants::getStoryName(n);
                           }));
    OperationRegistry::add("GameConstants.getFullStoryName", std::function<std::string(int)>([](int n) {
                               return GameConstants::getFullStoryName(n);
                           }));
    OperationRegistry::add("GameConstants.getGenre",
                           std::function<std::string(int)>([](int n) { return GameConstants::getGenre(n); }));
    OperationRegistry::add("GameConstants.getStoryAnalyticsName", std::function<std::string(int)>([](int n) {
                               return GameConstants::getStoryAnalyticsName(n);
                           }));
    // The function can be called with or without a story number, and each form gets a name of its
    // own: the plain name takes no argument and the one ending in ForStory takes the story.
    // totalChaptersInStory below follows the same pattern.
    readOnly("GameConstants.getSceneName", [] { return GameConstants::getSceneName(); });
    OperationRegistry::add("GameConstants.getSceneNameForStory", std::function<std::string(int)>([](int n) {
                               return GameConstants::getSceneName(n);
                           }));
    readOnly("GameConstants.totalChaptersInStory", [] { return GameConstants::totalChaptersInStory(); });
    OperationRegistry::add("GameConstants.totalChaptersInStoryForStory", std::function<int(int)>([](int n) {
                               return GameConstants::totalChaptersInStory(n);
                           }));
    // Here the longer form needs a story and a chapter, so it is called isHiddenObjectChapter and
    // not given the ForStory ending.
    readOnly("GameConstants.isHiddenObject", [] { return GameConstants::isHiddenObject(); });
    OperationRegistry::add(
        "GameConstants.isHiddenObjectChapter",
        std::function<bool(int, int)>([](int s, int c) { return GameConstants::isHiddenObject(s, c); }));
    // 0 when the chapter starts no hidden-object level.
    OperationRegistry::add("GameConstants.hiddenObjectLevel", std::function<int(int, int)>([](int s, int c) {
                               // The optional is flattened to a plain int for the caller. Zero can
                               // mark "no level" only as long as no real level is numbered 0.
                               return GameConstants::hiddenObjectLevel(s, c).value_or(0);
                           }));
    OperationRegistry::add("GameConstants.checkIfStoryUnlocked", &GameConstants::checkIfStoryUnlocked);
    OperationRegistry::add("GameConstants.isNetConnected", &GameConstants::isNetConnected);

    // Session flags.
    OperationRegistry::add("GameConstants.currentGameState", std::function<int()>([] {
                               // The state travels as its number, so HIDDEN_OBJECT_MODE reads as
                               // 5.
                               return static_cast<int>(GameConstants::currentGameState);
                           }));
    OperationRegistry::add("GameConstants.currentGameState =", std::function<void(int)>([](int v) {
                               // The cast accepts any int unchecked, so the caller must pass a
                               // number from 0 to 8; 3 gives STORE. Only the field is assigned
                               // here: this line opens no screen.
                               GameConstants::currentGameState = static_cast<GameStates>(v);
                           }));
    // The type of each operation is deduced from the field, so changing the declared type of a
    // field also changes what its operations accept and return.
    field("GameConstants.isStoreLoaded", &GameConstants::isStoreLoaded);
    field("GameConstants.level_source", &GameConstants::level_source);
    field("GameConstants.isShowingLocationPermission", &GameConstants::isShowingLocationPermission);
    field("GameConstants.isPNSURLOpened", &GameConstants::isPNSURLOpened);
    field("GameConstants.isExitGamePopupActive", &GameConstants::isExitGamePopupActive);
    field("GameConstants.isInterstitialLoaded", &GameConstants::isInterstitialLoaded);
    field("GameConstants.isInterstitialRequested", &GameConstants::isInterstitialRequested);
    field("GameConstants.isUnlockedBuild", &GameConstants::isUnlockedBuild);
    field("GameConstants.hintsUsedInLevel", &GameConstants::hintsUsedInLevel);
    field("GameConstants.timerUsedInLevel", &GameConstants::timerUsedInLevel);
    field("GameConstants.coinsUsedForHints", &GameConstants::coinsUsedForHints);
    field("GameConstants.coinsUsedForTimer", &GameConstants::coinsUsedForTimer);

    // Settings (writable so that a run can point the game at its own servers) and placement names.
    GameSettings::Values& s = GameSettings::current();
    // These operations keep the addresses of members inside the current settings, so that object
    // has to stay in place: restoring defaults must assign into it, not replace it. Writes go
    // straight to the string, past the name lookup and logging of GameSettings::set. The names
    // begin with GameConstants although the values live in GameSettings.
    field("GameConstants.dynamicDataLink", &s.dynamicDataLink);
    field("GameConstants.bannerPhoneUnitID", &s.bannerPhoneUnitID);
    field("GameConstants.bannerTabletUnitID", &s.bannerTabletUnitID);
    field("GameConstants.interstitialPhoneUnitID", &s.interstitialPhoneUnitID);
    field("GameConstants.interstitialTabletUnitID", &s.interstitialTabletUnitID);
    field("GameConstants.REWARDED_VIDEO_APPLICATION_KEY", &s.REWARDED_VIDEO_APPLICATION_KEY);
    field("GameConstants.IAP_COINPACK_1", &s.IAP_COINPACK_1);
    field("GameConstants.IAP_COINPACK_2", &s.IAP_COINPACK_2);
    field("GameConstants.IAP_COINPACK_3", &s.IAP_COINPACK_3);
    field("GameConstants.IAP_MOVEPACK_1", &s.IAP_MOVEPACK_1);
    field("GameConstants.IAP_MOVEPACK_2", &s.IAP_MOVEPACK_2);
    field("GameConstants.IAP_MOVEPACK_3", &s.IAP_MOVEPACK_3);
    // Placement names can only be read, unlike the settings above, so a run can redirect the
    // settings but not rename a placement through these operations.
    readOnly("GameConstants.RVP_StoreCoins", [] { return GameConstants::RVP_StoreCoins; });
    readOnly("GameConstants.RVP_StoreMoves", [] { return GameConstants::RVP_StoreMoves; });
    readOnly("GameConstants.RVP_InGameCoins", [] { return GameConstants::RVP_InGameCoins; });
    readOnly("GameConstants.RVP_InGameMoves", [] { return GameConstants::RVP_InGameMoves; });
    readOnly("GameConstants.RVP_StoryModeCoins", [] { return GameConstants::RVP_StoryModeCoins; });
    readOnly("GameConstants.RVP_EndScreenDouble", [] { return GameConstants::RVP_EndScreenDouble; });
    readOnly("GameConstants.RVP_ChapterSelection", [] { return GameConstants::RVP_ChapterSelection; });
}

// Covers the same nine methods as Prefs::describe, so a change to one list usually calls for a
// look at the other.
void registerPrefs() {
    // Only the key is accepted, so the default of Prefs::getInt applies. A missing key and a
    // stored 0 both read as 0; Prefs.hasKey tells them apart.
    OperationRegistry::add("Prefs.getInt",
                           std::function<int(std::string)>([](std::string k) { return Prefs::getInt(k); }));
    OperationRegistry::add("Prefs.setInt", std::function<void(std::string, int)>(
                                               [](std::string k, int v) { Prefs::setInt(k, v); }));
    OperationRegistry::add("Prefs.getString", std::function<std::string(std::string)>(
                                                  [](std::string k) { return Prefs::getString(k); }));
    OperationRegistry::add("Prefs.setString",
                           std::function<void(std::string, std::string)>(
                               [](std::string k, std::string v) { Prefs::setString(k, v); }));
    OperationRegistry::add("Prefs.getBool",
                           std::function<bool(std::string)>([](std::string k) { return Prefs::getBool(k); }));
    // Booleans are stored as ints, so after writing true here, Prefs.getInt on the same key gives
    // 1.
    OperationRegistry::add("Prefs.setBool", std::function<void(std::string, bool)>(
                                                [](std::string k, bool v) { Prefs::setBool(k, v); }));
    OperationRegistry::add("Prefs.hasKey",
                           std::function<bool(std::string)>([](std::string k) { return Prefs::hasKey(k); }));
    OperationRegistry::add("Prefs.deleteKey",
                           std::function<void(std::string)>([](std::string k) { Prefs::deleteKey(k); }));
    OperationRegistry::add("Prefs.flush", &Prefs::flush);
}

#undef STARLING_STORY_PROPERTY
#undef STARLING_PROPERTY

}  // namespace

void registerState() {
    // Scene data names the component with "type", so the label's own type field goes by "valueType" there.

    engine::StaticReset::add(&GameConstants::resetSessionFlags);
    // Session state kept in static members does not go away with an engine, so each class holding
    // such state hands over a function that puts it back.
    engine::StaticReset::add(&StoreConstants::resetSession);

    // Registration needs no running engine, because the getters and Prefs methods run only when an
    // operation is called. The exception is GameSettings::current(), which is called right away
    // for the addresses of its members.
    registerGameConstants();
    registerPrefs();
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerState), true);

}  // namespace state
