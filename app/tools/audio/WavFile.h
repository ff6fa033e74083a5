#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// 16-bit PCM WAV files (RIFF, one "fmt " and one "data" chunk).
class WavFile {
  public:
    struct Sound {
        int sampleRate = 0;
        int channels = 0;
        std::vector<int16_t> samples;  // interleaved
    };
    // The bytes of the file.
    static std::string encode(const Sound& sound);
    // False with a reason for anything but a 16-bit PCM WAV file whose sizes add up.
    static bool decode(const std::string& bytes, Sound& out, std::string& error);
};

}  // namespace tools
