#include "engine/ui/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::play() {
    playing_ = true;
    if (mute || clip.empty()) return;
    if (loop)
        Audio::playMusic(clip, volume, this);
    else
        Audio::playEffect(clip, volume);
}

void AudioSource::stop() {
    if (playing_ && loop) Audio::stopMusic(this);
    playing_ = false;
}

float AudioSource::listenerVolume() { return Audio::listenerVolume(); }
void AudioSource::setListenerVolume(float v) { Audio::setListenerVolume(v); }

}  // namespace engine
