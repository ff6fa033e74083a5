/*
 * Checks which clip the chapter music picks and that it starts on the scene's AudioSource. The
 * choice is tested alone through the static clipIndexFor, then through a small scene whose Music
 * object carries both components. The story and chapter numbers must be set before that scene
 * opens, because the clip is chosen as it starts.
 */
#include "screens/OrriMusicManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/AudioSource.h"
#include "state/GameConstants.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::OrriMusicManager;
using testing_support::NavigationHarness;

TEST(OrriMusicManagerClipTest, OddChaptersTakeTheSecondClipWhenThereIsOne) {
    struct Case {
        int chapter;
        size_t clips;
        int expected;
    };
    // Chapter 3 with three clips still gives 1, so only odd or even counts. A single clip gives 0
    // for both, and no clips give -1.
    for (const Case& c : {Case{1, 2, 1}, Case{3, 3, 1}, Case{2, 2, 0}, Case{10, 2, 0}, Case{3, 1, 0},
                          Case{4, 1, 0}, Case{3, 0, -1}, Case{2, 0, -1}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", " + std::to_string(c.clips) + " clips");
        EXPECT_EQ(OrriMusicManager::clipIndexFor(c.chapter, c.clips), c.expected);
    }
}

class OrriMusicManagerTest : public ::testing::Test {
  protected:
    // A story scene whose music object carries the clips given (a JSON array).
    engine::AudioSource* openWithClips(const std::string& clips, int chapter) {
        state::GameConstants::currentStoryNumber.set(2);
        state::GameConstants::currentChapterNumber.set(chapter);
        nav.addScene("MusicScene", R"({"objects": [{"name": "Music", "components": [
            {"type": "AudioSource", "loop": true}, {"type": "OrriMusicManager", "audioclips": )" +
                                       clips + "}]}]}");
        // ASSERT cannot be used in a function that returns a value, so a failed open gives null
        // and the caller's ASSERT_NE stops the test.
        if (!nav.open("MusicScene")) return nullptr;
        return nav.find("Music")->getComponent<engine::AudioSource>();
    }
    NavigationHarness nav;
};

TEST_F(OrriMusicManagerTest, PlaysTheChaptersClipOnItsAudioSource) {
    auto* odd = openWithClips(R"(["calm", "upbeat"])", 3);
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->isPlaying());
    EXPECT_EQ(odd->clip, "upbeat");

    auto* even = openWithClips(R"(["calm", "upbeat"])", 4);
    ASSERT_NE(even, nullptr);
    EXPECT_TRUE(even->isPlaying());
    EXPECT_EQ(even->clip, "calm");
}

TEST_F(OrriMusicManagerTest, WithoutClipsNothingPlaysAndTheGapIsReported) {
    auto* source = openWithClips("[]", 3);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::Log::contains("chapter music: Music has no music clips"));
}

}  // namespace
