/*
 * Checks that content bundles are downloaded, verified, stored under their address and version,
 * and opened again without the network. A local server hands out zip files built in memory, and it
 * can be told to damage or stall its replies. A request first ends as stored data; asking it for
 * its bundle is what loads the content and makes scenes and images available to the engine. The
 * cache lives on disk and the loaded bundles in memory, so either can be cleared while the other
 * stays. Network requests need frames to run before they finish, whereas a cached copy is ready at
 * once.
 */
#include "engine/bundle/BundleCache.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/bundle/BundleRequest.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/engine/ZipTestArchive.h"
#include "tests/support/LocalServer.h"

using engine::BundleCache;
using engine::BundleRequest;
using engine::ContentBundle;
using engine::Files;
using engine::WebRequest;
using testing_support::LocalServer;
using testing_support::runFramesUntil;
using testing_support::TestEngine;
using testing_support::ZipTestEntry;
using Result = WebRequest::Result;

namespace {

const std::string kBundlePath = "/content/starling_diaries/3_5/live1/Android/";

std::string pngOf(int width, int height) {
    engine::Texture t;
    t.width = width;
    t.height = height;
    // Four bytes per pixel, so 6 by 3 needs 72. The cast comes first so that the whole product is
    // worked out in size_t and not in int.
    t.rgba.assign(static_cast<size_t>(width) * height * 4, 90);
    std::string png, error;
    engine::ImageCodec::encodePng(t, png, error);
    return png;
}

// For story 9 the scene list holds "Story9Scene". bundleEntries builds its scene file name by the
// same pattern, and the two must agree, since a listed scene that is not in the zip makes the
// bundle fail.
std::string manifestFor(const std::string& name, int story) {
    return R"({"formatVersion": 1, "name": ")" + name + R"(", "story": )" + std::to_string(story) +
           R"(, "scenes": ["Story)" + std::to_string(story) + R"(Scene"]})";
}

// The manifest must stay the first entry, because the damaged bundle test replaces entries[0] to
// swap it. The sprite name in the scene is the image's file name without folder and extension,
// which is how the renderer finds its picture.
std::vector<ZipTestEntry> bundleEntries(const std::string& name, int story) {
    std::string scene = "Story" + std::to_string(story) + "Scene";
    return {
        {"manifest.json", manifestFor(name, story)},
        {"scenes/" + scene + ".json",
         R"({"objects": [{"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "bg_park_)" +
             name + R"("}]}]})"},
        {"flowcharts/Chapter1.json", R"({"blocks": []})"},
        {"images/bg_park_" + name + ".png", pngOf(6, 3)},
    };
}

// The zip is written to a temporary folder and read back whole, so the returned bytes do not
// depend on the folder. The read result is used unchecked and relies on the write having worked.
std::string zipBytes(const std::vector<ZipTestEntry>& entries) {
    testing_support::TempDir dir;
    std::string path = dir.path() + "/b.zip";
    EXPECT_TRUE(testing_support::writeTestZip(path, entries));
    return *Files::readAll(path);
}

class BundleCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // server that is not there.
        ASSERT_TRUE(server.running()) << "starling-server did not start";
        engine::installImageDecoder();
    }
    // Puts a bundle on the server; its address.
    std::string publish(const std::string& name, int story, const std::string& bytes = "") {
        // Empty bytes stand for the normal bundle, so an empty file cannot be published this way.
        // Publishing the same name again replaces the file while its address stays the same.
        server.writeFile("content/starling_diaries/3_5/live1/Android/" + name,
                         bytes.empty() ? zipBytes(bundleEntries(name, story)) : bytes);
        return server.url(kBundlePath + name);
    }
    // Runs frames until the request is done, whether it succeeded or not, so callers check the
    // result themselves. A checksum of 0 means that none is compared.
    std::shared_ptr<BundleRequest> request(const std::string& address, uint32_t version,
                                           uint32_t checksum = 0) {
        auto r = BundleRequest::get(address, version, checksum);
        EXPECT_TRUE(runFramesUntil(engine, [&] { return r->isDone(); }));
        return r;
    }
    // The cache holds nothing but its work folder.
    bool cacheEmpty() { return Files::list(BundleCache::rootDir()) == std::vector<std::string>{".incoming"}; }
    // Downloads pass through this folder before they are stored, so it must be empty again after
    // success, failure and abort alike.
    bool noIncomingFiles() { return Files::list(BundleCache::rootDir() + "/.incoming").empty(); }

    TestEngine engine;
    LocalServer server;
};

TEST_F(BundleCacheTest, DownloadStoresTheBundleByAddressAndVersion) {
    EXPECT_TRUE(BundleCache::ready());
    std::string address = publish("story9bundle", 9);
    EXPECT_FALSE(BundleCache::isVersionCached(address, 1));
    auto r = request(address, 1);
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_FALSE(r->isNetworkError());
    EXPECT_FALSE(r->isHttpError());
    EXPECT_FALSE(r->fromCache());
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    EXPECT_GT(r->bytesReceived(), 0u);
    EXPECT_TRUE(BundleCache::isVersionCached(address, 1));
    EXPECT_FALSE(BundleCache::isVersionCached(address, 2));
    EXPECT_FALSE(BundleCache::isVersionCached(server.url(kBundlePath + "story8bundle"), 1));
    // Comparing the whole list shows that asking about version 2 did not add an entry, and that
    // one download makes one version.
    EXPECT_EQ(BundleCache::cachedVersions(address), std::vector<uint32_t>{1});
    EXPECT_TRUE(noIncomingFiles());
    EXPECT_TRUE(ContentBundle::loadedBundles().empty()) << "a download alone loads nothing";
}

TEST_F(BundleCacheTest, ALoadedBundleServesItsScenesAndImages) {
    std::string address = publish("story9bundle", 9);
    ASSERT_TRUE(request(address, 1)->succeeded());
    EXPECT_FALSE(engine->sceneExists("Story9Scene"));

    // The first request has filled the cache, so this one is served from it. The scene becomes
    // known to the engine once bundle() is called, not when the request ends.
    auto open = request(address, 1);
    EXPECT_TRUE(open->fromCache());
    auto bundle = open->bundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "story9bundle");
    EXPECT_EQ(bundle->storyNumber(), 9);
    EXPECT_EQ(bundle->sceneNames(), std::vector<std::string>{"Story9Scene"});
    EXPECT_EQ(bundle->flowchartNames(), std::vector<std::string>{"Chapter1"});
    EXPECT_EQ(bundle->flowchartText("Chapter1"), R"({"blocks": []})");
    ASSERT_EQ(ContentBundle::loadedBundles().size(), 1u);
    EXPECT_EQ(ContentBundle::loadedBundles()[0]->name(), "story9bundle");

    EXPECT_TRUE(engine->sceneExists("Story9Scene"));
    ASSERT_TRUE(engine->loadSceneNow("Story9Scene"));
    auto* background = engine->find("Background");
    ASSERT_TRUE(background);
    auto* renderer = background->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite && renderer->sprite->texture);
    // The width of 6 comes from pngOf(6, 3), which shows that the picture was read out of the zip
    // and decoded.
    EXPECT_EQ(renderer->sprite->texture->width, 6);
    auto sprite = engine::Resources::loadSprite("bg_park_story9bundle");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);

    // Unloading takes away the scenes, the images and, with the objects, what was made from them.
    bundle->unload(true);
    // The scene built from the bundle is checked after a frame has run. The sprite is still held
    // by this test, yet its texture is gone, so code that keeps a sprite past an unload must
    // expect a null texture.
    engine.frames(1);
    EXPECT_FALSE(engine->isSceneLoaded("Story9Scene"));
    EXPECT_FALSE(engine->sceneExists("Story9Scene"));
    EXPECT_EQ(engine::Resources::loadSprite("bg_park_story9bundle"), nullptr);
    EXPECT_EQ(sprite->texture, nullptr);
    EXPECT_TRUE(ContentBundle::loadedBundles().empty());
}

TEST_F(BundleCacheTest, OnlyOneCopyOfABundleIsLoaded) {
    std::string nine = publish("story9bundle", 9);
    std::string six = publish("story6bundle", 6);
    auto first = request(nine, 1);
    auto second = request(nine, 1);
    auto other = request(six, 1);
    // The bundles are loaded here, from left to right as && evaluates them. The second copy of
    // story 9 pushes out the first, which leaves two loaded bundles from three requests, with
    // story 9 ahead of story 6.
    ASSERT_TRUE(first->bundle() && second->bundle() && other->bundle());
    auto loaded = ContentBundle::loadedBundles();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->name(), "story9bundle");
    EXPECT_EQ(loaded[0], second->bundle()) << "the newer copy replaced the older one";
    EXPECT_FALSE(first->bundle()->isLoaded());
    ContentBundle::unloadAll(true);
    EXPECT_TRUE(ContentBundle::loadedBundles().empty());
    EXPECT_FALSE(engine->sceneExists("Story6Scene"));
}

TEST_F(BundleCacheTest, CachedBundlesOpenOfflineAndAfterARestart) {
    std::string address = publish("story9bundle", 9);
    ASSERT_TRUE(request(address, 1)->succeeded());
    // The restart drops what the engine held in memory, so whatever is found afterwards comes from
    // the files on disk.
    engine.restart();
    engine->device().networkReachable = false;
    EXPECT_TRUE(BundleCache::isVersionCached(address, 1));
    auto r = BundleRequest::get(address, 1, 0);
    // No frame has run since the request was made, so being done already means that the cached
    // copy was read inside get. The version that is not cached fails just as promptly while the
    // network is off.
    EXPECT_TRUE(r->isDone()) << "read from the cache at once";
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_TRUE(r->fromCache());
    ASSERT_TRUE(r->bundle());
    EXPECT_TRUE(engine->sceneExists("Story9Scene"));

    auto missing = BundleRequest::get(address, 2, 0);
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->isNetworkError()) << "another version is not in the cache and the network is off";
    EXPECT_EQ(missing->bundle(), nullptr);
}

// A cache record damaged into other types (a size in quotes, a list for the address) only makes the entry
// unusable; nothing throws and the bundle can be fetched again.
TEST_F(BundleCacheTest, ARecordWithFieldsOfTheWrongTypeIsNotUsed) {
    std::string address = publish("story9bundle", 9);
    ASSERT_TRUE(request(address, 1)->succeeded());
    ASSERT_TRUE(BundleCache::isVersionCached(address, 1));
    std::string info;
    // The folder name made from the address is not known here, so each one is searched for a
    // version 1 record. The work folder has none and is passed over, and with one bundle stored
    // there is one match.
    for (const auto& top : Files::list(BundleCache::rootDir()))
        if (Files::fileExists(BundleCache::rootDir() + "/" + top + "/v1/info.json"))
            info = BundleCache::rootDir() + "/" + top + "/v1/info.json";
    ASSERT_FALSE(info.empty());
    for (const char* record : {R"({"address": ["x"], "version": 1, "size": 10})",
                               R"({"address": 5, "version": "1"})", R"({"size": "12"})", "[[[[[[[[[[", "7"}) {
        SCOPED_TRACE(record);
        std::string error;
        ASSERT_TRUE(Files::writeAll(info, record, error)) << error;
        EXPECT_FALSE(BundleCache::isVersionCached(address, 1));
    }
    // Version 1 no longer counts as cached, so the request can fetch it again and replace the
    // broken record. The server still holds the file.
    auto again = request(address, 1);
    EXPECT_TRUE(again->succeeded()) << again->error();
    EXPECT_TRUE(BundleCache::isVersionCached(address, 1));
}

TEST_F(BundleCacheTest, ChecksumIsTheCrc32OfTheWholeFile) {
    std::string bytes = zipBytes(bundleEntries("story9bundle", 9));
    std::string address = publish("story9bundle", 9, bytes);
    uint32_t crc = Files::crc32(bytes);
    // Flipping the lowest bit gives a value sure to differ from the real checksum. The failure is
    // a data processing error, which isNetworkError also reports as true although the transfer
    // itself went through.
    auto wrong = request(address, 1, crc ^ 1);
    EXPECT_EQ(wrong->result(), Result::DataProcessingError);
    EXPECT_TRUE(wrong->isNetworkError());
    EXPECT_NE(wrong->error().find("checksum"), std::string::npos) << wrong->error();
    EXPECT_FALSE(BundleCache::isVersionCached(address, 1));
    EXPECT_TRUE(noIncomingFiles());

    auto right = request(address, 1, crc);
    ASSERT_TRUE(right->succeeded()) << right->error();
    EXPECT_TRUE(BundleCache::isVersionCached(address, 1));
    EXPECT_FALSE(request(address, 1, crc ^ 1)->succeeded()) << "a cached copy is checked too when asked";
}

TEST_F(BundleCacheTest, DamagedBundlesFailAndAreNotKept) {
    std::string good = zipBytes(bundleEntries("story9bundle", 9));
    // The list is taken by value, so removing an entry changes a copy and leaves the caller's list
    // as it was.
    auto without = [](std::vector<ZipTestEntry> entries, const std::string& name) {
        std::erase_if(entries, [&](auto& e) { return e.name == name; });
        return entries;
    };
    auto withManifest = [](const std::string& manifest) {
        auto entries = bundleEntries("story9bundle", 9);
        entries[0].data = manifest;
        return entries;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* faults;
        const char* reason;
    };
    // Each reason is a word that must appear in the error text. Cutting the file to two thirds
    // loses the directory that a zip keeps at its end, so it cannot be opened even though its
    // first entries are intact.
    std::vector<Case> cases = {
        {"bytes flipped on the way", good, R"({"/content/*": {"mode": "damagedzip"}})", "damaged"},
        {"truncated file", good.substr(0, good.size() * 2 / 3), "{}", "zip"},
        {"not a zip", "this is not a bundle", "{}", "zip"},
        {"no manifest", zipBytes(without(bundleEntries("story9bundle", 9), "manifest.json")), "{}",
         "manifest"},
        {"manifest not JSON", zipBytes(withManifest("{not json")), "{}", "manifest"},
        {"unknown format version",
         zipBytes(withManifest(R"({"formatVersion": 7, "name": "x", "story": 9, "scenes": []})")), "{}",
         "format version"},
        {"listed scene missing",
         zipBytes(without(bundleEntries("story9bundle", 9), "scenes/Story9Scene.json")), "{}", "Story9Scene"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults are set anew for each case, and "{}" clears the damage left by the first. All
        // cases share one address and version, which works because a failed bundle is not stored;
        // a kept copy would answer the next request.
        server.setFaults(c.faults);
        std::string address = publish("story9bundle", 9, c.bytes);
        auto r = request(address, 1);
        EXPECT_EQ(r->result(), Result::DataProcessingError);
        EXPECT_TRUE(r->isNetworkError());
        EXPECT_FALSE(r->isHttpError());
        EXPECT_NE(r->error().find(c.reason), std::string::npos) << r->error();
        EXPECT_EQ(r->bundle(), nullptr);
        EXPECT_FALSE(BundleCache::isVersionCached(address, 1));
        EXPECT_TRUE(cacheEmpty());
        EXPECT_TRUE(noIncomingFiles());
    }
}

TEST_F(BundleCacheTest, HttpErrorsAndAbortsStoreNothing) {
    std::string address = server.url(kBundlePath + "story7bundle");
    auto missing = request(address, 1);
    EXPECT_TRUE(missing->isHttpError());
    EXPECT_EQ(missing->responseCode(), 404);

    // The padding makes the file far larger than the 2000 bytes sent before the stall, so the
    // download is surely unfinished when it is aborted. The earlier 404 for this address does not
    // stop it from being fetched once the file exists.
    publish("story7bundle", 7, zipBytes(bundleEntries("story7bundle", 7)) + std::string(50000, '\0'));
    server.setFaults(R"({"/content/*": {"mode": "stall", "afterBytes": 2000}})");
    auto stalled = BundleRequest::get(address, 1, 0);
    ASSERT_TRUE(runFramesUntil(engine, [&] { return stalled->bytesReceived() >= 2000; }));
    EXPECT_GT(stalled->progress(), 0.0f);
    EXPECT_LT(stalled->progress(), 1.0f);
    // abort ends the request at once, with no frame needed. The frames after dispose give any
    // remaining work a chance to run before the folders are checked for leftovers.
    stalled->abort();
    EXPECT_TRUE(stalled->isDone());
    EXPECT_EQ(stalled->result(), Result::Aborted);
    stalled->dispose();
    engine.frames(2);
    EXPECT_FALSE(BundleCache::isVersionCached(address, 1));
    EXPECT_TRUE(cacheEmpty());
    EXPECT_TRUE(noIncomingFiles());
}

TEST_F(BundleCacheTest, ClearingTheCacheForgetsEveryBundleButKeepsLoadedOnesUsable) {
    std::string nine = publish("story9bundle", 9);
    std::string six = publish("story6bundle", 6);
    ASSERT_TRUE(request(nine, 1)->succeeded());
    // A different version number shows that clearing is not tied to version 1.
    ASSERT_TRUE(request(six, 3)->succeeded());
    auto open = request(nine, 1);
    ASSERT_TRUE(open->bundle());

    EXPECT_TRUE(BundleCache::clearCache());
    EXPECT_FALSE(BundleCache::isVersionCached(nine, 1));
    EXPECT_FALSE(BundleCache::isVersionCached(six, 3));
    EXPECT_TRUE(cacheEmpty());
    EXPECT_TRUE(BundleCache::ready());
    EXPECT_TRUE(engine->loadSceneNow("Story9Scene")) << "the loaded bundle is held in memory";

    // With the network off, success could come from the cache alone, so this failure confirms that
    // the stored file is gone and not just its record.
    engine->device().networkReachable = false;
    EXPECT_FALSE(BundleRequest::get(six, 3, 0)->succeeded());
}

}  // namespace
