/*
 * Tests a messenger that delivers named events with typed arguments to its listeners. addListener
 * returns a Subscription that owns the registration: resetting, overwriting or destroying it
 * removes the listener, and moving it hands the registration on. The tests therefore keep each
 * subscription in a variable for as long as its listener should hear, and collect the calls in a
 * vector to check their order as well.
 */
#include "engine/Messenger.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Log.h"

namespace {

TEST(MessengerTest, DeliversTypedArgumentsToEveryListenerOfTheName) {
    engine::Messenger m;
    std::vector<std::string> got;
    auto a = m.addListener<std::string, int>(
        "ValueUpdate", [&](std::string kind, int v) { got.push_back(kind + std::to_string(v)); });
    auto b = m.addListener<std::string, int>("ValueUpdate",
                                             [&](std::string kind, int) { got.push_back("second:" + kind); });
    auto c = m.addListener<>("NoInternet", [&] { got.push_back("none"); });
    // Weighting the first argument by 100 makes their order visible: 3 and 7 give 307, while
    // swapped they would give 703.
    auto d = m.addListener<int, int>("DynamicChapterStoryNumber",
                                     [&](int x, int y) { got.push_back(std::to_string(x * 100 + y)); });
    // The literal reaches listeners that declared std::string, so a C string counts as a match for
    // that type.
    m.broadcast("ValueUpdate", "coins", 40);
    m.broadcast("NoInternet");
    m.broadcast("DynamicChapterStoryNumber", 3, 7);
    m.broadcast("Unheard", 1);
    // Listeners of one name are called in the order they were added, and the event nobody listens
    // to passes without effect.
    EXPECT_EQ(got, (std::vector<std::string>{"coins40", "second:coins", "none", "307"}));
}

TEST(MessengerTest, MismatchedArgumentTypesAreLoggedNotCalled) {
    engine::Messenger m;
    engine::Log::clear();
    int calls = 0;
    auto listening = m.addListener<int>("DownloadStory", [&](int) { ++calls; });
    // Text where an int is expected, and then two arguments where one is, must both be kept from
    // the callback.
    m.broadcast("DownloadStory", "7");
    m.broadcast("DownloadStory", 7, 8);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(engine::Log::contains("DownloadStory"));
    // A mismatch does not remove the listener: the next call with the right type arrives.
    m.broadcast("DownloadStory", 7);
    EXPECT_EQ(calls, 1);
}

TEST(MessengerTest, ListenersAddedOrRemovedDuringABroadcast) {
    engine::Messenger m;
    std::vector<std::string> got;
    // Declared ahead of the first listener because its callback captures both by reference and
    // changes them during the broadcast.
    engine::Subscription second, late;
    auto first = m.addListener<>("E", [&] {
        got.push_back("first");
        second.reset();  // removed before its turn: not called
        if (!late)
            late = m.addListener<>("E", [&] { got.push_back("late"); });  // added during: not called now
    });
    second = m.addListener<>("E", [&] { got.push_back("second"); });
    m.broadcast("E");
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
    got.clear();
    m.broadcast("E");
    // The guard in the callback keeps the second broadcast from replacing "late", which was there
    // from its start and so is called now.
    EXPECT_EQ(got, (std::vector<std::string>{"first", "late"}));
}

TEST(MessengerTest, CleanupKeepsPermanentEventsOnly) {
    engine::Messenger m;
    // Both subscriptions are held to the end, so the count of 0 for "Dropped" is the work of
    // cleanup and not of a subscription going out of scope.
    auto kept = m.addListener<>("Kept", [] {});
    auto dropped = m.addListener<>("Dropped", [] {});
    m.markPermanent("Kept");
    m.cleanup();
    EXPECT_EQ(m.listenerCount("Kept"), 1u);
    EXPECT_EQ(m.listenerCount("Dropped"), 0u);
}

// The owner of a listener keeps its subscription as a member, as the game's components do.
struct Owner {
    // The callback captures the vector by reference and the name by copy, but nothing of the Owner
    // itself. That is why it can still run after its subscription has been moved out and the Owner
    // destroyed.
    Owner(engine::Messenger& m, std::vector<std::string>& got, std::string name)
        : listening(m.addListener<int>("Coins",
                                       [&got, name](int n) { got.push_back(name + std::to_string(n)); })) {}
    engine::Subscription listening;
};

TEST(MessengerTest, ADestroyedOwnerHearsNothingAndAMovedSubscriptionKeepsListening) {
    engine::Messenger m;
    std::vector<std::string> got;
    auto gone = std::make_unique<Owner>(m, got, "gone");
    auto kept = std::make_unique<Owner>(m, got, "kept");
    m.broadcast("Coins", 1);
    gone.reset();  // its subscription goes with it
    m.broadcast("Coins", 2);
    EXPECT_EQ(got, (std::vector<std::string>{"gone1", "kept1", "kept2"}));
    EXPECT_EQ(m.listenerCount("Coins"), 1u);

    // Moved out of its owner, the subscription still listens; the owner's destruction changes nothing.
    engine::Subscription moved = std::move(kept->listening);
    EXPECT_FALSE(kept->listening.active());
    kept.reset();
    m.broadcast("Coins", 3);
    EXPECT_EQ(got.back(), "kept3");
    // Moving another subscription into it removes the listener it held.
    moved = m.addListener<int>("Coins", [&](int n) { got.push_back("new" + std::to_string(n)); });
    m.broadcast("Coins", 4);
    EXPECT_EQ(got.back(), "new4");
    EXPECT_EQ(m.listenerCount("Coins"), 1u);
    moved.reset();
    m.broadcast("Coins", 5);
    EXPECT_EQ(got.back(), "new4");
    EXPECT_EQ(m.listenerCount("Coins"), 0u);
}

TEST(MessengerTest, ASubscriptionOutlivingItsMessengerDoesNothing) {
    // The optional allows the messenger to be destroyed while the subscription is still in scope.
    std::optional<engine::Messenger> m;
    m.emplace();
    engine::Subscription s = m->addListener<>("E", [] {});
    EXPECT_TRUE(s.active());
    m.reset();
    EXPECT_FALSE(s.active());
    s.reset();  // no messenger to reach: nothing happens
}

}  // namespace
