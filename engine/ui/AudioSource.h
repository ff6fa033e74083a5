#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// A sound player on a scene object. A looping source plays its clip as the music track (in place of the
// track that played before); any other source plays its clip once as an effect. A music source that is
// stopped, disabled or destroyed ends the track it started. The listener volume (0 mutes everything) is
// global.
class AudioSource : public Component {
  public:
    static void describe(engine::TypeBuilder<AudioSource>& t);
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_ && !mute; }
    void awake() override {
        if (playOnAwake) play();
    }
    void onDisable() override { stop(); }

    static float listenerVolume();
    static void setListenerVolume(float v);

  private:
    bool playing_ = false;
};

}  // namespace engine
