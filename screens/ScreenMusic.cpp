/*
 * Drives background music, listener volume and reward sounds from messages and scene changes.
 * awake() claims the single instance, subscribes and takes the starting balances. start() then
 * applies the stored volume and the scene already active, because the listeners report only later
 * changes. After that the subscriptions lead to applySoundStatus(), onValueUpdate() and
 * onScreen().
 */
#include "screens/ScreenMusic.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "state/GameSounds.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"

namespace screens {

using engine::Log;
using state::GameSounds;

void ScreenMusic::awake() {
    // A second copy stops here, so it has no subscriptions and cannot play effects twice.
    if (!claimInstance("screen music")) return;
    auto& eng = engine::Engine::current();
    eng.dontDestroyOnLoad(gameObject());
    if (screens.size() != tracks.size())
        Log::error("screen music: " + std::to_string(screens.size()) + " screens but " +
                   std::to_string(tracks.size()) + " tracks; the screens without a track play none");
    engine::Button::clickSound = GameSounds::tap;
    auto& messenger = eng.messenger();
    messenger.markPermanent(state::MessengerConstants::SOUND_CHANGED);
    // The message text is ignored and the setting read again, so a sender must store "SoundStatus"
    // before it broadcasts.
    soundListener_ = messenger.addListener<std::string>(state::MessengerConstants::SOUND_CHANGED,
                                                        [](std::string) { applySoundStatus(); });
    messenger.markPermanent(state::MessengerConstants::VALUE_UPDATE);
    valueListener_ = messenger.addListener<std::string, int>(
        state::MessengerConstants::VALUE_UPDATE,
        [this](std::string kind, int value) { onValueUpdate(kind, value); });
    sceneListener_ = eng.addActiveSceneChangedListener(
        [this](const std::string&, const std::string& next) { onScreen(next); });
    // Baselines for onValueUpdate(); left at 0, the first update of a positive balance would sound
    // like a gain.
    coins_ = state::StoreConstants::totalCoins();
    moves_ = state::StoreConstants::totalMoves();
}

void ScreenMusic::start() {
    if (isDuplicate()) return;
    applySoundStatus();
    onScreen(engine::Engine::current().activeSceneName());
}

void ScreenMusic::onDestroy() {
    // False for a copy that does not hold the instance, whose removal must not stop the music.
    if (!releaseInstance()) return;
    engine::Audio::stopMusic(this);
}

std::string ScreenMusic::trackFor(const std::string& scene) const {
    // Stops at the shorter list: with 3 screens and 2 tracks, the third screen gets "". The first
    // match wins.
    for (size_t i = 0; i < screens.size() && i < tracks.size(); ++i)
        if (screens[i] == scene) return tracks[i];
    return "";
}

void ScreenMusic::applySoundStatus() {
    const bool on = state::Prefs::getInt("SoundStatus", 1) != 0;
    engine::Audio::setListenerVolume(on ? 1.0f : 0.0f);
}

void ScreenMusic::onScreen(const std::string& scene) {
    const std::string track = trackFor(scene);
    // A scene without a track leaves the current music untouched.
    if (!track.empty()) engine::Audio::playMusic(track, 1.0f, this);
}

void ScreenMusic::onValueUpdate(const std::string& kind, int value) {
    if (kind == "coins") {
        // From 100, an update to 120 plays the effect; one to 90 is silent but becomes the new
        // baseline.
        if (value > coins_) GameSounds::play(GameSounds::coin);
        coins_ = value;
    } else if (kind == "passes") {
        if (value > moves_) GameSounds::play(GameSounds::move);
        moves_ = value;
    }
}

void ScreenMusic::describe(engine::TypeBuilder<ScreenMusic>& t) {
    t.name("ScreenMusic").field("screens", &ScreenMusic::screens).field("tracks", &ScreenMusic::tracks);
}

static const engine::TypeRegistrar<ScreenMusic> registrar;

}  // namespace screens
