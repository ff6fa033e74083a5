#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace app {

// The sound device through SDL2_mixer: the music track loops on a channel of its own, effects are
// decoded once and mixed on free channels. open() gives nothing (and logs why, once) when the machine has
// no audio device; the game then stays silent.
class SdlMixerOutput : public engine::AudioOutput {
  public:
    static std::unique_ptr<SdlMixerOutput> open();
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    bool playMusic(const std::string& file, float volume) override;
    void stopMusic() override;
    bool playEffect(const std::string& file, float volume) override;
    void setMasterVolume(float volume) override;

  private:
    SdlMixerOutput() = default;
    void applyVolumes();

    struct Handles;
    std::unique_ptr<Handles> handles_;
    float master_ = 1;
    float musicVolume_ = 1;
};

}  // namespace app
