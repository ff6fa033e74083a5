#pragma once
#include <string>

namespace engine {

// Where the game's sound goes: one looping music track and any number of short effects, read from sound
// files. The presenter installs a real device (app/audio); without one the game is silent.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts the looping track of the file in place of the current one; false when it cannot play.
    virtual bool playMusic(const std::string& file, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual bool playEffect(const std::string& file, float volume) = 0;
    // 0 mutes everything at once, 1 is full volume; applies to what is playing too.
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace engine
