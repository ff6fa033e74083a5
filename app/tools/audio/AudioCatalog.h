#pragma once
#include <string>
#include <vector>

#include "app/tools/audio/WavFile.h"

namespace tools {

// Every sound the game ships: the music loops of the screens and of the story moods, and the effects.
// Each is synthesized from a fixed score, so the same files come out on every run.
class AudioCatalog {
  public:
    static constexpr int sampleRate = 16000;
    struct Clip {
        std::string name;  // the file name without ".wav"
        bool music;        // a seamless loop
    };
    static std::vector<Clip> clips();
    // The sound of a clip of the list; empty for an unknown name.
    static WavFile::Sound make(const std::string& name);
};

}  // namespace tools
