/*
 * Covers the generated sounds from the file format up to the audible result. The WAV tests encode
 * and decode small sounds and damaged copies in memory. The other two walk the audio catalogue:
 * one compares each clip, byte for byte, with the file shipped in the assets folder, and the other
 * measures the samples for loudness, length and a clean ending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/audio/AudioCatalog.h"
#include "app/tools/audio/WavFile.h"
#include "tests/support/TestEngine.h"

namespace {

using tools::AudioCatalog;
using tools::WavFile;

// A file that cannot be opened gives an empty string, so a missing sound shows up as a mismatch
// with the generated bytes.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Works in int because the magnitude of -32768 does not fit in 16 bits. No samples give a peak of
// 0.
int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(WavFileTest, EncodedSoundReadsBackTheSame) {
    // Six interleaved samples in two channels make three stereo frames.
    WavFile::Sound sound{16000, 2, {0, 1, -1, 32767, -32767, 1234}};
    WavFile::Sound back;
    std::string error;
    ASSERT_TRUE(WavFile::decode(WavFile::encode(sound), back, error)) << error;
    EXPECT_EQ(back.sampleRate, 16000);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samples, sound.samples);
}

TEST(WavFileTest, DamagedFilesAreRefused) {
    const std::string good = WavFile::encode({16000, 1, {1, 2, 3, 4}});
    std::string wrongFormat = good;
    wrongFormat[20] = 3;  // IEEE float instead of PCM
    std::string wrongSize = good;
    // Byte 4 is the low byte of the little-endian RIFF size, so the header now claims two bytes
    // more than the file has.
    wrongSize[4] = static_cast<char>(wrongSize[4] + 2);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"cut short", good.substr(0, good.size() - 3)},
        {"RIFF size off", wrongSize},
        {"not PCM", wrongFormat},
    };
    for (const auto& [what, bytes] : cases) {
        WavFile::Sound out;
        std::string error;
        EXPECT_FALSE(WavFile::decode(bytes, out, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(GeneratedAudioTest, ShippedSoundsAreExactlyWhatTheGeneratorMakes) {
    const std::string dir = testing_support::TestEngine::assetsDir() + "/audio";
    for (const auto& clip : AudioCatalog::clips()) {
        SCOPED_TRACE(clip.name);
        const std::string made = WavFile::encode(AudioCatalog::make(clip.name));
        EXPECT_EQ(made, WavFile::encode(AudioCatalog::make(clip.name)));  // the same on every run
        EXPECT_TRUE(readFile(dir + "/" + clip.name + ".wav") == made)
            << "assets/audio is out of date: run starling-generate-audio";
    }
    // Nothing in the folder that the game does not make.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The stem leaves out the extension, which clip.name does not carry either.
        const std::string name = entry.path().stem().string();
        const auto clips = AudioCatalog::clips();
        EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const auto& c) { return c.name == name; }))
            << entry.path();
    }
}

TEST(GeneratedAudioTest, MusicLoopsWithoutASeamAndEffectsAreShortAndAudible) {
    for (const auto& clip : AudioCatalog::clips()) {
        SCOPED_TRACE(clip.name);
        const auto sound = AudioCatalog::make(clip.name);
        ASSERT_FALSE(sound.samples.empty());
        // Both limits are strict and 32767 / 2 is 16383, so a peak may lie between 8001 and 16382.
        // Two such sounds at full peak add up to at most 32764, which still fits in 16 bits.
        const int peak = peakOf(sound.samples);
        EXPECT_GT(peak, 8000);       // clearly audible
        EXPECT_LT(peak, 32767 / 2);  // leaves room for the music and effects played together
        // This gives the length of a single-channel sound; interleaved stereo would count each
        // moment twice. At 16000 samples a second, 8 seconds would be 128000 samples.
        const double seconds = static_cast<double>(sound.samples.size()) / sound.sampleRate;
        if (clip.music) {
            EXPECT_DOUBLE_EQ(seconds, 8.0);
            // The last sample leads into the first as smoothly as any two neighbours do.
            int largestStep = 0;
            for (size_t i = 1; i < sound.samples.size(); ++i)
                largestStep = std::max(largestStep, std::abs(sound.samples[i] - sound.samples[i - 1]));
            // The jump from the last sample back to the first may be no larger than the largest
            // step inside the clip, so the loop point adds no click of its own.
            EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), largestStep);
        } else {
            EXPECT_LE(seconds, 1.5);
            // An effect fades out by its end.
            EXPECT_LT(std::abs(sound.samples.back()), peak / 20);
        }
    }
}

}  // namespace
