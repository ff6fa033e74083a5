/*
 * Makes the link from the original's side: on enabling, the record registers itself, then offers
 * itself to active proxies that name it. Proxies hold a plain pointer back, so both onDestroy and
 * the destructor make them forget it.
 */
#include "avatar/StoredCharacter.h"

#include "avatar/ProxyCharacter.h"
#include "engine/ComponentRegistry.h"

namespace avatar {

StoredCharacter::~StoredCharacter() { ProxyCharacter::forget(this); }

void StoredCharacter::onEnable() { registerStored(); }

void StoredCharacter::onDestroy() { ProxyCharacter::forget(this); }

void StoredCharacter::registerStored() {
    registerActive();
    // Without this, a record with no identifier would match every active proxy whose
    // ProxiedIdentifier is empty too.
    if (Identifier.empty()) return;
    if (!Identifier2.empty()) Identifier2 = Identifier;
    // A copy: handing data to a proxy changes nothing in the list, but stay safe against re-entry.
    const std::vector<flow::Character*> active = activeCharacters();
    for (flow::Character* c : active) {
        auto* proxy = dynamic_cast<ProxyCharacter*>(c);
        // The record may itself be a proxy and must not mirror itself.
        if (!proxy || proxy == this) continue;
        if (proxy->ProxiedIdentifier == Identifier || proxy->ProxiedIdentifier == Identifier2)
            proxy->setOriginal(this);
    }
}

void StoredCharacter::describe(engine::TypeBuilder<StoredCharacter>& t) {
    t.name("StoredCharacter")
        .base<flow::Character>()
        .field("Identifier", &StoredCharacter::Identifier)
        .field("Identifier2", &StoredCharacter::Identifier2);
}

static const engine::TypeRegistrar<StoredCharacter> registrar;

}  // namespace avatar
