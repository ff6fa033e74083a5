#include "engine/ui/AudioSource.h"

#include <algorithm>

namespace engine {

namespace {
float listenerVolumeValue = 1;
}
float AudioSource::listenerVolume() { return listenerVolumeValue; }
void AudioSource::setListenerVolume(float v) { listenerVolumeValue = std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
