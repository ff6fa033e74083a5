#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/ScenarioRunner.h"
#include "state/GameConstants.h"
#include "tests/support/TestEngine.h"

// Plays every chapter of every story that has a playable scene, from its start to its end screen (or its
// hand-over to the hidden-object round), once choosing the first option of every menu and once the last,
// as a player with enough coins: paid options and outfits are bought. A chapter fails when it does not
// reach its end or when the game logs an error while it plays. The chapters are split into shards of a
// few chapters each, so that each test stays short; a story without a playable scene is skipped, and a
// story whose scene arrives is played without any change here.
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
    *os << "story " << s.story << ", chapters " << s.from << "-" << s.to << ", " << (s.last ? "last" : "first")
        << " options";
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

// The built-in scene of a story, when it holds the story session (a placeholder scene cannot be played).
bool hasPlayableScene(int story) {
    fs::path scene = fs::path(testing_support::TestEngine::assetsDir()) / "scenes" /
                     (state::GameConstants::getSceneName(story) + ".json");
    return fs::is_regular_file(scene) && readFile(scene).find("\"StoryScript\"") != std::string::npos;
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
           "call GameConstants.SelectedCharacter = 1\n"
           "expect noerror\n";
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
    if (!hasPlayableScene(s.story))
        GTEST_SKIP() << "story " << s.story << " has no playable built-in scene yet";
    testing_support::TempDir data;
    app::SessionOptions options;
    options.assetsDir = testing_support::TestEngine::assetsDir();
    options.dataDir = data.path();
    options.clockStart = 1798804800;  // 2027-01-01 12:00:00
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
