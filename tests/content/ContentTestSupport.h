#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/AssetBundleLoader.h"
#include "content/BGDownloadHelper.h"
#include "content/ContentSettings.h"
#include "content/tools/ServerContentBuilder.h"
#include "engine/Component.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/files/Files.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestEngine.h"

namespace content_test {

// Stands in for the download queue: it answers "CancelDownload" by cancelling the loader's download, as
// the real queue does, and counts what the loader asks of it.
class FakeDownloadQueue : public engine::Component, public content::DownloadQueueLink {
  public:
    int completed = 0;
    int cleared = 0;
    void DownloadComplete() override { ++completed; }
    void clearChapterQueue() override { ++cleared; }
    void onEnable() override {
        listener_ = engine::Engine::current().messenger().addListener<std::string>(
            "CancelDownload", [](const std::string& s) {
                auto* loader = content::AssetBundleLoader::Instance();
                if (loader && s.compare("yes") == 0) loader->CancelDownload();
            });
    }
    void onDisable() override { listener_.reset(); }

  private:
    engine::Subscription listener_;
};

// A story button with its progress ring, as the story list shows it.
class FakeStoryButton : public engine::Component, public content::StoryButtonLink {
  public:
    engine::GameObject* ring = nullptr;
    engine::GameObject* downloadProgressObject() const override { return ring; }
};

// The broadcasts of the download flow, in the order they were sent.
class Broadcasts {
  public:
    explicit Broadcasts(engine::Messenger& m) {
        listening_.push_back(m.addListener<std::string>(
            "CancelDownload", [this](std::string s) { log.push_back("CancelDownload " + s); }));
        listening_.push_back(m.addListener<>("NoInternet", [this] { log.push_back("NoInternet"); }));
        listening_.push_back(m.addListener<std::string>(
            "ProgressReset", [this](std::string s) { log.push_back("ProgressReset " + s); }));
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry;
        return n;
    }
    std::vector<std::string> log;
    std::vector<engine::Subscription> listening_;  // the recorders above, for the harness's life
};

// The downloadable stories' content from the shipped source content, served by a local server, and a game
// whose first scene holds the pack downloader, the bundle loader and the stand-in queue.
class ContentFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        std::ostringstream log;
        std::string error;
        ASSERT_TRUE(content::ServerContentBuilder::buildAll(testing_support::TestEngine::assetsDir(),
                                                            server.root(), server.baseUrl(), log, error))
            << error;
        content::ContentSettings::rebaseServers(server.baseUrl());
        engine::NativeAlerts::reset();
        broadcasts = std::make_unique<Broadcasts>(game->messenger());
        addTestScene();
    }
    void TearDown() override { content::ContentSettings::restoreDefaults(); }

    // Registers the scene "DownloadServices" with the two downloaders (one object each).
    void addTestScene() {
        game->addSceneSource([](const std::string& name) -> std::optional<std::string> {
            if (name != "DownloadServices") return std::nullopt;
            return R"({"objects": [
                {"name": "BGDownloadHelper", "components": [{"type": "BGDownloadHelper"}]},
                {"name": "AssetBundleLoader", "components": [{"type": "AssetBundleLoader"}]}]})";
        });
    }
    // Loads the services and the stand-in queue and lets them start.
    void startServices(bool withQueue = true) {
        ASSERT_TRUE(game->loadSceneNow("DownloadServices"));
        if (withQueue) {
            engine::GameObject* q = game->createObject("DownloadPopup");
            game->dontDestroyOnLoad(q);
            queue = q->addComponent<FakeDownloadQueue>();
        }
        game.frames(2);
        ASSERT_NE(loader(), nullptr);
        ASSERT_NE(packs(), nullptr);
    }
    // A restart of the game process on the same data, with the services started again.
    void restartGame() {
        game.restart();
        engine::NativeAlerts::reset();
        broadcasts = std::make_unique<Broadcasts>(game->messenger());
        addTestScene();
        startServices();
    }

    content::AssetBundleLoader* loader() { return content::AssetBundleLoader::Instance(); }
    content::BGDownloadHelper* packs() { return content::BGDownloadHelper::instance(); }

    int bundleStatus(int story) {
        return game->store().getInt("story" + std::to_string(story) + "bundle_status", 0);
    }
    int packStatus(int story) {
        return game->store().getInt("allAssets_v" + std::to_string(story) + "_status", 0);
    }
    std::string bundleUrlPath(int story) {
        return "/" + content::ServerContentBuilder::bundleRelativePath(story);
    }
    std::string packUrlPath(int story) {
        return "/" + content::ServerContentBuilder::packRelativePath(story);
    }

    // Runs frames until the condition holds (network time; the limit only guards against a hang).
    bool runUntil(const std::function<bool()>& condition, double maxSeconds = 30) {
        return testing_support::runFramesUntil(game, condition, maxSeconds);
    }
    // Runs frames of one second of game time each; the transfers are given a moment of real time per frame.
    void advanceSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            engine::WebRequest::waitForActivity(2);
            game.frames(1, 1.0f);
        }
    }
    // Starts the download of a story through the loader's entry point, as the queue does.
    void requestStory(int story) {
        game->dispatch([&] { loader()->LoadBundleFromCacheInv("story" + std::to_string(story) + "bundle"); });
    }
    // Downloads a story to the end: the request is made and the loader has finished with it.
    bool downloadStory(int story) {
        requestStory(story);
        return runUntil([&] { return bundleStatus(story) != content::AssetBundleLoader::IS_DOWNLOADING; }) &&
               bundleStatus(story) == content::AssetBundleLoader::IS_DOWNLOADED;
    }

    // A zip of the given entries written to the server root at the path (relative, without leading '/').
    void serveZip(const std::string& relativePath, const std::vector<content::ZipEntryData>& entries) {
        std::string error;
        ASSERT_TRUE(
            content::ServerContentBuilder::writeZip(server.root() + "/" + relativePath, entries, error))
            << error;
    }

    testing_support::LocalServer server;
    testing_support::TestEngine game;
    std::unique_ptr<Broadcasts> broadcasts;
    FakeDownloadQueue* queue = nullptr;
};

}  // namespace content_test
