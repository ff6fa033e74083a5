/*
 * Starts chapters in scenes made by StoryTestScene and checks what the running story session does
 * to analytics, stored settings, flowchart variables, sound and the pause state. A test first
 * stores the state a chapter start reads, then calls startChapter() and looks at the results. The
 * order matters, because values such as the player name are used as soon as the first line is
 * shown. Calls to newRecords() whose result is dropped clear away setup records, so that the next
 * call returns just those of the step under test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Text.h"
#include "flow/Block.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"
#include "localization/TextLocalization.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/PauseFlags.h"
#include "story/StoryScript.h"
#include "story/StoryUIScript.h"
#include "tests/story/StoryTestScene.h"

namespace {
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using story::PauseFlags;
using story::StoryScript;
using story_test::StoryTestScene;
using Strings = std::vector<std::string>;

// Passing true also finds inactive objects, which the closed panels and the chapters not being
// played are.
engine::GameObject* find(StoryTestScene& s, const std::string& path) { return s.game->find(path, true); }

TEST(StoryScriptTest, TheChapterStartIsReportedInOrderAndTheFirstStartOnlyOnce) {
    StoryTestScene s;
    s.addStoryScene(3, 30);
    StoreConstants::totalCoins.set(40);
    StoreConstants::totalMoves.set(6);
    // This text comes back as the source parameter of start_level, as do the two balances set
    // above.
    GameConstants::level_source = "level_select";
    s.newRecords();

    s.startChapter(3, 1);
    // The whole list is compared, so the order counts and an extra record fails the test too.
    // Chapter 1 reports hidden_object False, while chapter 8 further down reports True.
    EXPECT_EQ(s.newRecords(),
              (Strings{"event ftue_start_level_1(tap=s:tap)", "event screen(start_screen=s:tap)",
                       "event start_level(story_name=s:TG, level=i:1, hidden_object=s:False, "
                       "opening_coin_balance=i:40, opening_move_balance=i:6, checkpoint_no=s:Scene 0, "
                       "source=s:level_select)",
                       "property levels_played(value=s:1)"}));
    // The stored 1 marks the first start as reported; the second start below sends no ftue event.
    EXPECT_EQ(Prefs::getInt("ftue_start_level_1"), 1);
    EXPECT_EQ(GameConstants::totalGameplays(), 1);

    // The next chapter start (a hidden-object chapter of story 3) is not the first any more. The end
    // screen has deleted the finished chapter's save points.
    GameConstants::level_source = "end_screen";
    Prefs::deleteKey("Story3saveDataKey");
    s.startChapter(3, 8);
    EXPECT_EQ(s.newRecords(), (Strings{"event screen(start_screen=s:tap)",
                                       "event start_level(story_name=s:TG, level=i:8, hidden_object=s:True, "
                                       "opening_coin_balance=i:40, opening_move_balance=i:6, "
                                       "checkpoint_no=s:Scene 0, source=s:end_screen)",
                                       "property levels_played(value=s:2)"}));
    EXPECT_EQ(GameConstants::totalGameplays(), 2);
}

TEST(StoryScriptTest, AStoryOpenedFromTheListReportsTheResumeOnceWithTheLastSavedScene) {
    StoryTestScene s;
    s.addStoryScene(4, 30);
    // The resume flag asks for one report. The start sends it and sets the flag back to 0.
    GameConstants::setIsResume(4, 1);
    s.newRecords();
    s.startChapter(4, 2);
    // No scene has been saved for this story yet, so the report falls back to "Scene 0".
    EXPECT_EQ(StoryTestScene::only(s.newRecords(), "resume_after_saveexit"),
              (Strings{"event resume_after_saveexit(story_name=s:SSC, level=i:2, scene=s:Scene 0)"}));
    EXPECT_EQ(GameConstants::IsResume(4), 0);

    // A saved scene alone triggers nothing. The flag was used up by the first start, so this one
    // must stay silent.
    GameConstants::LastSavedScene.set(4, "S3");
    s.startChapter(4, 2);
    EXPECT_TRUE(StoryTestScene::only(s.newRecords(), "resume_after_saveexit").empty());

    // With the flag set again, the report carries both the new chapter and the scene saved above.
    GameConstants::setIsResume(4, 1);
    s.startChapter(4, 3);
    EXPECT_EQ(StoryTestScene::only(s.newRecords(), "resume_after_saveexit"),
              (Strings{"event resume_after_saveexit(story_name=s:SSC, level=i:3, scene=s:S3)"}));
}

// Runs a table of players through a chapter start and reads the variables back from the
// flowcharts. Story 1 is treated like the rest: its row expects the name, the coins and the
// character as well.
TEST(StoryScriptTest, ThePlayersDataReachesEveryFlowchartExceptInStoryOne) {
    struct Case {
        int story, chapter, coins;
        std::string name;
        int character;
        std::map<std::string, int> keys;
        std::string expectedName;
        bool hasCoins;
        int expectedCharacter, chapterNumber, selectedDress;
    };
    // An expected -1 means the start left the variable alone, since the test flowchart declares it
    // with that value. An empty player name becomes "Vegeta". HasCoins compares the balance with
    // the chapter's price and accepts an exact match: 15 coins are enough for the response, while
    // 50 or 79 are too few for an accessory at 80. In story 11, chapter 27 takes the dress stored
    // for chapter 26, chapter 16 reads its own key even when it holds 0, and chapter 28 takes
    // none.
    const std::vector<Case> cases = {
        {2, 4, 50, "Ava", 2, {}, "Ava", true, 2, -1, -1},
        {5, 10, 50, "", 1, {}, "Vegeta", false, 1, -1, -1},  // an accessory chapter: 80 coins
        {5, 11, 15, "Zoe", 3, {}, "Zoe", true, 3, -1, -1},   // exactly the response price
        {7, 13, 79, "Mae", 1, {}, "Mae", false, 1, -1, -1},  // accessory price
        {8, 20, 0, "Kim", 1, {}, "Kim", false, 1, 20, -1},   // story 8 learns its chapter
        {11, 27, 0, "Lia", 2, {{"DressStory11Chapter26", 1}}, "Lia", false, 2, -1, 1},
        {11,
         16,
         0,
         "Lia",
         2,
         {{"DressStory11Chapter16", 0}, {"DressStory11Chapter26", 1}},
         "Lia",
         false,
         2,
         -1,
         0},
        {11, 28, 0, "Lia", 2, {{"DressStory11Chapter26", 1}}, "Lia", false, 2, -1, -1},
        {1, 3, 100, "Ana", 2, {}, "Ana", true, 2, -1, -1},  // story 1 names its heroine too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story) + " chapter " + std::to_string(c.chapter));
        StoryTestScene s;
        s.addStoryScene(c.story, GameConstants::totalChaptersInStory(c.story));
        StoreConstants::totalCoins.set(c.coins);
        GameConstants::PlayerName.set(c.story, c.name);
        GameConstants::SelectedCharacter.set(c.story, c.character);
        // The keys must be stored before the chapter starts, because the start copies the dress
        // choice into the flowcharts.
        for (auto& [key, value] : c.keys) Prefs::setInt(key, value);
        s.startChapter(c.story, c.chapter);
        // Chapter object 1 is not the one being played in these rows. Checking it as well shows
        // that the values also reach flowcharts on inactive chapter objects.
        for (int chapter : {c.chapter, 1}) {
            flow::Flowchart* f = s.flowchart(chapter);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->getStringVariable("name"), c.expectedName) << "chapter object " << chapter;
            EXPECT_EQ(f->getBooleanVariable("HasCoins"), c.hasCoins);
            EXPECT_EQ(f->getIntegerVariable("Character"), c.expectedCharacter);
            EXPECT_EQ(f->getIntegerVariable("ChapterNumber"), c.chapterNumber);
            EXPECT_EQ(f->getIntegerVariable("selectedDress"), c.selectedDress);
        }
        ASSERT_NE(StoryScript::storyScript, nullptr);
        EXPECT_EQ(StoryScript::storyScript->hasCoins, c.hasCoins);
    }
}

TEST(StoryScriptTest, OnlyTheCurrentChapterObjectStaysActiveAndItsStartSavePointBeginsIt) {
    StoryTestScene s;
    s.addStoryScene(7, 15);
    GameConstants::PlayerName.set(7, "Ivy");
    s.startChapter(7, 9);
    // All fifteen chapter objects are checked, so one wrongly left active is caught as well as a
    // missing Level9.
    for (int c = 1; c <= 15; ++c)
        EXPECT_EQ(find(s, "Canvas/Levels/Level" + std::to_string(c))->activeSelf(), c == 9) << "Level" << c;
    // The text proves two things: the start save point ran its block, and the name was in the
    // flowchart before the first line was written.
    EXPECT_EQ(s.storyText(), "one Ivy");
}

// Covers a scene without a Levels object, then one whose Levels lacks the requested chapter. The
// inner braces end the first scene before the second is built, and each new StoryTestScene clears
// the log, so the second message cannot be confused with the first.
TEST(StoryScriptTest, MissingChapterContentIsReportedWithoutACrash) {
    {
        StoryTestScene s;
        s.addScene("Story2Scene", StoryTestScene::sceneText(30, {}, {}, false));
        s.startChapter(2, 1);
        EXPECT_TRUE(engine::Log::contains("has no \"Levels\" object"));
    }
    StoryTestScene s;
    // Five chapter objects exist and the sixth is started. With no match, none of the five may
    // stay active.
    s.addStoryScene(2, 5);
    s.startChapter(2, 6);
    EXPECT_TRUE(engine::Log::contains("\"Levels\" has no chapter object \"Level6\""));
    for (int c = 1; c <= 5; ++c)
        EXPECT_FALSE(find(s, "Canvas/Levels/Level" + std::to_string(c))->activeSelf());
}

TEST(StoryScriptTest, TheStoredSoundSettingAppliesAtTheStartAndTheSoundSwitchFollows) {
    // A stored 1 means full volume and 0 means silence. Another number, such as 5, leaves the
    // volume as it was, and a missing setting counts as silence.
    const std::vector<std::pair<std::optional<int>, float>> cases = {
        {1, 1.0f}, {0, 0.0f}, {5, 0.5f}, {std::nullopt, 0.0f}};
    for (auto& [stored, volume] : cases) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
        StoryTestScene s;
        s.addStoryScene(2, 30);
        if (stored) Prefs::setInt("SoundStatus", *stored);
        // Half volume is neither on nor off, so a start that does not touch the volume can be told
        // from one that sets it.
        engine::AudioSource::setListenerVolume(0.5f);
        s.startChapter(2, 1);
        EXPECT_FLOAT_EQ(engine::AudioSource::listenerVolume(), volume);
    }

    StoryTestScene s;
    s.addStoryScene(2, 30);
    Prefs::setInt("SoundStatus", 0);
    s.startChapter(2, 1);
    auto& messenger = s.game->messenger();
    messenger.broadcast(state::MessengerConstants::SOUND_CHANGED, "On");
    EXPECT_FLOAT_EQ(engine::AudioSource::listenerVolume(), 1.0f);
    // An unknown word changes nothing. The volume is at 1 beforehand, so a reading of 1 shows that
    // "Loud" did not switch the sound off.
    messenger.broadcast(state::MessengerConstants::SOUND_CHANGED, "Loud");
    EXPECT_FLOAT_EQ(engine::AudioSource::listenerVolume(), 1.0f);
    messenger.broadcast(state::MessengerConstants::SOUND_CHANGED, "Off");
    EXPECT_FLOAT_EQ(engine::AudioSource::listenerVolume(), 0.0f);

    // The listeners go with the scene.
    s.addScene("Other", R"({"objects": [{"name": "Other"}]})");
    // The volume is 0 at this point. A listener left over from the old scene would raise it to 1
    // on the broadcast below.
    s.game->dispatch([&] { s.game->loadScene("Other"); });
    messenger.broadcast(state::MessengerConstants::SOUND_CHANGED, "On");
    EXPECT_FLOAT_EQ(engine::AudioSource::listenerVolume(), 0.0f);
}

// Follows one session through the ways to pause and resume: direct calls, messages from the back
// button, and the application going to the background. The pause flags are static, so each step
// starts from what the previous one left.
TEST(StoryScriptTest, ThePausePanelStopsTheDialogAndTheBackRelayTogglesIt) {
    StoryTestScene s;
    s.addStoryScene(2, 30);
    s.startChapter(2, 1);
    engine::GameObject* panel = find(s, "Canvas/PauseObject");
    StoryScript* session = StoryScript::storyScript;
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(s.storyText(), "one Vegeta");
    s.newRecords();

    s.game->dispatch([&] { session->showPause(); });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(PauseFlags::isPauseOn);
    EXPECT_FALSE(s.tap()) << "a tap on the dialog is ignored while paused";
    EXPECT_EQ(s.storyText(), "one Vegeta");

    s.game->dispatch([&] { session->resumeGame(); });
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(PauseFlags::isPauseOn);
    // The ignored tap leaves no record, so just the pause and the resume appear, in that order.
    EXPECT_EQ(s.newRecords(), (Strings{"event screen_button_tap(pause=s:tap)",
                                       "event screen_button_tap(resume=s:pause_screen)"}));
    // The same tap that was refused during the pause now moves the dialog on to its next line.
    EXPECT_TRUE(s.tap());
    EXPECT_EQ(s.storyText(), "two");

    auto& messenger = s.game->messenger();
    messenger.broadcast(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY, "Pause");
    EXPECT_TRUE(panel->activeSelf());
    // These two words belong to other screens, and the open panel must not react to them.
    messenger.broadcast(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY, "Settings");
    messenger.broadcast(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY, "Feedback");
    EXPECT_TRUE(panel->activeSelf());
    messenger.broadcast(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY, "Resume");
    EXPECT_FALSE(panel->activeSelf());

    // The dress window keeps the pause flag set while the panel closes.
    PauseFlags::isDressScreenOn = true;
    s.game->dispatch([&] { session->showPause(); });
    s.game->dispatch([&] { session->resumeGame(); });
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(PauseFlags::isPauseOn);
    PauseFlags::isDressScreenOn = false;
    // A second resume is needed once the dress flag is down, because the first one left isPauseOn
    // set. Without it the background check below would find the flag already true and prove
    // nothing.
    s.game->dispatch([&] { session->resumeGame(); });

    // Sent to the background, the story pauses; coming back leaves the panel open.
    s.game->dispatch([&] { s.game->setPaused(true); });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(PauseFlags::isPauseOn);
    s.game->dispatch([&] { s.game->setPaused(false); });
    EXPECT_TRUE(panel->activeSelf());

    // A new chapter start clears the flag.
    s.startChapter(2, 2);
    // The panel was still open when the chapter changed, so the flag was true until this start.
    EXPECT_FALSE(PauseFlags::isPauseOn);
}

// The unlock is stored per story and chapter. With the key for chapter 5 set,
// checkIfAlreadyUnlocked() raises the variable in the flowcharts of chapter 5 and chapter 1 alike,
// while playing chapter 6, which has no key, leaves it false.
TEST(StoryScriptTest, ABoughtResponseIsFreeOnEveryLaterPlayOfItsChapter) {
    StoryTestScene s;
    s.addStoryScene(2, 30);
    Prefs::setBool("Story2Chapter5DialogueUnlock", true);
    s.startChapter(2, 5);
    StoryScript* session = StoryScript::storyScript;
    session->checkIfAlreadyUnlocked();
    EXPECT_TRUE(s.flowchart(5)->getBooleanVariable("isDialogueUnlocked"));
    EXPECT_TRUE(s.flowchart(1)->getBooleanVariable("isDialogueUnlocked"));
    // The session collects one flowchart for each of the thirty chapter objects, not just the
    // active one.
    EXPECT_EQ(session->flowchart.size(), 30u);

    s.startChapter(2, 6);
    // The session is fetched anew because the second start loaded the scene again, and the earlier
    // pointer belongs to the scene that was replaced.
    StoryScript::storyScript->checkIfAlreadyUnlocked();
    EXPECT_FALSE(s.flowchart(6)->getBooleanVariable("isDialogueUnlocked"));
}

TEST(StoryScriptTest, TheSessionIsPublishedWhileItsSceneLivesAndTheStartTimeOutlivesIt) {
    StoryTestScene s;
    s.addStoryScene(2, 30);
    EXPECT_EQ(StoryScript::storyScript, nullptr);
    // The start time is taken from the game clock, so it is checked against a reading before and
    // one after the start instead of an exact value.
    const int64_t before = s.game->clock().now();
    s.startChapter(2, 1);
    ASSERT_NE(StoryScript::storyScript, nullptr);
    EXPECT_EQ(StoryScript::storyScript->gameObject(), find(s, "Canvas"));
    EXPECT_GE(StoryScript::levelStartTime, before);
    EXPECT_LE(StoryScript::levelStartTime, s.game->clock().now());
    const int64_t started = StoryScript::levelStartTime;

    s.addScene("EndScene", R"({"objects": [{"name": "End"}]})");
    // The new scene has no StoryScript, so nothing takes over the static pointer and it must fall
    // back to null. The start time is static too but keeps its value.
    s.game->dispatch([&] { s.game->loadScene("EndScene"); });
    EXPECT_EQ(StoryScript::storyScript, nullptr);
    EXPECT_EQ(StoryScript::levelStartTime, started);
}

// Mixes texts that are translation keys with plain ones in lines, menu options and a character
// name. The language is chosen before the chapter starts and switched halfway through, without a
// reload.
TEST(StoryScriptTest, StoryTextsWrittenAsKeysShowInThePlayersLanguage) {
    StoryTestScene s;
    localization::TextLocalization::Init();
    ASSERT_TRUE(localization::TextLocalization::SelectLanguage("French"));
    // The last Say does not wait for a click, so the two menu options open along with it and can
    // be checked after the same tap.
    s.addFile("flowcharts/test/texts.json", R"({"version": 1,
      "variables": [{"name": "name", "type": "string"}],
      "blocks": [{"name": "Start", "commands": [
        {"type": "SavePoint", "isStartPoint": true},
        {"type": "Say", "character": "Characters/Emma", "storyText": "S2C1_003"},
        {"type": "Say", "storyText": "Just {$name}"},
        {"type": "Say", "storyText": "S2C1_062"},
        {"type": "Say", "storyText": "S2C1_010", "waitForClick": false},
        {"type": "Menu", "text": "S2C1_011", "targetBlock": "Start"},
        {"type": "Menu", "text": "Plain option", "targetBlock": "Start"}]}]})");
    std::string scene = StoryTestScene::sceneText(30, {{1, "flowcharts/test/texts.json"}});
    const std::string emma = R"("nameText": "Emma")";
    // Turns the character's plain name into a key. The search text must match sceneText() exactly,
    // spaces included; if it is not found, replace() throws.
    scene.replace(scene.find(emma), emma.size(), R"("nameText": "S2_YOU")");
    s.addScene("Story2Scene", scene);
    GameConstants::PlayerName.set(2, "Léa");
    s.startChapter(2, 1);
    auto* name = find(s, "Canvas/SayDialog/NameText")->getComponent<engine::Text>();
    EXPECT_EQ(name->text, "Toi");
    EXPECT_EQ(s.storyText(), "J'ai à peine dormi. Et si je rate mon tout premier service ?");
    s.tap();
    EXPECT_EQ(s.storyText(), "Just Léa") << "a text that is not a key is shown as written";

    // A language chosen during the chapter applies to the lines still to come.
    ASSERT_TRUE(localization::TextLocalization::SelectLanguage("German"));
    // The line shown next is the first one read after the switch. Its German text contains "Léa",
    // so the player name is filled in after the translation is looked up.
    s.tap();
    EXPECT_EQ(s.storyText(),
              "Danke, Léa. Ich habe es auf Ihrem Namensschild gelesen. Der Name passt zu Ihnen.");
    s.tap();
    EXPECT_EQ(s.storyText(), "Und, wie fühlst du dich?");
    auto* option1 = find(s, "Canvas/MenuDialog/Option1/Label")->getComponent<engine::Text>();
    auto* option2 = find(s, "Canvas/MenuDialog/Option2/Label")->getComponent<engine::Text>();
    EXPECT_EQ(option1->text, "Ehrlich gesagt: panisch.");
    EXPECT_EQ(option2->text, "Plain option");
    // The lines after the switch name no character, yet the name has changed from "Toi" to "Du".
    EXPECT_EQ(flow::Character::activeCharacters().front()->nameText, "Du");
}

TEST(StoryScriptTest, SaveAndExitRecordsTheFlowchartsStillRunningAndOpensTheStoryList) {
    StoryTestScene s;
    // A block with a long wait keeps the second flowchart running until the exit, and an idle one
    // would not be recorded. It has no start save point, so the test starts it by hand.
    s.addFile("flowcharts/test/waiting.json", R"({"version": 1, "blocks": [
      {"name": "Loop", "commands": [{"type": "Wait", "duration": 100}]}]})");
    s.addFile("flowcharts/test/chapter.json", story_test::kChapter);
    // The scene is put together here because addStoryScene() gives each chapter a single
    // flowchart, while this test needs S1 and S2 side by side in Level1.
    s.addScene(
        "Story2Scene",
        StoryTestScene::sceneText(
            30, {{1, "flowcharts/test/chapter.json"}},
            {{1,
              R"({"name": "S2", "components": [{"type": "Flowchart", "file": "flowcharts/test/waiting.json"}]})"}}));
    // The exit loads this scene by name, so it has to be registered beforehand.
    s.addScene("ChapterSelectionScreen", R"({"objects": [{"name": "StoryList"}]})");
    s.startChapter(2, 1);
    flow::Flowchart* second = s.flowchart(1, "S2");
    s.game->dispatch([&] { second->executeBlock("Loop"); });
    s.game->dispatch([&] { StoryScript::storyScript->showPause(); });
    s.newRecords();

    s.game->dispatch([&] { story::StoryUIScript::storyuiscript->SaveAndExitFunction(); });
    // Each running flowchart gets its own save_exit, in the order of the objects under Level1,
    // followed by a single abandon_level. LastSavedScene keeps the last of them, S2.
    EXPECT_EQ(s.newRecords(),
              (Strings{"event save_exit(story_name=s:LLL, level=i:1, scene=s:S1)",
                       "event save_exit(story_name=s:LLL, level=i:1, scene=s:S2)",
                       "event abandon_level(story_name=s:LLL, level=i:1, source=s:save_exit)"}));
    EXPECT_EQ(GameConstants::LastSavedScene(2), "S2");
    EXPECT_FALSE(PauseFlags::isPauseOn);
    EXPECT_EQ(s.game->activeSceneName(), "ChapterSelectionScreen");
    // What the next visit resumes is what the save points stored.
    EXPECT_TRUE(s.game->store().hasKey("Story2saveDataKey"));
}

}  // namespace
