/*
 * Runs a text field through timed writes queued on enable and dropped on disable, so a notice
 * hidden halfway gets no late digit.
 */
#include "ads/AdCountdown.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace ads {

void AdCountdown::onEnable() {
    write(3);
    // Step 1 writes 2 after one second; step 3 writes 0 after three.
    for (int step = 1; step <= 3; ++step)
        invoke([this, step] { write(3 - step); }, static_cast<float>(step), true);
}

void AdCountdown::onDisable() { cancelAllInvokes(); }

void AdCountdown::write(int value) {
    if (!timer) {
        engine::Log::error("ads: the countdown of the ads notice has no text");
        return;
    }
    timer->text = std::to_string(value);
}

void AdCountdown::describe(engine::TypeBuilder<AdCountdown>& t) {
    t.name("AdCountdown").field("timer", &AdCountdown::timer);
}

static const engine::TypeRegistrar<AdCountdown> registrar;

}  // namespace ads
