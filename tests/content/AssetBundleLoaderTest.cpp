/*
 * Runs the story bundle loader against a test server and checks status, cache, background packs,
 * broadcasts and the download queue. A first request fetches the story's pack and then its bundle,
 * which is checked and cached; a later request opens the cached bundle and makes its scene
 * available by name. Statuses are stored and outlive a restart, while loaded bundles do not.
 * Services have to run before a story is requested, and a server fault is set before the request
 * it should hit. Tests wait with runUntil for a state, or advance a fixed time to show that
 * nothing more happens.
 */
#include "content/AssetBundleLoader.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/files/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "state/GameConstants.h"
#include "tests/content/ContentTestSupport.h"

using content::AssetBundleLoader;
using engine::BundleCache;
using engine::ContentBundle;
using engine::Files;

namespace content_test {
namespace {

// GetButtonNumber is a static function pointer shared by the whole process. It is saved before and
// put back after each test, so that a replacement made in one test does not reach the next.
class AssetBundleLoaderTest : public ContentFixture {
  protected:
    void SetUp() override {
        savedButtonNumber_ = AssetBundleLoader::GetButtonNumber;
        ContentFixture::SetUp();
    }
    void TearDown() override {
        AssetBundleLoader::GetButtonNumber = savedButtonNumber_;
        ContentFixture::TearDown();
    }
    // The cache files a bundle under this address together with a version number.
    std::string address(int story) {
        return AssetBundleLoader::bundleAddress("story" + std::to_string(story) + "bundle");
    }
    // Replaces a story's bundle on the server by one of about the given size (its scene and incompressible
    // filler), so that a transfer can be caught half-way.
    void serveLargeBundle(int story, size_t bytes) {
        std::string n = std::to_string(story);
        auto scene = Files::readAll(testing_support::TestEngine::assetsDir() + "/bundles/Story" + n +
                                    "/scenes/Story" + n + "Scene.json");
        // Leaves only this helper on failure; the caller would then go on with the bundle the
        // server had before.
        ASSERT_TRUE(scene);
        std::string filler(bytes, '\0');
        // The fixed seed gives the same filler on every run, and random bytes hardly compress, so
        // the file on the server stays close to the asked size.
        std::mt19937 random(7);
        for (auto& c : filler) c = static_cast<char>(random());
        // Name, story and scene have to agree with the story number, because a downloaded bundle
        // is checked against its story before it is kept.
        std::string manifest = R"({"formatVersion": 1, "name": "story)" + n + R"(bundle", "story": )" + n +
                               R"(, "scenes": ["Story)" + n + R"(Scene"]})";
        serveZip(content::ServerContentBuilder::bundleRelativePath(story),
                 {{"manifest.json", manifest},
                  {"scenes/Story" + n + "Scene.json", *scene},
                  {"data/filler.bin", filler, true}});
    }
    void fault(const std::string& path, const std::string& json) {
        // The path goes between quotes as it is, and json has to be a complete JSON object.
        server.setFaults("{\"" + path + "\": " + json + "}");
    }
    int (*savedButtonNumber_)(int) = nullptr;
    // Shows what is really in memory, which the stored status alone does not: a story can still
    // read as loaded after its bundle was dropped.
    std::vector<std::string> loadedBundleNames() {
        std::vector<std::string> out;
        for (auto& b : ContentBundle::loadedBundles()) out.push_back(b->name());
        return out;
    }
};

TEST_F(AssetBundleLoaderTest, DownloadsAStoryWithItsPackAndOpensItFromTheCache) {
    startServices();
    requestStory(7);
    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::IS_DOWNLOADING);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(7) != AssetBundleLoader::IS_DOWNLOADING; }));

    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::IS_DOWNLOADED);
    // A pack status of 2 means that the pack has been fetched and unpacked.
    EXPECT_EQ(packStatus(7), 2);
    EXPECT_TRUE(Files::fileExists(content::BGDownloadHelper::backgroundFolder() + "/S7_BG_Home.bytes"));
    EXPECT_TRUE(BundleCache::isVersionCached(address(7), 1));
    EXPECT_EQ(queue->completed, 1);
    EXPECT_EQ(broadcasts->count("NoInternet"), 0);
    EXPECT_FALSE(loader()->isDownloadProgressOn);
    EXPECT_EQ(loader()->dload, nullptr);
    EXPECT_FALSE(game->sceneExists("Story7Scene")) << "a download does not load the bundle";

    // Opening it loads the bundle from the cache; the story's scene is then there by name.
    requestStory(7);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(7) == AssetBundleLoader::IS_LOADED_IN_MEMORY; }));
    EXPECT_EQ(queue->completed, 1) << "opening is not a completed download";
    // The slots follow the order of storyNames, which starts at story 6, so story 7 is at 7 - 6 =
    // 1.
    ASSERT_NE(loader()->AB_bundle.at(1), nullptr);
    EXPECT_EQ(loader()->AB_bundle[1]->name(), "story7bundle");
    // Its first chapter, whose flowchart only the bundle carries, shows a background only the pack has.
    state::GameConstants::currentStoryNumber.set(7);
    state::GameConstants::currentChapterNumber.set(7, 1);
    ASSERT_TRUE(game->loadSceneNow("Story7Scene"));
    EXPECT_EQ(game->find("Levels", true)->childCount(), 15u);
    game.frames(3);
    auto* chapter = game->find("Canvas/Levels/Level1/S1", true)->getComponent<flow::Flowchart>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_TRUE(chapter->hasExecutingBlocks()) << "the chapter's flowchart was read from the bundle";
    auto* background = game->find("Stage/CommonBgSingle", true)->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(background->sprite, nullptr);
    EXPECT_EQ(background->sprite->name, "S7_BG_Street");
    ASSERT_NE(background->sprite->texture, nullptr);
    EXPECT_GT(background->sprite->texture->width, 0) << "decoded from the unpacked pack";
}

TEST_F(AssetBundleLoaderTest, OpeningAnotherStoryKeepsOnlyItsBundleInMemory) {
    startServices();
    ASSERT_TRUE(downloadStory(6));
    ASSERT_TRUE(downloadStory(9));
    requestStory(6);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(6) == 3; }));
    EXPECT_EQ(loadedBundleNames(), std::vector<std::string>{"story6bundle"});

    requestStory(9);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(9) == 3; }));
    EXPECT_EQ(loadedBundleNames(), std::vector<std::string>{"story9bundle"});
    EXPECT_FALSE(game->sceneExists("Story6Scene"));
    EXPECT_TRUE(game->sceneExists("Story9Scene"));
    // The old story still reads 3 although its bundle has left memory, so 3 means that the story
    // was opened once, not that it is loaded now.
    EXPECT_EQ(bundleStatus(6), 3) << "the status stays as it was stored";
}

TEST_F(AssetBundleLoaderTest, StoryInMemoryAfterARestartOpensOfflineWithoutADownload) {
    startServices();
    ASSERT_TRUE(downloadStory(10));
    requestStory(10);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(10) == 3; }));

    restartGame();
    // Without a network the scene can only come from the cache, which survives the restart.
    game->device().networkReachable = false;
    EXPECT_FALSE(game->sceneExists("Story10Scene"));
    requestStory(10);
    // Waits for the loaded bundle and not for the status, which already reads 3 from before the
    // restart and would end the wait at once.
    ASSERT_TRUE(runUntil([&] { return !loadedBundleNames().empty(); }));
    EXPECT_TRUE(game->sceneExists("Story10Scene"));
    EXPECT_EQ(bundleStatus(10), 3);
    EXPECT_EQ(broadcasts->count("NoInternet"), 0);
}

TEST_F(AssetBundleLoaderTest, FrozenProgressIsCancelledByTheStallChecks) {
    struct Case {
        const char* name;
        bool buttonCheck;  // the story button of the downloading story runs its per-frame check
        int seconds;       // game time allowed after the transfer froze
    };
    // The timed check samples the progress 2 s after the bundle request and compares 15 s later; the
    // button's check compares with that sample at 15 s after the start, before the second timed check.
    const Case cases[] = {{"timed check", false, 40}, {"story button check", true, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.restart();
        // The restart replaces the messenger, so the recorder is built again on the new one before
        // the services start.
        broadcasts = std::make_unique<Broadcasts>(game->messenger());
        addTestScene();
        startServices();
        serveLargeBundle(8, 2'000'000);
        // The transfer stops after 600,000 of about 2,000,000 bytes, at a progress near 0.3. It
        // has to lie clearly between start and end, because a download that never started is not
        // judged stalled.
        fault(bundleUrlPath(8), R"({"mode": "stall", "afterBytes": 600000})");
        requestStory(8);
        ASSERT_TRUE(runUntil([&] { return loader()->dload && loader()->dload->bytesReceived() >= 600000; }));
        // The time limit counts from the loader's own start time, the same one the checks use.
        float start = loader()->startTime;

        while (engine::Time::unscaledTime() < start + static_cast<float>(c.seconds) &&
               broadcasts->count("NoInternet") == 0) {
            engine::WebRequest::waitForActivity(2);
            // Each turn advances half a second of game time, so 16 s take about 32 turns. The loop
            // ends early once the cancellation has been broadcast.
            game.frames(1, 0.5f);
            // The button's check compares with the sample that the timed check takes at 2 s, so it
            // is called only after that.
            if (c.buttonCheck && engine::Time::unscaledTime() > loader()->startTime + 2)
                game->dispatch([&] { loader()->CheckDownloadProgressUniversal(8); });
        }
        EXPECT_EQ(broadcasts->count("NoInternet"), 1);
        EXPECT_GE(broadcasts->count("CancelDownload yes"), 1);
        EXPECT_GE(broadcasts->count("ProgressReset yes"), 1);
        EXPECT_EQ(bundleStatus(8), AssetBundleLoader::NOT_DOWNLOADED);
        EXPECT_EQ(loader()->dload, nullptr);
        EXPECT_FALSE(loader()->isDownloadProgressOn);
        EXPECT_GE(queue->cleared, 1);
        EXPECT_FALSE(BundleCache::isVersionCached(address(8), 1));
        server.clearFaults();
    }
}

TEST_F(AssetBundleLoaderTest, DownloadThatNeverStartsIsNotJudgedStalled) {
    startServices();
    fault(bundleUrlPath(11), R"({"mode": "noanswer"})");
    requestStory(11);
    ASSERT_TRUE(runUntil([&] { return loader()->dload != nullptr; }));
    // A minute in steps of one second runs well past 17 s, when both kinds of check would have
    // ended a frozen transfer. With no byte received the download stays open until it is
    // cancelled.
    for (int i = 0; i < 60; ++i) {
        game.frames(1, 1.0f);
        game->dispatch([&] { loader()->CheckDownloadProgressUniversal(11); });
    }
    EXPECT_TRUE(broadcasts->log.empty());
    EXPECT_EQ(bundleStatus(11), AssetBundleLoader::IS_DOWNLOADING);
    EXPECT_TRUE(loader()->isDownloadProgressOn);
    game->dispatch([&] { loader()->CancelDownload(); });
    EXPECT_EQ(bundleStatus(11), AssetBundleLoader::NOT_DOWNLOADED);
}

TEST_F(AssetBundleLoaderTest, CancelMidDownloadStopsEverythingAndHidesTheRing) {
    // The story list with the ring of story 7 on its twelfth button.
    game->addSceneSource([](const std::string& name) -> std::optional<std::string> {
        if (name != "ChapterSelectionScreen") return std::nullopt;
        return R"({"objects": [{"name": "Canvas", "children": [{"name": "StoryButton12", "children": [{"name": "DownloadProgress"}]}]}]})";
    });
    // Only story 7 has a button here. The number 12 matches the object name StoryButton12.
    AssetBundleLoader::GetButtonNumber = [](int story) { return story == 7 ? 12 : 0; };
    startServices();
    ASSERT_TRUE(game->loadSceneNow("ChapterSelectionScreen"));
    engine::GameObject* button = game->find("Canvas/StoryButton12");
    auto* link = button->addComponent<FakeStoryButton>();
    link->ring = game->find("Canvas/StoryButton12/DownloadProgress");

    serveLargeBundle(7, 3'000'000);
    // About 3,000,000 bytes at 200,000 a second take some 15 seconds, which leaves time to cancel
    // in the middle.
    fault(bundleUrlPath(7), R"({"mode": "trickle", "bytesPerSecond": 200000})");
    requestStory(7);
    ASSERT_TRUE(runUntil([&] { return loader()->dload && loader()->dload->bytesReceived() > 0; }));
    ASSERT_TRUE(loader()->isDownloadProgressOn);

    game->dispatch([&] { loader()->CancelDownload(); });
    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(loader()->dload, nullptr);
    EXPECT_FALSE(loader()->isDownloadProgressOn);
    EXPECT_FALSE(link->ring->activeSelf());
    EXPECT_EQ(queue->cleared, 1);
    // The whole log is compared: a cancel by the player resets the bars but does not report a lost
    // connection.
    EXPECT_EQ(broadcasts->log, std::vector<std::string>{"ProgressReset yes"});

    // 20 seconds reach past the second timed check, so a check that outlived the cancel would show
    // up in the log.
    advanceSeconds(20);
    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(queue->completed, 0);
    EXPECT_EQ(broadcasts->log, std::vector<std::string>{"ProgressReset yes"})
        << "no stall check after a cancel";
    EXPECT_FALSE(BundleCache::isVersionCached(address(7), 1));
    // A partly written transfer must not stay behind either, so one remaining file is enough to
    // fail.
    for (auto& f : Files::listFiles(BundleCache::rootDir()))
        ADD_FAILURE() << "left in the cache folder: " << f;
}

TEST_F(AssetBundleLoaderTest, CancelWhileThePackDownloadsDropsThePackAndStartsNoBundle) {
    startServices();
    // The pack comes before the bundle, so slowing the pack holds the story in its first phase.
    fault(packUrlPath(9), R"({"mode": "trickle", "bytesPerSecond": 200})");
    requestStory(9);
    ASSERT_TRUE(runUntil([&] { return packs()->assetPack && packs()->assetPack->bytesReceived() > 0; }));

    game->dispatch([&] { loader()->CancelDownload(); });
    EXPECT_EQ(packs()->assetPack, nullptr);
    EXPECT_FALSE(packs()->isdownloadProgressOn);
    // The wait gives a bundle request that followed the dropped pack time to appear.
    advanceSeconds(30);
    EXPECT_EQ(bundleStatus(9), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(packStatus(9), 0);
    EXPECT_EQ(loader()->dload, nullptr);
    EXPECT_EQ(broadcasts->count("NoInternet"), 0);
    EXPECT_EQ(queue->completed, 0);
}

TEST_F(AssetBundleLoaderTest, RequestingTheDownloadingStoryAgainStartsItOver) {
    startServices();
    serveLargeBundle(7, 2'000'000);
    // At 100,000 bytes a second the transfer would need about 20 seconds, so the second request
    // arrives while the first is still running.
    fault(bundleUrlPath(7), R"({"mode": "trickle", "bytesPerSecond": 100000})");
    requestStory(7);
    ASSERT_TRUE(runUntil([&] { return loader()->dload && loader()->dload->bytesReceived() > 0; }));

    server.clearFaults();
    requestStory(7);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(7) != AssetBundleLoader::IS_DOWNLOADING; }));
    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::IS_DOWNLOADED);
    // One completion for two requests: the replaced transfer must not report its own end to the
    // queue.
    EXPECT_EQ(queue->completed, 1);
    EXPECT_EQ(broadcasts->count("NoInternet"), 0) << "the first request was replaced, not failed";
}

TEST_F(AssetBundleLoaderTest, OpeningAStoryDuringADownloadLeavesItAloneWhenTheDownloadIsCancelled) {
    startServices();
    ASSERT_TRUE(downloadStory(6));
    serveLargeBundle(8, 2'000'000);
    fault(bundleUrlPath(8), R"({"mode": "trickle", "bytesPerSecond": 100000})");
    requestStory(8);
    ASSERT_TRUE(runUntil([&] { return loader()->dload && loader()->dload->bytesReceived() > 0; }));

    requestStory(6);  // the story list opens a downloaded story meanwhile
    ASSERT_TRUE(runUntil([&] { return bundleStatus(6) == AssetBundleLoader::IS_LOADED_IN_MEMORY; }));
    // The cancel has to act on story 8, which is downloading, and not on story 6, which was
    // requested last.
    game->dispatch([&] { loader()->CancelDownload(); });
    EXPECT_EQ(bundleStatus(8), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(bundleStatus(6), AssetBundleLoader::IS_LOADED_IN_MEMORY);
    EXPECT_TRUE(game->sceneExists("Story6Scene"));

    // A cancel while nothing downloads (a download asked for offline) changes no story.
    game->dispatch([&] { loader()->CancelDownload(); });
    EXPECT_EQ(bundleStatus(6), AssetBundleLoader::IS_LOADED_IN_MEMORY);
}

TEST_F(AssetBundleLoaderTest, MissingBundleEndsTheDownloadWithNoInternet) {
    startServices();
    fault(bundleUrlPath(10), R"({"mode": "404"})");
    requestStory(10);
    // The status already reads downloading after the request, so leaving that state marks the end,
    // whether it is success or failure.
    ASSERT_TRUE(runUntil([&] { return bundleStatus(10) != AssetBundleLoader::IS_DOWNLOADING; }));
    EXPECT_EQ(bundleStatus(10), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(broadcasts->count("NoInternet"), 1);
    EXPECT_EQ(broadcasts->count("ProgressReset yes"), 1);
    EXPECT_EQ(queue->cleared, 1);
    EXPECT_EQ(queue->completed, 0);
    EXPECT_EQ(loader()->dload, nullptr);
    EXPECT_FALSE(BundleCache::isVersionCached(address(10), 1));
    EXPECT_EQ(packStatus(10), 2) << "the pack arrived before the bundle failed";
}

// A downloaded bundle is opened and checked whole before it is kept: one that would provide the game's own
// scenes or another story's, that is another story's bundle, or whose scene or flowchart does not load is
// refused, not cached, and its story stays downloadable.
TEST_F(AssetBundleLoaderTest, ABundleThatFailsItsChecksIsNotKept) {
    const std::string emptyScene = R"({"objects": []})";
    // The bundle name stays story9bundle in all rows. Only the story number, the scene and the
    // contents differ, so a refusal cannot come from the name.
    auto manifest = [](int story, const std::string& scene) {
        return R"({"formatVersion": 1, "name": "story9bundle", "story": )" + std::to_string(story) +
               R"(, "scenes": [")" + scene + R"("]})";
    };
    struct Case {
        std::string what;
        std::vector<content::ZipEntryData> entries;
        std::string reason;
    };
    // The first two rows fail on the scene name and the third on the story number. The other three
    // have a fitting manifest and are refused only because loading their contents is tried out
    // before the bundle is kept.
    const std::vector<Case> cases = {
        {"the game's own scene",
         {{"manifest.json", manifest(9, "ChapterSelectionScreen")},
          {"scenes/ChapterSelectionScreen.json", emptyScene}},
         "not one of story 9's own"},
        {"another story's scene",
         {{"manifest.json", manifest(9, "Story10Scene")}, {"scenes/Story10Scene.json", emptyScene}},
         "not one of story 9's own"},
        {"another story's bundle",
         {{"manifest.json", manifest(10, "Story10Scene")}, {"scenes/Story10Scene.json", emptyScene}},
         "not of story 9"},
        {"an object named with a number",
         {{"manifest.json", manifest(9, "Story9Scene")},
          {"scenes/Story9Scene.json", R"({"objects": [{"name": 5}]})"}},
         "does not load"},
        {"a component the game does not have",
         {{"manifest.json", manifest(9, "Story9Scene")},
          {"scenes/Story9Scene.json",
           R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})"}},
         "does not load"},
        {"a flowchart that does not load",
         {{"manifest.json", manifest(9, "Story9Scene")},
          {"scenes/Story9Scene.json", emptyScene},
          {"flowcharts/Story9Chapter1.json",
           R"({"version": 1, "blocks": [{"name": "Main", "commands": [{"type": "NoSuchCommand"}]}]})"}},
         "does not load"},
    };
    startServices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows expect the same reason, so a message left from the row before would let the
        // next one pass.
        engine::Log::clear();
        serveZip(content::ServerContentBuilder::bundleRelativePath(9), c.entries);
        // The recorder keeps counting across the rows, so the check below looks for one more than
        // before.
        const int noInternet = broadcasts->count("NoInternet");
        EXPECT_FALSE(downloadStory(9));
        EXPECT_EQ(bundleStatus(9), AssetBundleLoader::NOT_DOWNLOADED);
        EXPECT_FALSE(BundleCache::isVersionCached(address(9), 1));
        EXPECT_EQ(broadcasts->count("NoInternet"), noInternet + 1);
        EXPECT_TRUE(engine::Log::contains(c.reason));
        EXPECT_TRUE(loadedBundleNames().empty());
    }
}

// A cached bundle that cannot be opened (cut short on the disk, or one that fails the checks) is removed and
// its story goes back to not downloaded, so that it can be downloaded again.
TEST_F(AssetBundleLoaderTest, ACachedBundleThatFailsToOpenIsRemovedAndCanBeDownloadedAgain) {
    startServices();
    ASSERT_TRUE(downloadStory(8));
    const std::string cached = BundleCache::cachedPath(address(8), 1);
    auto bytes = Files::readAll(cached);
    ASSERT_TRUE(bytes);
    std::string error;
    // A zip file keeps its directory at the end, so half of the file can no longer be opened. The
    // cache entry itself still exists, which is the case wanted here.
    ASSERT_TRUE(Files::writeAll(cached, bytes->substr(0, bytes->size() / 2), error)) << error;

    // The restart leaves the story as downloaded with nothing in memory, so the next request has
    // to open the damaged file.
    restartGame();
    requestStory(8);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(8) != AssetBundleLoader::IS_DOWNLOADED; }));
    EXPECT_EQ(bundleStatus(8), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_FALSE(BundleCache::isVersionCached(address(8), 1));
    EXPECT_TRUE(loadedBundleNames().empty());

    // Downloaded again, it opens.
    ASSERT_TRUE(downloadStory(8));
    requestStory(8);
    ASSERT_TRUE(runUntil([&] { return bundleStatus(8) == AssetBundleLoader::IS_LOADED_IN_MEMORY; }));

    // A bundle in the cache that provides the game's own scene is refused when it is opened.
    const std::string hostile = game.dataDir() + "/hostile.zip";
    ASSERT_TRUE(content::ServerContentBuilder::writeZip(
        hostile,
        {{"manifest.json",
          R"({"formatVersion": 1, "name": "story8bundle", "story": 8, "scenes": ["ChapterSelectionScreen"]})"},
         {"scenes/ChapterSelectionScreen.json", R"({"objects": []})"}},
        error))
        << error;
    uint32_t crc = 0;
    // The checksum is taken from the file itself, so the cache accepts it and the refusal has to
    // come from the check of its contents.
    ASSERT_TRUE(Files::crc32(hostile, crc, error));
    // Version 1 is already cached from the download above and has to make room for the new file
    // under the same address and version.
    BundleCache::remove(address(8), 1);
    ASSERT_TRUE(BundleCache::store(address(8), 1, hostile, crc, error)) << error;
    restartGame();
    requestStory(8);
    EXPECT_TRUE(runUntil([&] { return bundleStatus(8) == AssetBundleLoader::NOT_DOWNLOADED; }, 10));
    EXPECT_FALSE(BundleCache::isVersionCached(address(8), 1));
    EXPECT_TRUE(loadedBundleNames().empty());
    EXPECT_FALSE(game->sceneExists("Story8Scene"));
}

// Stories 6 to 11 count as downloaded only with their background pack: a pack that fails while the bundle
// downloads leaves the story not downloaded, and a story whose pack went missing is downloaded again.
TEST_F(AssetBundleLoaderTest, AStoryCountsAsDownloadedOnlyWithItsPack) {
    startServices();
    fault(packUrlPath(7), R"({"mode": "500"})");
    requestStory(7);
    // The bundle itself is served without a fault, so the failed pack alone has to bring the
    // status back.
    ASSERT_TRUE(runUntil([&] { return bundleStatus(7) != AssetBundleLoader::IS_DOWNLOADING; }));
    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_NE(packStatus(7), 2);
    EXPECT_EQ(broadcasts->count("NoInternet"), 1);

    server.clearFaults();
    ASSERT_TRUE(downloadStory(7));
    EXPECT_EQ(packStatus(7), 2);

    // The unpacked backgrounds are gone (the player cleared the app's files): after a restart the story
    // reads not downloaded, and opening it fetches the pack again.
    Files::deleteDirectory(content::BGDownloadHelper::backgroundFolder());
    restartGame();
    // No request has been made yet: the start itself noticed that the pack's files are gone and
    // corrected the stored status.
    EXPECT_EQ(bundleStatus(7), AssetBundleLoader::NOT_DOWNLOADED);
    ASSERT_TRUE(downloadStory(7));
    EXPECT_TRUE(Files::fileExists(content::BGDownloadHelper::backgroundFolder() + "/S7_BG_Home.bytes"));
}

TEST_F(AssetBundleLoaderTest, DamagedPackCancelsTheStoryDownloadBeforeItsBundle) {
    startServices();
    fault(packUrlPath(6), R"({"mode": "damagedzip"})");
    requestStory(6);
    // A fixed wait and not a condition, because the point is that no bundle request follows within
    // that time.
    advanceSeconds(20);
    EXPECT_EQ(bundleStatus(6), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_EQ(packStatus(6), 0);
    EXPECT_EQ(loader()->dload, nullptr) << "no bundle request after the pack failed";
    EXPECT_EQ(broadcasts->count("NoInternet"), 1);
    EXPECT_EQ(queue->completed, 0);
    // Files from a pack that could not be unpacked whole must not remain, as they could pass for a
    // complete pack.
    EXPECT_TRUE(Files::listFiles(content::BGDownloadHelper::backgroundFolder()).empty());
}

TEST_F(AssetBundleLoaderTest, InterruptedDownloadReadsNotDownloadedAfterARestart) {
    startServices();
    serveLargeBundle(8, 2'000'000);
    fault(bundleUrlPath(8), R"({"mode": "trickle", "bytesPerSecond": 100000})");
    requestStory(8);
    ASSERT_TRUE(runUntil([&] { return loader()->dload != nullptr; }));
    // The stored status says downloading at the moment of the restart. The transfer does not
    // survive, so keeping that status would leave the story waiting for a download that no longer
    // runs.
    ASSERT_EQ(bundleStatus(8), AssetBundleLoader::IS_DOWNLOADING);

    restartGame();
    EXPECT_EQ(bundleStatus(8), AssetBundleLoader::NOT_DOWNLOADED);
    server.clearFaults();
    EXPECT_TRUE(downloadStory(8)) << "the player starts it again";
}

TEST_F(AssetBundleLoaderTest, ClearCacheForgetsTheBundlesButKeepsThePacks) {
    startServices();
    ASSERT_TRUE(downloadStory(6));
    ASSERT_TRUE(downloadStory(11));
    game->dispatch([&] { loader()->ClearCache(); });
    for (int story = 6; story <= 11; ++story) {
        // The key is removed and not set to a number. The loop covers stories 6 to 11, including
        // the four that were never downloaded.
        EXPECT_FALSE(game->store().hasKey("story" + std::to_string(story) + "bundle_status"));
        EXPECT_TRUE(BundleCache::cachedVersions(address(story)).empty());
    }
    EXPECT_EQ(packStatus(6), 2);

    // The pack is not fetched again: the download succeeds with the pack gone from the server.
    fault(packUrlPath(6), R"({"mode": "404"})");
    EXPECT_TRUE(downloadStory(6));
    // Gives a late failure of the pack time to show, since the server would now answer 404 for it.
    advanceSeconds(10);
    EXPECT_EQ(broadcasts->count("NoInternet"), 0);
}

TEST_F(AssetBundleLoaderTest, BundleVersionSelectsTheCacheEntry) {
    startServices();
    ASSERT_TRUE(downloadStory(9));
    // The version is read from the store, so changing it makes the cached version 1 no longer
    // count for story 9.
    game->store().setInt("assetBundleVersion", 2);

    // Downloaded as version 1 only: the story cannot open, so it reads not downloaded again and the next
    // request downloads version 2.
    requestStory(9);
    advanceSeconds(3);
    EXPECT_EQ(bundleStatus(9), AssetBundleLoader::NOT_DOWNLOADED);
    EXPECT_TRUE(loadedBundleNames().empty());
    // Nothing was transferred, so the failed opening is not reported as a lost connection.
    EXPECT_EQ(broadcasts->count("NoInternet"), 0);
    ASSERT_TRUE(downloadStory(9));
    EXPECT_TRUE(BundleCache::isVersionCached(address(9), 2));

    // A story not downloaded gets version 2.
    ASSERT_TRUE(downloadStory(7));
    EXPECT_TRUE(BundleCache::isVersionCached(address(7), 2));
    // The version is taken when the story is requested, so no version 1 of story 7 is ever stored.
    EXPECT_FALSE(BundleCache::isVersionCached(address(7), 1));
}

TEST_F(AssetBundleLoaderTest, OnlyTheSixBundleNamesAreAccepted) {
    startServices();
    // The names miss in different ways: a number just below and just above 6 to 11, an empty name,
    // one without the ending and one in capitals, as the comparison is exact.
    for (const char* name : {"story5bundle", "story12bundle", "", "story7", "STORY7BUNDLE"}) {
        SCOPED_TRACE(name);
        game->dispatch([&] { loader()->LoadBundleFromCacheInv(name); });
        game.frames(2);
        EXPECT_EQ(loader()->dload, nullptr);
        EXPECT_EQ(engine::WebRequest::runningCount(), 0u);
    }
    // A refused name must not leave a status behind, so the stories outside 6 to 11 are checked as
    // well.
    for (int story = 1; story <= 14; ++story)
        EXPECT_FALSE(game->store().hasKey("story" + std::to_string(story) + "bundle_status")) << story;
    EXPECT_EQ(AssetBundleLoader::storyNumberOf("story10bundle"), 10);
    // The order matters as well as the names, because the slots of AB_bundle use the same
    // positions.
    EXPECT_EQ(loader()->storyNames,
              (std::vector<std::string>{"story6bundle", "story7bundle", "story8bundle", "story9bundle",
                                        "story10bundle", "story11bundle"}));
}

TEST_F(AssetBundleLoaderTest, SecondLoaderRemovesItselfAndInstanceFindsTheLiveOne) {
    startServices();
    AssetBundleLoader* first = loader();
    // Loading the services scene again creates a second loader, and the frames after it let that
    // one remove itself.
    ASSERT_TRUE(game->loadSceneNow("DownloadServices"));
    game.frames(2);
    EXPECT_EQ(loader(), first);
    std::vector<AssetBundleLoader*> live;
    // Walks all scenes and includes inactive objects, so a second loader that was merely switched
    // off would still be found. Roots already marked for destruction do not count as live.
    for (engine::Scene* s : game->scenes())
        for (auto& root : s->roots())
            for (auto* l : root->getComponentsInChildren<AssetBundleLoader>(true))
                if (!root->pendingDestroy()) live.push_back(l);
    EXPECT_EQ(live, std::vector<AssetBundleLoader*>{first});
}

}  // namespace
}  // namespace content_test
