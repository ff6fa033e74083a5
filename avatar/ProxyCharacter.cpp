#include "avatar/ProxyCharacter.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace avatar {

namespace {
std::vector<ProxyCharacter*>& proxies() {
    static std::vector<ProxyCharacter*> list;
    return list;
}
}  // namespace

// Runs before the base destructor, whose forget call walks the list, so this proxy is already out
// of it by then.
ProxyCharacter::~ProxyCharacter() { std::erase(proxies(), this); }

// Awake, enabling and setOriginal all call this, whichever comes first; the flag keeps a proxy
// from being listed twice.
void ProxyCharacter::track() {
    if (tracked_) return;
    proxies().push_back(this);
    tracked_ = true;
}

void ProxyCharacter::awake() { track(); }

void ProxyCharacter::onEnable() {
    track();
    if (!ProxiedIdentifier.empty()) {
        const std::vector<flow::Character*> active = activeCharacters();
        for (flow::Character* c : active) {
            auto* stored = dynamic_cast<StoredCharacter*>(c);
            if (!stored || stored == this) continue;
            // The loop goes on after a match, so with duplicate identifiers the last one in the
            // list wins.
            if (stored->Identifier == ProxiedIdentifier) setOriginal(stored);
        }
    }
    // Comes after the copying, so that proxies naming this one's Identifier receive the filled-in
    // data.
    registerStored();
}

void ProxyCharacter::setOriginal(StoredCharacter* original) {
    track();
    original_ = original;
    // Null only drops the link: the data copied earlier stays.
    if (!original || original == this) return;
    nameText = original->nameText;
    nameColor = original->nameColor;
    soundEffect = original->soundEffect;
    portraits = original->portraits;
    portraitsFace = original->portraitsFace;
    setSayDialog = original->setSayDialog;
}

const std::vector<ProxyCharacter*>& ProxyCharacter::allProxies() { return proxies(); }

void ProxyCharacter::forget(const StoredCharacter* original) {
    for (ProxyCharacter* p : proxies())
        if (p->original_ == original) p->original_ = nullptr;
}

void ProxyCharacter::describe(engine::TypeBuilder<ProxyCharacter>& t) {
    t.name("ProxyCharacter")
        .base<StoredCharacter>()
        .field("ProxiedIdentifier", &ProxyCharacter::ProxiedIdentifier)
        .custom("Original", [](ProxyCharacter* proxy, const nlohmann::json& j, engine::FieldContext& ctx,
                               std::string& error) {
            if (j.is_null()) return true;
            if (!j.is_string()) return error = "expected an object path", false;
            const std::string path = j.get<std::string>();
            // The path is resolved later, when the deferred steps run, as the target may not be
            // loaded yet. The path is captured by value but ctx by reference, so ctx has to
            // outlive these steps.
            ctx.deferred.push_back([proxy, path, &ctx](std::string& err) {
                engine::GameObject* go = ctx.resolve(path, err);
                if (!go) return false;
                auto* stored = go->getComponent<StoredCharacter>();
                if (!stored) return err = "object " + path + " has no stored character", false;
                proxy->setOriginal(stored);
                return true;
            });
            return true;
        });
}

static const engine::TypeRegistrar<ProxyCharacter> registrar;

}  // namespace avatar
