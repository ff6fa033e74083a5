/*
 * Runs the free-move countdown on a screen and pays its moves. Two flags carry the state:
 * canCollectMove says that a payment is pending, and the running flag in FreeMovesCountdown
 * protects the stored start. A start message passes through resetValues and show to check, which
 * either pays or turns the display on. An award message goes straight to FreePasses, which clears
 * both flags.
 */
#include "store/PassRewardScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "localization/Utf8Text.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/StoreConstants.h"
#include "store/FreeMovesCountdown.h"

namespace store {

using engine::Log;
using state::GameConstants;
using state::MessengerConstants;

namespace {
engine::Engine& eng() { return engine::Engine::current(); }
}  // namespace

void PassRewardScript::onEnable() {
    auto& messenger = eng().messenger();
    messenger.markPermanent(MessengerConstants::START_TIMER);
    messenger.markPermanent(MessengerConstants::AWARD_TIMER);
    // Both handlers capture this, so the subscriptions must end before the component does;
    // onDisable resets them.
    startListener_ = messenger.addListener<std::string>(MessengerConstants::START_TIMER,
                                                        [this](const std::string& t) { resetValues(t); });
    awardListener_ = messenger.addListener<std::string>(MessengerConstants::AWARD_TIMER,
                                                        [this](const std::string& t) { FreePasses(t); });
}

void PassRewardScript::onDisable() {
    startListener_.reset();
    awardListener_.reset();
}

// A countdown that ran out while this screen was not loaded is found here: show calls check, which
// pays it when due.
void PassRewardScript::start() { show(); }

void PassRewardScript::show() {
    if (movesTimerText)
        movesTimerText->text = localization::Utf8Text::toUpper(localization::TextLocalization::GetWith(
            captionKey, std::to_string(state::DynamicConstants::timerMovesAward())));
    else
        Log::error("free moves: the countdown has no caption text");
    if (GameConstants::canCollectMove())
        check();
    else
        setTimeKeeperActive(false);
}

void PassRewardScript::resetValues(const std::string& /*text*/) {
    // Must precede show(), which hides the display instead of checking the countdown when this
    // flag is off.
    GameConstants::canCollectMove.set(true);
    // A repeated start message keeps the stored start of a running countdown; storing a new one
    // would put off the payment.
    if (!FreeMovesCountdown::isRunning()) {
        FreeMovesCountdown::storeStart(FreeMovesCountdown::now());
        FreeMovesCountdown::setRunning(true);
        Log::info("free moves: countdown of " + std::to_string(state::DynamicConstants::freeMovesTime()) +
                  " hour(s) started");
    }
    show();
}

void PassRewardScript::check() {
    const FreeMovesCountdown::Reading reading = FreeMovesCountdown::read();
    if (reading.due) {
        FreePasses("");
        return;
    }
    setTimeKeeperActive(true);
    // Also covers a pending countdown whose running flag was off: with the flag set, the next
    // start message leaves the stored start alone.
    FreeMovesCountdown::setRunning(true);
}

// Tests only canCollectMove, not the time. check calls this once the countdown is due, and a
// sender of the award message must likewise wait until it is over.
void PassRewardScript::FreePasses(const std::string& /*text*/) {
    if (GameConstants::canCollectMove()) {
        const int award = state::DynamicConstants::timerMovesAward();
        // Writing the balance also runs the wallet's hook, which announces the new value, so
        // balance labels follow without a call from here.
        state::StoreConstants::totalMoves.set(
            engine::saturatingAdd(state::StoreConstants::totalMoves(), award));
        GameConstants::canCollectMove.set(false);
        Log::info("free moves: countdown over; " + std::to_string(award) + " moves paid");
    } else {
        // Several screens may listen; the moves of one countdown are paid once.
        Log::info("free moves: no countdown is waiting to be paid");
    }
    // Runs on both paths, so even a repeated award message leaves the display off and lets the
    // next start message store a new start.
    FreeMovesCountdown::setRunning(false);
    setTimeKeeperActive(false);
}

void PassRewardScript::setTimeKeeperActive(bool active) {
    if (!TimeKeeper) {
        Log::error("free moves: the countdown has no display object");
        return;
    }
    TimeKeeper->setActive(active);
}

void PassRewardScript::describe(engine::TypeBuilder<PassRewardScript>& t) {
    t.name("PassRewardScript")
        .field("TimeKeeper", &PassRewardScript::TimeKeeper)
        .field("movesTimerText", &PassRewardScript::movesTimerText)
        .op("resetValues", &PassRewardScript::resetValues)
        .op("FreePasses", &PassRewardScript::FreePasses);
}

static const engine::TypeRegistrar<PassRewardScript> registrar;

}  // namespace store
