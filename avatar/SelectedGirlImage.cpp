/*
 * Composes an image name around the chosen girl's number and loads that sprite on enabling, so a
 * later change of choice shows only after the next enabling.
 */
#include "avatar/SelectedGirlImage.h"
#include "engine/ComponentRegistry.h"

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/SpriteRenderer.h"

namespace avatar {

std::string SelectedGirlImage::imageName() const {
    // With prefix "S2_You", girl 2 and suffix "_Head" this gives "S2_You2_Head".
    return prefix + std::to_string(AvatarCustomizationConstants::heroineGirl()) + suffix;
}

void SelectedGirlImage::onEnable() {
    auto* renderer = gameObject() ? gameObject()->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    std::string name = imageName();
    renderer->sprite = engine::Resources::loadSprite(name);
    // A failed load has already replaced the earlier sprite with null.
    if (!renderer->sprite)
        engine::Log::warning("heroine: no image \"" + name + "\" for " + gameObject()->path());
}

void SelectedGirlImage::describe(engine::TypeBuilder<SelectedGirlImage>& t) {
    t.name("SelectedGirlImage")
        .field("prefix", &SelectedGirlImage::prefix)
        .field("suffix", &SelectedGirlImage::suffix);
}

static const engine::TypeRegistrar<SelectedGirlImage> registrar;

}  // namespace avatar
