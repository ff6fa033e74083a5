#include "engine/Messenger.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

TEST(MessengerTest, DeliversTypedArgumentsToEveryListenerOfTheName) {
    engine::Messenger m;
    std::vector<std::string> got;
    m.addListener<std::string, int>(
        "ValueUpdate", [&](std::string kind, int v) { got.push_back(kind + std::to_string(v)); });
    m.addListener<std::string, int>("ValueUpdate",
                                    [&](std::string kind, int) { got.push_back("second:" + kind); });
    m.addListener<>("NoInternet", [&] { got.push_back("none"); });
    m.addListener<int, int>("DynamicChapterStoryNumber",
                            [&](int a, int b) { got.push_back(std::to_string(a * 100 + b)); });
    m.broadcast("ValueUpdate", "coins", 40);
    m.broadcast("NoInternet");
    m.broadcast("DynamicChapterStoryNumber", 3, 7);
    m.broadcast("Unheard", 1);
    EXPECT_EQ(got, (std::vector<std::string>{"coins40", "second:coins", "none", "307"}));
}

TEST(MessengerTest, MismatchedArgumentTypesAreLoggedNotCalled) {
    engine::Messenger m;
    engine::Log::clear();
    int calls = 0;
    m.addListener<int>("DownloadStory", [&](int) { ++calls; });
    m.broadcast("DownloadStory", "7");
    m.broadcast("DownloadStory", 7, 8);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(engine::Log::contains("DownloadStory"));
    m.broadcast("DownloadStory", 7);
    EXPECT_EQ(calls, 1);
}

TEST(MessengerTest, ListenersAddedOrRemovedDuringABroadcast) {
    engine::Messenger m;
    std::vector<std::string> got;
    engine::Messenger::ListenerId second = 0;
    m.addListener<>("E", [&] {
        got.push_back("first");
        m.removeListener("E", second);                         // removed before its turn: not called
        m.addListener<>("E", [&] { got.push_back("late"); });  // added during: not called this time
    });
    second = m.addListener<>("E", [&] { got.push_back("second"); });
    m.broadcast("E");
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
    got.clear();
    m.broadcast("E");
    EXPECT_EQ(got, (std::vector<std::string>{"first", "late"}));
}

TEST(MessengerTest, CleanupKeepsPermanentEventsOnly) {
    engine::Messenger m;
    m.addListener<>("Kept", [] {});
    m.addListener<>("Dropped", [] {});
    m.markPermanent("Kept");
    m.cleanup();
    EXPECT_EQ(m.listenerCount("Kept"), 1u);
    EXPECT_EQ(m.listenerCount("Dropped"), 0u);
}

}  // namespace
