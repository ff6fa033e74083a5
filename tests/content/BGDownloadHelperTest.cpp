/*
 * Runs the background pack downloader against a test server and checks the outcome in three
 * places: the files on disk, the stored pack status and the broadcast log. The download tests
 * start the services, choose a server fault or an amount of free disk space, run the pack of one
 * story to its end, and then advance time so that late or repeated reports would show up. Two
 * further tests cover the directory copy alone and a second downloader appearing in the scene.
 */
#include "content/BGDownloadHelper.h"

#include <gtest/gtest.h>

#include "content/ContentSettings.h"
#include "engine/image/ImageCodec.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/engine/ZipTestArchive.h"

using content::BGDownloadHelper;
using engine::Files;

namespace content_test {
namespace {

class BGDownloadHelperTest : public ContentFixture {
  protected:
    // Runs the pack routine for a story to its end, as the bundle loader does.
    bool runPack(int story) {
        std::shared_ptr<bool> running;
        // startPack hands back a flag that the running routine shares. It reads true while the
        // pack is being handled and false after success, failure or a stall, which is what the
        // wait below polls.
        game->dispatch([&] { running = packs()->startPack(story); });
        return runUntil([&] { return !*running; });
    }
    std::string backgrounds() { return BGDownloadHelper::backgroundFolder(); }
    std::string temp() { return Files::temporaryCachePath(); }
    std::vector<std::string> packImages(int story) {
        return Files::listFiles(content_dir() + "/packs/Story" + std::to_string(story));
    }
    static std::string content_dir() { return testing_support::TestEngine::assetsDir(); }
    void setFreeDisk(long long mb) {
        // The figure is captured by value, because the device calls the lambda long after
        // setFreeDisk has returned.
        game->device().freeDiskMB = [mb] { return mb; };
    }
};

TEST_F(BGDownloadHelperTest, FirstPackIsFetchedAndUnpackedIntoTheBackgroundFolder) {
    startServices();
    game->store().setInt("allAssets_v8_status", 2);  // left from an install whose folder is gone
    ASSERT_FALSE(Files::directoryExists(backgrounds()));

    ASSERT_TRUE(runPack(8));
    EXPECT_EQ(packStatus(8), BGDownloadHelper::IS_DOWNLOADED);
    auto images = packImages(8);
    // An empty list would let the loop below pass without looking at a single image.
    ASSERT_FALSE(images.empty());
    for (auto& image : images) {
        // Directly in the background folder, where the background commands read them by name.
        auto bytes = Files::readAll(backgrounds() + "/" + image);
        ASSERT_TRUE(bytes) << image;
        std::string error;
        EXPECT_NE(engine::ImageCodec::decode(*bytes, error), nullptr) << image << ": " << error;
        // An installed pack is found three times: flat in the background folder, in its Story8BGs
        // subfolder, and in the temporary folder with the same bytes.
        EXPECT_TRUE(Files::fileExists(backgrounds() + "/Story8BGs/" + image)) << image;
        EXPECT_EQ(Files::readAll(temp() + "/Story8BGs/" + image), bytes) << image;
    }
    for (auto& name : Files::list(game.dataDir()))
        EXPECT_EQ(name.find("allbackgrounds-"), std::string::npos) << "a staging folder is left: " << name;
    EXPECT_TRUE(Files::fileExists(temp() + "/Story8BGs.zip"));
    EXPECT_TRUE(broadcasts->log.empty());

    // The stall check ended with the pack: nothing is reported afterwards.
    advanceSeconds(20);
    EXPECT_TRUE(broadcasts->log.empty());
}

TEST_F(BGDownloadHelperTest, PackInPlaceIsNotFetchedAgainUntilTheFolderIsRemoved) {
    startServices();
    ASSERT_TRUE(runPack(9));
    ASSERT_EQ(packStatus(9), BGDownloadHelper::IS_DOWNLOADED);
    // The pieces join to a JSON object of the form {"<pack path>": {"mode": "404"}}. From here on
    // a request for this pack fails, so the second run can keep its status and an empty log only
    // by sending none.
    server.setFaults(R"({")" + packUrlPath(9) + R"(": {"mode": "404"}})");

    ASSERT_TRUE(runPack(9));
    advanceSeconds(15);
    EXPECT_EQ(packStatus(9), BGDownloadHelper::IS_DOWNLOADED);
    EXPECT_TRUE(broadcasts->log.empty()) << "the pack in place was not requested";

    // With the folder gone the earlier download no longer counts, so this run does send its
    // request, meets the 404 and loses the status.
    ASSERT_TRUE(Files::deleteDirectory(backgrounds()));
    ASSERT_TRUE(runPack(9));
    EXPECT_EQ(packStatus(9), BGDownloadHelper::NOT_DOWNLOADED);
    advanceSeconds(15);
    // The cancel may be broadcast more than once, but the player-facing report has to come exactly
    // once.
    EXPECT_GE(broadcasts->count("CancelDownload yes"), 1);
    EXPECT_EQ(broadcasts->count("NoInternet"), 1);
}

TEST_F(BGDownloadHelperTest, PackThatCannotBeInstalledDoesNotCountAndCancelsTheStoryDownload) {
    // A decodable image, so that a case is refused for its entry's path, kind or size and not for
    // its content.
    const std::string png = content::ServerContentBuilder::placeholderPng(8, 8, 0x102030, 0x405060);
    using Entry = testing_support::ZipTestEntry;
    struct Case {
        std::string name;
        std::vector<Entry> entries;                    // empty: the shipped pack, damaged on the way
        // The default is far above what the small archives unpack to, so size plays no part in
        // them. The last case lowers it to 262,144 bytes while its filler alone unpacks to
        // 2,097,152, eight times as much.
        uint64_t expectedBytes = 32ULL * 1024 * 1024;  // the story's setting
    };
    // In the path and link cases a good image comes before the bad entry. Unpacking straight into
    // place up to the bad entry would leave that image behind, so the checks for empty folders
    // prove that a pack is installed whole or not at all.
    const std::vector<Case> cases = {
        {"damaged on the way", {}},
        {"entry climbing out of the folder",
         {{"Story8BGs/S8_BG_Home.bytes", png}, {"Story8BGs/../../escape.bytes", png}}},
        {"entry above the pack folder", {{"Story8BGs/S8_BG_Home.bytes", png}, {"../escape.bytes", png}}},
        {"absolute entry", {{"Story8BGs/S8_BG_Home.bytes", png}, {"/tmp/starling-escape.bytes", png}}},
        {"link entry",
         {{"Story8BGs/S8_BG_Home.bytes", png},
          {"Story8BGs/link.bytes", "/etc/passwd", Entry::Kind::Symlink}}},
        {"images outside the pack folder", {{"S8_BG_Home.bytes", png}}},
        // A few hundred bytes on the wire that unpack to far more than the story's pack takes.
        {"unpacking beyond the pack's expected size",
         {{"Story8BGs/S8_BG_Home.bytes", png},
          {"Story8BGs/filler.bytes", std::string(2 * 1024 * 1024, '\0')}},
         256 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.restart();
        // Built again after the restart, on the messenger of the running game. The log must hold
        // this case's messages alone, because it is compared as a whole further down.
        broadcasts = std::make_unique<Broadcasts>(game->messenger());
        addTestScene();
        startServices();
        // Without this the damagedzip fault of the first case would also spoil the archives
        // written for the later ones.
        server.clearFaults();
        content::ContentSettings::setPackExpectedBytes(8, c.expectedBytes);
        if (c.entries.empty()) {
            std::string error;
            ASSERT_TRUE(content::ServerContentBuilder::buildPack(content_dir() + "/packs/Story8", 8,
                                                                 server.root() + packUrlPath(8), error));
            server.setFaults(R"({")" + packUrlPath(8) + R"(": {"mode": "damagedzip"}})");
        } else {
            ASSERT_TRUE(testing_support::writeTestZip(server.root() + packUrlPath(8), c.entries));
        }
        // Both folders are cleared before the run, since the checks after it take their contents
        // as the work of this case.
        Files::deleteDirectory(backgrounds());
        Files::deleteDirectory(temp() + "/Story8BGs");

        ASSERT_TRUE(runPack(8));
        EXPECT_EQ(packStatus(8), BGDownloadHelper::NOT_DOWNLOADED);
        // The queue answers the cancel by cancelling the story download (its progress reset), then hears of
        // the failure.
        EXPECT_EQ(broadcasts->log,
                  (std::vector<std::string>{"CancelDownload yes", "ProgressReset yes", "NoInternet"}));
        EXPECT_TRUE(Files::listFiles(backgrounds()).empty());
        EXPECT_FALSE(Files::exists(backgrounds() + "/Story8BGs"));
        EXPECT_FALSE(Files::exists(temp() + "/Story8BGs"));
        EXPECT_FALSE(Files::exists(temp() + "/Story8BGs.zip"));
        // Both relative entries lead to the folder above the one they are unpacked in:
        // Story8BGs/../../escape.bytes reduces to ../escape.bytes. The data folder and the
        // temporary folder are each searched for it.
        EXPECT_FALSE(Files::exists(game.dataDir() + "/escape.bytes"));
        EXPECT_FALSE(Files::exists(temp() + "/escape.bytes"));
        EXPECT_FALSE(Files::exists("/tmp/starling-escape.bytes"));
        // assetPack is set while a request is under way, as the stall test below shows, and has to
        // be null again once the pack has failed.
        EXPECT_EQ(packs()->assetPack, nullptr);

        // Reported once: the stall check does not report the same failure again.
        advanceSeconds(15);
        EXPECT_EQ(broadcasts->count("NoInternet"), 1);
    }
}

// The cases sit on both sides of two limits: 10 and 11 MB for installing a pack that arrived, 16
// and 17 MB for the reason given when it did not. A pack that arrives with 11 MB free is installed
// without an alert, although 11 is below the second limit.
TEST_F(BGDownloadHelperTest, FreeSpaceDecidesBetweenInstallingTheNoSpaceAlertAndTheNoConnectionReport) {
    struct Case {
        long long freeMB;
        bool packMissing;  // the server answers 404
        bool installed;
        bool alert;
        bool noInternet;
    };
    const Case cases[] = {
        {10, false, false, true, false},  // arrived, but below 11 MB: nothing written, then the alert
        {11, false, true, false, false},  // exactly 11 MB is enough
        {16, true, false, true, false},   // a failed pack with less than 17 MB: the space is the reason given
        {17, true, false, false, true},   // with 17 MB the failure is reported as no connection
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("free " + std::to_string(c.freeMB) + " MB" + (c.packMissing ? ", pack missing" : ""));
        game.restart();
        // The alert history is not reached through the game object, so it is reset by hand; the
        // alert of the 10 MB case could otherwise be counted in the 11 MB case.
        engine::NativeAlerts::reset();
        broadcasts = std::make_unique<Broadcasts>(game->messenger());
        addTestScene();
        startServices();
        Files::deleteDirectory(backgrounds());
        // The presence of this archive is checked as a sign of success. The 11 MB case leaves one
        // behind, which would make the failing 16 MB case look installed.
        Files::deleteFile(temp() + "/Story10BGs.zip");
        if (c.packMissing)
            server.setFaults(R"({")" + packUrlPath(10) + R"(": {"mode": "404"}})");
        else
            server.clearFaults();
        setFreeDisk(c.freeMB);

        ASSERT_TRUE(runPack(10));
        advanceSeconds(15);
        EXPECT_EQ(packStatus(10), c.installed ? 2 : 0);
        EXPECT_EQ(Files::fileExists(temp() + "/Story10BGs.zip"), c.installed);
        bool alerted = !engine::NativeAlerts::history().empty();
        EXPECT_EQ(alerted, c.alert);
        if (alerted) {
            EXPECT_EQ(engine::NativeAlerts::history().front().title, "NOT ENOUGH SPACE");
            EXPECT_EQ(engine::NativeAlerts::history().front().message,
                      "YOU DO NOT HAVE ENOUGH SPACE ON YOUR DISK. PLEASE CLEAR SOME SPACE AND TRY AGAIN.");
            EXPECT_EQ(engine::NativeAlerts::history().front().button, "OK");
        }
        EXPECT_EQ(broadcasts->count("NoInternet"), c.noInternet ? 1 : 0);
        EXPECT_EQ(broadcasts->count("CancelDownload yes") > 0, !c.installed);
    }
}

TEST_F(BGDownloadHelperTest, PackThatReceivesNothingIsJudgedStalledAfterTwoSeconds) {
    startServices();
    server.setFaults(R"({")" + packUrlPath(11) + R"(": {"mode": "noanswer"}})");
    std::shared_ptr<bool> running;
    // Started by hand instead of through runPack, because the state halfway through has to be
    // seen: the flag still true and assetPack set.
    game->dispatch([&] { running = packs()->startPack(11); });
    game.frames(3);
    ASSERT_TRUE(*running);
    ASSERT_NE(packs()->assetPack, nullptr);

    // Three seconds go past the two-second limit with some margin. The stall then does more than
    // report: it ends the routine, releases assetPack and leaves the pack without a status.
    advanceSeconds(3);
    EXPECT_EQ(broadcasts->count("NoInternet"), 1);
    EXPECT_GE(broadcasts->count("CancelDownload yes"), 1);
    EXPECT_FALSE(*running);
    EXPECT_EQ(packs()->assetPack, nullptr);
    EXPECT_EQ(packStatus(11), 0);
}

// The copy merges into the target: a file present on both sides is overwritten, nested folders are
// created, and a file that exists only in the target stays. A missing source folder gives false.
TEST_F(BGDownloadHelperTest, CopyDirectoryCopiesTheTreeAndReplacesFiles) {
    const std::string from = game.dataDir() + "/copy-from", to = game.dataDir() + "/copy-to";
    ASSERT_TRUE(Files::writeAll(from + "/a.bytes", "new a"));
    ASSERT_TRUE(Files::writeAll(from + "/inner/deeper/b.bytes", "b"));
    ASSERT_TRUE(Files::writeAll(to + "/a.bytes", "old a"));
    ASSERT_TRUE(Files::writeAll(to + "/kept.bytes", "kept"));

    EXPECT_TRUE(BGDownloadHelper::copyDirectory(from, to));  // no trailing separator on the target
    EXPECT_EQ(Files::readAll(to + "/a.bytes"), "new a");
    EXPECT_EQ(Files::readAll(to + "/inner/deeper/b.bytes"), "b");
    EXPECT_EQ(Files::readAll(to + "/kept.bytes"), "kept");
    EXPECT_FALSE(BGDownloadHelper::copyDirectory(game.dataDir() + "/missing", to));
}

TEST_F(BGDownloadHelperTest, SecondDownloaderRemovesItself) {
    startServices();
    BGDownloadHelper* first = packs();
    ASSERT_TRUE(game->loadSceneNow("DownloadServices"));
    game.frames(2);
    EXPECT_EQ(packs(), first);
    EXPECT_EQ(game->findComponent<BGDownloadHelper>(true), first);
    // A duplicate that stayed in the scene without taking over could still pass the two checks
    // above; an extra root object would give it away here.
    EXPECT_EQ(game->persistentScene().roots().size(), 3u);  // pack downloader, loader, stand-in queue
}

}  // namespace
}  // namespace content_test
