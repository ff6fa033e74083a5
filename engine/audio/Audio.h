#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine {

// The game's sound: clips are named ("Sfx_Tap", "Music_Menu") and read from assets/audio/NAME.wav. One
// music track loops at a time; asking for the track that already plays keeps it going. The listener
// volume (0 mutes) applies at once to everything. Every request is recorded, so tests and scenarios can
// check what the player would hear; a clip without a file is logged once and not played.
class Audio {
  public:
    static void describe(engine::TypeBuilder<Audio>& t);
    enum class CueKind { Music, Effect, StopMusic };
    struct Cue {
        CueKind kind;
        std::string clip;
    };
    // Who started the music: only the owner's stop ends it (a scene's music source that goes away does
    // not silence the track a later screen started).
    using Owner = const void*;

    static void setOutput(std::unique_ptr<AudioOutput> output);
    static bool hasDevice();

    static void playMusic(const std::string& clip, float volume = 1, Owner owner = nullptr);
    static void stopMusic(Owner owner = nullptr);
    static void playEffect(const std::string& clip, float volume = 1);
    static const std::string& currentMusic();

    static float listenerVolume();
    static void setListenerVolume(float volume);

    static const std::vector<Cue>& history();
    // The file a clip is read from (under the running engine's assets folder).
    static std::string clipFile(const std::string& clip);
    // A new run: no music, full volume, empty history (the output device stays).
    static void reset();
};

}  // namespace engine
