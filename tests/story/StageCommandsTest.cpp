/*
 * Runs stage commands from small JSON flowcharts on a scene built in memory, then checks what they
 * leave on the figures, renderers, camera, journal and log. Most tests go through play(), which
 * stores the story number, registers the flowchart and scene, loads the stage and starts the block
 * "Start"; the lookup helpers then find objects by path in the loaded scene. Where a figure must
 * be altered before a command reads it, the test loads the stage by hand, or plays once, alters
 * the figure and runs the block again. Delays and tweens are checked by advancing a number of
 * frames. The dress tests broadcast messages instead of running commands, and the last test hands
 * a flowchart to the validator without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelDressScript.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/files/Files.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/Character.h"
#include "flow/ContentValidator.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "story/StageFigure.h"
#include "tests/flow/FlowTestScene.h"
#include "tween/Tween.h"

namespace {
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;
using flow_test::FlowTestScene;
using flow_test::journal;
using state::GameConstants;

// Four stage figures A to D (proxy records with the stage animator, a body and a face piece), the shared
// background objects and two stage spots.
std::string stageObjects() {
    // Body and Face share a layer but have orders 1 and 3, so the sorting test can tell a change
    // of layer from a change of the order inside the figure.
    auto figure = [](const std::string& name) {
        return R"({"name": ")" + name + R"(", "components": [
            {"type": "ProxyCharacter", "nameText": ")" +
               name + R"("},
            {"type": "Animator", "controller": "StageFigure"}],
          "children": [
            {"name": "Body", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Layer_6", "sortingOrder": 1}]},
            {"name": "Face", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Layer_6", "sortingOrder": 3}]}]})";
    };
    // Yields three root objects joined by commas, without an enclosing array, because the text is
    // spliced into a larger scene description. The renderers start in a mixed state on purpose:
    // CommonBgSingle and CommonBgOpaque are enabled, CommonBg1, CommonBg2 and CommonPropBG are
    // not, so a command that switches one of them leaves a visible difference. Cast has a renderer
    // of its own on Layer_9 to show whether a command touches the root as well as its descendants.
    return R"({"name": "Stage", "children": [
        {"name": "CommonBgSingle", "components": [{"type": "SpriteRenderer"}]},
        {"name": "CommonBg1", "components": [{"type": "SpriteRenderer", "enabled": false}]},
        {"name": "CommonBg2", "components": [{"type": "SpriteRenderer", "enabled": false}]},
        {"name": "CommonBgOpaque", "components": [{"type": "SpriteRenderer"}]},
        {"name": "CommonPropBG", "components": [{"type": "SpriteRenderer", "enabled": false}]},
        {"name": "Left", "position": [-3, 0, 0]},
        {"name": "Right", "position": [3, 0, 0]}]},
      {"name": "StageCamera", "components": [{"type": "Camera", "orthographicSize": 9.6}]},
      {"name": "Cast", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Layer_9"}], "children": [)" +
           figure("A") + "," + figure("B") + "," + figure("C") + "," + figure("D") + "]}";
}

// Takes one or more command objects separated by commas, without outer brackets, and makes them
// the commands of a single block. The block's name has to match the one given to executeBlock().
std::string flowchartWith(const std::string& commands) {
    return R"({"version": 1, "blocks": [{"name": "Start", "commands": [)" + commands + "]}]}";
}

// The helpers search the active scene at each call instead of keeping pointers, so they follow the
// stage when a test loads it a second time.
class StageCommandsTest : public ::testing::Test {
  protected:
    // The story number is set before the load, so it is in place for whatever reads it while the
    // scene starts or the commands run. A test may call this several times: the same file and
    // scene names are registered again, and the test relies on the newer content being used. A
    // failed ASSERT here returns from play() only, and the calling test carries on with its next
    // statement.
    void play(const std::string& commands, int story) {
        GameConstants::currentStoryNumber.set(story);
        scene.addFile("flowcharts/test/Stage.json", flowchartWith(commands));
        scene.addScene("Stage", FlowTestScene::standardScene("flowcharts/test/Stage.json", stageObjects()));
        ASSERT_TRUE(scene.game->loadSceneNow("Stage"));
        scene.frames(1);
        ASSERT_TRUE(scene.flowchart()->executeBlock("Start"));
        scene.frames(1);
    }
    GameObject* figure(const std::string& name) { return scene.game->find("Cast/" + name, true); }
    flow::Character* record(const std::string& name) { return figure(name)->getComponent<flow::Character>(); }
    engine::Animator* animator(const std::string& name) {
        return figure(name)->getComponent<engine::Animator>();
    }
    // Layer 0 of the animator carries the face states and layer 1 the mouth states. A controller
    // made for these tests has to list its layers in that order, as "StatesOnly" below does.
    std::string face(const std::string& name) { return animator(name)->currentState(0); }
    std::string mouth(const std::string& name) { return animator(name)->currentState(1); }
    SpriteRenderer* renderer(const std::string& path) {
        return scene.game->find(path, true)->getComponent<SpriteRenderer>();
    }
    // Gives an empty text both for a missing sprite and for a sprite without a name. Tests that
    // must tell these apart look at the sprite pointer itself.
    std::string shown(const std::string& path) {
        auto* r = renderer(path);
        return r->sprite ? r->sprite->name : "";
    }

    FlowTestScene scene;
};

// Builds one speech command. The mouth number goes into primaryAnimation and the face number into
// secondaryAnimation. Without the last two arguments the speaker stands at position 0 of 4;
// passing 3 and 7, for example, asks for a position beyond the stage. The texts are inserted
// without escaping, so they must not contain quotes.
std::string say(const std::string& type, const std::string& who, int mouth, int secondary, int tot = 4,
                int pos = 0) {
    return R"({"type": ")" + type + R"(", "character": "Cast/)" + who +
           R"(", "storyText": "Hi", "primaryAnimation": )" + std::to_string(mouth) +
           R"(, "secondaryAnimation": )" + std::to_string(secondary) + R"(, "totalCharactersInScene": )" +
           std::to_string(tot) + R"(, "characterPositionInScene": )" + std::to_string(pos) + "}";
}

// The first half uses the normal controller, where firing a trigger and entering a state end in
// the same place, and checks which names the numbers lead to. The second half swaps in a
// controller where the two ways give different results.
TEST_F(StageCommandsTest, SpeakingDrivesTheAnimatorByTriggersInStories1And2AndByStatesElsewhere) {
    struct Case {
        int story;
        int secondary;
        const char* face;
    };
    // SayAnimationNew: 11 Happiness, 9 FearWorry (FearWorry2 from story 3 on); mouth 0 MouthAnger.
    for (Case c : {Case{2, 11, "Happiness"}, Case{5, 11, "Happiness"}, Case{2, 9, "FearWorry"},
                   Case{3, 9, "FearWorry2"}}) {
        SCOPED_TRACE("story " + std::to_string(c.story) + " secondary " + std::to_string(c.secondary));
        play(say("SayAnimationNew", "B", 0, c.secondary), c.story);
        EXPECT_EQ(face("B"), c.face);
        EXPECT_EQ(mouth("B"), "MouthAnger");
        EXPECT_EQ(scene.storyText(), "Hi");
        EXPECT_EQ(face("A"), "Idle1") << "the others keep their animations";
        // The log text has no space between the fixed words and the mouth name, so the fragment
        // for story 2 reads "PRIMARY ANIMATIONMouthAnger 2".
        EXPECT_TRUE(engine::Log::contains("PRIMARY ANIMATIONMouthAnger " + std::to_string(c.story)));
    }
    // A controller whose "Sadness" is a state without a trigger tells the two ways apart.
    int source = engine::AnimatorController::addSource([](const std::string& name)
                                                           -> std::optional<std::string> {
        if (name != "StatesOnly") return std::nullopt;
        return R"({"layers": [{"name": "Face", "defaultState": "Idle1"}, {"name": "Mouth", "defaultState": "MouthNone"}],
                   "states": [{"name": "Idle1", "layer": "Face", "loop": true}, {"name": "Sadness", "layer": "Face", "loop": true},
                              {"name": "MouthNone", "layer": "Mouth", "loop": true}, {"name": "MouthSpeaking", "layer": "Mouth", "loop": true}],
                   "triggers": [{"name": "MouthSpeaking", "to": "MouthSpeaking"}]})";
    });
    for (int story : {2, 5}) {
        SCOPED_TRACE("story " + std::to_string(story));
        // This first run only brings up the stage with its usual controller. The controller is
        // then replaced, the tap ends the line on display, and the block runs again so that the
        // same command meets "StatesOnly".
        play(say("SayAnimationNew", "B", 5, 20), story);
        animator("B")->setController("StatesOnly");
        scene.tap();
        scene.frames(1);
        ASSERT_TRUE(scene.flowchart()->executeBlock("Start"));
        scene.frames(1);
        // In story 2 the command fires a trigger "Sadness", which this controller lacks, so the
        // face stays at Idle1. In story 5 it enters the state "Sadness" directly. The mouth
        // changes in both stories because MouthSpeaking exists as a state and as a trigger.
        EXPECT_EQ(face("B"), story == 2 ? "Idle1" : "Sadness");
        EXPECT_EQ(mouth("B"), "MouthSpeaking");
    }
    // This message stems from the story 2 pass, the one that fires triggers.
    EXPECT_TRUE(engine::Log::contains("(controller \"StatesOnly\") has no trigger \"Sadness\""));
    engine::AnimatorController::removeSource(source);
}

// Speaker B says a long line and A a short one after it. B's mouth is checked at three moments:
// while the line is being written, when it is complete, and while A is speaking.
TEST_F(StageCommandsTest, ASpeakingMouthClosesWhenTheSpeakersLineHasBeenWritten) {
    struct Case {
        int story;
        int secondary;
        int mouth;
        // The mouth expected once the line is complete. It depends on the face: with face 11 the
        // speaking mouth 5 becomes MouthHappiness, with face 23 the speaking mouth 6 becomes
        // MouthNone, and a mouth that is not a speaking one, such as 0, stays.
        const char* closed;
    };
    // SayAnimationNew: 11 Happiness (its own mouth), 23 Talking (none: closed); mouths 5 MouthSpeaking,
    // 6 MouthSpeakingShort, 0 MouthAnger (not a speaking one: kept).
    for (Case c :
         {Case{2, 11, 5, "MouthHappiness"}, Case{2, 23, 6, "MouthNone"}, Case{5, 11, 5, "MouthHappiness"},
          Case{5, 23, 5, "MouthNone"}, Case{2, 11, 0, "MouthAnger"}}) {
        SCOPED_TRACE("story " + std::to_string(c.story) + " secondary " + std::to_string(c.secondary) +
                     " mouth " + std::to_string(c.mouth));
        // The steps of play() are written out here because B needs its StageFigure between the
        // load and the start of the block, and because the scene takes an extra argument of 20,
        // with which the long line is still being written after three frames.
        GameConstants::currentStoryNumber.set(c.story);
        scene.addFile("flowcharts/test/Stage.json",
                      flowchartWith(R"({"type": "SayAnimationNew", "character": "Cast/B",
                          "storyText": "A line long enough to be written over several frames.",
                          "primaryAnimation": )" +
                                    std::to_string(c.mouth) + R"(, "secondaryAnimation": )" +
                                    std::to_string(c.secondary) +
                                    R"(, "totalCharactersInScene": 4, "characterPositionInScene": 1},
                          {"type": "SayAnimationNew", "character": "Cast/A", "storyText": "Next.",
                           "primaryAnimation": 5, "secondaryAnimation": 23, "totalCharactersInScene": 4,
                           "characterPositionInScene": 0})"));
        scene.addScene("Stage",
                       FlowTestScene::standardScene("flowcharts/test/Stage.json", stageObjects(), 20));
        ASSERT_TRUE(scene.game->loadSceneNow("Stage"));
        // Only B gets this component. A has none, which is enough because A's mouth is looked at
        // only while A speaks.
        figure("B")->addComponent<story::StageFigure>();
        scene.frames(1);
        ASSERT_TRUE(scene.flowchart()->executeBlock("Start"));
        scene.frames(3);
        ASSERT_TRUE(scene.sayDialog()->isWriting());
        // Covers just the mouth numbers of the table above: 0, 5 and, as the remaining case, 6. A
        // new row with another mouth needs a branch here too.
        const std::string speaking = c.mouth == 0   ? "MouthAnger"
                                     : c.mouth == 5 ? "MouthSpeaking"
                                                    : "MouthSpeakingShort";
        EXPECT_EQ(mouth("B"), speaking) << "while the line is written";
        // Written to its end, or completed by a tap.
        if (c.story == 5) scene.tap();
        scene.frames(c.story == 5 ? 2 : 240);
        ASSERT_TRUE(scene.sayDialog()->isWaitingForClick());
        EXPECT_EQ(mouth("B"), c.closed) << "once the line is written";
        EXPECT_EQ(face("B"), c.secondary == 11 ? "Happiness" : "Talking") << "the face stays";

        // The next speaker's line leaves it as it is.
        scene.tap();
        scene.frames(2);
        ASSERT_TRUE(scene.sayDialog()->isWriting());
        EXPECT_EQ(mouth("A"), "MouthSpeaking");
        EXPECT_EQ(mouth("B"), c.closed);
    }
}

// C speaks from position 2 of 4, and the other three figures cover the possible cases: A stands
// below the speaker, B above, and D is not on the stage at all.
TEST_F(StageCommandsTest, OtherFiguresTurnToTheSpeakerByPosition) {
    // The first line only brings up the stage. The positions, rotations and scales below are set
    // after it, and the second run of the block is the one being checked.
    play(say("SayAnimationNew", "C", 5, 12, 4, 2), 5);
    // Set up positions as the stage had them, then speak again.
    record("A")->characterPositionInScene = 0;
    record("B")->characterPositionInScene = 3;
    // A position of -1 means that the figure is not placed.
    record("D")->characterPositionInScene = -1;
    // D starts at 180 and not at the default 0; otherwise keeping its rotation would look the same
    // as being turned to 0.
    figure("D")->localEulerAngles = {0, 180, 0};
    // B is mirrored by scale and rotated as well, so both values have to change: scale -1 with
    // rotation 180 must end as scale 1 with rotation 0.
    figure("B")->localScale = {-1, 1, 1};
    figure("B")->localEulerAngles = {0, 180, 0};
    scene.tap();
    scene.frames(1);
    ASSERT_TRUE(scene.flowchart()->executeBlock("Start"));
    scene.frames(1);
    // A's position 0 is less than the speaker's 2, so its rotation goes from the default to 180.
    EXPECT_EQ(figure("A")->localEulerAngles.y, 180)
        << "below the speaker: turns towards the higher positions";
    EXPECT_EQ(figure("B")->localEulerAngles.y, 0) << "above the speaker: turns towards the lower positions";
    EXPECT_EQ(figure("B")->localScale.x, 1) << "mirroring by scale becomes a rotation first";
    EXPECT_EQ(figure("D")->localEulerAngles.y, 180) << "not placed: keeps its rotation";
    // The speaker's own position comes from the command and is stored in its record, where the
    // turning of the figures can compare it with the others.
    EXPECT_EQ(record("C")->characterPositionInScene, 2);
}

// With three positions the valid ones are 0 to 2, so the requested 7 is brought back to the last
// one, 2, and the log names the original value.
TEST_F(StageCommandsTest, SpeakerPositionOffTheStageIsMendedAndTheLinePlays) {
    play(say("SayAnimationNew", "C", 5, 12, 3, 7), 5);
    EXPECT_EQ(record("C")->characterPositionInScene, 2);
    EXPECT_TRUE(engine::Log::contains("stage position 7 is outside the 3 positions"));
    EXPECT_EQ(scene.storyText(), "Hi");
}

// Neither 42 nor 999 is a listed animation. Each is logged with its own message, the face stays in
// its default state, and the text is shown all the same.
TEST_F(StageCommandsTest, UnknownEnumerationValueIsLoggedAndTheLineStillPlays) {
    play(say("SayAnimationNew", "A", 42, 999), 5);
    EXPECT_EQ(scene.storyText(), "Hi");
    EXPECT_EQ(face("A"), "Idle1");
    EXPECT_TRUE(engine::Log::contains("mouth animation 42 is not in the list"));
    EXPECT_TRUE(engine::Log::contains("face-and-body animation 999 is not in the list"));
}

TEST_F(StageCommandsTest, UpDownVariantSetsLayerWeightInStory14) {
    // Sadness is 22 in the static lists; its down variant 150 + 22.
    play(say("SayAnimationStatic_UP_DOWN", "A", 5, 172), 14);
    // The value 172 is the down variant and lowers layer 1, the mouth layer, to 0.49. The plain
    // value 22 further down has to leave the same layer at full weight.
    EXPECT_FLOAT_EQ(animator("A")->layerWeight(1), 0.49f);
    scene.tap();
    scene.frames(1);
    // The block of the first run is stopped before the stage is loaded again, so nothing of it
    // continues into the second run.
    scene.flowchart()->stopAllBlocks();
    scene.addFile("flowcharts/test/Stage.json", flowchartWith(say("SayAnimationStatic_UP_DOWN", "A", 5, 22)));
    play(say("SayAnimationStatic_UP_DOWN", "A", 5, 22), 14);
    EXPECT_FLOAT_EQ(animator("A")->layerWeight(1), 1.0f);
}

TEST_F(StageCommandsTest, SetAnimationAppliesAfterItsDelayWhileTheBlockGoesOn) {
    // Three cases in one block: A has no _duration and gets the default delay, B has a delay of 0,
    // and C is flipped. The TestRecord after A's command shows whether that delay holds up the
    // block.
    play(
        R"({"type": "SetAnimationCommand", "character": "Cast/A", "secondaryAnimation": 20, "primaryAnimation": 3},
            {"type": "TestRecord", "label": "after"},
            {"type": "SetAnimationCommand", "character": "Cast/B", "useMultipleAnimation": false,
             "secondaryAnimation": 9, "_duration": 0},
            {"type": "SetAnimationCommand", "character": "Cast/C", "secondaryAnimation": 12, "isFlipped": true})",
        4);
    EXPECT_EQ(journal(), std::vector<std::string>{"after"}) << "the next command starts at once";
    EXPECT_EQ(face("A"), "Idle1") << "not yet: half a second";
    // Story 4 sets this apart from speech: there the number 9 gives FearWorry2 from story 3 on,
    // while this command keeps FearWorry.
    EXPECT_EQ(face("B"), "FearWorry") << "always FearWorry in the set-animation commands";
    EXPECT_EQ(mouth("B"), "MouthNone") << "only the secondary animation without useMultipleAnimation";
    // Checked while A is still waiting, so the flip does not wait for the delay of the animation.
    EXPECT_EQ(figure("C")->localScale.x, -1);
    // The frame counts in these tests work out at about sixty frames a second, so 30 more frames
    // on top of the one in play() cover A's half second.
    scene.frames(30);
    EXPECT_EQ(face("A"), "Sadness");
    EXPECT_EQ(mouth("A"), "MouthHappiness");
}

TEST_F(StageCommandsTest, TriggerCommandsFireOnTheirAnimatorAndUpgradeTheOldLayout) {
    // These commands number their animations differently from speech: 31 stands for MouthAnger
    // here, where SayAnimationNew uses 0. B's command is written in the old layout, with
    // "animator" and "parameterName" in place of "_animator" and a number, and has to be
    // understood as well.
    play(R"({"type": "SetCustomMultipleAnimTrigger", "_animator": "Cast/A", "animType": 5, "animType2": 15},
            {"type": "SetMultipleAnimTrigger", "animator": "Cast/B", "parameterName": "Surprise",
             "_parameterNameSecondary": "MouthSpeaking"},
            {"type": "SetCustomAnimTrigger", "_animator": "Cast/C", "animType": 31, "_duration": 1})",
         7);
    EXPECT_EQ(face("A"), "Sadness") << "triggers even outside stories 1 and 2";
    EXPECT_EQ(mouth("A"), "MouthAnger");
    EXPECT_EQ(face("B"), "Surprise") << "the old layout's animator and trigger name";
    EXPECT_EQ(mouth("B"), "MouthSpeaking");
    // C's command has a _duration of 1, so its trigger has not fired after the first frame.
    EXPECT_EQ(mouth("C"), "MouthNone");
    // One second is about 60 frames; the few extra leave room for the frame in which the delay
    // runs out.
    scene.frames(62);
    EXPECT_EQ(mouth("C"), "MouthAnger") << "one second later";
}

TEST_F(StageCommandsTest, SortingMovesWholeFiguresAndKeepsTheirOrder) {
    // The third command moves all figures under Cast and so hides the results of the first two. It
    // is checked on B, which the other two commands do not name, and the first two are run again
    // without it further down.
    play(R"({"type": "SortMultiLayerCommand", "character3": "Cast/C"},
            {"type": "NewSortMultiLayerCommand", "character2": "Cast/A", "character5": "Cast/A"},
            {"type": "SortingCommandScript", "itemObject": "Cast", "layername": "Layer_1_Top"})",
         4);
    EXPECT_EQ(renderer("Cast/B/Body")->sortingLayerName, "Layer_1_Top")
        << "Sort Layer moves every descendant";
    EXPECT_EQ(renderer("Cast")->sortingLayerName, "Layer_9") << "the root keeps its layer";
    EXPECT_EQ(renderer("Cast/B/Face")->sortingOrder, 3);

    // Running play() again loads the stage anew, which puts the figures back on Layer_6. Without
    // that, the "unchanged" check on B would still see Layer_1_Top.
    scene.flowchart()->stopAllBlocks();
    play(R"({"type": "SortMultiLayerCommand", "character3": "Cast/C"},
            {"type": "NewSortMultiLayerCommand", "character2": "Cast/A", "character5": "Cast/A"})",
         4);
    // C is in slot 3 of the older command, and that slot puts its renderers on Layer_4.
    EXPECT_EQ(renderer("Cast/C/Body")->sortingLayerName, "Layer_4");
    EXPECT_EQ(renderer("Cast/C/Face")->sortingLayerName, "Layer_4");
    EXPECT_EQ(renderer("Cast/C/Face")->sortingOrder, 3) << "the order inside the figure is kept";
    // A is named in slots 2 and 5. The layer it ends on is that of slot 5, so a later slot
    // overrides an earlier one for the same figure.
    EXPECT_EQ(renderer("Cast/A/Body")->sortingLayerName, "Layer_8") << "the last slot wins";
    EXPECT_EQ(renderer("Cast/B/Body")->sortingLayerName, "Layer_6") << "not in a slot: unchanged";
}

TEST_F(StageCommandsTest, MovesTweenTheFigureAndTurnItFromStory9On) {
    // Each row gives the story, the size of the stage and the target position, then the figure's
    // rotation and scale before the move and the values expected after it has started.
    struct Case {
        int story;
        int tot;
        int pos;
        float startRotation;
        float startScale;
        float rotation;
        float scale;
    };
    // Positions count from 0, so the last one of a stage of 2 is 1. The rows start from a rotation
    // opposite to the expected one where a turn should happen, so that a command that does nothing
    // fails.
    const Case cases[] = {
        {5, 2, 0, 0, -1, 0, -1},     // story 5: nothing turned, even mirrored by scale
        {10, 2, 0, 0, 1, 180, 1},    // position 0 of 2: faces the higher positions
        {10, 2, 1, 180, 1, 0, 1},    // the last position: faces the lower ones
        {10, 3, 1, 180, 1, 180, 1},  // the middle of three: left as it was
        {12, 3, 1, 0, -1, 180, 1},   // mirrored by scale: made a rotation first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story) + " position " + std::to_string(c.pos) + " of " +
                     std::to_string(c.tot));
        GameConstants::currentStoryNumber.set(c.story);
        scene.addFile(
            "flowcharts/test/Stage.json",
            flowchartWith(
                R"({"type": "MoveCharacterCommand", "character": "Cast/A", "_toTransform": "Stage/Right",
                         "_duration": 0.5, "totalCharactersInScene": )" +
                std::to_string(c.tot) + R"(, "characterPositionInScene": )" + std::to_string(c.pos) +
                R"(}, {"type": "TestRecord", "label": "moved"})"));
        scene.addScene("Stage", FlowTestScene::standardScene("flowcharts/test/Stage.json", stageObjects()));
        // Loaded by hand and not through play(), because the rotation and scale of the row must be
        // on the figure before the block starts.
        ASSERT_TRUE(scene.game->loadSceneNow("Stage"));
        figure("A")->localEulerAngles = {0, c.startRotation, 0};
        figure("A")->localScale = {c.startScale, 1, 1};
        // The journal outlives each pass of the loop. Left uncleared, the "moved" entry of the
        // previous row would break the check that it is empty while the move runs.
        journal().clear();
        ASSERT_TRUE(scene.flowchart()->executeBlock("Start"));
        // No frame has run since the block was started, so the turn, the scale and the stored
        // position must all be done as the command begins, not during the tween.
        EXPECT_EQ(figure("A")->localEulerAngles.y, c.rotation) << "turned when the move starts";
        EXPECT_EQ(figure("A")->localScale.x, c.scale);
        EXPECT_EQ(record("A")->characterPositionInScene, c.pos);
        EXPECT_TRUE(journal().empty()) << "waits until the move ends";
        // The move takes half a second, about 30 frames; the rest is slack for the command that
        // follows it.
        scene.frames(40);
        EXPECT_EQ(journal(), std::vector<std::string>{"moved"});
        // The target "Stage/Right" stands at x = 3. The tolerance allows for rounding at the end
        // of the tween.
        EXPECT_NEAR(figure("A")->position().x, 3, 1e-4);
    }
}

TEST_F(StageCommandsTest, MoveWithoutWaitingGoesOnAtOnceAndBroadcastSendsItsEvent) {
    // Declared before the listeners because they write into it by reference; locals are destroyed
    // in reverse order, so it outlives the objects returned for them.
    std::vector<std::string> received;
    auto listening285 = scene.game->messenger().addListener<std::string>(
        "WearDress", [&](std::string s) { received.push_back(s); });
    // The added word marks this event, since both listeners write to the same list.
    auto listening287 = scene.game->messenger().addListener<std::string>(
        "WearPurchasedDress", [&](std::string s) { received.push_back("purchased " + s); });
    // The first broadcast has no fields and so shows the defaults, while the second names both the
    // event and its text.
    play(R"({"type": "MoveScaleCharacter", "character": "Cast/B", "_toPosition": [1, 2, 0], "_duration": 1,
             "waitUntilFinished": false, "_toScale": [3, 3, 3]},
            {"type": "TestRecord", "label": "at once"},
            {"type": "BroadcastMessengerCommand"},
            {"type": "BroadcastMessengerCommand", "listenerName": "WearPurchasedDress", "msgName": "S2_YouDress_Red"})",
         2);
    EXPECT_EQ(journal(), std::vector<std::string>{"at once"});
    // A bare broadcast goes out as "WearDress" with an empty text. The order of the entries also
    // shows that the commands ran one after the other.
    EXPECT_EQ(received, (std::vector<std::string>{"", "purchased S2_YouDress_Red"}));
    // Seventy frames outlast the one-second move, which the block itself did not wait for.
    scene.frames(70);
    EXPECT_NEAR(figure("B")->position().y, 2, 1e-4);
    // The command asks for a scale of 3 on each axis, so an unchanged 1 shows that _toScale is not
    // applied.
    EXPECT_EQ(figure("B")->localScale.y, 1) << "the scale argument does not resize the figure";
    // The record still has the value for a figure that is not placed, unlike after
    // MoveCharacterCommand, which stores its position.
    EXPECT_EQ(record("B")->characterPositionInScene, -1) << "Move Scale stores no position";
}

TEST_F(StageCommandsTest, CameraSizeTweensToItsValueAndTheBlockWaitsWhenAsked) {
    // Four size changes with a record after each: one the block waits for, one on an object
    // without a camera, one without a target, and one that does not wait. The journal shows which
    // of them let the block go on.
    play(R"({"type": "ChangeCameraSize", "_targetObject": "StageCamera", "cameraSize": 4.8, "_duration": 0.5},
            {"type": "TestRecord", "label": "zoomed"},
            {"type": "ChangeCameraSize", "_targetObject": "Cast/A", "cameraSize": 2, "_duration": 0.5},
            {"type": "TestRecord", "label": "no camera"},
            {"type": "ChangeCameraSize", "cameraSize": 2},
            {"type": "TestRecord", "label": "no target"},
            {"type": "ChangeCameraSize", "_targetObject": "StageCamera", "cameraSize": 12, "_duration": 1,
             "waitUntilFinished": false},
            {"type": "TestRecord", "label": "at once"})",
         12);
    auto* camera = scene.game->find("StageCamera", true)->getComponent<engine::Camera>();
    EXPECT_TRUE(journal().empty()) << "waits for the size to be reached";
    // Together with the next line this shows a size strictly between start and target after one
    // frame, so the camera has begun to move but has not jumped.
    EXPECT_LT(camera->orthographicSize, 9.6f) << "the size moves frame by frame";
    EXPECT_GT(camera->orthographicSize, 4.8f);
    // The first tween needs about 30 frames. The two commands that find no camera do not hold up
    // the block and the last one does not wait, so all four records are there once the first
    // change is over.
    scene.frames(40);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zoomed", "no camera", "no target", "at once"}));
    EXPECT_TRUE(engine::Log::contains("Cast/A has no camera"));
    // The last tween takes a full second and began within the previous 40 frames, so 70 more are
    // sure to finish it.
    scene.frames(70);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12) << "the last size, reached without waiting";
}

// --- backgrounds and props ---

TEST_F(StageCommandsTest, BackgroundCommandsPutTheirImagesOnTheSharedObjects) {
    // A split background consists of two images: the given name goes on CommonBg1, and the same
    // name with "_1" is looked for as the second half. Both halves are enabled and the single
    // background is switched off, even though the second image is missing.
    play(R"({"type": "StoryBGCommand", "bgname": "S2_BG_Park"})", 2);
    EXPECT_EQ(shown("Stage/CommonBg1"), "S2_BG_Park");
    EXPECT_TRUE(engine::Log::contains("\"S2_BG_Park_1\" is not a built-in image"))
        << "the missing second half is logged and the chapter goes on";
    EXPECT_TRUE(renderer("Stage/CommonBg1")->enabled());
    EXPECT_TRUE(renderer("Stage/CommonBg2")->enabled());
    EXPECT_FALSE(renderer("Stage/CommonBgSingle")->enabled());

    // The stage is loaded afresh, so CommonBg1 is disabled and empty again. That is what lets the
    // checks below show that neither the opaque background nor the split command with only one
    // name touches it.
    play(R"({"type": "StoryBGCommand_Single", "bgname": "S2_BG_Home", "isOpaque": true},
            {"type": "StoryBGCommand_Split", "bgname1": "S2_BG_Cafe"},
            {"type": "StoryPropCommand", "propname": "S2_Prop_Latte"})",
         2);
    EXPECT_EQ(shown("Stage/CommonBgOpaque"), "S2_BG_Home");
    EXPECT_TRUE(renderer("Stage/CommonBgSingle")->enabled()) << "opaque leaves the others as they were";
    EXPECT_FALSE(renderer("Stage/CommonBg1")->enabled());
    EXPECT_EQ(shown("Stage/CommonBg1"), "") << "split with one name changes nothing";
    EXPECT_EQ(shown("Stage/CommonPropBG"), "S2_Prop_Latte");
    EXPECT_TRUE(renderer("Stage/CommonPropBG")->enabled());

    // Without isOpaque the image goes on CommonBgSingle instead of CommonBgOpaque.
    play(R"({"type": "StoryBGCommand_Single", "bgname": "S2_BG_Street"})", 2);
    EXPECT_EQ(shown("Stage/CommonBgSingle"), "S2_BG_Street");
    EXPECT_FALSE(renderer("Stage/CommonBg1")->enabled());
}

TEST_F(StageCommandsTest, PackStoriesReadImagesFromTheBackgroundFolder) {
    // The test puts a real PNG into the folder under a .bytes name that no built-in image has. If
    // the name shows up on the stage, it can only have come from this folder.
    std::string folder = engine::Files::persistentDataPath() + "/allbackgrounds";
    ASSERT_TRUE(engine::Files::createDirectory(folder));
    auto png = engine::Files::readAll(testing_support::TestEngine::assetsDir() + "/images/S2_Prop_Latte.png");
    ASSERT_TRUE(png);
    ASSERT_TRUE(engine::Files::writeAll(folder + "/OnlyInThePack.bytes", *png));

    // Story 8 is one whose images may come from the folder. One name exists there and the other
    // exists nowhere, which covers both outcomes of the lookup.
    play(R"({"type": "StoryBGCommand_Single", "bgname": "OnlyInThePack"},
            {"type": "StoryPropCommand", "propname": "NotAnywhere"})",
         8);
    auto* single = renderer("Stage/CommonBgSingle");
    ASSERT_TRUE(single->sprite);
    EXPECT_EQ(single->sprite->name, "OnlyInThePack");
    // The width is that of the copied PNG, which shows that the file was really decoded and not
    // just found by name.
    EXPECT_EQ(single->sprite->texture->width, 240);
    EXPECT_FLOAT_EQ(single->sprite->pixelsPerUnit, 100);
    auto* prop = renderer("Stage/CommonPropBG");
    // The sprite exists but its texture has width 0. That differs from the last check of this
    // test, where a story without a pack leaves no sprite at all.
    ASSERT_TRUE(prop->sprite) << "a missing pack file gives the empty sprite";
    EXPECT_EQ(prop->sprite->texture->width, 0);
    EXPECT_TRUE(engine::Log::contains("\"NotAnywhere\" is neither built in nor in the background folder"));

    // Story 3 is no pack story: the same names fall back to the built-in images, of which there is none.
    play(R"({"type": "StoryPropCommand", "propname": "OnlyInThePack"})", 3);
    EXPECT_EQ(renderer("Stage/CommonPropBG")->sprite, nullptr);
}

// Follows one dress object through the steps that decide its image: a plain code, the flags of a
// purchased dress, and the stored look of later stories.
TEST_F(StageCommandsTest, DressPiecesFollowWearDressAndThePurchasedDressFlags) {
    GameConstants::currentStoryNumber.set(5);
    GameConstants::SelectedCharacter.set(2);
    scene.addScene("Dress", R"({"objects": [{"name": "Girl", "components": [{"type": "SpriteRenderer"},
        {"type": "LevelDressScript", "characterName": "You", "canWear": true}]},
        {"name": "Leo", "components": [{"type": "SpriteRenderer"},
        {"type": "LevelDressScript", "characterName": "Leo"}]}]})");
    ASSERT_TRUE(scene.game->loadSceneNow("Dress"));
    auto& messenger = scene.game->messenger();
    // The code has no girl number. With girl 2 selected, "S5_You_Default" becomes the image
    // "S5_You2Dress_Default". Leo listens to the same message, but his name is not in the code.
    messenger.broadcast("WearDress", "S5_You_Default");
    EXPECT_EQ(shown("Girl"), "S5_You2Dress_Default") << "the chosen girl's default dress";
    EXPECT_EQ(shown("Leo"), "") << "a code without the character's name is ignored";

    state::Prefs::setInt("S5_You1Dress_Reddright", 0);
    // The flag's key is the dress name followed by a side, and the image has the same name as the
    // key.
    state::Prefs::setInt("S5_YouDress_Partyleft", 1);
    state::Prefs::setBool("isCheap", true);
    messenger.broadcast("WearPurchasedDress", "S5_YouDress_Party");
    EXPECT_EQ(renderer("Girl")->sprite, nullptr) << "no image S5_YouDress_Partyleft is built in";
    EXPECT_TRUE(engine::Log::contains("\"S5_YouDress_Partyleft\" is not a built-in image"));
    // The left flag is still 1, but with isCheap off it no longer counts and the purchased dress
    // falls back to the default of the selected girl.
    state::Prefs::setBool("isCheap", false);
    messenger.broadcast("WearPurchasedDress", "S5_YouDress_Party");
    EXPECT_EQ(shown("Girl"), "S5_You2Dress_Default") << "neither flag: the default dress";

    GameConstants::currentStoryNumber.set(12);
    // In story 12 the stored text wins over both the code in the message, which names girl 1, and
    // the selected girl, which is still 2. The key begins with the story number.
    state::Prefs::setString("12AvatardressSelected", "S12_You3Dress_Default");
    messenger.broadcast("WearDress", "S12_You1Dress_Default");
    EXPECT_EQ(shown("Girl"), "S12_You3Dress_Default") << "the stored look of stories 12 to 14";
}

// The dress and the head are chosen by two different components, LevelDressScript and
// SelectedGirlImage, and both have to fall back to girl 1 in the same way, or the heroine would
// wear one girl's head on another's body.
TEST_F(StageCommandsTest, TheHeroineWithoutAChosenGirlWearsGirlOnesDressAndHead) {
    // Story 7 has no naming step: its stored girl stays 0 unless the player chose one elsewhere.
    struct Case {
        // The values 0, -3 and 4 lie outside the girls 1 to 3 and lead to girl 1. The row with 3
        // shows that a valid choice is kept.
        int stored;
        const char* dress;
        const char* head;
    } cases[] = {{0, "S7_You1Dress_Default", "S7_You1_Head"},
                 {-3, "S7_You1Dress_Default", "S7_You1_Head"},
                 {4, "S7_You1Dress_Default", "S7_You1_Head"},
                 {3, "S7_You3Dress_Default", "S7_You3_Head"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored girl " + std::to_string(c.stored));
        GameConstants::currentStoryNumber.set(7);
        GameConstants::SelectedCharacter.set(c.stored);
        // The head's name is put together from prefix, girl number and suffix, for example
        // "S7_You" + "1" + "_Head".
        scene.addScene("Heroine", R"({"objects": [{"name": "You", "components": [
            {"type": "StageFigure", "face": "You/Face", "mouth": "You/Mouth"}], "children": [
            {"name": "Dress", "components": [{"type": "SpriteRenderer"},
                {"type": "LevelDressScript", "characterName": "You", "canWear": true}]},
            {"name": "Head", "components": [{"type": "SpriteRenderer"},
                {"type": "SelectedGirlImage", "prefix": "S7_You", "suffix": "_Head"}]},
            {"name": "Face", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Mouth", "components": [{"type": "SpriteRenderer"}]}]}]})");
        ASSERT_TRUE(scene.game->loadSceneNow("Heroine"));
        scene.frames(1);
        // A frame has already run here, so the face and the mouth are held back until there is a
        // dress, and not merely late by a frame.
        EXPECT_EQ(shown("You/Face"), "") << "no face floats before the body is dressed";
        EXPECT_EQ(shown("You/Mouth"), "");
        scene.game->messenger().broadcast("WearDress", "S7_You_Default");
        scene.frames(1);
        EXPECT_EQ(shown("You/Dress"), c.dress);
        EXPECT_EQ(shown("You/Head"), c.head);
        EXPECT_EQ(shown("You/Face"), "Face_Idle1") << "the face comes with the body";
        EXPECT_EQ(shown("You/Mouth"), "Mouth_None");
    }
}

TEST(StageContentCheckTest, ValidatorReportsStageFaultsWithFileAndCommandIndex) {
    // The validator works on the text of the flowchart, so an engine without a scene is enough.
    testing_support::TestEngine engine;
    // Each command except the background one has at least one fault. The order matters, because
    // the checks below refer to the commands by index, counted from 0.
    const std::string file = R"({"version": 1, "blocks": [{"name": "Start", "commands": [
        {"type": "SayAnimationNew", "storyText": "a", "primaryAnimation": 9, "secondaryAnimation": 70},
        {"type": "SetAnimationStaticCommand_UP_DOWN", "secondaryAnimation": 234},
        {"type": "MoveCharacterCommand", "totalCharactersInScene": 2, "characterPositionInScene": 2},
        {"type": "StoryPropCommand", "propname": "NoSuchProp"},
        {"type": "StoryBGCommand_Single", "bgname": "S7_BG_Cafe"},
        {"type": "SetCustomAnimTrigger", "animType": 40}]}]})";
    std::vector<std::string> problems = flow::ContentValidator::validateFlowchart(file, "stage.json");
    // Looks for a fragment in any of the reported problems, so the checks depend neither on the
    // order of the reports nor on their full wording.
    auto reported = [&](const std::string& fragment) {
        for (auto& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    // This check covers the start of a report, which gives the file, the block, the index and the
    // type of the command; the later ones begin at the command.
    EXPECT_TRUE(reported("stage.json: block \"Start\", command 0 (SayAnimationNew): primaryAnimation 9"));
    EXPECT_TRUE(reported("command 0 (SayAnimationNew): secondaryAnimation 70 is not in the list"));
    EXPECT_TRUE(reported("command 1 (SetAnimationStaticCommand_UP_DOWN): secondaryAnimation 234"));
    // A stage of 2 has the positions 0 and 1, so position 2 is the first one outside.
    EXPECT_TRUE(
        reported("command 2 (MoveCharacterCommand): characterPositionInScene 2 is outside the stage of 2"));
    EXPECT_TRUE(reported("command 3 (StoryPropCommand): propname: image \"NoSuchProp\""));
    EXPECT_FALSE(reported("S7_BG_Cafe")) << "an image of a shipped background pack is known";
    EXPECT_TRUE(reported("command 5 (SetCustomAnimTrigger): animType 40"));
}

}  // namespace
