/*
 * Tints one piece from a colour code that is read from the preferences on enabling or received
 * with the palette's change event. Both routes end in changeColor, and subclasses steer the
 * process through palette, followsChanges and ignoresEmptyCode.
 */
#include "avatar/LookColorScript.h"

#include "engine/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/Prefs.h"

namespace avatar {

using engine::Log;

void LookColorScript::onEnable() {
    const auto p = palette();
    defaultColor = state::Prefs::getString(AvatarCustomizationConstants::colorKey(p),
                                           AvatarCustomizationConstants::defaultColor(p));
    // Applied before the early return below, so pieces that do not follow changes are tinted too.
    changeColor(defaultColor);
    if (!followsChanges() || listener_ || !engine::Engine::hasCurrent()) return;
    auto& messenger = engine::Engine::current().messenger();
    event_ = AvatarCustomizationConstants::changeEvent(p);
    messenger.markPermanent(event_);
    listener_ = messenger.addListener<std::string>(event_, [this](std::string code) { changeColor(code); });
}

void LookColorScript::onDisable() { stopListening(); }
void LookColorScript::onDestroy() { stopListening(); }

// The listener captures this and must not outlive the component; once it is reset, the next
// onEnable can subscribe again.
void LookColorScript::stopListening() { listener_.reset(); }

void LookColorScript::changeColor(const std::string& code) {
    if (code.empty() && ignoresEmptyCode()) return;
    const std::string where = gameObject() ? gameObject()->path() : std::string("(no object)");
    engine::Color color;
    // The code is parsed into a local colour, so a failed parse never reaches the renderer or
    // image.
    if (!AvatarCustomizationConstants::parseColorCode(code, color)) {
        Log::error("look: " + where + ": \"" + code + "\" is not a colour code (#RRGGBBAA) for the " +
                   AvatarCustomizationConstants::paletteName(palette()) + "; the piece keeps its colour");
        return;
    }
    if (!gameObject()) return;
    if (auto* renderer = gameObject()->getComponent<engine::SpriteRenderer>()) {
        renderer->color = color;
    } else if (auto* image = gameObject()->getComponent<engine::Image>()) {
        image->color = color;
    } else {
        Log::error("look: " + where + " has neither a sprite renderer nor an image to tint");
    }
}

// No type name is set here: each concrete piece gives its own and can take these entries over
// through base<LookColorScript>().
void LookColorScript::describe(engine::TypeBuilder<LookColorScript>& t) {
    t.field("defaultColor", &LookColorScript::defaultColor).op("changeColor", &LookColorScript::changeColor);
}

}  // namespace avatar
