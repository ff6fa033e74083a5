#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace store {

// The store screen's layout: the coins and moves panels with their tabs, the amounts of the free video
// pack and the three bought packs of each panel, and the six localized prices. It opens on the panel the
// opening screen chose (`showCoinScreen`). The reward notices of the store videos (`rewardedCoins`,
// `rewardedMoves`) show when the ad manager pays a store video.
class StoreUIScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StoreUIScript>& t);
    // ---- scene fields ----
    engine::GameObject* coinsScreenPanel = nullptr;
    engine::GameObject* movesScreenPanel = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* movesText = nullptr;
    engine::GameObject* storeArrowObject = nullptr;
    engine::GameObject* coinArrowTransform = nullptr;
    engine::GameObject* moveArrowTransform = nullptr;
    engine::GameObject* intText = nullptr;
    engine::Text* coins1AmountText = nullptr;
    engine::Text* coins2AmountText = nullptr;
    engine::Text* coins3AmountText = nullptr;
    engine::Text* coins4AmountText = nullptr;
    engine::Text* moves1AmountText = nullptr;
    engine::Text* moves2AmountText = nullptr;
    engine::Text* moves3AmountText = nullptr;
    engine::Text* moves4AmountText = nullptr;
    engine::Text* coins1PriceText = nullptr;
    engine::Text* coins2PriceText = nullptr;
    engine::Text* coins3PriceText = nullptr;
    engine::Text* moves1PriceText = nullptr;
    engine::Text* moves2PriceText = nullptr;
    engine::Text* moves3PriceText = nullptr;
    engine::GameObject* rewardedCoins = nullptr;
    engine::GameObject* rewardedMoves = nullptr;

    // The live store screen, or nullptr.
    static StoreUIScript* storeUIScript() { return instance_; }

    void openPanel(const std::string& panel);
    void watchAVideoCoins();
    void watchAVideoMoves();
    void backButtonHandler();
    // Hides the reward notice of a store video ("coins" or "moves").
    void closeRewardNotice(const std::string& panel);
    // Writes the amounts and prices (also when the configuration or the prices change).
    void fillLabels();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    static inline StoreUIScript* instance_ = nullptr;
    engine::Subscription coinsReward_;
    engine::Subscription movesReward_;
};

}  // namespace store
