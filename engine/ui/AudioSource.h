#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// A sound player. The listener volume (0 mutes everything) is global.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_ && !mute; }
    void awake() override {
        if (playOnAwake) play();
    }

    static float listenerVolume();
    static void setListenerVolume(float v);

  private:
    bool playing_ = false;
};

}  // namespace engine
