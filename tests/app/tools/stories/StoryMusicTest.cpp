#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/tools/audio/AudioCatalog.h"
#include "app/tools/stories/StorySceneWriter.h"
#include "app/tools/stories/StoryScript.h"

namespace {

// Each story scene plays the music of its mood: the first of its genres that has music of its own, drama
// when none has; every track it names is one the audio tool makes.
TEST(StoryMusicTest, EachStoryPlaysTheMusicOfItsMood) {
    const std::vector<std::pair<int, std::string>> moods = {
        {1, "Comedy"},   {2, "Romance"},  {3, "Mystery"},  {4, "Romance"}, {5, "Horror"},
        {6, "Suspense"}, {7, "Romance"},  {8, "Suspense"}, {9, "Mystery"}, {10, "Romance"},
        {11, "Drama"},   {12, "Romance"}, {13, "Romance"}, {14, "Horror"}};
    std::set<std::string> made;
    for (const auto& clip : tools::AudioCatalog::clips())
        if (clip.music) made.insert(clip.name);
    for (const auto& [story, mood] : moods) {
        SCOPED_TRACE(story);
        stories::Manifest manifest;
        manifest.story = story;
        auto tracks = stories::StorySceneWriter::music(manifest);
        EXPECT_EQ(tracks,
                  (std::vector<std::string>{"Music_Story_" + mood + "_A", "Music_Story_" + mood + "_B"}));
        for (const auto& t : tracks) EXPECT_TRUE(made.count(t)) << t << " is not made by the audio tool";
    }
    stories::Manifest own;
    own.story = 2;
    own.music = {"Music_Menu"};
    EXPECT_EQ(stories::StorySceneWriter::music(own), own.music) << "a story that names its music keeps it";
}

}  // namespace
