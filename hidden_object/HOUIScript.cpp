#include "hidden_object/HOUIScript.h"

#include "engine/ComponentRegistry.h"

#include <algorithm>

#include "ads/OrriAdHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TouchCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hidden_object/HOGameplayScript.h"
#include "localization/TextLocalize.h"
#include "screens/OrriBackButtonHelper.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"
#include "services/MiscEconomyScript.h"
#include "services/MiscEventsScript.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/StoreConstants.h"

namespace hidden_object {

using engine::Engine;
using engine::GameObject;
using screens::OrriBackButtonHelper;
using state::DynamicConstants;
using state::MessengerConstants;
using state::StoreConstants;
using GameState = HOGameplayScript::GameState;

namespace {
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
bool showing(const GameObject* o) { return o && o->activeInHierarchy(); }

// Sets a localized text's key (and capitals) and has it re-read its text.
void relabel(GameObject* o, const std::string& key, bool allCaps) {
    if (!o) return;
    o->setActive(false);
    auto* t = o->getComponent<localization::TextLocalize>();
    if (t) {
        t->key = key;
        t->allCaps = allCaps;
    }
    o->setActive(true);
    if (t) t->localize();
}
}  // namespace

HOGameplayScript* HOUIScript::level() const {
    if (auto* own = gameObject()->getComponent<HOGameplayScript>()) return own;
    return HOGameplayScript::CurrentLevel;
}

bool HOUIScript::hasTutorial(int level) { return level == 1 || level == 7 || level == 13 || level == 19; }

void HOUIScript::onEnable() {
    // The back handler asks the live display whether the out-of-time popup waits for coins.
    OrriBackButtonHelper::timerNoCoinsPopupShowing = [] { return isTimerNoCoinsPopOn; };
    relabel(gameStartText, briefingKeyPrefix + std::to_string(HOGameplayScript::levelNumber()), false);
    auto& m = Engine::current().messenger();
    m.markPermanent(MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY);
    m.markPermanent(MessengerConstants::TUTORIAL_FINISHED);
    m.markPermanent(MessengerConstants::BACK_FROM_STORE);
    rewardListener_ = ads::OrriAdHelper::addRewardListener(videoPlacement, [this] { rewardGranted(); });
    backListener_ = m.addListener<std::string>(MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY,
                                               [this](const std::string& t) { showPause(t); });
    tutorialListener_ = m.addListener<std::string>(MessengerConstants::TUTORIAL_FINISHED,
                                                   [this](const std::string& t) { showPlayPopup(t); });
    storeListener_ = m.addListener<std::string>(MessengerConstants::BACK_FROM_STORE,
                                                [this](const std::string& t) { checkPopupStatus(t); });
}

void HOUIScript::onDisable() {
    backListener_.reset();
    tutorialListener_.reset();
    storeListener_.reset();
    rewardListener_.reset();
}

void HOUIScript::onDestroy() {
    if (houScript == this) houScript = nullptr;
}

void HOUIScript::start() {
    houScript = this;
    if (hasTutorial(HOGameplayScript::levelNumber())) {
        OrriBackButtonHelper::isTutorialOn = true;
        show(tutorial, true);
        show(playPopup, false);
    }
    coinsRequiredForHint = DynamicConstants::firstTimeHintPrice();
    setPrice(coinsRequiredForHint, true);
}

void HOUIScript::setPrice(int price, bool bothLabels) {
    coinsRequiredForHint = price;
    if (hintsCoinText) hintsCoinText->text = std::to_string(price);
    if (bothLabels && timerCoinText) timerCoinText->text = std::to_string(price);
}

void HOUIScript::SetObjectToFind(int slot, const std::string& name) {
    if (slot < 0) return;
    auto s = static_cast<size_t>(slot);
    if (name.empty()) {
        if (s < selectionLineArray.size()) show(selectionLineArray[s], true);
        return;
    }
    if (s < objectsArray.size()) relabel(objectsArray[s], name, true);
}

void HOUIScript::IncrObjectFind(int found, int total) {
    if (objectCountText) objectCountText->text = std::to_string(found) + "/" + std::to_string(total);
}

// --- pause and resume ---

void HOUIScript::pause() {
    HOGameplayScript* l = level();
    if (!l || l->CurState == GameState::Briefing) return;
    OrriBackButtonHelper::isPauseOn = true;
    if (l->mainCamera) l->mainCamera->setEnabled(false);
    l->ChangeState(GameState::Paused);
    show(l->bugPanel, true);
    show(pauseObject, true);
}

void HOUIScript::resume() {
    HOGameplayScript* l = level();
    if (!l || l->CurState == GameState::Briefing) return;
    // While the out-of-time popup asks for more time there is no time left to play with.
    if (showing(outOfTimePopup)) return;
    show(outofCoinsPopup, false);
    OrriBackButtonHelper::isPauseOn = false;
    if (l->mainCamera) l->mainCamera->setEnabled(true);
    l->ChangeState(GameState::Playing);
    invoke([this] { HideBugPanel(); }, 0.5f);
    show(pauseObject, false);
}

void HOUIScript::onPauseClicked() { pause(); }
void HOUIScript::onResumeClicked() { resume(); }

void HOUIScript::showPause(const std::string& text) {
    if (text == "Pause")
        pause();
    else if (text == "Resume")
        resume();
}

void HOUIScript::onApplicationPause(bool paused) {
    if (paused) pause();
}

void HOUIScript::HideBugPanel() {
    if (HOGameplayScript* l = level()) show(l->bugPanel, false);
}

void HOUIScript::showPlayPopup(const std::string&) { show(playPopup, true); }

// --- hints ---

void HOUIScript::OnClickOnUseHintBtn() {
    HOGameplayScript* l = level();
    if (!l || l->CurState != GameState::Playing || l->isHintActive) return;
    int price = coinsRequiredForHint;
    int coins = StoreConstants::totalCoins();
    // What the coin spend deducts is the first-time price; a balance below it is not enough either.
    int charged = DynamicConstants::firstTimeHintPrice();
    if (coins >= price && coins >= charged) {
        l->OnHintClick();
        services::MiscEconomyScript::SpendCoinsFunction("firstTimeHintPrice", "hint", 0);
        StoreConstants::totalAvailableHints.set(StoreConstants::totalAvailableHints() - 1);
        setPrice(DynamicConstants::hintAlreadyUsedPrice(), true);
        hintAlreadyUsed = true;
        return;
    }
    pause();
    show(outofCoinsPopup, true);
    if (outofCoinsPopup)
        if (auto* r = outofCoinsPopup->getComponent<engine::RectTransform>()) {
            // Bottom offset -98.15 and top offset 104.55 from the anchors; the horizontal offsets stay.
            const float bottom = -98.15f, top = 104.55f;
            r->sizeDelta.y = top - bottom;
            r->anchoredPosition.y = bottom + r->sizeDelta.y * r->pivot.y;
        }
    if (GameObject* close = Engine::current().find(outOfCoinsCloseButton, true))
        if (auto* r = close->getComponent<engine::RectTransform>()) r->anchoredPosition = {-186, -458};
    services::MiscEventsScript::outOfCoinsMovesPopupShown("coins", coins, "hints");
}

// --- time over ---

void HOUIScript::showTimerVariant(bool noCoins) {
    show(outOfTimeNoCoinsPopup, noCoins);
    show(outOfTimeCoinsPopup, !noCoins);
}

void HOUIScript::showTimerOverPanel() {
    show(outOfTimePopup, true);
    services::MiscEventsScript::outOfTimePopupHiddenObject();
    pause();
    if (hintAlreadyUsed) setPrice(coinsRequiredForHint, true);
    if (StoreConstants::totalCoins() < coinsRequiredForHint) {
        isTimerNoCoinsPopOn = true;
        showTimerVariant(true);
    } else {
        showTimerVariant(false);
    }
}

void HOUIScript::checkPopupStatus(const std::string&) {
    isTimerNoCoinsPopOn = StoreConstants::totalCoins() < coinsRequiredForHint;
    showTimerVariant(isTimerNoCoinsPopOn);
}

// --- popup buttons ---

void HOUIScript::closeCoinsPopup() {
    services::MiscEventsScript::outOfCoinsMovesPopupAction("coins", "close");
    show(outofCoinsPopup, false);
}

void HOUIScript::OutOfCoinClose() {
    services::MiscEventsScript::outOfCoinsMovesPopupAction("coins", "close");
}

void HOUIScript::hideOutOfCoinsPanel() { show(outofCoinsPopup, false); }
void HOUIScript::hideOutOfTimePanel() { show(outOfTimePopup, false); }
void HOUIScript::hideRewardPopup() { show(rewardPopup, false); }

void HOUIScript::watchVideo() {
    ads::OrriAdHelper::ShowRewardedVideo(videoPlacement, videoLocation);
    services::GameServicesHelper::UnlockAchievements(services::AchievementConstants::AVID_OBSERVER);
}
void HOUIScript::watchAVideoCoinsPopup() { watchVideo(); }
void HOUIScript::watchAVideoTimerPopup() { watchVideo(); }

void HOUIScript::rewardGranted() {
    show(outofCoinsPopup, false);
    if (showing(outOfTimePopup)) showTimerVariant(false);
    show(rewardPopup, true);
}

void HOUIScript::describe(engine::TypeBuilder<HOUIScript>& t) {
    t.name("HOUIScript")
        .resetWith(&resetStatics)
        .field("objectsArray", &HOUIScript::objectsArray)
        .field("selectionLineArray", &HOUIScript::selectionLineArray)
        .field("objectCountText", &HOUIScript::objectCountText)
        .field("outofCoinsPopup", &HOUIScript::outofCoinsPopup)
        .field("outOfTimePopup", &HOUIScript::outOfTimePopup)
        .field("outOfTimeNoCoinsPopup", &HOUIScript::outOfTimeNoCoinsPopup)
        .field("outOfTimeCoinsPopup", &HOUIScript::outOfTimeCoinsPopup)
        .field("rewardPopup", &HOUIScript::rewardPopup)
        .field("hintsCoinText", &HOUIScript::hintsCoinText)
        .field("timerCoinText", &HOUIScript::timerCoinText)
        .field("pauseObject", &HOUIScript::pauseObject)
        .field("gameStartText", &HOUIScript::gameStartText)
        .field("playPopup", &HOUIScript::playPopup)
        .field("tutorial", &HOUIScript::tutorial)
        .op("OnClickOnUseHintBtn", &HOUIScript::OnClickOnUseHintBtn)
        .op("onPauseClicked", &HOUIScript::onPauseClicked)
        .op("onResumeClicked", &HOUIScript::onResumeClicked)
        .op("closeCoinsPopup", &HOUIScript::closeCoinsPopup)
        .op("OutOfCoinClose", &HOUIScript::OutOfCoinClose)
        .op("hideOutOfCoinsPanel", &HOUIScript::hideOutOfCoinsPanel)
        .op("hideOutOfTimePanel", &HOUIScript::hideOutOfTimePanel)
        .op("watchAVideoCoinsPopup", &HOUIScript::watchAVideoCoinsPopup)
        .op("watchAVideoTimerPopup", &HOUIScript::watchAVideoTimerPopup)
        .op("HideBugPanel", &HOUIScript::HideBugPanel)
        .op("hideRewardPopup", &HOUIScript::hideRewardPopup)
        .op("SetObjectToFind", &HOUIScript::SetObjectToFind)
        .op("IncrObjectFind", &HOUIScript::IncrObjectFind)
        .op("showTimerOverPanel", &HOUIScript::showTimerOverPanel)
        .op("showPause", &HOUIScript::showPause)
        .op("showPlayPopup", &HOUIScript::showPlayPopup)
        .op("checkPopupStatus", &HOUIScript::checkPopupStatus)
        .op("rewardGranted", &HOUIScript::rewardGranted);
}
static const engine::TypeRegistrar<HOUIScript> registrar;

}  // namespace hidden_object
