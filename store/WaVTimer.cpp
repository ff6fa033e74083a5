/*
 * Polls the shared free-move countdown each frame, splits the remaining seconds into hours,
 * minutes and seconds for three labels, and broadcasts when the time is up.
 */
#include "store/WaVTimer.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "state/MessengerConstants.h"
#include "store/FreeMovesCountdown.h"

namespace store {

void WaVTimer::update() {
    if (!FreeMovesCountdown::isRunning()) return;
    const FreeMovesCountdown::Reading reading = FreeMovesCountdown::read();
    // Nothing here stops the countdown, so the broadcast repeats on each update for as long as it
    // is running and due. The labels keep their last text.
    if (reading.due) {
        hours = -1;
        mins = 0;
        secs = 0;
        engine::Engine::current().messenger().broadcast(state::MessengerConstants::AWARD_TIMER,
                                                        std::string());
        return;
    }
    // A fresh countdown of one hour shows 0: 59: 59.
    const int64_t left = reading.remaining - 1;
    // With 3600 seconds remaining, left is 3599, which gives 0, 59 and 59. Numbers are not padded:
    // 5 seconds shows as "5".
    hours = static_cast<int>(left / FreeMovesCountdown::secondsPerHour);
    mins = static_cast<int>(left % FreeMovesCountdown::secondsPerHour / 60);
    secs = static_cast<int>(left % 60);
    // Reported once per component, not every frame; the labels that exist are still written.
    if (!hour || !minute || !sec) {
        if (!missingReported_)
            engine::Log::error("free moves: the countdown display " + gameObject()->path() +
                               " lacks its hour, minute or second text");
        missingReported_ = true;
    }
    if (hour) hour->text = std::to_string(hours) + ": ";
    if (minute) minute->text = std::to_string(mins) + ": ";
    if (sec) sec->text = std::to_string(secs);
}

void WaVTimer::describe(engine::TypeBuilder<WaVTimer>& t) {
    t.name("WaVTimer")
        .field("hour", &WaVTimer::hour)
        .field("minute", &WaVTimer::minute)
        .field("sec", &WaVTimer::sec);
}

static const engine::TypeRegistrar<WaVTimer> registrar;

}  // namespace store
