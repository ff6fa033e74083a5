/*
 * Drives the store screen from scene load to close. start opens the panel chosen by the opening
 * screen and fills the labels, and the tab, video and back controls then call the methods
 * registered in describe. While the component is enabled it listens for the two store video
 * rewards and shows the matching notice. Missing scene objects are logged and skipped, so a layout
 * with gaps still works for the rest. Buying is not handled here; the price slots are the link to
 * the packs that StoreScript sells.
 */
#include "store/StoreUIScript.h"

#include "ads/OrriAdHelper.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "services/FtueEvents.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/StoreConstants.h"
#include "store/OrriIAPHelper.h"
#include "tween/Tween.h"

namespace store {

using engine::Log;
using state::GameConstants;
using state::StoreConstants;

namespace {

const engine::Color kWhite{1, 1, 1, 1};
// Text colour of the tab whose panel is hidden; openPanel gives the open one kWhite.
const engine::Color kUnselected{0.632f, 0.265f, 0.537f, 1};

// A label absent from the layout costs one error line per call, and the remaining labels are still
// filled.
void setText(engine::Text* t, const std::string& value, const char* what) {
    if (!t) {
        Log::error(std::string("store: the screen has no ") + what + " label");
        return;
    }
    t->text = value;
}

void setActive(engine::GameObject* o, bool active, const char* what) {
    if (!o) {
        Log::error(std::string("store: the screen has no ") + what);
        return;
    }
    o->setActive(active);
}
}  // namespace

void StoreUIScript::awake() { instance_ = this; }

// The callbacks capture this, so the subscriptions may not outlive the component; onDisable drops
// them, and enabling again makes new ones. Each listens on the placement that the matching
// watchAVideo method plays.
void StoreUIScript::onEnable() {
    coinsReward_ = ads::OrriAdHelper::addRewardListener(
        GameConstants::RVP_StoreCoins, [this] { setActive(rewardedCoins, true, "coins reward notice"); });
    movesReward_ = ads::OrriAdHelper::addRewardListener(
        GameConstants::RVP_StoreMoves, [this] { setActive(rewardedMoves, true, "moves reward notice"); });
}

void StoreUIScript::onDisable() {
    coinsReward_.reset();
    movesReward_.reset();
}

void StoreUIScript::onDestroy() {
    // Cleared only if it still points here: a newer store screen may have taken over the pointer
    // in its awake before this one is destroyed.
    if (instance_ == this) instance_ = nullptr;
    // A scene load that replaces every scene takes the store along without the back handling.
    GameConstants::isStoreLoaded = false;
}

// The pointer is set here as well as in awake. The panel choice is read once, so changing
// showCoinScreen later has no effect on an open store.
void StoreUIScript::start() {
    instance_ = this;
    services::FtueEvents::sendOnce("ftue_open_store");
    GameConstants::isStoreLoaded = true;
    setActive(intText, false, "information text");
    openPanel(StoreConstants::showCoinScreen ? "coins" : "moves");
    fillLabels();
}

// Amount and price labels are numbered differently. Amount 1 is the free video pack, which has no
// price, so bought pack 1 has its amount in coins2AmountText and its price in coins1PriceText; the
// same holds for moves.
void StoreUIScript::fillLabels() {
    setText(coins1AmountText, std::to_string(StoreConstants::CoinPack_Free()), "free coins amount");
    setText(coins2AmountText, std::to_string(StoreConstants::CoinPack_1()), "coin pack 1 amount");
    setText(coins3AmountText, std::to_string(StoreConstants::CoinPack_2()), "coin pack 2 amount");
    setText(coins4AmountText, std::to_string(StoreConstants::CoinPack_3()), "coin pack 3 amount");
    setText(moves1AmountText, std::to_string(StoreConstants::MovePack_Free()), "free moves amount");
    setText(moves2AmountText, std::to_string(StoreConstants::MovePack_1()), "move pack 1 amount");
    setText(moves3AmountText, std::to_string(StoreConstants::MovePack_2()), "move pack 2 amount");
    setText(moves4AmountText, std::to_string(StoreConstants::MovePack_3()), "move pack 3 amount");
    // Indexed by price slot: 0 to 2 for coins, 3 to 5 for moves. This must match the slots the Buy
    // methods of StoreScript pass to buyPack, or a pack would show another one's price.
    const auto& prices = OrriIAPHelper::DynamicPrices;
    setText(coins1PriceText, prices[0], "coin pack 1 price");
    setText(coins2PriceText, prices[1], "coin pack 2 price");
    setText(coins3PriceText, prices[2], "coin pack 3 price");
    setText(moves1PriceText, prices[3], "move pack 1 price");
    setText(moves2PriceText, prices[4], "move pack 2 price");
    setText(moves3PriceText, prices[5], "move pack 3 price");
}

// Any value other than "coins" opens the moves panel. Exactly one of the two panels ends up
// active, and the tab colours follow the same flag.
void StoreUIScript::openPanel(const std::string& panel) {
    const bool coins = panel == "coins";
    engine::GameObject* target = coins ? coinArrowTransform : moveArrowTransform;
    // The marker slides on unscaled time, so it also moves while the game's time scale is 0. If it
    // or its target is missing, the panels still switch.
    if (storeArrowObject && target)
        tween::moveTo(storeArrowObject, target, 2.0f,
                      tween::Args().set("ignoretimescale", true).set("anchored", true));
    else
        Log::error("store: the tab marker or its target is missing");
    setActive(coinsScreenPanel, coins, "coins panel");
    setActive(movesScreenPanel, !coins, "moves panel");
    if (coinsText) coinsText->color = coins ? kWhite : kUnselected;
    if (movesText) movesText->color = coins ? kUnselected : kWhite;
}

// Only asks for the video. The notice appears through the listener from onEnable, once the reward
// is paid.
void StoreUIScript::watchAVideoCoins() {
    ads::OrriAdHelper::ShowRewardedVideo(GameConstants::RVP_StoreCoins, "Store");
}

void StoreUIScript::watchAVideoMoves() {
    ads::OrriAdHelper::ShowRewardedVideo(GameConstants::RVP_StoreMoves, "Store");
}

// Announces the tap under the name "Store" and closes nothing itself; that is left to whoever
// listens.
void StoreUIScript::backButtonHandler() {
    engine::Engine::current().messenger().broadcast(state::MessengerConstants::BACK_BUTTON_TAPPED,
                                                    std::string("Store"));
}

}  // namespace store

namespace store {
// As in openPanel, any value other than "coins" means moves.
void StoreUIScript::closeRewardNotice(const std::string& panel) {
    setActive(panel == "coins" ? rewardedCoins : rewardedMoves, false, "reward notice");
}
// The strings are the names by which scene data finds the fields and methods, so renaming one here
// breaks layouts that use it.
void StoreUIScript::describe(engine::TypeBuilder<StoreUIScript>& t) {
    t.name("StoreUIScript")
        .field("coinsScreenPanel", &StoreUIScript::coinsScreenPanel)
        .field("movesScreenPanel", &StoreUIScript::movesScreenPanel)
        .field("coinsText", &StoreUIScript::coinsText)
        .field("movesText", &StoreUIScript::movesText)
        .field("storeArrowObject", &StoreUIScript::storeArrowObject)
        .field("coinArrowTransform", &StoreUIScript::coinArrowTransform)
        .field("moveArrowTransform", &StoreUIScript::moveArrowTransform)
        .field("intText", &StoreUIScript::intText)
        .field("coins1AmountText", &StoreUIScript::coins1AmountText)
        .field("coins2AmountText", &StoreUIScript::coins2AmountText)
        .field("coins3AmountText", &StoreUIScript::coins3AmountText)
        .field("coins4AmountText", &StoreUIScript::coins4AmountText)
        .field("moves1AmountText", &StoreUIScript::moves1AmountText)
        .field("moves2AmountText", &StoreUIScript::moves2AmountText)
        .field("moves3AmountText", &StoreUIScript::moves3AmountText)
        .field("moves4AmountText", &StoreUIScript::moves4AmountText)
        .field("coins1PriceText", &StoreUIScript::coins1PriceText)
        .field("coins2PriceText", &StoreUIScript::coins2PriceText)
        .field("coins3PriceText", &StoreUIScript::coins3PriceText)
        .field("moves1PriceText", &StoreUIScript::moves1PriceText)
        .field("moves2PriceText", &StoreUIScript::moves2PriceText)
        .field("moves3PriceText", &StoreUIScript::moves3PriceText)
        .field("rewardedCoins", &StoreUIScript::rewardedCoins)
        .field("rewardedMoves", &StoreUIScript::rewardedMoves)
        .op("openPanel", &StoreUIScript::openPanel)
        .op("watchAVideoCoins", &StoreUIScript::watchAVideoCoins)
        .op("watchAVideoMoves", &StoreUIScript::watchAVideoMoves)
        .op("backButtonHandler", &StoreUIScript::backButtonHandler)
        .op("closeRewardNotice", &StoreUIScript::closeRewardNotice);
}

static const engine::TypeRegistrar<StoreUIScript> registrar;

}  // namespace store
