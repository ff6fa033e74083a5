/*
 * Checks what the game asks of its sound: a track per screen, the mute switch, and effects on
 * credits and taps. Nothing is listened to; the tests read the history and current state that
 * Audio keeps statically, and take the history's length before an action so that cues() reports
 * just what came after. The fixture boots a small made-up scene whose Music object goes on
 * choosing tracks as later scenes open. Its tests call boot() themselves, so that stored settings
 * and balances can be in place first. The last two tests need no scenes and use a bare engine.
 */
#include "screens/ScreenMusic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/AudioSource.h"
#include "state/GameConstants.h"
#include "state/GameSounds.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using engine::Audio;
using testing_support::NavigationHarness;

// "music X", "effect X" or "stop X" for every sound asked for since `from`.
std::vector<std::string> cues(size_t from = 0) {
    std::vector<std::string> out;
    const auto& h = Audio::history();
    for (size_t i = from; i < h.size(); ++i)
        out.push_back(std::string(h[i].kind == Audio::CueKind::Music    ? "music "
                                  : h[i].kind == Audio::CueKind::Effect ? "effect "
                                                                        : "stop ") +
                      h[i].clip);
    return out;
}

// "screens" and "tracks" pair up by index: 0 and 1 both give Music_Menu, 2 gives EndScene its
// Music_EndScreen.
const char* kMusicBoot = R"({"objects": [
    {"name": "BackKey", "components": [{"type": "OrriBackButtonHelper"}]},
    {"name": "Music", "components": [{"type": "ScreenMusic",
        "screens": ["IntroScene", "ChapterSelectionScreen", "EndScene"],
        "tracks": ["Music_Menu", "Music_Menu", "Music_EndScreen"]}]}]})";

// The story's clips come from its own manager, not from the table above. For the chapters tested
// the clip index equals chapter % 2: chapter 1 gives index 1, the _B clip, and chapter 2 gives
// index 0, the _A clip.
const char* kStoryWithMusic = R"({"objects": [
    {"name": "Camera", "components": [{"type": "AudioSource", "loop": true},
        {"type": "OrriMusicManager", "audioclips": ["Music_Story_Romance_A", "Music_Story_Romance_B"]}]},
    {"name": "Button", "components": [{"type": "Button"}]}]})";

class ScreenMusicTest : public ::testing::Test {
  protected:
    void boot() {
        nav.addScene(NavigationHarness::bootScene, kMusicBoot);
        nav.addScene("Story2Scene", kStoryWithMusic);
        ASSERT_TRUE(nav.boot());
        nav.frames(1);
    }
    NavigationHarness nav;
};

TEST_F(ScreenMusicTest, EachScreenPlaysItsTrackAndTheMenusShareOne) {
    boot();
    ASSERT_TRUE(nav.open("IntroScene"));
    ASSERT_TRUE(nav.open("ChapterSelectionScreen"));
    EXPECT_EQ(cues(), (std::vector<std::string>{"music Music_Menu"}));  // not restarted between menus

    state::GameConstants::currentStoryNumber.set(2);
    for (int chapter : {1, 2}) {
        const size_t from = Audio::history().size();
        state::GameConstants::currentChapterNumber.set(chapter);
        ASSERT_TRUE(nav.open("Story2Scene"));
        // One cue and no "stop" before it: replacing a track records just the new one.
        EXPECT_EQ(cues(from), (std::vector<std::string>{chapter == 1 ? "music Music_Story_Romance_B"
                                                                     : "music Music_Story_Romance_A"}))
            << "chapter " << chapter;
        // EndScene puts another track in between, so the next chapter has to start its own and
        // leave a cue after `from`.
        ASSERT_TRUE(nav.open("EndScene"));
    }
    EXPECT_EQ(Audio::currentMusic(), "Music_EndScreen");
    ASSERT_TRUE(nav.open("ChapterSelectionScreen"));
    EXPECT_EQ(Audio::currentMusic(), "Music_Menu");
}

TEST_F(ScreenMusicTest, LeavingAStoryForAScreenWithoutATrackEndsTheStoryMusic) {
    boot();
    state::GameConstants::currentChapterNumber.set(1);
    ASSERT_TRUE(nav.open("Story2Scene"));
    // Without this check the empty result below would also pass if the story had never started a
    // track.
    ASSERT_EQ(Audio::currentMusic(), "Music_Story_Romance_B");
    ASSERT_TRUE(nav.open("LevelSelectionScreen"));  // not in this table
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(ScreenMusicTest, TheSoundSwitchMutesAtOnceAndIsRememberedAcrossARestart) {
    state::Prefs::setInt("SoundStatus", 1);
    boot();
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    state::Prefs::setInt("SoundStatus", 0);
    nav.call([&] { nav.engine().messenger().broadcast(std::string("SOUND_CHANGED"), std::string("Off")); });
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);  // at once, not at the next screen

    nav.game().restart();  // a new run starts at full volume until the stored switch is read
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    nav.engine().createObject("Music")->addComponent<screens::ScreenMusic>();
    nav.frames(2);
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
}

TEST_F(ScreenMusicTest, CreditsPlayTheirEffectsAndDebitsDoNot) {
    // Set before boot() so that these starting balances add no cue after `from` and the changes
    // below count from 50 and 5.
    state::StoreConstants::totalCoins.set(50);
    state::StoreConstants::totalMoves.set(5);
    boot();
    const size_t from = Audio::history().size();
    nav.call([] {
        // Coins go 50 to 60 (a credit, one cue) and then to 40 (silent); moves go 5 to 4 (silent)
        // and then to 7 (one cue). Setting the hints adds no cue.
        state::StoreConstants::totalCoins.set(60);
        state::StoreConstants::totalCoins.set(40);
        state::StoreConstants::totalMoves.set(4);
        state::StoreConstants::totalMoves.set(7);
        state::StoreConstants::totalAvailableHints.set(3);
    });
    EXPECT_EQ(cues(from), (std::vector<std::string>{"effect Sfx_Coin", "effect Sfx_Move"}));
}

TEST_F(ScreenMusicTest, EveryTapThatActsClicks) {
    boot();
    ASSERT_TRUE(nav.open("Story2Scene"));
    // Taken after the scene has opened, so the story's own music cue is not counted among the
    // clicks.
    const size_t from = Audio::history().size();
    EXPECT_TRUE(nav.tap("Button"));
    nav.find("Button")->getComponent<engine::Button>()->interactable = false;
    EXPECT_FALSE(nav.tap("Button"));
    EXPECT_EQ(cues(from), (std::vector<std::string>{"effect Sfx_Tap"}));
}

TEST(AudioTest, OnlyTheMusicsOwnerEndsItAndAMissingClipIsLoggedOnce) {
    testing_support::TestEngine t;
    engine::Log::clear();
    // Just the addresses matter: they stand for two different owners, and the values are never
    // read.
    int a = 0, b = 0;
    Audio::playMusic("Music_Menu", 1, &a);
    Audio::stopMusic(&b);
    EXPECT_EQ(Audio::currentMusic(), "Music_Menu");
    Audio::stopMusic(&a);
    EXPECT_EQ(Audio::currentMusic(), "");

    Audio::playEffect("Sfx_NoSuchSound");
    Audio::playEffect("Sfx_NoSuchSound");
    // Each comparison adds 1 for a matching line, so two plays of the same missing clip must still
    // total 1.
    int warnings = 0;
    for (const auto& line : engine::Log::lines())
        warnings += line.text.find("no sound file for \"Sfx_NoSuchSound\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Audio::clipFile("../settings"), "");  // names never leave the sound folder
}

TEST(AudioTest, EveryNamedEffectHasItsFile) {
    testing_support::TestEngine t;
    for (const std::string* name :
         {&state::GameSounds::tap, &state::GameSounds::coin, &state::GameSounds::move,
          &state::GameSounds::find, &state::GameSounds::wrongTap, &state::GameSounds::reward})
        EXPECT_TRUE(std::filesystem::is_regular_file(Audio::clipFile(*name))) << *name;
}

}  // namespace
