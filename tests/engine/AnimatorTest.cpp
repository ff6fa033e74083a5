/*
 * Checks how an animator plays, ends and switches states on layers that run side by side, mostly
 * on a figure loaded from scene JSON held in memory. Requests such as play and setTrigger take
 * effect at once, while the end of a state and a trigger still waiting are dealt with as frames
 * run. Tests step frames of a stated length, so positions can be worked out exactly: two frames of
 * 0.25 s put a 1 s state at 0.5. The engine log is shared static state, cleared before each test
 * so that a later check for silence covers that test alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Animator;
using engine::GameObject;

// scenes_ is searched when a scene is asked for, not when the source is registered, so a test can
// fill it after SetUp has run.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        source_ = game_->addSceneSource([this](const std::string& name) -> std::optional<std::string> {
            auto it = scenes_.find(name);
            if (it == scenes_.end()) return std::nullopt;
            return it->second;
        });
    }
    // The source captures this and reads scenes_, which is destroyed before game_ because members
    // go in reverse order of declaration. Removing it here keeps the engine from calling into a
    // fixture that is half gone.
    void TearDown() override { game_->removeSceneSource(source_); }

    // A figure with an animator on a child, as story scenes hold them.
    Animator* figure(const std::string& controller = "Heroine") {
        // The controller name is pasted into the JSON unescaped, so it must not hold quotes or
        // backslashes. Names with a slash, such as "Story7/Friend", are fine.
        scenes_["Stage"] = R"({"objects":[{"name":"Heroine","children":[
            {"name":"Body","components":[{"type":"Animator","controller":")" +
                           controller + R"("}]}]}]})";
        // A failed load or a missing figure gives null, so callers assert on the pointer before
        // they use it.
        if (!game_->loadSceneNow("Stage")) return nullptr;
        GameObject* heroine = game_->find("Heroine");
        return heroine ? heroine->getComponentInChildren<Animator>() : nullptr;
    }
    // Counts whatever is not Info, so a test that expects silence also fails on a level other than
    // Warning or Error.
    static bool anyWarningOrError() {
        for (const auto& line : engine::Log::lines())
            if (line.level != engine::Log::Level::Info) return true;
        return false;
    }

    testing_support::TestEngine game_;
    std::map<std::string, std::string> scenes_;
    int source_ = 0;
};

TEST_F(AnimatorTest, ControllerFromSceneDataStartsInTheDefaultStates) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->controllerData(), nullptr);
    EXPECT_EQ(a->layerCount(), 2);
    // Layers are numbered from 0 and found by name, with -1 for a name that is not there. Reading
    // the state of an index past the last layer, as with 2 below, gives an empty string instead of
    // failing.
    EXPECT_EQ(a->layerIndex("Mouth"), 1);
    EXPECT_EQ(a->layerIndex("Tail"), -1);
    EXPECT_EQ(a->currentState(0), "Idle");
    EXPECT_EQ(a->currentState(1), "Mouth Idle");
    EXPECT_EQ(a->layerWeight(0), 1);
    EXPECT_EQ(a->layerWeight(1), 1);
    EXPECT_EQ(a->currentState(2), "");
    EXPECT_TRUE(a->hasState("Happy Talk"));
    EXPECT_FALSE(anyWarningOrError());
}

TEST_F(AnimatorTest, PlayStartsTheStateOnTheLayerThatHoldsIt) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    game_.frames(3, 0.25f);
    a->play("Mouth Talk");
    EXPECT_EQ(a->currentState(1), "Mouth Talk");
    EXPECT_EQ(a->currentState(0), "Idle");  // the other layer plays on
    a->play("Happy Talk");
    EXPECT_EQ(a->currentState(0), "Happy Talk");
    EXPECT_EQ(a->normalizedTime(0), 0);
    game_.frames(2, 0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(0), 0.5f);
    EXPECT_FALSE(a->isStateFinished(0));
    // Six steps have now run since the state began, 1.5 s in all, so the position is held at 1 and
    // does not run on to 1.5.
    game_.frames(4, 0.25f);
    // A state that does not loop ends and stays.
    EXPECT_EQ(a->currentState(0), "Happy Talk");
    EXPECT_EQ(a->normalizedTime(0), 1);
    EXPECT_TRUE(a->isStateFinished(0));
    // Playing it again starts it over.
    a->play("Happy Talk");
    EXPECT_EQ(a->normalizedTime(0), 0);
    EXPECT_FALSE(a->isStateFinished(0));
    // A looping mouth (0.5 s) goes round and never finishes.
    EXPECT_FLOAT_EQ(a->normalizedTime(1), 0.0f);
    // The mouth had played 1.5 s, three whole rounds of 0.5 s, which is why it stood at 0. Another
    // 0.125 s is a quarter of a round.
    game_.frames(1, 0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(1), 0.25f);
    EXPECT_FALSE(a->isStateFinished(1));
}

TEST_F(AnimatorTest, AStateWithANextOneMovesOnWhenItEnds) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    a->play("Talk");  // 1.5 s, then Idle
    // Five steps make 1.25 s, still short of the 1.5 s length. The next two reach 1.75 s, and the
    // 0.25 s left over is carried into Idle, giving 0.25 / 2 = 0.125. Dropping the remainder at
    // the change would give another value.
    game_.frames(5, 0.25f);
    EXPECT_EQ(a->currentState(0), "Talk");
    game_.frames(2, 0.25f);
    EXPECT_EQ(a->currentState(0), "Idle");
    EXPECT_FLOAT_EQ(a->normalizedTime(0), 0.125f);  // 0.25 s into the 2 s idle
}

TEST_F(AnimatorTest, PlayOnAGivenLayerFromAGivenPoint) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    a->play("Sad", 0, 0.5f);
    EXPECT_EQ(a->currentState(0), "Sad");
    EXPECT_FLOAT_EQ(a->normalizedTime(0), 0.5f);
    // A layer given by number is binding: the request is dropped when that layer lacks the state,
    // and it is not passed to the base layer, although Idle exists there.
    a->play("Idle", 1, 0);  // not a state of the mouth layer
    EXPECT_EQ(a->currentState(1), "Mouth Idle");
    EXPECT_EQ(a->currentState(0), "Sad");
}

// One trigger is offered to all layers before it is used up, so "Talk" can move the base and the
// mouth together. Each layer decides by its own current state, and a layer without a matching
// transition stays where it is.
TEST_F(AnimatorTest, TriggersMoveEveryLayerWhoseTransitionMatches) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    a->setTrigger("Talk");
    EXPECT_EQ(a->currentState(0), "Talk");
    EXPECT_EQ(a->currentState(1), "Mouth Talk");
    EXPECT_FALSE(a->isTriggerSet("Talk"));  // used up

    // From any state: firing again restarts the state.
    a->setTrigger("Happiness");
    EXPECT_EQ(a->currentState(0), "Happy Talk");
    game_.frames(2, 0.25f);
    // The state was half way through after two steps of 0.25 s, so a position of 0 proves a real
    // restart and not merely that the same state is still current.
    a->setTrigger("Happiness");
    EXPECT_EQ(a->normalizedTime(0), 0);

    // "Talk" moves the base layer only from Idle; the mouth still follows.
    a->setTrigger("Quiet");
    a->setTrigger("Sadness");
    a->setTrigger("Talk");
    EXPECT_EQ(a->currentState(0), "Sad");
    EXPECT_EQ(a->currentState(1), "Mouth Talk");
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilOneDoesOrItIsReset) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    a->setTrigger("Calm");  // only from Sad
    EXPECT_EQ(a->currentState(0), "Idle");
    EXPECT_TRUE(a->isTriggerSet("Calm"));
    // play itself does not look at waiting triggers. The frame that follows finds "Calm" still
    // set, now with a transition from Sad that accepts it, and uses it up.
    a->play("Sad");
    game_.frames(1);
    EXPECT_EQ(a->currentState(0), "Idle");
    EXPECT_FALSE(a->isTriggerSet("Calm"));

    a->setTrigger("Calm");
    // Resetting before Sad begins leaves nothing for the next frame to pick up, so the same steps
    // as above now end in Sad.
    a->resetTrigger("Calm");
    a->play("Sad");
    game_.frames(1);
    EXPECT_EQ(a->currentState(0), "Sad");
}

TEST_F(AnimatorTest, LayerWeightsAreSetByIndexWithinZeroAndOne) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    struct Case {
        int layer;
        float weight;
        float expected;
    };
    // Values outside 0 to 1 are clamped, not refused: 1.5 is stored as 1 and -2 as 0. The base
    // layer's weight can be changed like any other.
    for (const Case& c : {Case{1, 0.49f, 0.49f}, Case{1, 1.5f, 1}, Case{1, -2, 0}, Case{0, 0.25f, 0.25f}}) {
        a->setLayerWeight(c.layer, c.weight);
        EXPECT_FLOAT_EQ(a->layerWeight(c.layer), c.expected) << c.layer << " " << c.weight;
    }
    // Starting from 0.49 makes the next three calls visible if they did anything. Layers 5 and -1
    // do not exist and NaN cannot be clamped to a meaningful weight, so all three are ignored
    // without a log line.
    a->setLayerWeight(1, 0.49f);
    a->setLayerWeight(5, 0.3f);
    a->setLayerWeight(-1, 0.3f);
    a->setLayerWeight(1, std::nanf(""));
    EXPECT_FLOAT_EQ(a->layerWeight(1), 0.49f);
    EXPECT_EQ(a->layerWeight(5), 0);
    EXPECT_FALSE(anyWarningOrError());
}

TEST_F(AnimatorTest, UnknownStatesAndTriggersChangeNothingQuietly) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    a->play("Happy Talk");
    a->play("Surprise2_S14_mouthless 2");
    a->play("happy talk");  // names are exact
    // A trigger the controller does not know is not remembered, unlike a known one such as "Calm",
    // which stays set until a transition takes it.
    a->setTrigger("Give switch");
    a->resetTrigger("Give switch");
    a->play("");
    EXPECT_EQ(a->currentState(0), "Happy Talk");
    EXPECT_EQ(a->currentState(1), "Mouth Idle");
    EXPECT_FALSE(a->isTriggerSet("Give switch"));
    EXPECT_FALSE(anyWarningOrError());
}

// Requests made while disabled are dropped, not queued, so none of them shows up after enabling.
// Enabling goes back to the default states and also restores the layer weights, here from 0.2 to
// 1.
TEST_F(AnimatorTest, ADisabledAnimatorIgnoresRequestsAndStartsOverWhenEnabled) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    a->play("Sad");
    a->setLayerWeight(1, 0.2f);
    a->setEnabled(false);
    a->play("Happy Talk");
    a->setTrigger("Talk");
    EXPECT_EQ(a->currentState(0), "Sad");
    a->setEnabled(true);
    EXPECT_EQ(a->currentState(0), "Idle");
    EXPECT_EQ(a->layerWeight(1), 1);

    // Hiding and showing the figure does the same.
    a->play("Happy Talk");
    game_.frames(2, 0.25f);
    game_->find("Heroine")->setActive(false);
    game_.frames(2, 0.25f);
    a->play("Sad");
    EXPECT_EQ(a->currentState(0), "Happy Talk");
    // The figure is inactive at this point, so the lookup passes true in order to find it, and the
    // result is used without a null check. The animator sits on a child and is restarted through
    // its parent.
    game_->find("Heroine", true)->setActive(true);
    EXPECT_EQ(a->currentState(0), "Idle");
    EXPECT_EQ(a->normalizedTime(0), 0);
    EXPECT_FALSE(anyWarningOrError());
}

// The component survives a failed load with no controller data and no layers. Every later request
// must then be harmless, and a good controller can still be set on the same component.
TEST_F(AnimatorTest, AMissingControllerIsLoggedWithItsFileAndLeavesNoStates) {
    Animator* a = figure("Nobody");
    ASSERT_NE(a, nullptr);
    std::string file =
        (std::filesystem::path(testing_support::TestEngine::assetsDir()) / "animators" / "Nobody.json")
            .string();
    EXPECT_TRUE(engine::Log::contains("animator controller " + file + ": file not found"));
    EXPECT_EQ(a->controllerData(), nullptr);
    EXPECT_EQ(a->layerCount(), 0);
    a->play("Idle");
    a->setTrigger("Talk");
    a->setLayerWeight(0, 0.5f);
    game_.frames(2);
    EXPECT_EQ(a->currentState(0), "");
    EXPECT_EQ(a->normalizedTime(0), 0);

    engine::Log::clear();
    // A name that climbs out of the folder is refused as a name, with a message of its own, and
    // the call returns false.
    EXPECT_FALSE(a->setController("../secrets"));
    EXPECT_TRUE(engine::Log::contains("not a valid controller name"));
    // Switching to a good controller at run time.
    EXPECT_TRUE(a->setController("Heroine"));
    EXPECT_EQ(a->currentState(0), "Idle");
}

TEST_F(AnimatorTest, MalformedControllersAreLoggedWithTheFileAndTheReason) {
    testing_support::TempDir assets;
    std::filesystem::create_directories(std::filesystem::path(assets.path()) / "animators");
    engine::Resources::setAssetsDir(assets.path());
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule, and its reason is a part of the message that must appear. In the
    // last one "Go" leads to Talk on layer B, so its "from" must also be on B, but Idle belongs to
    // A.
    const std::vector<Case> cases = {
        {R"({"states": [)", "not valid JSON"},
        {R"([1, 2])", "the document must be an object"},
        {R"({"states": [], "parameters": []})", "unknown key \"parameters\""},
        {R"({"states": [{"name": "Idle", "lenght": 2}]})", "states[0]: unknown key \"lenght\""},
        {R"({"states": [{"length": 2}]})", "states[0]: \"name\" is missing"},
        {R"({"states": [{"name": "Idle", "layer": "Face"}]})", "no layer named \"Face\""},
        {R"({"states": [{"name": "Idle", "length": -1}]})", "\"length\" must not be negative"},
        {R"({"states": [{"name": "Idle", "length": "long"}]})", "\"length\" must be a number"},
        {R"({"states": [{"name": "Idle", "loop": 1}]})", "\"loop\" must be true or false"},
        {R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})", "a second state of that name"},
        {R"({"states": [{"name": "Talk", "next": "Idle"}]})", "\"next\" names \"Idle\""},
        {R"({"layers": []})", "\"layers\" must be a non-empty array"},
        {R"({"layers": [{"name": "A", "weight": 2}]})", "\"weight\" must be between 0 and 1"},
        {R"({"layers": [{"name": "A", "defaultState": "Idle"}]})", "\"defaultState\" names \"Idle\""},
        {R"({"states": [{"name": "Idle"}], "triggers": [{"name": "Go", "to": "Run"}]})",
         "\"to\" names \"Run\""},
        {R"({"layers": [{"name": "A"}, {"name": "B"}],
             "states": [{"name": "Idle", "layer": "A"}, {"name": "Talk", "layer": "B"}],
             "triggers": [{"name": "Go", "to": "Talk", "from": "Idle"}]})",
         "\"from\" names \"Idle\", which is not a state of layer \"B\""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        std::string name = "Bad" + std::to_string(i);
        auto file = std::filesystem::path(assets.path()) / "animators" / (name + ".json");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before setController reads it.
        std::ofstream(file) << cases[i].text;
        engine::Log::clear();
        GameObject* o = game_->createObject(name);
        Animator* a = o->addComponent<Animator>();
        EXPECT_FALSE(a->setController(name));
        ASSERT_FALSE(engine::Log::lines().empty());
        const auto& line = engine::Log::lines().back();
        EXPECT_EQ(line.level, engine::Log::Level::Error);
        // rfind with position 0 can match at the very start only, which makes this a test that the
        // message begins with the file's path.
        EXPECT_EQ(line.text.rfind("animator controller " + file.string() + ": ", 0), 0u) << line.text;
        EXPECT_NE(line.text.find(cases[i].reason), std::string::npos) << line.text;
        EXPECT_EQ(a->layerCount(), 0);
        a->play("Idle");
        EXPECT_EQ(a->currentState(0), "");
    }
}

TEST_F(AnimatorTest, ControllerDefaultsAndBundleSources) {
    // Controller sources are registered statically, outside the fixture's engine, so the id is
    // kept to take this one out again at the end.
    int id = engine::AnimatorController::addSource([](const std::string& name) -> std::optional<std::string> {
        if (name != "Story7/Friend") return std::nullopt;
        return R"({"states": [{"name": "Wave"}, {"name": "Idle1", "loop": true}],
                   "triggers": [{"name": "Greeting", "to": "Wave", "from": "Idle1"}]})";
    });
    Animator* a = figure("Story7/Friend");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->controllerData(), nullptr);
    // One base layer of weight 1, its first state the default; a state lasts 1 s unless told otherwise.
    EXPECT_EQ(a->layerCount(), 1);
    EXPECT_EQ(a->controllerData()->layers()[0].name, "Base Layer");
    EXPECT_EQ(a->currentState(0), "Wave");
    game_.frames(4, 0.25f);
    EXPECT_TRUE(a->isStateFinished(0));
    a->play("Idle1");
    a->setTrigger("Greeting");
    EXPECT_EQ(a->currentState(0), "Wave");
    engine::AnimatorController::removeSource(id);
}

TEST_F(AnimatorTest, OperationsCallableByName) {
    Animator* a = figure();
    ASSERT_NE(a, nullptr);
    GameObject* body = a->gameObject();
    engine::Value result;
    std::string error;
    // Arguments travel as text and are converted by the operation, so "0.49" becomes a float
    // weight. The result and error variables are shared by all calls, so a result must be read
    // before the next call.
    auto call = [&](const std::string& op, std::vector<std::string> args) {
        bool ok = engine::ComponentRegistry::call(body, "Animator", op, args, result, error);
        EXPECT_TRUE(ok) << op << ": " << error;
    };
    call("Play", {"Happy Talk"});
    call("SetLayerWeight", {"1", "0.49"});
    // The base layer is in Happy Talk, from which "Talk" has no transition, so only the mouth
    // changes, as the two reads below confirm.
    call("SetTrigger", {"Talk"});
    call("CurrentState", {"1"});
    EXPECT_EQ(engine::valueToString(result), "Mouth Talk");
    call("CurrentState", {"0"});
    EXPECT_EQ(engine::valueToString(result), "Happy Talk");
    call("LayerWeight", {"1"});
    EXPECT_FLOAT_EQ(std::get<float>(result), 0.49f);
    call("ResetTrigger", {"Calm"});
}

}  // namespace
