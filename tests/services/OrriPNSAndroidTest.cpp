/*
 * Drives the push component through a local push SDK and reads the result from the URL opener's
 * history. A test posts a message, steps the engine by frames, and then looks at which link was
 * opened and at the `isPNSURLOpened` flag. Two conditions recur: the analytics SDK has to be ready
 * before a message is handled, and one run opens one link at most. Tests therefore start analytics
 * first, and those that reject messages end with a good one to show that the single opening is
 * still available.
 */
#include "services/OrriPNSAndroid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UrlOpener.h"
#include "platform/LocalPushSdk.h"
#include "platform/Platform.h"
#include "state/GameConstants.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using platform::LocalPushSdk;
using platform::PushMessage;
using testing_support::TestEngine;

class OrriPNSAndroidTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::UrlOpener::reset();
        // The raw pointer is taken before the move, because `Platform` owns the SDK afterwards and
        // `push` merely observes it.
        auto sdk = std::make_unique<LocalPushSdk>();
        push = sdk.get();
        platform::Platform::setPush(std::move(sdk));
    }
    void TearDown() override { engine::UrlOpener::reset(); }

    // The push component on a ready analytics SDK, started.
    services::OrriPNSAndroid* startPush() {
        // Analytics has to be ready before the component exists; otherwise delivered messages stay
        // pending. The two frames let the component start and subscribe.
        testing_support::readyAnalytics(t);
        auto* go = t->createObject("Push");
        auto* component = go->addComponent<services::OrriPNSAndroid>();
        t.frames(2);
        return component;
    }
    void deliver(PushMessage message) {
        // Posting alone is not enough for the checks: one frame has to pass before the outcome is
        // read.
        push->post(std::move(message));
        t.frames(1);
    }

    TestEngine t;
    LocalPushSdk* push = nullptr;
};

TEST_F(OrriPNSAndroidTest, OpenedNotificationOpensItsWebLinkOncePerRun) {
    startPush();
    deliver({{{"open_url", "https://example.org/news"}}, true});
    deliver({{{"open_url", "https://example.org/second"}}, true});
    EXPECT_EQ(engine::UrlOpener::history(), std::vector<std::string>{"https://example.org/news"});
    EXPECT_TRUE(state::GameConstants::isPNSURLOpened);
}

TEST_F(OrriPNSAndroidTest, MessagesThatOpenNothing) {
    struct Case {
        const char* what;
        PushMessage message;
    };
    // The bool tells whether the player opened the notification. With repeated keys the last one
    // counts, so an empty repeat cancels the valid address before it.
    const std::vector<Case> cases = {
        {"no data", {{}, true}},
        {"no open_url", {{{"title", "Chapter 5 is out"}}, true}},
        {"empty address", {{{"open_url", ""}}, true}},
        {"received in the foreground", {{{"open_url", "https://example.org/a"}}, false}},
        {"not a web link", {{{"open_url", "intent://settings#Intent;end"}}, true}},
        {"javascript", {{{"open_url", "javascript:alert(1)"}}, true}},
        {"control character", {{{"open_url", "https://example.org/\nx"}}, true}},
        {"last repeat is empty", {{{"open_url", "https://example.org/a"}, {"open_url", ""}}, true}},
    };
    // The cases share one run, so a single wrong opening would also show up in the cases after it.
    startPush();
    for (const auto& c : cases) {
        deliver(c.message);
        EXPECT_TRUE(engine::UrlOpener::history().empty()) << c.what;
        EXPECT_FALSE(state::GameConstants::isPNSURLOpened) << c.what;
    }
    // None of them used up the run's one opening.
    deliver({{{"open_url", "http://example.org/ok"}}, true});
    EXPECT_EQ(engine::UrlOpener::history(), std::vector<std::string>{"http://example.org/ok"});
}

TEST_F(OrriPNSAndroidTest, TheLastRepeatedAddressIsOpened) {
    startPush();
    deliver({{{"open_url", "https://example.org/first"}, {"open_url", "https://example.org/last"}}, true});
    EXPECT_EQ(engine::UrlOpener::history(), std::vector<std::string>{"https://example.org/last"});
}

TEST_F(OrriPNSAndroidTest, FocusChangesDoNotMultiplyDeliveries) {
    startPush();
    for (int i = 0; i < 4; ++i) {
        t->dispatch([&] { t->setFocus(false); });
        t.frames(1);
        t->dispatch([&] { t->setFocus(true); });
        t.frames(1);
    }
    // The history cannot reveal a doubled delivery, since a run opens one link anyway. The
    // subscriber count can: it would grow with the four focus rounds if regaining focus subscribed
    // again.
    EXPECT_EQ(push->subscriberCount(), 2u);  // one token and one message subscription
    deliver({{{"open_url", "https://example.org/a"}}, true});
    deliver({{{"open_url", "https://example.org/b"}}, true});
    EXPECT_EQ(engine::UrlOpener::history(), std::vector<std::string>{"https://example.org/a"});
}

TEST_F(OrriPNSAndroidTest, NotificationTheGameWasOpenedFromWaitsForTheAnalyticsStartup) {
    // The message is there before the game listens, and the analytics SDK becomes ready late.
    push->post({{{"open_url", "https://example.org/launch"}}, true});
    testing_support::installAnalytics(platform::LocalAnalyticsSdk::Readiness::Late, 1.0f);
    testing_support::addAnalyticsStartup(t);
    t->createObject("Push")->addComponent<services::OrriPNSAndroid>();
    // After 30 frames analytics is still not ready, so the message must be held back, not dropped.
    // By frame 70 it has been delivered.
    t.frames(30);
    EXPECT_TRUE(engine::UrlOpener::history().empty());
    EXPECT_EQ(push->pendingCount(), 1u);
    t.frames(40);
    EXPECT_EQ(engine::UrlOpener::history(), std::vector<std::string>{"https://example.org/launch"});
}

TEST_F(OrriPNSAndroidTest, ASecondCopyRemovesItselfAndTheFirstKeepsListening) {
    auto* first = startPush();
    t->createObject("Push2")->addComponent<services::OrriPNSAndroid>();
    t.frames(2);
    EXPECT_EQ(services::OrriPNSAndroid::instance(), first);
    // The lookup includes inactive objects, so a null result means the second object is gone and
    // not just switched off.
    EXPECT_EQ(t->find("Push2", true), nullptr);
    deliver({{{"open_url", "https://example.org/a"}}, true});
    EXPECT_EQ(engine::UrlOpener::history().size(), 1u);
}

}  // namespace
