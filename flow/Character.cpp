/*
 * Keeps one process-wide list of raw pointers to the enabled records and answers name and portrait
 * lookups for a single record.
 */
#include "flow/Character.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "flow/SayDialog.h"

namespace flow {
namespace {
std::vector<Character*>& active() {
    static std::vector<Character*> list;
    return list;
}
}  // namespace

// A record can be destroyed without onDisable having run, so the destructor unregisters too;
// otherwise the list would keep a dangling pointer.
Character::~Character() { unregisterActive(); }

void Character::onEnable() { registerActive(); }
void Character::onDisable() { unregisterActive(); }

void Character::registerActive() {
    // A record already listed is not added again, so a derived class may call the hook repeatedly
    // and activeCharacters still shows it once.
    if (std::find(active().begin(), active().end(), this) == active().end()) active().push_back(this);
}
void Character::unregisterActive() { std::erase(active(), this); }

std::string Character::displayName() const {
    if (!nameText.empty()) return nameText;
    return gameObject() ? gameObject()->name() : std::string();
}

// Null entries are skipped, and the first match wins when two portraits share a name.
std::shared_ptr<engine::Sprite> Character::portrait(const std::string& name) const {
    for (auto& p : portraits)
        if (p && p->name == name) return p;
    return nullptr;
}

const std::vector<Character*>& Character::activeCharacters() { return active(); }
void Character::clearActiveCharacters() { active().clear(); }

void Character::describe(engine::TypeBuilder<Character>& t) {
    t.name("Character")
        .resetWith(&clearActiveCharacters)
        .field("nameText", &Character::nameText)
        .field("nameColor", &Character::nameColor)
        .field("soundEffect", &Character::soundEffect)
        .field("portraits", &Character::portraits)
        .field("portraitsFace", &Character::portraitsFace)
        .field("setSayDialog", &Character::setSayDialog)
        .field("description", &Character::description)
        .field("characterPositionInScene", &Character::characterPositionInScene);
}

static const engine::TypeRegistrar<Character> registrar;

}  // namespace flow
