/*
 * Routes a component's clip to the shared Audio layer, as music when looping and as an effect
 * otherwise. The source passes itself along with the music, and stop hands over the same pointer
 * to end it.
 */
#include "engine/ui/AudioSource.h"

#include "engine/audio/Audio.h"

#include "engine/ComponentRegistry.h"

namespace engine {

void AudioSource::play() {
    // Set before the early return, so a muted source still counts as started; isPlaying combines
    // this flag with mute.
    playing_ = true;
    if (mute || clip.empty()) return;
    if (loop)
        Audio::playMusic(clip, volume, this);
    else
        Audio::playEffect(clip, volume);
}

void AudioSource::stop() {
    // Effects are not cut off here.
    if (playing_ && loop) Audio::stopMusic(this);
    playing_ = false;
}

float AudioSource::listenerVolume() { return Audio::listenerVolume(); }
void AudioSource::setListenerVolume(float v) { Audio::setListenerVolume(v); }

void AudioSource::describe(engine::TypeBuilder<AudioSource>& t) {
    t.name("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
    // What the sound switch does to the scene (0 is muted), for scripts that check it.
    t.op("listenerVolume", &listenerVolume);
}

static const engine::TypeRegistrar<AudioSource> registrar;

}  // namespace engine
