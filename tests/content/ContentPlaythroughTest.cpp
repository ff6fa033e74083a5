#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "content/AssetBundleLoader.h"
#include "content/StageImages.h"
#include "content/tools/ServerContentBuilder.h"
#include "engine/bundle/BundleCache.h"
#include "engine/files/Files.h"
#include "state/AssetBundleConstants.h"
#include "state/GameConstants.h"
#include "tests/support/TestEngine.h"

// Plays every chapter of every story that has a playable scene, from its start to its end screen (or its
// hand-over to the hidden-object round), once choosing the first option of every menu and once the last,
// as a player with enough coins: paid options and outfits are bought. A chapter fails when it does not
// reach its end or when the game logs an error while it plays. The chapters are split into shards of a
// few chapters each, so that each test stays short; a story without a playable scene is skipped (with the
// reason), and a story whose scene arrives is played without any change here.
//
// The downloadable stories (6 to 11) are played as a player who downloaded them: their bundle is built
// from its source (assets/bundles/Story<n>/) and put in the bundle cache, their background pack
// (assets/packs/Story<n>/) is unpacked into the data folder, and the bundle is loaded from the cache before
// the chapters, offline. A skipped story says why and how many of its chapter scripts are written (the
// story compiler writes a story once all its chapters and pictures are there; the generated-files test
// checks that what it writes is committed).
namespace {
namespace fs = std::filesystem;

constexpr int kChaptersPerShard = 5;
constexpr int kStories = 14;

struct Shard {
    int story;
    bool last;
    int from, to;
};

void PrintTo(const Shard& s, std::ostream* os) {
    *os << "story " << s.story << ", chapters " << s.from << "-" << s.to << ", "
        << (s.last ? "last" : "first") << " options";
}

std::vector<Shard> shards() {
    std::vector<Shard> out;
    for (int story = 1; story <= kStories; ++story) {
        int chapters = state::GameConstants::totalChaptersInStory(story);
        for (bool last : {false, true})
            for (int from = 1; from <= chapters; from += kChaptersPerShard)
                out.push_back({story, last, from, std::min(chapters, from + kChaptersPerShard - 1)});
    }
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path assets() { return fs::path(testing_support::TestEngine::assetsDir()); }

bool isBundled(int story) { return state::AssetBundleConstants::isInAssetBundle(story); }

fs::path bundleSource(int story) { return assets() / "bundles" / ("Story" + std::to_string(story)); }

// A scene that holds the story session (a placeholder scene cannot be played).
bool isPlayable(const fs::path& scene) {
    return fs::is_regular_file(scene) && readFile(scene).find("\"StoryScript\"") != std::string::npos;
}

// The story's scene: built in, or in its bundle source for the downloadable stories.
bool hasPlayableScene(int story) {
    const std::string file = state::GameConstants::getSceneName(story) + ".json";
    return isPlayable(isBundled(story) ? bundleSource(story) / "scenes" / file : assets() / "scenes" / file);
}

// Chapter scripts the writers have written for the story (assets/stories/Story<n>/Chapter<c>.txt).
int chapterScripts(int story) {
    int count = 0;
    for (int c = 1; c <= state::GameConstants::totalChaptersInStory(story); ++c)
        if (fs::is_regular_file(assets() / "stories" / ("Story" + std::to_string(story)) /
                                ("Chapter" + std::to_string(c) + ".txt")))
            ++count;
    return count;
}

// What a download leaves in the data folder: the bundle in the bundle cache with its status "downloaded",
// the background pack unpacked with its status. Done in a session of the game on that folder, so that the
// cache address is the one the game asks for.
bool installDownload(const app::SessionOptions& options, int story, std::string& error) {
    app::GameSession session(options);
    const std::string name = state::AssetBundleConstants::bundleName(story);
    const std::string zip = engine::BundleCache::incomingPath();
    if (!content::ServerContentBuilder::buildBundle(bundleSource(story).string(), story, zip, error))
        return false;
    uint32_t crc = 0;
    if (!engine::Files::crc32(zip, crc, error)) return false;
    if (!engine::BundleCache::store(content::AssetBundleLoader::bundleAddress(name),
                                    content::AssetBundleLoader::bundleVersion(), zip, crc, error))
        return false;
    const fs::path pack = assets() / "packs" / ("Story" + std::to_string(story));
    const fs::path unpacked = fs::path(content::StageImages::packFolder());
    std::error_code ec;
    fs::create_directories(unpacked, ec);
    if (fs::is_directory(pack))
        for (const auto& entry : fs::directory_iterator(pack))
            if (entry.path().extension() == ".bytes" &&
                !fs::copy_file(entry.path(), unpacked / entry.path().filename(),
                               fs::copy_options::overwrite_existing, ec))
                return error = "cannot unpack " + entry.path().string() + ": " + ec.message(), false;
    auto& store = session.engine().store();
    store.setInt(state::AssetBundleConstants::bundleStatusKey(story),
                 content::AssetBundleLoader::IS_DOWNLOADED);
    store.setInt("allAssets_v" + std::to_string(story) + "_status", 2);
    session.shutdown();
    return true;
}

std::string script(const Shard& s) {
    const std::string n = std::to_string(s.story);
    std::ostringstream out;
    out << "net off\n"
           "set askLocationPermission int 1\n"
           "frames 3\n"
           "set earnedCoins int 1000000\n"
           "set totalCoins int 1000000\n"
           "call GameConstants.currentStoryNumber = "
        << n
        << "\n"
           "call GameConstants.PlayerName = Ada\n"
           "call GameConstants.SelectedCharacter = 1\n";
    if (isBundled(s.story))
        out << "call AssetBundleLoader.LoadBundleFromCacheInv "
            << state::AssetBundleConstants::bundleName(s.story) << "\nawait key "
            << state::AssetBundleConstants::bundleStatusKey(s.story) << " "
            << content::AssetBundleLoader::IS_LOADED_IN_MEMORY << " 30\n";
    out << "expect noerror\n";
    for (int c = s.from; c <= s.to; ++c) {
        auto level = state::GameConstants::hiddenObjectLevel(s.story, c);
        out << "# chapter " << c << "\n"
            << "call GameConstants.currentChapterNumber = " << c << "\n"
            << "call GameConstants.isUnlockedBuild = true\n";
        if (level) out << "call GameConstants.currentHiddenObjectLevelNumber = " << *level << "\n";
        out << "load " << state::GameConstants::getSceneName(s.story) << "\n"
            << "frames 2\n"
            << "play-to-end " << (s.last ? "last" : "first") << " 90\n"
            << "expect scene " << (level ? "HiddenObjectScene" : "EndScene") << "\n"
            << "expect noerror\n";
    }
    return out.str();
}

class ContentPlaythroughTest : public ::testing::TestWithParam<Shard> {};

TEST_P(ContentPlaythroughTest, EveryChapterReachesItsEnd) {
    const Shard& s = GetParam();
    if (!hasPlayableScene(s.story)) {
        const int scripts = chapterScripts(s.story),
                  chapters = state::GameConstants::totalChaptersInStory(s.story);
        GTEST_SKIP() << "story " << s.story << " has no playable "
                     << (isBundled(s.story) ? "scene in its bundle source" : "built-in scene") << " yet ("
                     << scripts << " of " << chapters << " chapter scripts written)";
    }
    testing_support::TempDir data;
    app::SessionOptions options;
    options.assetsDir = testing_support::TestEngine::assetsDir();
    options.dataDir = data.path();
    options.clockStart = 1798804800;  // 2027-01-01 12:00:00
    if (isBundled(s.story)) {
        std::string error;
        ASSERT_TRUE(installDownload(options, s.story, error)) << "story " << s.story << ": " << error;
    }
    std::ostringstream out;
    app::ScenarioRunner runner(options, out);
    std::string text = script(s);
    std::string name = "story " + std::to_string(s.story) + " chapters " + std::to_string(s.from) + "-" +
                       std::to_string(s.to) + (s.last ? " (last options)" : " (first options)");
    EXPECT_EQ(runner.runText(text, name), 0) << out.str() << "\nthe script:\n" << text;
}

std::string shardName(const ::testing::TestParamInfo<Shard>& info) {
    const Shard& s = info.param;
    return "Story" + std::to_string(s.story) + (s.last ? "Last" : "First") + "Chapters" +
           std::to_string(s.from) + "to" + std::to_string(s.to);
}

INSTANTIATE_TEST_SUITE_P(EveryStory, ContentPlaythroughTest, ::testing::ValuesIn(shards()), shardName);

}  // namespace
