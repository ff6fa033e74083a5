#pragma once
#include <string>

#include "engine/audio/Audio.h"

namespace state {

// The game's sound effects by name (files assets/audio/NAME.wav, made by starling-generate-audio). A
// screen plays one with a single call: GameSounds::play(GameSounds::find).
class GameSounds {
  public:
    static inline const std::string tap = "Sfx_Tap";            // every button and toggle tap
    static inline const std::string coin = "Sfx_Coin";          // coins credited
    static inline const std::string move = "Sfx_Move";          // moves credited
    static inline const std::string find = "Sfx_Find";          // a hidden object found
    static inline const std::string wrongTap = "Sfx_WrongTap";  // a tap on no hidden object
    static inline const std::string reward = "Sfx_Reward";      // the end screen's chapter reward collected

    static void play(const std::string& effect) { engine::Audio::playEffect(effect); }
};

}  // namespace state
