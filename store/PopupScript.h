#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace store {

// A reward popup (store video packs, in-game videos): when enabled it writes "you've been awarded n
// moves / coins" in the player's language into its text, and while it shows the back key is ignored.
class PopupScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PopupScript>& t);
    enum class ValueType {
        MovesAwardedStore = 0,
        CoinsAwardedStore = 1,
        MovesAwarded = 2,
        CoinsAwarded = 3,
        None = 4
    };

    // --- scene fields ---
    ValueType vtype = ValueType::None;
    engine::Text* popupText = nullptr;

    void onEnable() override;
    void onDisable() override;

    // The award text of a popup type in a language (as stored in "currentLanguage"; a language the game
    // does not translate gives English), with the amount of the wallet; nullopt for None.
    static std::optional<std::string> awardText(ValueType type, const std::string& language);
    // The amount a popup type reports: MovePack_Free, CoinPack_Free, Rewarded_Moves or Rewarded_Coins.
    static std::optional<int> awardAmount(ValueType type);
};

}  // namespace store
