#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TerminalPlay.h"
#include "tests/support/TestEngine.h"

// The game played through a real audio device: SDL's "disk" driver stands in for the sound card and writes
// every mixed sample to a file, in real time, as the card would play it. The story's music must come out
// of it, loud enough to hear, and the sound switch must silence it at once.
namespace {

testing_support::PlayResult runGame(const std::string& script, const std::string& env) {
    return testing_support::runCommand(env + " " + std::string(STARLING_BINARY_DIR) +
                                       "/app/starling --assets " + testing_support::TestEngine::assetsDir() +
                                       " --audio --script " + script + " 2>&1");
}

// Peak of the 16-bit samples in a part of the device's output (bytes from, to).
int peak(const std::string& pcm, size_t from, size_t to) {
    int best = 0;
    for (size_t i = from & ~size_t{1}; i + 1 < to && i + 1 < pcm.size(); i += 2) {
        int16_t s = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(pcm[i])) |
                                         static_cast<uint16_t>(static_cast<unsigned char>(pcm[i + 1]) << 8));
        best = std::max(best, std::abs(static_cast<int>(s)));
    }
    return best;
}

TEST(AudioDeviceTest, TheStorysMusicComesOutOfTheDeviceAndTheSwitchSilencesIt) {
    testing_support::TempDir dir;
    const std::string out = dir.path() + "/device.raw";
    // The device's samples: 44100 Hz, stereo, 16 bits. The launch and the story's loading take a fraction
    // of a second, then the story plays two real seconds with its music, then the switch goes off.
    const std::string script = dir.path() + "/scenario.txt";
    std::ofstream(script) << "set ConsentPopupShown int 1\n"
                             "frames 3\n"
                             "call GameConstants.currentStoryNumber = 2\n"
                             "call GameConstants.currentChapterNumber = 1\n"
                             "call GameConstants.currentGameState = 4\n"
                             "load Story2Scene\n"
                             "wait 1\n"
                             "expect sound music Music_Story_Romance_B\n"
                             "sleep 2\n"
                             "tap Canvas/TopPanel/PauseButton\n"
                             "tap Canvas/PauseObject/Window/ButtonGroup/SettingsButton\n"
                             "tap Canvas/PauseObject/SettingsPanel/Window/ButtonGroup/SoundRow/SoundOn\n"
                             "expect key SoundStatus 0\n"
                             "sleep 1.5\n";
    testing_support::PlayResult r =
        runGame(script, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out + " SDL_DISKAUDIODELAY=20");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (r.output.find("no audio device") != std::string::npos)
        GTEST_SKIP() << "SDL offers no disk audio driver here: " << r.output;
    std::ifstream in(out, std::ios::binary);
    std::stringstream pcm;
    pcm << in.rdbuf();
    const std::string data = pcm.str();
    const size_t perSecond = 44100 * 2 * 2;
    // About 4.5 s of game went by; the device wrote at least the 3.5 s that the checks below look at.
    ASSERT_GT(data.size(), perSecond * 7 / 2) << "the device wrote " << data.size() << " bytes";
    // The music plays in the two seconds before the switch, which comes 1.5 s before the end (how long the
    // launch took before them depends on the machine's load, so only the end is a fixed point)...
    const size_t beforeSwitch = data.size() - perSecond * 3 / 2;
    EXPECT_GT(peak(data, beforeSwitch - perSecond * 2, beforeSwitch), 3000)
        << "the story's music is not heard";
    // ...and the last half second, well after the switch, is silent.
    EXPECT_EQ(peak(data, data.size() - perSecond / 2, data.size()), 0) << "the switch did not silence it";
}

}  // namespace
