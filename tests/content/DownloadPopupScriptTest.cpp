/*
 * Runs the download queue of the story selection screen against a local server that holds freshly
 * built bundles. A test sends "DownloadStory" broadcasts and then reads three things: the queue's
 * own list, the stored status of each bundle and the icons on the buttons. Server faults slow down
 * or fail a chosen bundle, so that the states between request and completion can be observed.
 * Icons are checked after a frame has run, since the buttons catch up with the queue frame by
 * frame.
 */
#include "content/DownloadPopupScript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content/tools/ServerContentBuilder.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/screens/StoryListTestSupport.h"
#include "tests/support/LocalServer.h"

namespace {
using content::AssetBundleLoader;
using content::DownloadPopupScript;
using state::Prefs;
using testing_support::StoryListHarness;

const std::string kNoInternetPopup = "Canvas/NoIntenetParent/NoInternetPopup";

// The story selection screen with the downloadable stories served by a local server.
class DownloadQueueTest : public ::testing::Test {
  protected:
    // The order matters: the content is built and the addresses are pointed at the local server
    // before the screen opens, so that the game finds the local bundles from the start. The
    // recorders are also in place by then.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        std::ostringstream log;
        std::string error;
        ASSERT_TRUE(content::ServerContentBuilder::buildAll(testing_support::TestEngine::assetsDir(),
                                                            server.root(), server.baseUrl(), log, error))
            << error;
        content::ContentSettings::rebaseServers(server.baseUrl());
        listening_.push_back(
            h.engine().messenger().addListener<int>("QueueDownload", [this](int n) { queued.push_back(n); }));
        listening_.push_back(h.engine().messenger().addListener<std::string>(
            "CancelDownload", [this](std::string s) { cancels.push_back(s); }));
        ASSERT_TRUE(h.open());
    }

    // Reads the stored status, such as "story8bundle_status" for story 8, and so checks what is
    // saved rather than what a button shows.
    int status(int story) { return Prefs::getInt("story" + std::to_string(story) + "bundle_status"); }
    void request(int story) {
        h.call([&] { h.engine().messenger().broadcast("DownloadStory", story); });
    }
    // Gives false when 30 seconds pass without the condition, so callers assert the result.
    bool runUntil(const std::function<bool()>& condition) {
        return testing_support::runFramesUntil(h.game(), condition, 30);
    }
    // Makes a document with one path in it, such as {"/path": {"mode": "404"}}. The second
    // argument is pasted in unquoted, so it has to be a JSON object itself.
    void fault(const std::string& path, const std::string& json) {
        server.setFaults("{\"" + path + "\": " + json + "}");
    }
    // The builder's path is relative; the leading slash turns it into the URL path that the faults
    // are keyed by.
    static std::string bundlePath(int story) {
        return "/" + content::ServerContentBuilder::bundleRelativePath(story);
    }

    // Members are destroyed in reverse order: the subscriptions go first, while the vectors their
    // lambdas write to still exist, then the harness, and the server last.
    testing_support::LocalServer server;
    StoryListHarness h;
    std::vector<int> queued;
    std::vector<std::string> cancels;
    std::vector<engine::Subscription> listening_;  // the recorders above, for the harness's life
};

TEST_F(DownloadQueueTest, TwoRequestedStoriesDownloadOneAfterTheOther) {
    // Slowed down so that story 8 is still on its way while the waiting state of story 10 is
    // checked.
    fault(bundlePath(8), R"({"mode": "trickle", "bytesPerSecond": 400000})");
    request(8);
    request(10);
    // The story being downloaded stays in the list until it completes, so the list goes from "8
    // 10" to "10" to empty.
    EXPECT_EQ(h.queue()->queuedStories(), "8 10");
    EXPECT_EQ(queued, (std::vector<int>{8, 10}));
    EXPECT_EQ(h.queue()->storyNumber, 8);
    EXPECT_EQ(status(8), AssetBundleLoader::IS_DOWNLOADING);
    EXPECT_EQ(status(10), AssetBundleLoader::NOT_DOWNLOADED) << "one download at a time";
    h.game().frames(1);
    EXPECT_TRUE(h.shows(10, "Queued"));
    EXPECT_TRUE(h.shows(8, "DownloadProgress"));

    // The wait ends as soon as story 8 counts as downloaded; by then the queue must already have
    // moved on to story 10.
    ASSERT_TRUE(runUntil([&] { return status(8) == AssetBundleLoader::IS_DOWNLOADED; }));
    EXPECT_EQ(h.queue()->storyNumber, 10) << "the next story starts when the first completes";
    EXPECT_EQ(h.queue()->queuedStories(), "10");
    ASSERT_TRUE(runUntil([&] { return status(10) == AssetBundleLoader::IS_DOWNLOADED; }));
    EXPECT_EQ(h.queue()->queuedStories(), "");
    h.game().frames(1);
    for (int story : {8, 10}) {
        EXPECT_TRUE(h.shows(story, "DownloadStatus")) << story;
        EXPECT_FALSE(h.shows(story, "Queued")) << story;
        EXPECT_FALSE(h.shows(story, "DownloadProgress")) << story;
    }
    EXPECT_TRUE(cancels.empty());
}

TEST_F(DownloadQueueTest, AStoryIsQueuedOnceHoweverOftenItIsRequested) {
    request(8);
    request(8);
    request(8);
    EXPECT_EQ(h.queue()->queuedStories(), "8");
    // Three requests give a single "QueueDownload" announcement.
    EXPECT_EQ(queued, std::vector<int>{8});
    ASSERT_TRUE(runUntil([&] { return status(8) == AssetBundleLoader::IS_DOWNLOADED; }));
    // A downloaded story is not queued again.
    request(8);
    EXPECT_EQ(h.queue()->queuedStories(), "");
    EXPECT_EQ(status(8), AssetBundleLoader::IS_DOWNLOADED);
}

TEST_F(DownloadQueueTest, LosingTheConnectionEmptiesTheQueueAndShowsTheNoConnectionPopup) {
    // A 404 is enough to count as a lost connection: the failed bundle of story 8 brings up the
    // popup and also drops story 10, which never began.
    fault(bundlePath(8), R"({"mode": "404"})");
    request(8);
    request(10);
    h.game().frames(1);
    ASSERT_TRUE(h.shows(10, "Queued"));
    ASSERT_TRUE(runUntil([&] { return h.active(kNoInternetPopup); }));

    EXPECT_EQ(h.queue()->queuedStories(), "");
    h.game().frames(1);
    for (int story : {8, 10}) {
        EXPECT_EQ(status(story), AssetBundleLoader::NOT_DOWNLOADED) << story;
        EXPECT_FALSE(h.buttonOf(story)->isqueued) << story;
        EXPECT_FALSE(h.shows(story, "Queued")) << story;
        EXPECT_TRUE(h.shows(story, "Downloadable")) << story;
    }
    // One more second shows that no start was merely delayed.
    h.wait(1);
    EXPECT_EQ(status(10), AssetBundleLoader::NOT_DOWNLOADED) << "the waiting story is not started";
}

TEST_F(DownloadQueueTest, ACancelEmptiesTheQueueAndStopsTheRunningDownload) {
    // Slow enough that the cancel arrives in the middle of the transfer.
    fault(bundlePath(9), R"({"mode": "trickle", "bytesPerSecond": 20000})");
    request(9);
    request(11);
    request(6);
    // A stored status of "downloading" is not enough here; the loader must report progress, so
    // that the cancel has a running download to stop.
    ASSERT_TRUE(runUntil([&] { return h.loader()->isDownloadProgressOn; }));
    h.game().frames(1);
    ASSERT_TRUE(h.shows(9, "DownloadProgress"));

    h.call([&] { h.engine().messenger().broadcast("CancelDownload", std::string("no")); });
    // The list keeps the order of the requests, 9 11 6, not the order of the story numbers.
    EXPECT_EQ(h.queue()->queuedStories(), "9 11 6") << "only \"yes\" cancels";

    h.call([&] { h.engine().messenger().broadcast("CancelDownload", std::string("yes")); });
    EXPECT_EQ(h.queue()->queuedStories(), "");
    EXPECT_FALSE(h.loader()->isDownloadProgressOn);
    EXPECT_EQ(status(9), AssetBundleLoader::NOT_DOWNLOADED);
    for (int story : {11, 6}) {
        EXPECT_FALSE(h.buttonOf(story)->isqueued) << story;
        EXPECT_FALSE(h.shows(story, "Queued")) << story;
    }
    h.wait(1);
    EXPECT_FALSE(h.shows(9, "DownloadProgress"));
    EXPECT_EQ(status(11), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_FALSE(h.active(kNoInternetPopup)) << "a cancel alone shows no popup";
}

TEST_F(DownloadQueueTest, ARequestWithoutNetworkQueuesNothingAndKeepsDownloadedStories) {
    request(7);
    ASSERT_TRUE(runUntil([&] { return status(7) == AssetBundleLoader::IS_DOWNLOADED; }));
    // Forgets earlier cancels, so that the comparison below sees only what the refused request
    // sends.
    cancels.clear();

    // The server keeps running; only the device reports no network. The request is therefore
    // turned down at once, without a transfer having to fail first.
    h.engine().device().networkReachable = false;
    request(8);
    EXPECT_TRUE(h.active(kNoInternetPopup));
    EXPECT_EQ(cancels, std::vector<std::string>{"yes"});
    EXPECT_EQ(h.queue()->queuedStories(), "");
    EXPECT_EQ(status(8), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(status(7), AssetBundleLoader::IS_DOWNLOADED) << "nothing was running, so nothing is undone";
}

TEST_F(DownloadQueueTest, OnAnotherScreenALostConnectionEmptiesTheQueueWithoutAPopup) {
    fault(bundlePath(8), R"({"mode": "trickle", "bytesPerSecond": 20000})");
    request(8);
    request(10);
    // The queue outlives the scene change, so it still hears "NoInternet" on a screen that has no
    // such popup.
    ASSERT_TRUE(h.engine().loadSceneNow(StoryListHarness::chapterList));
    h.call([&] { h.engine().messenger().broadcast("NoInternet"); });
    EXPECT_EQ(h.queue()->queuedStories(), "");
    EXPECT_EQ(h.engine().find(kNoInternetPopup, true), nullptr);
}

TEST_F(DownloadQueueTest, RequestsForStoriesThatAreNotDownloadableAreRefused) {
    // Stories 3 and 12 exist but lie outside the downloadable 6 to 11; 0 and 15 are not stories at
    // all.
    for (int story : {3, 12, 0, 15}) {
        engine::Log::clear();
        request(story);
        EXPECT_TRUE(engine::Log::contains("story " + std::to_string(story) + " is not a downloadable story"));
    }
    EXPECT_EQ(h.queue()->queuedStories(), "");
    EXPECT_TRUE(queued.empty());
    // The queue still works afterwards.
    request(11);
    EXPECT_EQ(h.queue()->queuedStories(), "11");
}

TEST_F(DownloadQueueTest, TheQueueExistsOnceAndSurvivesLeavingTheScreen) {
    DownloadPopupScript* first = h.queue();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(DownloadPopupScript::isPermanent);
    EXPECT_TRUE(first->gameObject()->survivesSceneLoads());
    // Keeps both stories in the queue while the screen is opened again.
    fault(bundlePath(8), R"({"mode": "trickle", "bytesPerSecond": 20000})");
    request(8);
    request(10);

    ASSERT_TRUE(h.reopen());
    h.game().frames(1);
    EXPECT_EQ(h.queue(), first);
    // Counts through the scenes with inactive objects included, so a copy that was only switched
    // off would be found too.
    int queues = 0;
    for (engine::Scene* s : h.engine().scenes())
        for (auto& root : s->roots())
            queues += static_cast<int>(root->getComponentsInChildren<DownloadPopupScript>(true).size());
    EXPECT_EQ(queues, 1) << "the copy of the visit removed itself";
    EXPECT_EQ(first->queuedStories(), "8 10");
    request(10);
    EXPECT_EQ(first->queuedStories(), "8 10") << "each request is handled once";
    h.game().frames(1);
    // The announcement for story 10 was sent before this button existed, so the button has to
    // learn its state from the queue.
    EXPECT_TRUE(h.shows(10, "Queued")) << "the new button shows what the queue holds";
}

TEST_F(DownloadQueueTest, ThePlayControlOpensTheDownloadedStory) {
    request(7);
    ASSERT_TRUE(runUntil([&] { return status(7) == AssetBundleLoader::IS_DOWNLOADED; }));
    // Unlocked first, so that playing leads to the chapter list and not to an unlock offer.
    state::GameConstants::setStoryUnlocked(7, true);
    // No story is passed: the queue is empty after the download, yet it still knows that story 7
    // was the last one.
    h.call([&] { h.queue()->playStory(); });
    h.game().frames(1);
    EXPECT_TRUE(h.onChapterList());
    EXPECT_EQ(state::GameConstants::currentStoryNumber(), 7);
}

}  // namespace
