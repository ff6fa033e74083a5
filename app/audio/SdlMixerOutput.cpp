/*
 * Plays sound through SDL_mixer by turning files into chunks and mixing them on numbered channels.
 * open() is the single way to an instance: it brings up the SDL audio subsystem and then the
 * mixer, and the destructor takes them down in reverse order. Loudness is the product of a sound's
 * own volume and the master volume, so a change of the master goes back through Mix_Volume.
 */
#include "app/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace app {

// The music loops on channel 0, reserved for it; effects take the other channels.
constexpr int kMusicChannel = 0;

struct SdlMixerOutput::Handles {
    Mix_Chunk* music = nullptr;
    std::map<std::string, Mix_Chunk*> chunks;
};

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open() {
    static bool failureLogged = false;
    // The static flag outlives the call, so a restarted session on a machine without audio does
    // not log the reason again.
    auto fail = [](const std::string& why) {
        if (!failureLogged)
            engine::Log::warning("sound: no audio device (" + why + "); the game runs silently");
        failureLogged = true;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is copied before the subsystem closes, since further SDL calls may replace
        // it.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    std::unique_ptr<SdlMixerOutput> out(new SdlMixerOutput());
    out->handles_ = std::make_unique<Handles>();
    engine::Log::info(std::string("sound: playing through SDL2_mixer on the \"") +
                      (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + "\" audio driver");
    return out;
}

SdlMixerOutput::~SdlMixerOutput() {
    if (!handles_) return;
    // Channels stop first and chunks are freed before Mix_CloseAudio; the mixer must not read
    // freed samples.
    Mix_HaltChannel(-1);
    if (handles_->music) Mix_FreeChunk(handles_->music);
    for (auto& [file, chunk] : handles_->chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerOutput::playMusic(const std::string& file, float volume) {
    stopMusic();
    handles_->music = Mix_LoadWAV(file.c_str());
    if (!handles_->music) {
        engine::Log::warning("sound: cannot read the music " + file + ": " + Mix_GetError());
        return false;
    }
    musicVolume_ = volume;
    applyVolumes();
    if (Mix_PlayChannel(kMusicChannel, handles_->music, -1) < 0) {
        engine::Log::warning("sound: cannot play the music " + file + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerOutput::stopMusic() {
    Mix_HaltChannel(kMusicChannel);
    if (handles_->music) Mix_FreeChunk(handles_->music);
    handles_->music = nullptr;
}

bool SdlMixerOutput::playEffect(const std::string& file, float volume) {
    // The map keeps the decoded chunk by file name; a failed load is erased again, so the next
    // request tries the file anew.
    Mix_Chunk*& chunk = handles_->chunks[file];
    if (!chunk) chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        handles_->chunks.erase(file);
        engine::Log::warning("sound: cannot read the effect " + file + ": " + Mix_GetError());
        return false;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return false;  // every channel is busy: this effect is skipped
    Mix_Volume(channel, static_cast<int>(volume * master_ * MIX_MAX_VOLUME));
    return true;
}

void SdlMixerOutput::setMasterVolume(float volume) {
    master_ = volume;
    applyVolumes();
}

void SdlMixerOutput::applyVolumes() {
    // Effects already playing follow at once (a new effect sets its own channel again).
    Mix_Volume(-1, static_cast<int>(master_ * MIX_MAX_VOLUME));
    // This comes after the call for channel -1, which also set the music channel. With music at
    // 0.5, master at 0.5 and a maximum of 128 the result is 32.
    Mix_Volume(kMusicChannel, static_cast<int>(musicVolume_ * master_ * MIX_MAX_VOLUME));
}

}  // namespace app
