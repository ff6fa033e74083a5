/*
 * Checks how routines and timers progress while a test engine is stepped frame by frame. The
 * routine tests add a Host to an object, hand it coroutines, and let time pass through
 * game.frames. The coroutines report back through references to the test's locals, so those locals
 * have to stay alive while a routine can still resume. A last group of rules concerns endings:
 * finishing, being stopped, and losing the owning object. One further test counts fixed updates
 * against the frame time.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

// Empty on purpose: routines and timers are started through a component, and this one adds no
// behaviour of its own.
class Host : public engine::Component {};

// The coroutine keeps only the reference to the log, not a copy, so the caller's vector must
// outlive every wait.
engine::Routine steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await engine::nextFrame();
    log.push_back("frame " + std::to_string(engine::Time::frameCount()));
    co_await engine::waitSeconds(1);
    log.push_back("after 1s");
}

// Awaiting steps suspends this routine until the inner one has finished, so "outer done" can only
// follow "after 1s".
engine::Routine outer(std::vector<std::string>& log) {
    log.push_back("outer");
    co_await steps(log);
    log.push_back("outer done");
}

TEST(RoutineTest, RunsToItsFirstWaitAtOnceAndThenFrameByFrame) {
    testing_support::TestEngine game;
    auto* host = game->createObject("Host")->addComponent<Host>();
    std::vector<std::string> log;
    host->startRoutine(outer(log));
    // No frame has run yet: starting the routine already carried it through the nested call to the
    // first nextFrame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin"}));
    game.frames(1);
    EXPECT_EQ(log.back(), "frame 1");
    // The one second wait began in frame 1, so 59 frames of 1/60 s leave it one frame short. The
    // next frame completes it, and the outer routine finishes in that same frame.
    game.frames(59, 1.0f / 60.0f);
    EXPECT_EQ(log.back(), "frame 1");
    game.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin", "frame 1", "after 1s", "outer done"}));
    EXPECT_EQ(game->routineCount(), 0u);
}

TEST(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    testing_support::TestEngine game;
    auto* host = game->createObject("Host")->addComponent<Host>();
    bool scaled = false, realtime = false;
    // The lambda captures nothing and takes its flag as a parameter. Captures would live in the
    // temporary closure, which is gone before the routine resumes, while parameters are kept in
    // the coroutine frame.
    host->startRoutine([](bool& f) -> engine::Routine {
        co_await engine::waitSeconds(1);
        f = true;
    }(scaled));
    host->startRoutine([](bool& f) -> engine::Routine {
        co_await engine::waitSecondsRealtime(1);
        f = true;
    }(realtime));
    // With the scale at 0 scaled time stands still, so 70 frames finish just the realtime wait.
    // Restoring 1 lets the scaled wait run out.
    engine::Time::setTimeScale(0);
    game.frames(70);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(realtime);
    engine::Time::setTimeScale(1);
    game.frames(70);
    EXPECT_TRUE(scaled);
}

TEST(RoutineTest, RoutinesAndTimersDieWithTheirObjectAndStopOnRequest) {
    testing_support::TestEngine game;
    auto* obj = game->createObject("Host");
    auto* host = obj->addComponent<Host>();
    int ticks = 0, once = 0;
    bool flag = false;
    // This routine has no end of its own, so it counts one tick per frame until something stops
    // it.
    host->startRoutine([](int& t) -> engine::Routine {
        for (;;) {
            co_await engine::nextFrame();
            ++t;
        }
    }(ticks));
    host->invokeRepeating([&] { ++ticks; }, 0.5f, 0.5f);
    auto cancelled = host->invoke([&] { ++once; }, 0.1f);
    host->invoke([&] { ++once; }, 0.2f);
    host->cancelInvoke(cancelled);
    host->startRoutine([](bool& f) -> engine::Routine {
        // The routine stays parked here while the flag is false. Clearing the flag afterwards is
        // the visible sign that it was resumed.
        co_await engine::waitUntil([&f] { return f; });
        f = false;
    }(flag));
    game.frames(60);
    EXPECT_EQ(once, 1);
    // 60 ticks come from the routine and 2 from the repeating call, at 0.5 s and 1.0 s.
    EXPECT_EQ(ticks, 60 + 2);
    flag = true;
    game.frames(1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(ticks, 63);
    // Stops the frame counter but leaves the repeating call running, because timers are not
    // routines.
    host->stopAllRoutines();
    game.frames(30);
    EXPECT_EQ(ticks, 64);  // only the repeating call at 1.5 s
    game->dispatch([&] { game->destroy(obj); });
    // Long enough for several more repeats, so an unchanged count shows that the timer went with
    // the object.
    game.frames(120);
    EXPECT_EQ(ticks, 64);
    EXPECT_EQ(game->routineCount(), 0u);
}

TEST(RoutineTest, FixedUpdatesFollowTheStepLength) {
    struct Physics : engine::Component {
        int steps = 0;
        float seen = 0;
        void fixedUpdate() override {
            ++steps;
            seen = engine::Time::deltaTime();
        }
    };
    testing_support::TestEngine game;
    auto* p = game->createObject("P")->addComponent<Physics>();
    game.frames(1);  // start
    // The starting frame may already have run fixed updates, so the count begins again from zero
    // here.
    p->steps = 0;
    game.frames(50, 0.01f);  // 0.5 s at a step of 0.02 s
    EXPECT_EQ(p->steps, 25);
    // Inside fixedUpdate deltaTime is the fixed step of 0.02 s, not the 0.01 s frame time.
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
}

}  // namespace

namespace {

// A predicate that owns shared state, captured by value inside the co_await expression.
TEST(RoutineTest, PredicatesCapturingByValueAreSafe) {
    testing_support::TestEngine game;
    auto* host = game->createObject("Host")->addComponent<Host>();
    auto flag = std::make_shared<bool>(false);
    bool finished = false;
    host->startRoutine([](std::shared_ptr<bool> f, bool& done) -> engine::Routine {
        auto owning = [f] { return *f; };
        co_await engine::waitUntil(owning);
        // Capturing f by reference works because f is a parameter stored in the coroutine frame,
        // which exists for as long as the routine is suspended.
        co_await engine::waitUntil([&f] { return *f; });
        done = true;
    }(flag, finished));
    game.frames(2);
    *flag = true;
    game.frames(2);
    EXPECT_TRUE(finished);
    // Only the test's own pointer is left, so the finished routine has released its parameter and
    // each predicate copy.
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace

namespace {

// A routine that deactivates its own object is stopped there: whatever it awaits next (a nested routine
// or a frame) never runs, whether the deactivation happens in its first step or after a wait, and the
// object's later reactivation does not bring it back.
TEST(RoutineTest, ARoutineThatDeactivatesItsObjectStopsAndStartsNothing) {
    struct Case {
        const char* name;
        bool waitFirst;    // deactivate after a frame (resumed by the scheduler) or in the first step
        bool awaitNested;  // then await a nested routine, or the next frame
    };
    const Case cases[] = {
        {"first step, nested", false, true},
        {"first step, frame", false, false},
        {"after a wait, nested", true, true},
        {"after a wait, frame", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine game;
        auto* obj = game->createObject("Host");
        auto* host = obj->addComponent<Host>();
        std::vector<std::string> log;
        auto nested = [](std::vector<std::string>& l) -> engine::Routine {
            l.push_back("nested");
            co_await engine::nextFrame();
            l.push_back("nested done");
        };
        host->startRoutine([](engine::GameObject* self, std::vector<std::string>& l, bool waitFirst,
                              bool awaitNested, auto makeNested) -> engine::Routine {
            if (waitFirst) co_await engine::nextFrame();
            l.push_back("deactivate");
            self->setActive(false);
            // setActive returns normally and the body runs on to this point. The stop takes effect
            // at the await, so the nested body must not log even its first line.
            if (awaitNested)
                co_await makeNested(l);
            else
                co_await engine::nextFrame();
            l.push_back("after");
        }(obj, log, c.waitFirst, c.awaitNested, nested));
        game.frames(3);
        // Reactivation followed by three frames would expose a routine that was merely paused.
        game->dispatch([&] { obj->setActive(true); });
        game.frames(3);
        EXPECT_EQ(log, std::vector<std::string>{"deactivate"});
        EXPECT_EQ(game->routineCount(), 0u);
    }
}

}  // namespace
