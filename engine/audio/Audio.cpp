/*
 * Keeps the game's sound state in one process-wide State and passes requests on to the output
 * device, if there is one. Requests are recorded before the file or device is looked at, so
 * history and currentMusic() behave the same in a silent run. Volumes are clamped to 0..1 before
 * they reach the device.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {
// The most requests kept for checks; older ones are dropped.
constexpr size_t kHistoryLimit = 4096;

struct State {
    std::unique_ptr<AudioOutput> output;
    std::string music;
    Audio::Owner musicOwner = nullptr;
    float listenerVolume = 1;
    std::vector<Audio::Cue> history;
    std::set<std::string> missingLogged;
};
State& state() {
    static State s;
    return s;
}

// At 4096 cues the oldest 2048 go at once, leaving 2049 after the push, so positions in history()
// shift at that point.
void record(Audio::CueKind kind, const std::string& clip) {
    auto& h = state().history;
    if (h.size() >= kHistoryLimit) h.erase(h.begin(), h.begin() + kHistoryLimit / 2);
    h.push_back({kind, clip});
}

// The clip's file when it exists; empty (logged once per clip) otherwise.
std::string existingFile(const std::string& clip) {
    std::string file = Audio::clipFile(clip);
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return file;
    if (state().missingLogged.insert(clip).second) Log::warning("sound: no sound file for \"" + clip + "\"");
    return "";
}
}  // namespace

// A volume set while there was no device is kept in the state and reaches the new device here.
// Null removes the device.
void Audio::setOutput(std::unique_ptr<AudioOutput> output) {
    auto& s = state();
    s.output = std::move(output);
    if (s.output) s.output->setMasterVolume(s.listenerVolume);
}

bool Audio::hasDevice() { return state().output != nullptr; }

// "Sfx_Tap" becomes assets/audio/Sfx_Tap.wav under the default folder. A refused name gives an
// empty string, which existingFile() treats as a missing file.
std::string Audio::clipFile(const std::string& clip) {
    if (clip.empty() || clip.find('/') != std::string::npos || clip.find("..") != std::string::npos)
        return "";
    const std::string assets = Engine::hasCurrent() ? Engine::current().config().assetsDir : "assets";
    return assets + "/audio/" + clip + ".wav";
}

// The owner changes even when the track already plays, so the earlier owner's stop no longer ends
// it; the volume of such a repeated request is not applied.
void Audio::playMusic(const std::string& clip, float volume, Owner owner) {
    auto& s = state();
    s.musicOwner = owner;
    if (clip == s.music) return;
    record(CueKind::Music, clip);
    s.music = clip;
    const std::string file = existingFile(clip);
    if (!s.output) return;
    // Without a playable file the old track is stopped, or it would go on while currentMusic()
    // names another.
    if (file.empty() || !s.output->playMusic(file, std::clamp(volume, 0.0f, 1.0f))) s.output->stopMusic();
}

// Ignored unless the owner is the one of the latest playMusic(); the default null matches only
// music requested without an owner.
void Audio::stopMusic(Owner owner) {
    auto& s = state();
    if (s.music.empty() || owner != s.musicOwner) return;
    record(CueKind::StopMusic, s.music);
    s.music.clear();
    s.musicOwner = nullptr;
    if (s.output) s.output->stopMusic();
}

void Audio::playEffect(const std::string& clip, float volume) {
    auto& s = state();
    record(CueKind::Effect, clip);
    const std::string file = existingFile(clip);
    if (s.output && !file.empty()) s.output->playEffect(file, std::clamp(volume, 0.0f, 1.0f));
}

const std::string& Audio::currentMusic() { return state().music; }

float Audio::listenerVolume() { return state().listenerVolume; }

void Audio::setListenerVolume(float volume) {
    auto& s = state();
    s.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.output) s.output->setMasterVolume(s.listenerVolume);
}

const std::vector<Audio::Cue>& Audio::history() { return state().history; }

// The stop leaves no cue, as the history is emptied too. Clearing missingLogged lets a missing
// clip be logged again in the next run.
void Audio::reset() {
    auto& s = state();
    if (s.output) s.output->stopMusic();
    s.music.clear();
    s.musicOwner = nullptr;
    s.listenerVolume = 1;
    if (s.output) s.output->setMasterVolume(1);
    s.history.clear();
    s.missingLogged.clear();
}

void Audio::describe(engine::TypeBuilder<Audio>& t) {
    t.name("Audio");
    t.op("currentMusic", [] { return currentMusic(); });
}
static const engine::TypeRegistrar<Audio> registrar;

}  // namespace engine
