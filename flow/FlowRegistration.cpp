#include "flow/FlowRegistration.h"

#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "flow/Character.h"
#include "flow/CustomTag.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "flow/SaveManager.h"
#include "flow/SayDialog.h"

namespace flow {

void registerFlow() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::StaticReset::add([] {
        Character::clearActiveCharacters();
        CustomTag::clearActiveTags();
        SayDialog::setActiveSayDialog(nullptr);
        MenuDialog::setActiveMenuDialog(nullptr);
        MenuDialog::resetPaymentGate();
        SaveManager::resetStatics();
        Flowchart::clearFileSources();
    });
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerFlow), true);

}  // namespace flow
