/*
 * Runs tweens on a real engine and checks objects, callbacks and log messages after a known number
 * of frames. Each test has its own engine from the fixture, starts tweens through moveTo, scaleTo
 * or valueTo, advances time with quarters() and reads the objects back. One second is four such
 * frames, so the expected values can be worked out by hand. The starting functions return false
 * when nothing was started. Many callbacks capture local variables by reference, so those tweens
 * must not call back after the locals are gone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"
#include "tween/Tween.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using tween::Args;

// Frames of a quarter second: exact in binary, so tween ends fall on known frames.
constexpr float quarter = 0.25f;

class TweenTest : public ::testing::Test {
  protected:
    // The fixture's engine is already open at this point, so messages from opening it are cleared
    // too.
    void SetUp() override { engine::Log::clear(); }
    GameObject* make(const std::string& name, GameObject* parent = nullptr) {
        return game_->createObject(name, parent);
    }
    // The dot reaches the TestEngine wrapper, which steps the frames; the arrow used elsewhere
    // goes through to the engine itself.
    void quarters(int n) { game_.frames(n, quarter); }
    testing_support::TestEngine game_;
};

TEST_F(TweenTest, MoveAlongOneAxisReachesItsEndAndCompletesOnce) {
    GameObject* arrow = make("Arrow");
    arrow->localPosition = {0, 5, 7};
    int completions = 0;
    ASSERT_TRUE(tween::moveTo(
        arrow, Args().set("x", 2.0f).set("time", 1.0f).set("easetype", "linear").set("oncomplete", [&] {
            ++completions;
        })));
    // Half of the one second has passed: linear from 0 to 2 gives 1.
    quarters(2);
    EXPECT_FLOAT_EQ(arrow->localPosition.x, 1.0f);
    EXPECT_EQ(arrow->localPosition.y, 5);  // the other axes stay where they are
    EXPECT_EQ(arrow->localPosition.z, 7);
    EXPECT_EQ(completions, 0);
    quarters(2);
    // Compared exactly: the last step must put the object on the destination itself, with no
    // rounding left over.
    EXPECT_EQ(arrow->localPosition, (Vec3{2, 5, 7}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tween::tweenCount(arrow), 0);
    // Two more seconds would show a tween that completes again or keeps writing the position.
    quarters(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(arrow->localPosition, (Vec3{2, 5, 7}));
}

TEST_F(TweenTest, MoveFollowsTheEaseCurve) {
    GameObject* o = make("O");
    ASSERT_TRUE(tween::moveTo(o, Vec3{8, 0, 0}, 1.0f, Args().set("easetype", "easeInQuad")));
    quarters(2);
    EXPECT_FLOAT_EQ(o->localPosition.x, 2.0f);  // 8 * 0.5^2
    // The ease may be given as an enumerator as well as by name.
    ASSERT_TRUE(
        tween::moveTo(make("P"), Vec3{8, 0, 0}, 1.0f, Args().set("easetype", tween::EaseType::easeOutBack)));
    quarters(2);
    EXPECT_NEAR(game_->find("P")->localPosition.x, 8 * 1.087697, 1e-4);  // overshoots at half time
}

TEST_F(TweenTest, MoveToAnObjectLandsOnItsWorldPositionAndIsLocalMovesInTheParentsSpace) {
    GameObject* stage = make("Stage");
    stage->localPosition = {10, 0, 0};
    stage->localScale = {2, 2, 2};
    GameObject* mark = make("Mark", stage);
    mark->localPosition = {1, 1, 0};  // world (12, 2, 0)
    GameObject* walker = make("Walker", stage);
    ASSERT_TRUE(tween::moveTo(walker, mark, 0.5f, Args().set("easetype", "linear")));
    quarters(2);
    // The stage doubles and shifts its children, so the mark is at 10 + 1 * 2 = 12 and 0 + 1 * 2 =
    // 2. The walker has to reach that world position although it has a parent of its own.
    EXPECT_EQ(walker->position(), (Vec3{12, 2, 0}));

    GameObject* local = make("Local", stage);
    ASSERT_TRUE(
        tween::moveTo(local, Args().set("position", Vec3{3, 0, 0}).set("isLocal", true).set("time", 0.5f)));
    quarters(2);
    EXPECT_EQ(local->localPosition, (Vec3{3, 0, 0}));
    // The local x of 3 becomes 10 + 3 * 2 = 16 in the world.
    EXPECT_EQ(local->position(), (Vec3{16, 0, 0}));

    GameObject* world = make("World", stage);
    ASSERT_TRUE(tween::moveTo(world, Vec3{3, 0, 0}, 0.5f));
    quarters(2);
    // Without "isLocal" a vector is a world position, so under this stage the local x ends at (3 -
    // 10) / 2 = -3.5.
    EXPECT_EQ(world->position(), (Vec3{3, 0, 0}));
}

TEST_F(TweenTest, ScaleIgnoringTheTimeScaleRunsWhileTheGameIsFrozen) {
    GameObject* chosen = make("Girl1");
    GameObject* other = make("Girl2");
    engine::Time::setTimeScale(0);
    ASSERT_TRUE(tween::scaleTo(chosen, Vec3{1.2f, 1.2f, 1.2f}, 3.0f, Args().set("ignoretimescale", true)));
    ASSERT_TRUE(tween::scaleTo(other, Vec3{2, 2, 2}, 3.0f));
    // Twelve quarters are the full three seconds in unscaled time, while scaled time adds up to 0.
    quarters(12);
    EXPECT_EQ(chosen->localScale, (Vec3{1.2f, 1.2f, 1.2f}));
    EXPECT_EQ(other->localScale, (Vec3{1, 1, 1}));  // scaled time stands still
    EXPECT_EQ(tween::tweenCount(other), 1);
    engine::Time::setTimeScale(1);
    // The second tween needs its whole three seconds now, because none of the frozen frames
    // counted for it.
    quarters(12);
    EXPECT_EQ(other->localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ValueTweenReportsEachFramesValue) {
    GameObject* slider = make("Slider");
    std::vector<float> seen;
    ASSERT_TRUE(tween::valueTo(
        slider, 0.2f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); },
        Args().set("easetype", "easeInOutQuad").set("ignoretimescale", true)));
    // At half speed a scaled tween would need eight frames; this one ignores the scale and is done
    // in four.
    engine::Time::setTimeScale(0.5f);
    quarters(5);
    ASSERT_EQ(seen.size(), 4u);  // ends on the fourth frame; nothing after
    // easeInOutQuad at 0.25 is 2 * 0.25^2 = 0.125, so the first report is 0.3. The start value 0.2
    // is not reported, because the first call comes after the first frame's time has passed.
    EXPECT_FLOAT_EQ(seen[0], 0.2f + 0.8f * 0.125f);
    EXPECT_FLOAT_EQ(seen[1], 0.6f);
    EXPECT_FLOAT_EQ(seen[2], 0.2f + 0.8f * 0.875f);
    EXPECT_EQ(seen[3], 1.0f);
}

TEST_F(TweenTest, LoopTypesRepeatAsNamed) {
    struct Case {
        const char* loop;
        std::vector<float> values;  // x after each quarter second, moving from 0 to 1 in one second
        int completions;            // over the ten frames
    };
    // On the fourth frame "loop" is already back at 0, as its end and its restart fall together,
    // while "pingPong" shows 1 and turns round. Ten frames are two and a half passes, and each
    // finished pass calls the completion, on frames 4 and 8.
    const std::vector<Case> cases = {
        {"none", {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1, 1}, 1},
        {"loop", {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f}, 2},
        {"pingPong", {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        // Each case has an object of its own, so no case replaces the move of the one before.
        GameObject* o = make(std::string("Looper ") + c.loop);
        int completions = 0;
        ASSERT_TRUE(tween::moveTo(o, Args()
                                         .set("x", 1)
                                         .set("time", 1)
                                         .set("easetype", "linear")
                                         .set("looptype", c.loop)
                                         .set("oncomplete", [&] { ++completions; })));
        std::vector<float> xs;
        for (int i = 0; i < 10; ++i) {
            quarters(1);
            xs.push_back(o->localPosition.x);
        }
        // Exact comparison works because quarters are exact in binary and the ease is linear.
        EXPECT_EQ(xs, c.values);
        EXPECT_EQ(completions, c.completions);
        // A looping tween has no end of its own and stays counted until it is stopped.
        EXPECT_EQ(tween::tweenCount(o), std::string(c.loop) == "none" ? 0 : 1);
        tween::stopTweens(o);  // the counter goes out of scope
    }
    // Loop types given as the enumeration or as the number stored with content.
    GameObject* numbered = make("Numbered");
    ASSERT_TRUE(
        tween::moveTo(numbered, Args().set("x", 1).set("time", 1).set("easetype", 21).set("looptype", 2)));
    // Six quarters are one and a half passes: up to 1, then half way back to 0.5. Without looping
    // x would stay at 1.
    quarters(6);
    EXPECT_FLOAT_EQ(numbered->localPosition.x, 0.5f);
}

TEST_F(TweenTest, UnknownEaseAndLoopNamesRunLinearOnceWithWarnings) {
    GameObject* o = make("Odd");
    int completions = 0;
    ASSERT_TRUE(tween::moveTo(o, Args()
                                     .set("x", 4)
                                     .set("time", 1)
                                     .set("easetype", "easeSideways")
                                     .set("looptype", "forever")
                                     .set("oncomplete", [&] { ++completions; })));
    // The message names the operation and the object, so a wrong name in content can be traced.
    EXPECT_TRUE(
        engine::Log::contains("tween moveTo on Odd: unknown ease type \"easeSideways\", using linear"));
    EXPECT_TRUE(engine::Log::contains("tween moveTo on Odd: unknown loop type \"forever\", using none"));
    quarters(2);
    EXPECT_FLOAT_EQ(o->localPosition.x, 2.0f);
    // Two seconds in all: a looping tween would have completed twice by now.
    quarters(6);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartWhenItBegins) {
    GameObject* o = make("Late");
    ASSERT_TRUE(
        tween::moveTo(o, Args().set("x", 10).set("time", 1).set("delay", 0.5f).set("easetype", "linear")));
    quarters(1);
    EXPECT_EQ(o->localPosition.x, 0);
    EXPECT_EQ(tween::tweenCount(o), 1);
    o->localPosition.x = 6;  // moved by something else while the tween waits
    // The second quarter uses up the delay of 0.5 exactly, leaving no time for the move itself.
    quarters(1);
    EXPECT_EQ(o->localPosition.x, 6);  // the delay is over: the tween starts from here
    quarters(2);
    // Half a second into the move: 6 + (10 - 6) * 0.5 = 8. With the start taken at the call it
    // would be 5.
    EXPECT_FLOAT_EQ(o->localPosition.x, 8.0f);  // half way to 10
    quarters(2);
    EXPECT_EQ(o->localPosition.x, 10);
}

TEST_F(TweenTest, StoppingEndsTweensWithoutCallbacks) {
    GameObject* o = make("Busy");
    int calls = 0;
    auto count = [&] { ++calls; };
    ASSERT_TRUE(
        tween::moveTo(o, Args().set("name", "walk").set("x", 4).set("time", 1).set("oncomplete", count)));
    ASSERT_TRUE(
        tween::scaleTo(o, Args().set("name", "grow").set("x", 3).set("time", 1).set("oncomplete", count)));
    ASSERT_TRUE(tween::valueTo(
        o, Args().set("name", "grow").set("from", 0).set("to", 1).set("onupdate", [&](float) { ++calls; })));
    EXPECT_EQ(tween::tweenCount(o), 3);
    // Names need not be unique: "grow" covers the scale and the value tween, and stopping by that
    // name ends both and returns 2.
    EXPECT_EQ(tween::tweenCount(o, "grow"), 2);
    EXPECT_EQ(tween::stopTweens(o, "grow"), 2);
    EXPECT_EQ(tween::tweenCount(o), 1);
    quarters(2);
    // Stopped before their first frame, so the scale was never touched and no update was reported.
    EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(calls, 0);
    // Stopping leaves the object where it is, without jumping to the end or back to the start.
    float x = o->localPosition.x;
    EXPECT_GT(x, 0);
    EXPECT_EQ(tween::stopTweens(o), 1);
    quarters(8);
    EXPECT_EQ(o->localPosition.x, x);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tween::tweenCount(o), 0);
    // An object without tweens and a null object are both valid and give 0.
    EXPECT_EQ(tween::stopTweens(make("Idle")), 0);
    EXPECT_EQ(tween::stopTweens(nullptr), 0);
}

TEST_F(TweenTest, CallbacksMayStopOrStartTweensOnTheirObject) {
    GameObject* o = make("Chain");
    std::vector<std::string> log;
    // Both tweens are due on the second frame, and this move was started first, so its callback
    // runs before the other's turn. Stopping "other" here has to cancel a completion due in that
    // same frame.
    ASSERT_TRUE(tween::moveTo(o, Args().set("x", 1).set("time", 0.5f).set("oncomplete", [&] {
        log.push_back("first");
        tween::stopTweens(o, "other");
        // Started while the old move is still finishing; the new one must survive the removal of
        // the old.
        tween::moveTo(
            o, Args().set("x", 0).set("time", 0.5f).set("oncomplete", [&] { log.push_back("second"); }));
    })));
    ASSERT_TRUE(tween::valueTo(
        o, Args().set("name", "other").set("from", 0).set("to", 1).set("time", 0.5f).set("oncomplete", [&] {
            log.push_back("other");
        })));
    // The two moves need four quarters one after the other; the remaining two would show a late
    // callback.
    quarters(6);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(o->localPosition.x, 0);
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningMove) {
    GameObject* girl = make("Girl");
    int first = 0;
    ASSERT_TRUE(
        tween::scaleTo(girl, Vec3{1.2f, 1.2f, 1.2f}, 1.0f, Args().set("oncomplete", [&] { ++first; })));
    ASSERT_TRUE(tween::moveTo(girl, Vec3{5, 0, 0}, 1.0f));
    quarters(2);
    // The first scale is half done. The new one takes over from there and drops the old completion
    // callback with it.
    ASSERT_TRUE(tween::scaleTo(girl, Vec3{1, 1, 1}, 1.0f, Args().set("easetype", "linear")));
    quarters(8);
    EXPECT_EQ(girl->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(girl->localPosition, (Vec3{5, 0, 0}));  // the move was not a scale: it ran on
}

TEST_F(TweenTest, TweensPauseWhileTheirObjectIsHidden) {
    GameObject* o = make("Hidden");
    ASSERT_TRUE(tween::moveTo(o, Args().set("x", 1).set("time", 1).set("easetype", "linear")));
    quarters(1);
    o->setActive(false);
    // A full second passes while hidden, enough to end the move had it kept running. After showing
    // the object, one quarter continues from 0.25 to 0.5, with no jump to catch up.
    quarters(4);
    EXPECT_EQ(o->localPosition.x, 0.25f);
    o->setActive(true);
    quarters(1);
    EXPECT_EQ(o->localPosition.x, 0.5f);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    GameObject* parent = make("Holder");
    GameObject* figure = make("Figure", parent);
    int calls = 0;
    ASSERT_TRUE(tween::moveTo(figure, Args().set("x", 3).set("time", 1).set("oncomplete", [&] { ++calls; })));
    ASSERT_TRUE(tween::valueTo(figure, 0, 1, 1, [&](float) { ++calls; }));
    quarters(2);
    // The value tween has already reported twice, so the count restarts to catch just the calls
    // made after the destruction.
    calls = 0;
    // Only the parent is destroyed; the figure goes with it, and so must the figure's tweens.
    game_->dispatch([&] { game_->destroy(parent); });
    quarters(8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(game_->find("Holder/Figure"), nullptr);

    // Destroyed earlier in the same frame, before the tween's turn: its end calls nothing.
    GameObject* killer = make("Killer");
    GameObject* doomed = make("Doomed");
    // Started before the tween on the doomed object, so it has its turn first; both end on the
    // same frame.
    ASSERT_TRUE(
        tween::valueTo(killer, Args().set("from", 0).set("to", 1).set("time", 0.25f).set("oncomplete", [&] {
            game_->destroy(doomed);
            EXPECT_FALSE(tween::moveTo(doomed, Vec3{1, 1, 1}, 1.0f));  // being destroyed: nothing starts
        })));
    ASSERT_TRUE(
        tween::moveTo(doomed, Args().set("x", 1).set("time", 0.25f).set("oncomplete", [&] { ++calls; })));
    quarters(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(game_->find("Doomed"), nullptr);

    // A callback that destroys its own object stops the rest of that object's tweens.
    GameObject* self = make("Self");
    // The object is destroyed from within its first update, while its move is due to complete on
    // that very frame.
    ASSERT_TRUE(tween::valueTo(self, 0, 1, 0.25f, [&](float) { game_->destroy(self); }));
    ASSERT_TRUE(
        tween::moveTo(self, Args().set("x", 1).set("time", 0.25f).set("oncomplete", [&] { ++calls; })));
    quarters(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksGuardedByAnotherObjectRunOnlyWhileItLives) {
    GameObject* mover = make("Mover");
    GameObject* command = make("Command");
    int calls = 0;
    ASSERT_TRUE(tween::moveTo(mover, Args()
                                         .set("x", 1)
                                         .set("time", 1)
                                         .set("oncomplete", [&] { ++calls; })
                                         .set("oncompletetarget", command)));
    quarters(1);
    // The move is a quarter done when the guard object goes. It still needs three more frames to
    // reach 1, and then its callback is skipped.
    game_->dispatch([&] { game_->destroy(command); });
    quarters(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mover->localPosition.x, 1);  // the move itself still ends
}

TEST_F(TweenTest, CompletionCanCallAnOperationOfTheTargetByName) {
    // Answers for its own scene name alone; an empty result leaves other names to be looked up
    // elsewhere.
    int source = game_->addSceneSource([](const std::string& name) -> std::optional<std::string> {
        if (name != "TweenScene") return std::nullopt;
        return R"({"objects":[{"name":"Speaker","components":[{"type":"AudioSource","clip":"ding"}]},
                              {"name":"Mover"}]})";
    });
    ASSERT_TRUE(game_->loadSceneNow("TweenScene"));
    GameObject* speaker = game_->find("Speaker");
    // A string as "oncomplete" names an operation, searched for on the components of
    // "oncompletetarget"; here the speaker's AudioSource has "Play".
    ASSERT_TRUE(tween::moveTo(
        game_->find("Mover"),
        Args().set("x", 1).set("time", 0.25f).set("oncomplete", "Play").set("oncompletetarget", speaker)));
    quarters(1);
    EXPECT_TRUE(speaker->getComponent<engine::AudioSource>()->isPlaying());

    // An unknown operation is not checked at the start: the tween is accepted, and the message
    // comes when it completes.
    ASSERT_TRUE(tween::moveTo(
        game_->find("Mover"),
        Args().set("x", 2).set("time", 0.25f).set("oncomplete", "Jump").set("oncompletetarget", speaker)));
    quarters(1);
    EXPECT_TRUE(engine::Log::contains("no component of Speaker has the operation \"Jump\""));
    game_->removeSceneSource(source);
}

TEST_F(TweenTest, AnchoredMoveShiftsTheRectTransform) {
    GameObject* arrow = make("Arrow");
    auto* rect = arrow->addComponent<engine::RectTransform>();
    rect->anchoredPosition = {40, 12};
    engine::Time::setTimeScale(0);
    // "anchored" makes the move write the RectTransform's anchoredPosition, from 40 to 40 - 150 =
    // -110, and leave localPosition alone. Time is frozen, so the unscaled clock is needed for it
    // to move at all.
    ASSERT_TRUE(tween::moveTo(arrow, Args()
                                         .set("anchored", true)
                                         .set("x", rect->anchoredPosition.x - 150)
                                         .set("time", 2)
                                         .set("ignoretimescale", true)));
    quarters(8);
    EXPECT_EQ(rect->anchoredPosition.x, -110);
    EXPECT_EQ(rect->anchoredPosition.y, 12);
    EXPECT_EQ(arrow->localPosition, (Vec3{0, 0, 0}));

    GameObject* tab = make("Tab");
    tab->addComponent<engine::RectTransform>()->anchoredPosition = {300, -20};
    // With an object as destination, an anchored move aims at that object's anchoredPosition and
    // not at its world position.
    ASSERT_TRUE(tween::moveTo(arrow, tab, 2.0f, Args().set("anchored", true).set("ignoretimescale", true)));
    quarters(8);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{300, -20}));
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndNeverCrash) {
    GameObject* o = make("Target");
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* logged;
    };
    // These calls lack something the tween cannot do without, so each must return false and log
    // the reason.
    const std::vector<Case> refused = {
        {"no target",
         [&] {
             return tween::moveTo(nullptr, Vec3{1, 1, 1}, 1.0f);
         },
         "tween moveTo on (no object): no target object"},
        {"no destination", [&] { return tween::moveTo(o, Args().set("time", 1)); }, "needs \"position\""},
        {"missing destination object",
         [&] { return tween::moveTo(o, static_cast<GameObject*>(nullptr), 1.0f); },
         "the destination object is missing"},
        {"position of the wrong type", [&] { return tween::moveTo(o, Args().set("position", "left")); },
         "argument \"position\" must be a vector or an object, not a string"},
        {"axis of the wrong type", [&] { return tween::moveTo(o, Args().set("x", "far")); },
         "argument \"x\" must be a number"},
        {"anchored without a RectTransform",
         [&] { return tween::moveTo(o, Args().set("x", 1).set("anchored", true)); }, "has no RectTransform"},
        {"no scale", [&] { return tween::scaleTo(o, Args()); }, "needs \"scale\""},
        {"value without an end", [&] { return tween::valueTo(o, Args().set("from", 0)); }, "needs \"to\""},
        {"value not a number", [&] { return tween::valueTo(o, Args().set("from", 0).set("to", "x")); },
         "argument \"to\" must be a number"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a message from the case before cannot satisfy the check.
        engine::Log::clear();
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(engine::Log::contains(c.logged));
    }
    // A refused call must not leave a half-prepared tween on the object.
    EXPECT_EQ(tween::tweenCount(o), 0);

    // Bad optional arguments are logged and replaced by their defaults; the tween still runs.
    engine::Log::clear();
    int calls = 0;
    // Each argument after "x" is wrong in a different way. The negative time becomes 0 and the
    // unusable delay is dropped, which is why x is already 1 after a single frame below.
    ASSERT_TRUE(tween::moveTo(o, Args()
                                     .set("x", 1)
                                     .set("time", -3)
                                     .set("delay", "soon")
                                     .set("ignoretimescale", "yes")
                                     .set("oncomplete", 5)
                                     .set("speed", 2)
                                     .set("easetype", static_cast<const char*>(nullptr))));
    EXPECT_TRUE(engine::Log::contains("argument \"time\" is negative, using 0"));
    EXPECT_TRUE(engine::Log::contains("argument \"delay\" must be a number, not a string"));
    EXPECT_TRUE(engine::Log::contains("argument \"ignoretimescale\" must be a bool"));
    EXPECT_TRUE(engine::Log::contains("argument \"oncomplete\" must be a callback or an operation name"));
    EXPECT_TRUE(engine::Log::contains("ignores argument \"speed\""));
    // A null name is handled as an empty one, hence the empty quotes.
    EXPECT_TRUE(engine::Log::contains("unknown ease type \"\", using linear"));
    // A second object, so this move does not replace the one above; it shows that a zero-length
    // tween still calls its completion.
    ASSERT_TRUE(
        tween::moveTo(make("Other"), Args().set("y", 1).set("time", 0).set("oncomplete", [&] { ++calls; })));
    quarters(1);
    EXPECT_EQ(o->localPosition.x, 1);  // a zero-length tween ends on the next frame
    EXPECT_EQ(calls, 1);
}

}  // namespace
