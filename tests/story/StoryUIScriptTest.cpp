/*
 * Runs operations of the story display inside a test engine and checks what they leave behind:
 * stored keys, coins, analytics records, achievements, flowchart variables and popups. A typical
 * test builds a Scene, which serves a flowchart, sets the coins, starts a chapter and drops the
 * records made so far. Scene::call then runs an operation by its name on the canvas, and the test
 * reads the results from the preferences, the store and the engine. The hooks, stores and pause
 * flag are static and outlive a scene, so tests that replace hooks put the old ones back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/RewardedVideos.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NativeAlerts.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Block.h"
#include "flow/Flowchart.h"
#include "localization/TextLocalization.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/PauseFlags.h"
#include "story/SaveScript.h"
#include "story/StoryServices.h"
#include "story/StoryUIScript.h"
#include "story/UiGeometry.h"
#include "tests/story/StoryTestScene.h"

namespace {
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using story::PauseFlags;
using story::StoryServices;
using story::StoryUIScript;
using story_test::StoryTestScene;
using Strings = std::vector<std::string>;

// A chapter flowchart declaring the variables the display writes.
const char* kChoicesChapter = R"({"version": 1,
  "variables": [
    {"name": "HasCoins", "type": "boolean", "value": false},
    {"name": "selectedStoryBranch", "type": "integer", "value": -1},
    {"name": "selectedDressNum", "type": "integer", "value": -1},
    {"name": "selectedDress", "type": "integer", "value": -1},
    {"name": "isAccessoryUnlocked", "type": "boolean", "value": false},
    {"name": "isDressUnlocked", "type": "boolean", "value": false},
    {"name": "isDialogueUnlocked", "type": "boolean", "value": false}],
  "blocks": [{"name": "New Block", "commands": [
    {"type": "SavePoint", "savePointKey": "Start", "isStartPoint": true},
    {"type": "Say", "storyText": "one"},
    {"type": "Say", "storyText": "two"}]}]})";

// The achievements unlocked while it lives, through the story's achievements hook.
class AchievementLog {
  public:
    // The old hooks are copied before the new one goes in. The lambda holds this object's address,
    // so the log must stay where it was built until its destructor has run.
    AchievementLog() : saved_(StoryServices::hooks()) {
        StoryServices::hooks().unlockAchievement = [this](const std::string& a) { unlocked.push_back(a); };
    }
    // Puts back the whole hooks struct, so a change made to another hook during the log's life is
    // undone too.
    ~AchievementLog() { StoryServices::hooks() = saved_; }
    Strings unlocked;

  private:
    // A copy, not a reference: the constructor overwrites the shared struct this was taken from.
    StoryServices::Hooks saved_;
};

// Holds a started chapter of a story, with the coins a test asks for and no analytics records
// pending.
struct Scene {
    StoryTestScene s;
    // The coins are set before the chapter starts, so the display finds the balance in place from
    // its first frame.
    explicit Scene(int story, int chapter, int coins = 0) {
        // The scene gets as many chapters as the story really has, so any valid chapter number of
        // that story can be started.
        s.addStoryScene(story, GameConstants::totalChaptersInStory(story), kChoicesChapter);
        StoreConstants::totalCoins.set(coins);
        // All coins count as earned; the spend records expected below therefore carry
        // coin_source=s:earned.
        StoreConstants::earnedCoins.set(coins);
        s.startChapter(story, chapter);
        // Reading the records moves the mark forward, so the next newRecords holds only what came
        // after the chapter start.
        s.newRecords();
    }
    // Calls an operation of the display by name, as a flowchart or a button does.
    void call(const std::string& op, const Strings& args = {}) {
        // Looked up on each call and not kept, so the helper also works after the scene was loaded
        // again.
        engine::GameObject* canvas = s.game->find("Canvas", true);
        engine::Value result;
        std::string error;
        bool ok = false;
        // The call goes through the engine's dispatch, while ok, result and error are locals
        // captured by reference and read once it has returned.
        s.game->dispatch(
            [&] { ok = engine::ComponentRegistry::call(canvas, "StoryUIScript", op, args, result, error); });
        // An unknown operation or bad arguments end up here with the error text. The assertion
        // leaves only this helper; the calling test runs on with its own checks.
        ASSERT_TRUE(ok) << op << ": " << error;
    }
    // Follows the current chapter number, so after another startChapter it gives that chapter's
    // flowchart.
    flow::Flowchart* chart() { return s.flowchart(GameConstants::currentChapterNumber()); }
    // A path that leads to no object gives false, the same as an object that is switched off.
    bool active(const std::string& path) {
        auto* o = s.game->find(path, true);
        return o && o->activeSelf();
    }
};

// Each operation of the display: what it stores, reports and unlocks.
TEST(StoryUIScriptTest, EachOperationStoresAndReportsWhatItShould) {
    // One row is one fresh scene and one call. The fields up to args set the call up; the rest are
    // the expected state after it.
    struct Case {
        std::string what;
        int story, chapter, coins;
        // Written to the preferences after the chapter has started, so they stand for earlier
        // plays as the operation itself reads them.
        std::map<std::string, int> before;
        std::string op;
        Strings args;
        std::map<std::string, int> keys;  // ints (booleans as 1 / 0) after the call
        // The complete list in order, not a selection: an empty list means the operation must
        // report nothing.
        Strings records;
        Strings achievements;
        int coinsAfter;
    };
    // A response costs 15 coins (100 leaves 85, 15 leaves 0) and an accessory or dress 80 (100
    // leaves 20, 90 leaves 10). A branch choice writes a second key made of story, chapter and
    // option with no separator: 10, 17 and 1 give "10171". The achievement for both options comes
    // when the other option's key is already there, in either order: story 10 takes 1 then 2,
    // story 13 takes 2 then 1.
    const std::vector<Case> cases = {
        {"paid response of story 5 chapter 12",
         5,
         12,
         100,
         {},
         "useCoinsForDialogue",
         {},
         {{"Story5Chapter12DialogueUnlock", 1}, {"UnlockResponseCount", 1}},
         {"event spend_virtual_currency(item_name=s:response, virtual_currency_name=s:coins, value=i:15, "
          "coin_source=s:earned, story_name=s:TW, level=i:12)",
          "event unlock_response(story_name=s:TW, level=i:12, cost=i:15, coin_source=s:earned)",
          "property unlock_responses(value=s:1)"},
         {"BACKSTORY_PRO"},
         85},
        {"paid response of story 2, any chapter",
         2,
         3,
         15,
         {{"UnlockResponseCount", 4}},
         "useCoinsForDialogue",
         {},
         {{"Story2Chapter3DialogueUnlock", 1}, {"UnlockResponseCount", 5}},
         {"event spend_virtual_currency(item_name=s:response, virtual_currency_name=s:coins, value=i:15, "
          "coin_source=s:earned, story_name=s:LLL, level=i:3)",
          "event unlock_response(story_name=s:LLL, level=i:3, cost=i:15, coin_source=s:earned)",
          "property unlock_responses(value=s:5)"},
         {"INQUISITIVE_READER"},
         0},
        {"paid response of a chapter without an achievement",
         5,
         13,
         20,
         {},
         "useCoinsForDialogue",
         {},
         {{"Story5Chapter13DialogueUnlock", 1}, {"UnlockResponseCount", 1}},
         {"event spend_virtual_currency(item_name=s:response, virtual_currency_name=s:coins, value=i:15, "
          "coin_source=s:earned, story_name=s:TW, level=i:13)",
          "event unlock_response(story_name=s:TW, level=i:13, cost=i:15, coin_source=s:earned)",
          "property unlock_responses(value=s:1)"},
         {},
         5},
        {"first branch option of story 10 chapter 17",
         10,
         17,
         0,
         {},
         "selectedBranch",
         {"1"},
         {{"Story10Chapter17storyBranch", 1}, {"10171", 1}},
         {"event parallel_tracks(story_name=s:LTN, level=i:17, option=i:1)"},
         {},
         0},
        {"the second option after the first was taken on an earlier play",
         10,
         17,
         0,
         {{"10171", 1}},
         "selectedBranch",
         {"2"},
         {{"Story10Chapter17storyBranch", 2}, {"10172", 1}},
         {"event parallel_tracks(story_name=s:LTN, level=i:17, option=i:2)"},
         {"BEST_OF_BOTH_WORLDS"},
         0},
        {"both options in a chapter without an achievement",
         2,
         2,
         0,
         {{"221", 1}},
         "selectedBranch",
         {"2"},
         {{"Story2Chapter2storyBranch", 2}, {"222", 1}},
         {"event parallel_tracks(story_name=s:LLL, level=i:2, option=i:2)"},
         {},
         0},
        {"story 13 chapter 22 writes its digits in a row",
         13,
         22,
         0,
         {{"13222", 1}},
         "selectedBranch",
         {"1"},
         {{"Story13Chapter22storyBranch", 1}, {"13221", 1}},
         {"event parallel_tracks(story_name=s:ANA, level=i:22, option=i:1)"},
         {"UNDER_THE_GREEK_SUN"},
         0},
        {"dress option",
         2,
         3,
         0,
         {},
         "selectedDressNum",
         {"2"},
         {{"Story2Chapter3selectedDressNum", 2}},
         {},
         {},
         0},
        {"accessory of story 9 chapter 27",
         9,
         27,
         100,
         {},
         "useCoinsForAccessory",
         {"ring"},
         {{"ringUnlocked", 1}},
         {"event spend_virtual_currency(item_name=s:accessories, virtual_currency_name=s:coins, value=i:80, "
          "coin_source=s:earned, story_name=s:LC, level=i:27)"},
         {"PROMISED_TOGETHER"},
         20},
        {"accessory elsewhere",
         2,
         2,
         80,
         {},
         "useCoinsForAccessory",
         {"necklace"},
         {{"necklaceUnlocked", 1}},
         {"event spend_virtual_currency(item_name=s:accessories, virtual_currency_name=s:coins, value=i:80, "
          "coin_source=s:earned, story_name=s:LLL, level=i:2)"},
         {},
         0},
        {"dialogue dress",
         2,
         2,
         90,
         {},
         "useCoinsForDress",
         {"scarf"},
         {{"scarfUnlocked", 1}},
         {"event spend_virtual_currency(item_name=s:accessories, virtual_currency_name=s:coins, value=i:80, "
          "coin_source=s:earned, story_name=s:LLL, level=i:2)"},
         {},
         10},
        {"wear an accessory",
         2,
         2,
         0,
         {},
         "useAccessoryOrNot",
         {"true", "necklace"},
         {{"necklaceWear", 1}},
         {},
         {},
         0},
        {"take it off",
         2,
         2,
         0,
         {{"necklaceWear", 1}},
         "useAccessoryOrNot",
         {"false", "necklace"},
         {{"necklaceWear", 0}},
         {},
         {},
         0},
        {"the story's video",
         2,
         2,
         0,
         {},
         "watchAVideoCoinsPopup",
         {},
         {{"RewardedImpressionCount", 1}},
         {"property rewarded_vid_imp(value=s:1)"},
         {"AVID_OBSERVER"},
         0},
        {"close the out-of-coins popup",
         2,
         4,
         0,
         {},
         "closeCoinsPopup",
         {},
         {},
         {"event out_of_coins_moves_popup_action(type=s:coins, story_name=s:LLL, level=i:4, action=s:close)"},
         {},
         0},
        {"show the out-of-coins popup",
         2,
         4,
         7,
         {},
         "showOutofCoinsPopup",
         {},
         {},
         {"event screen_button_tap(pause=s:tap)",
          "event out_of_coins_moves_popup_shown(type=s:coins, story_name=s:LLL, level=i:4, balance=i:7, "
          "item=s:response)"},
         {},
         7},
    };
    // Scene is declared before the log, so achievements of the chapter start are not recorded, and
    // the hooks are restored while the engine still exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(c.story, c.chapter, c.coins);
        AchievementLog achievements;
        for (auto& [k, v] : c.before) Prefs::setInt(k, v);
        scene.call(c.op, c.args);
        // One frame passes before the checks, so work the operation leaves for the next frame is
        // counted as well.
        scene.s.frames(1);
        // The default -99 is no expected value in the table, so a key that was never written
        // fails, even where 0 is expected, as after taking the necklace off.
        for (auto& [k, v] : c.keys) EXPECT_EQ(Prefs::getInt(k, -99), v) << k;
        EXPECT_EQ(scene.s.newRecords(), c.records);
        EXPECT_EQ(achievements.unlocked, c.achievements);
        // Checked for the free operations too: showing the popup with 7 coins must leave 7.
        EXPECT_EQ(StoreConstants::totalCoins(), c.coinsAfter);
    }
}

// The check operations tell every flowchart what was chosen or bought.
TEST(StoryUIScriptTest, CheckOperationsSetTheFlowchartVariables) {
    // The stored values go into the preferences first; the operation then has to carry the answer
    // into the named flowchart variable.
    struct Case {
        std::string what;
        std::map<std::string, int> stored;
        std::string op;
        Strings args;
        std::string variable;
        int expected;  // booleans as 1 / 0
    };
    // The branch and dress number operations take the chapter to ask about, not the current one.
    // The flowchart declares both numbers as -1, so the expected 0 for a chapter without a stored
    // choice shows that the variable is written even then. Ownership is kept per item (a stored
    // bag says nothing of the necklace), and only the value 1 counts as owned: 2 gives false.
    const std::vector<Case> cases = {
        {"branch of an earlier chapter",
         {{"Story2Chapter1storyBranch", 2}},
         "checkWhichBranchToTake",
         {"1"},
         "selectedStoryBranch",
         2},
        {"branch of a chapter never played", {}, "checkWhichBranchToTake", {"2"}, "selectedStoryBranch", 0},
        {"dress option of an earlier chapter",
         {{"Story2Chapter1selectedDressNum", 3}},
         "checkDressNum",
         {"1"},
         "selectedDressNum",
         3},
        {"dress option never chosen", {}, "checkDressNum", {"2"}, "selectedDressNum", 0},
        {"accessory owned",
         {{"necklaceUnlocked", 1}},
         "checkIfAccessoryAlreadyUnlocked",
         {"necklace"},
         "isAccessoryUnlocked",
         1},
        {"accessory not owned",
         {{"bagUnlocked", 1}},
         "checkIfAccessoryAlreadyUnlocked",
         {"necklace"},
         "isAccessoryUnlocked",
         0},
        {"dress owned",
         {{"scarfUnlocked", 1}},
         "checkIfDressAlreadyUnlocked",
         {"scarf"},
         "isDressUnlocked",
         1},
        {"dress stored as another value than 1",
         {{"scarfUnlocked", 2}},
         "checkIfDressAlreadyUnlocked",
         {"scarf"},
         "isDressUnlocked",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Chapter 3 of story 2 is running, so the rows that ask about chapter 1 look back at an
        // earlier chapter.
        Scene scene(2, 3);
        for (auto& [k, v] : c.stored) Prefs::setInt(k, v);
        scene.call(c.op, c.args);
        // Every flowchart of the scene, the inactive chapters' too.
        for (int chapter : {1, 3}) {
            // Chapter 1 is not the one being played; its flowchart must get the value all the
            // same.
            flow::Flowchart* f = scene.s.flowchart(chapter);
            ASSERT_NE(f, nullptr);
            // The variable's type is told from its name: rfind at position 0 tests for the prefix
            // "is", which the boolean variables here have and the integer ones lack.
            const int value = c.variable.rfind("is", 0) == 0 ? (f->getBooleanVariable(c.variable) ? 1 : 0)
                                                             : f->getIntegerVariable(c.variable);
            EXPECT_EQ(value, c.expected) << "chapter " << chapter;
        }
    }
}

// Checks that a refused purchase leaves coins, keys, counter and achievements as they were, and
// that the display opens the popup and pauses the story.
TEST(StoryUIScriptTest, BuyingWithTooFewCoinsBuysNothingAndShowsTheOutOfCoinsPopup) {
    for (std::string op : {"useCoinsForDialogue", "useCoinsForAccessory", "useCoinsForDress"}) {
        SCOPED_TRACE(op);
        // 14 is one coin short of a response (15) and well below an accessory or dress (80), so
        // the same balance refuses all three.
        Scene scene(2, 2, 14);
        AchievementLog achievements;
        // The response belongs to the current chapter and takes no argument; the other two need
        // the item's name, from which the key "necklaceUnlocked" is formed.
        scene.call(op, op == "useCoinsForDialogue" ? Strings{} : Strings{"necklace"});
        EXPECT_EQ(StoreConstants::totalCoins(), 14);
        EXPECT_EQ(StoreConstants::earnedCoins(), 14);
        EXPECT_FALSE(Prefs::hasKey("Story2Chapter2DialogueUnlock"));
        EXPECT_FALSE(Prefs::hasKey("necklaceUnlocked"));
        EXPECT_FALSE(Prefs::hasKey("UnlockResponseCount"));
        EXPECT_TRUE(achievements.unlocked.empty());
        EXPECT_TRUE(scene.active("Canvas/OutOfCoinsPopup"));
        EXPECT_TRUE(PauseFlags::isPauseOn);
        // Filtered to one event, so other records, such as the button tap reported when the popup
        // is shown, do not matter here. The item reads "response" for all three operations.
        auto shown = StoryTestScene::only(scene.s.newRecords(), "out_of_coins_moves_popup_shown");
        EXPECT_EQ(shown,
                  (Strings{"event out_of_coins_moves_popup_shown(type=s:coins, story_name=s:LLL, level=i:2, "
                           "balance=i:14, item=s:response)"}));
    }
}

// Buys with exactly the price, starts a new process on the same data and asks whether the response
// is unlocked. The answer can then come only from what was stored.
TEST(StoryUIScriptTest, AResponseBoughtOnceIsOfferedFreeOnTheNextPlay) {
    Scene scene(5, 12, 15);
    scene.call("useCoinsForDialogue");
    // The data folder is kept, so keys and coins survive while all objects of the first run are
    // gone.
    scene.s.restart();
    scene.s.addStoryScene(5, 27, kChoicesChapter);
    scene.s.startChapter(5, 12);
    // Found after the restart, since the canvas of the first run no longer exists.
    engine::GameObject* canvas = scene.s.game->find("Canvas", true);
    engine::Value result;
    std::string error;
    // This operation sits on StoryScript, another component of the same canvas, so Scene::call,
    // which is tied to StoryUIScript, does not fit.
    scene.s.game->dispatch([&] {
        engine::ComponentRegistry::call(canvas, "StoryScript", "checkIfAlreadyUnlocked", {}, result, error);
    });
    // The flowchart declares this variable false, so true shows that the stored purchase was read
    // back.
    EXPECT_TRUE(scene.chart()->getBooleanVariable("isDialogueUnlocked"));
    // The 15 coins were spent once, and the count of unlocked responses stays at 1 after the
    // second start.
    EXPECT_EQ(StoreConstants::totalCoins(), 0);
    EXPECT_EQ(GameConstants::UnlockResponseCount(), 1);
}

// The notice needs both conditions, the German language and a story number of at least 4, and it
// reports an event only when it is shown.
TEST(StoryUIScriptTest, TheGermanNoticeShowsForStoriesFromFourOnOnlyInGerman) {
    struct Case {
        int story;
        std::string language;
        bool shown;
    };
    // Stories 3 and 4 in German mark the two sides of the limit; story 4 in English and story 12
    // in French show that the number alone is not enough.
    for (const Case& c : {Case{2, "German", false}, Case{3, "German", false}, Case{4, "German", true},
                          Case{9, "German", true}, Case{4, "English", false}, Case{12, "French", false}}) {
        SCOPED_TRACE(std::to_string(c.story) + " " + c.language);
        // Scene is not used here because its constructor starts the chapter, and the language has
        // to be chosen before that.
        StoryTestScene s;
        localization::TextLocalization::Init();
        ASSERT_TRUE(localization::TextLocalization::SelectLanguage(c.language));
        s.addStoryScene(c.story, GameConstants::totalChaptersInStory(c.story), kChoicesChapter);
        // Empties the record list before the chapter starts, because the event to check is
        // reported during the start.
        s.newRecords();
        s.startChapter(c.story, 2);
        auto* popup = s.game->find("Canvas/NoLanguagePopup", true);
        EXPECT_EQ(popup->activeSelf(), c.shown);
        auto events = StoryTestScene::only(s.newRecords(), "language_unavailability_popup");
        if (!c.shown) {
            // A hidden popup must not be reported as shown either.
            EXPECT_TRUE(events.empty());
            continue;
        }
        // The message carries the full title, while the event below carries the short name.
        const std::string title = GameConstants::getFullStoryName(c.story);
        EXPECT_EQ(popup->find("Message")->getComponent<engine::Text>()->text,
                  "Unsere Geschichte, \"" + title +
                      "\" wird bald auf Deutsch verfügbar sein. Vielen Dank für dein Verständnis.");
        EXPECT_EQ(events,
                  (Strings{"event language_unavailability_popup(story_name=s:" +
                           GameConstants::getStoryName(c.story) + ", level=i:2, language=s:German)"}));
    }
}

// Checks what the display sets up when its scene starts, without calling an operation.
TEST(StoryUIScriptTest, TheScenePointsTheSavePointsAtTheStoryAndPlacesThePopup) {
    Scene scene(6, 3);
    ASSERT_NE(story::SaveScript::instance(), nullptr);
    EXPECT_EQ(story::SaveScript::instance()->saveDataKey, "Story6saveDataKey");
    auto* rect = scene.s.game->find("Canvas/OutOfCoinsPopup", true)->getComponent<engine::RectTransform>();
    // The offsets are computed in floating point, so they are compared within a thousandth.
    EXPECT_NEAR(story::UiGeometry::bottomOffset(*rect), -98.15f, 1e-3);
    EXPECT_NEAR(story::UiGeometry::topOffset(*rect), 104.55f, 1e-3);
    // The static pointer has to lead to the component of the scene now loaded, since other tests
    // call the display through it.
    EXPECT_EQ(StoryUIScript::storyuiscript,
              scene.s.game->find("Canvas", true)->getComponent<StoryUIScript>());
}

// Replaces the video hooks with fakes that note the request and keep the listener, so the test
// itself decides when the reward is paid.
TEST(StoryUIScriptTest, TheStorysVideoPayingOutSwapsTheOutOfCoinsPopupForTheRewardPopup) {
    StoryServices::Hooks saved = StoryServices::hooks();
    // Declared outside the block that holds the scene, because the listener's removal still writes
    // to this map while the scene goes away.
    std::map<int, std::function<void()>> listeners;
    engine::SubscriptionLife listenersLife;
    std::string requested;
    StoryServices::hooks().addRewardListener = [&](const std::string& placement,
                                                   std::function<void()> update) {
        EXPECT_EQ(placement, "storymode_coins");
        // The id is the number of listeners held plus one, so the first one gets 1.
        int id = static_cast<int>(listeners.size()) + 1;
        listeners[id] = std::move(update);
        // The id is captured by value, as the local is gone by the time the listener is removed.
        return listenersLife.subscription([&listeners, id] { listeners.erase(id); });
    };
    StoryServices::hooks().showRewardedVideo = [&](const std::string& p, const std::string& l) {
        requested = p + "@" + l;
    };
    {
        Scene scene(2, 2, 0);
        scene.call("showOutofCoinsPopup");
        scene.call("watchAVideoCoinsPopup");
        EXPECT_EQ(requested, "storymode_coins@Story");
        // An assertion and not an expectation, since the next step calls the first listener and an
        // empty map has none.
        ASSERT_EQ(listeners.size(), 1u);
        // Running the listener stands for the payout; the display must react by swapping the
        // popups.
        scene.s.game->dispatch([&] { listeners.begin()->second(); });
        EXPECT_FALSE(scene.active("Canvas/OutOfCoinsPopup"));
        EXPECT_TRUE(scene.active("Canvas/RewardPopup"));
        // Leaves the story while the engine still runs, so the display is removed as in a normal
        // scene change.
        scene.s.game->dispatch([&] { scene.s.game->loadScene("Empty"); });
    }
    // A listener left behind would still point into a display that no longer exists.
    EXPECT_TRUE(listeners.empty());
    StoryServices::hooks() = saved;
}

// Takes the reward through RewardedVideos with the hooks unchanged, so the credit of the coins is
// covered as well as the popups.
TEST(StoryUIScriptTest, TheStorysVideoRewardCreditsTheCoinsAndShowsTheRewardPopup) {
    Scene scene(2, 2, 3);
    scene.call("showOutofCoinsPopup");
    // The rewarded-video SDK reports the story's video watched to its end.
    scene.s.game->dispatch([] { ads::RewardedVideos::grant("storymode_coins"); });
    // The 3 coins from the start are kept, and the reward is added on top.
    EXPECT_EQ(StoreConstants::totalCoins(), 3 + StoreConstants::Rewarded_Coins());
    EXPECT_FALSE(scene.active("Canvas/OutOfCoinsPopup"));
    EXPECT_TRUE(scene.active("Canvas/RewardPopup"));
}

// Expects exactly one native alert when the video is asked for while the device is offline.
TEST(StoryUIScriptTest, WithoutANetworkTheVideoOfferSaysSo) {
    Scene scene(2, 2, 0);
    // The open alerts are static, so those left by an earlier test would spoil the count.
    engine::NativeAlerts::reset();
    scene.s.game->device().networkReachable = false;
    scene.call("watchAVideoCoinsPopup");
    ASSERT_EQ(engine::NativeAlerts::open().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::open()[0].title, "NO INTERNET CONNECTION.");
}

// Follows one interstitial from the notice through the wait to the player's return, then repeats
// the call with a purchase on record.
TEST(StoryUIScriptTest, TheInterstitialBetweenScenesWaitsForTheNoticeAndIsSkippedAfterAPurchase) {
    StoryServices::Hooks saved = StoryServices::hooks();
    int shown = 0;
    StoryServices::hooks().shouldShowInterstitial = [] { return true; };
    StoryServices::hooks().isInterstitialLoaded = [] { return true; };
    // Counts in a local variable by reference, so the saved hooks must be back before the test
    // returns.
    StoryServices::hooks().checkForInterstitial = [&] { ++shown; };
    {
        Scene scene(2, 2, 0);
        // The notice and the pause are switched on by hand, so the checks can see the operation
        // end the pause at once and the notice only after the wait.
        scene.s.game->find("Canvas/AdPopup", true)->setActive(true);
        PauseFlags::isPauseOn = true;
        scene.call("checkInterstitialonSceneChange");
        EXPECT_FALSE(PauseFlags::isPauseOn);
        EXPECT_TRUE(StoryUIScript::storyuiscript->isInterstitialShowing);
        scene.s.game.frames(170);  // under 3 seconds
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(scene.active("Canvas/AdPopup"));
        // Makes 190 frames in all, by which time the wait must be over: the interstitial is asked
        // for once and the notice is closed.
        scene.s.game.frames(20);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(scene.active("Canvas/AdPopup"));

        // The player leaves the game while the interstitial shows: the pause panel opens; back, it closes.
        scene.s.game->dispatch([&] { StoryUIScript::storyuiscript->onApplicationFocus(false); });
        EXPECT_TRUE(scene.active("Canvas/PauseObject"));
        EXPECT_TRUE(PauseFlags::isPauseOn);
        // Regaining focus has to undo everything the loss of focus did and also end the
        // interstitial state, or the story would stay paused.
        scene.s.game->dispatch([&] { StoryUIScript::storyuiscript->onApplicationFocus(true); });
        EXPECT_FALSE(scene.active("Canvas/PauseObject"));
        EXPECT_FALSE(PauseFlags::isPauseOn);
        EXPECT_FALSE(StoryUIScript::storyuiscript->isInterstitialShowing);

        // A player who bought something sees no interstitial.
        GameConstants::isIAPBought.set(true);
        scene.call("checkInterstitialonSceneChange");
        // More than twice the 190 frames that were enough above, so a merely delayed interstitial
        // would raise the count past 1.
        scene.s.game.frames(400);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(StoryUIScript::storyuiscript->isInterstitialShowing);
    }
    StoryServices::hooks() = saved;
}

// Puts a second flowchart, S2, beside the chapter's own and leaves its block in a long wait, which
// the display must be able to cut short.
TEST(StoryUIScriptTest, ContinueExecutionBlockMovesAWaitingBlockPastItsCommand) {
    StoryTestScene s;
    s.addFile("flowcharts/test/waiting.json",
              R"({"version": 1, "variables": [{"name": "n", "type": "integer"}],
      "blocks": [{"name": "Loop", "commands": [{"type": "Wait", "duration": 100},
        {"type": "SetVariable", "variable": "n", "value": 7}]}]})");
    s.addFile("flowcharts/test/chapter.json", kChoicesChapter);
    // Only chapter 1 gets a flowchart file, and S2 is added to that chapter's object.
    s.addScene(
        "Story2Scene",
        StoryTestScene::sceneText(
            30, {{1, "flowcharts/test/chapter.json"}},
            {{1,
              R"({"name": "S2", "components": [{"type": "Flowchart", "file": "flowcharts/test/waiting.json"}]})"}}));
    s.startChapter(2, 1);
    flow::Flowchart* waiting = s.flowchart(1, "S2");
    s.game->dispatch([&] { waiting->executeBlock("Loop"); });
    // Five frames are far less than the wait of 100, so n is still 0 and the block sits at its
    // first command.
    s.frames(5);
    EXPECT_EQ(waiting->getIntegerVariable("n"), 0);
    // The argument is not the block's name, yet the block "Loop" moves on: the text does not pick
    // the block.
    s.game->dispatch([&] { StoryUIScript::storyuiscript->continueExecutionBlock("any"); });
    s.frames(2);
    EXPECT_EQ(waiting->getIntegerVariable("n"), 7);
    // SetVariable is the last command, so the block must have ended and not gone back to waiting.
    EXPECT_FALSE(waiting->hasExecutingBlocks());
}

// Covers the switch with no camera in the scene, then with one whose sound is on: the first call
// mutes it, the second brings it back.
TEST(StoryUIScriptTest, TheMusicSwitchMutesAndUnmutesTheCamerasSource) {
    StoryTestScene s;
    s.addStoryScene(2, 30, kChoicesChapter);
    s.startChapter(2, 1);
    // No camera: nothing happens.
    s.game->dispatch([&] { StoryUIScript::storyuiscript->ToggleStorySound(); });
    // The camera is created after the chapter start, so the switch has to look for it when called.
    engine::GameObject* camera = s.game->createObject("Camera");
    auto* source = camera->addComponent<engine::AudioSource>();
    s.game->dispatch([&] { StoryUIScript::storyuiscript->ToggleStorySound(); });
    EXPECT_TRUE(source->mute);
    s.game->dispatch([&] { StoryUIScript::storyuiscript->ToggleStorySound(); });
    EXPECT_FALSE(source->mute);
}

}  // namespace
