/*
 * Checks that analytics events and user properties reach the SDK complete, in order and once,
 * whatever the moment the SDK becomes ready. Each test installs a local SDK and adds a start-up
 * object, which runs a dependency check while frames advance. OrriEventLog calls made before the
 * check succeeds wait in a queue held by OrriAnalyticsStartup; later calls go straight to the SDK.
 * Readiness, queue and instance are static, so the tests read them from the class, and the SDK's
 * recorded list shows what was really sent.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriAnalyticsStartup.h"
#include "services/analytics/OrriEventLog.h"
#include "tests/services/AnalyticsTestSupport.h"

namespace {
using platform::LocalAnalyticsSdk;
using services::AnalyticsParams;
using services::OrriAnalyticsStartup;
using services::OrriEventLog;
using testing_support::describeRecords;
using testing_support::TestEngine;
using Readiness = LocalAnalyticsSdk::Readiness;

// Queues three entries of mixed kinds, so that a queue keeping events and properties apart would
// show up as a changed order.
void raiseColdStartEvents() {
    OrriEventLog::LogAnalyticsEvent("app_open", "version", std::string("3.8.0"));
    OrriEventLog::UserProperty("session_count", 1);
    OrriEventLog::LogAnalyticsEvent("introscreen", AnalyticsParams().text("shown", "shown").integer("n", 2));
}

// The integer given to UserProperty is expected as text (s:1), while an integer event parameter
// keeps its type (i:2).
const std::vector<std::string> kColdStartRecords = {
    "event app_open(version=s:3.8.0)",
    "property session_count(value=s:1)",
    "event introscreen(shown=s:shown, n=i:2)",
};

TEST(AnalyticsTransport, EventsRaisedBeforeALateSdkAreSentInOrderOnceItIsReady) {
    TestEngine t;
    auto* sdk = testing_support::installAnalytics(Readiness::Late, 1.0f);
    testing_support::addAnalyticsStartup(t);
    raiseColdStartEvents();
    t.frames(30);  // half a second: the SDK is still checking
    EXPECT_TRUE(sdk->records().empty());
    EXPECT_FALSE(OrriAnalyticsStartup::DependenciesChecked);
    EXPECT_EQ(OrriAnalyticsStartup::pendingCount(), 3u);

    // 30 + 40 = 70 frames, about 1.17 seconds at 60 frames a second, which is past the SDK's 1.0
    // second delay.
    t.frames(40);
    EXPECT_TRUE(OrriAnalyticsStartup::DependenciesChecked);
    EXPECT_TRUE(OrriAnalyticsStartup::IsInited);
    EXPECT_EQ(describeRecords(*sdk), kColdStartRecords);
    EXPECT_EQ(OrriAnalyticsStartup::pendingCount(), 0u);

    OrriEventLog::LogAnalyticsEvent("gameplay", "gplay_count", 4);
    ASSERT_EQ(sdk->records().size(), 4u);  // sent at once now
    EXPECT_EQ(describeRecords(*sdk).back(), "event gameplay(gplay_count=i:4)");
}

// A failed check never turns into readiness: after 120 frames the three early entries still wait,
// and a later event joins them to make four instead of being sent or lost.
TEST(AnalyticsTransport, AFailedDependencyCheckKeepsEverythingQueued) {
    TestEngine t;
    auto* sdk = testing_support::installAnalytics(Readiness::Fail);
    testing_support::addAnalyticsStartup(t);
    raiseColdStartEvents();
    t.frames(120);
    OrriEventLog::LogAnalyticsEvent("new_users");
    t.frames(10);
    EXPECT_TRUE(sdk->records().empty());
    EXPECT_FALSE(OrriAnalyticsStartup::DependenciesChecked);
    EXPECT_FALSE(OrriAnalyticsStartup::IsInited);
    EXPECT_EQ(OrriAnalyticsStartup::pendingCount(), 4u);
    EXPECT_TRUE(engine::Log::contains("unavailable"));
}

TEST(AnalyticsTransport, AnEventRaisedBetweenReadinessAndTheNextFrameStaysBehindTheQueuedOnes) {
    TestEngine t;
    auto* sdk = testing_support::installAnalytics(Readiness::Succeed);
    testing_support::addAnalyticsStartup(t);
    raiseColdStartEvents();
    t.frames(1);  // the check completes at the end of this frame, after the start-up's update
    ASSERT_TRUE(OrriAnalyticsStartup::DependenciesChecked);
    OrriEventLog::LogAnalyticsEvent("internet", "action", std::string("on"));
    // No frame runs between the call and the comparison, so the three queued entries have to be
    // ahead of the new one already, without the help of another start-up update.
    auto expected = kColdStartRecords;
    expected.push_back("event internet(action=s:on)");
    EXPECT_EQ(describeRecords(*sdk), expected);
    t.frames(2);
    EXPECT_EQ(describeRecords(*sdk), expected);  // nothing is sent twice
}

// Zero and negative numbers are sent like others, and a real number keeps its own type; its six
// decimals come from std::to_string in the test's description. User properties arrive as text, so
// -3 becomes s:-3.
TEST(AnalyticsTransport, ParameterTypesAndUserPropertiesReachTheSdkAsGiven) {
    TestEngine t;
    auto* sdk = testing_support::readyAnalytics(t);
    OrriEventLog::LogAnalyticsEvent("install_day", "day_count", 0);
    OrriEventLog::LogAnalyticsEvent("language", "change_language", "French");
    OrriEventLog::LogAnalyticsEvent("also_play_homescreen",
                                    AnalyticsParams().real("days_since_install", 2.5));
    OrriEventLog::UserProperty("advertising_id", "abc");
    OrriEventLog::UserProperty("moves_exhausted", -3);
    EXPECT_EQ(describeRecords(*sdk), (std::vector<std::string>{
                                         "event install_day(day_count=i:0)",
                                         "event language(change_language=s:French)",
                                         "event also_play_homescreen(days_since_install=d:2.500000)",
                                         "property advertising_id(value=s:abc)",
                                         "property moves_exhausted(value=s:-3)",
                                     }));
}

TEST(AnalyticsTransport, ASecondStartupRemovesItselfAndStartsNoSecondCheck) {
    TestEngine t;
    auto* sdk = testing_support::installAnalytics(Readiness::Late, 1.0f);
    engine::GameObject* first = testing_support::addAnalyticsStartup(t, "First");
    auto* firstComponent = first->getComponent<OrriAnalyticsStartup>();
    // With the 1 and 55 frames below this makes 66, or 1.1 seconds for the first check, past its
    // 1.0 second delay. A check restarted by the second copy would have had 56 frames, about 0.93
    // seconds, and would still be running.
    t.frames(10);
    engine::GameObject* second = testing_support::addAnalyticsStartup(t, "Second");
    // The duplicate is marked for removal as soon as it is added, and is gone from the scene one
    // frame later.
    EXPECT_TRUE(second->pendingDestroy());
    t.frames(1);
    EXPECT_EQ(t->find("Second", true), nullptr);
    EXPECT_EQ(OrriAnalyticsStartup::instance(), firstComponent);
    // The first copy's check is still the one that completes; a second check would restart the delay.
    t.frames(55);
    EXPECT_TRUE(OrriAnalyticsStartup::DependenciesChecked);
    OrriEventLog::LogAnalyticsEvent("app_open_session", "session_count", 1);
    EXPECT_EQ(sdk->records().size(), 1u);
}

TEST(AnalyticsTransport, TheStartupSurvivesSceneChanges) {
    TestEngine t;
    testing_support::installAnalytics();
    engine::GameObject* go = testing_support::addAnalyticsStartup(t);
    EXPECT_TRUE(go->survivesSceneLoads());
}

// The static readiness flags, instance and queue must not leak from one engine into the next.
// After the restart no start-up object exists, so the new event can only wait, and a count of 1
// shows that nothing older was left in the queue.
TEST(AnalyticsTransport, ANewEngineStartsNotReadyWithNothingQueued) {
    TestEngine t;
    testing_support::readyAnalytics(t);
    ASSERT_TRUE(OrriAnalyticsStartup::DependenciesChecked);
    t.restart();
    EXPECT_FALSE(OrriAnalyticsStartup::DependenciesChecked);
    EXPECT_FALSE(OrriAnalyticsStartup::IsInited);
    EXPECT_EQ(OrriAnalyticsStartup::instance(), nullptr);
    OrriEventLog::LogAnalyticsEvent("new_users");
    EXPECT_EQ(OrriAnalyticsStartup::pendingCount(), 1u);
}

}  // namespace
