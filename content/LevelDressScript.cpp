/*
 * Changes the dress image on one piece of a character figure in answer to two broadcast messages.
 * Enabling subscribes both handlers; disabling or destroying drops them. Each handler ignores
 * codes that do not name this character, keeps the code in dressName and ends in show, which loads
 * the picture onto the sprite renderer of the same game object. WearDress uses the code or the
 * heroine's default, while WearPurchasedDress picks a side from stored flags.
 */
#include "content/LevelDressScript.h"
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <cctype>

#include "avatar/AvatarCustomizationConstants.h"
#include "content/StageImages.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace content {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for the negative values
// that a signed char can give.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void LevelDressScript::onEnable() {
    // The two subscriptions are made and dropped together, so testing wear_ alone keeps a repeated
    // enable from adding a second pair.
    if (!engine::Engine::hasCurrent() || wear_) return;
    auto& m = engine::Engine::current().messenger();
    m.markPermanent("WearDress");
    m.markPermanent("WearPurchasedDress");
    wear_ = m.addListener<std::string>("WearDress", [this](std::string code) { WearDress(code); });
    purchased_ = m.addListener<std::string>("WearPurchasedDress",
                                            [this](std::string code) { WearPurchasedDress(code); });
}

void LevelDressScript::onDisable() { stopListening(); }
void LevelDressScript::onDestroy() { stopListening(); }

void LevelDressScript::stopListening() {
    wear_.reset();
    purchased_.reset();
}

// A substring test on lowered text: characterName "You" matches the code "youRed".
bool LevelDressScript::names(const std::string& code) const {
    return lower(code).find(lower(characterName)) != std::string::npos;
}

bool LevelDressScript::isHeroine() const { return lower(characterName).find("you") != std::string::npos; }

std::string LevelDressScript::heroineDefaultDress() {
    int story = state::GameConstants::currentStoryNumber();
    // Stories 12, 13 and 14 take the stored selection; story 11 still goes by its story number.
    if (story >= 12 && story <= 14) return avatar::AvatarCustomizationConstants::dressSelected();
    return avatar::AvatarCustomizationConstants::heroineGirlDress(story);
}

void LevelDressScript::clearIfCannotWear() {
    if (canWear) return;
    if (auto* r = gameObject() ? gameObject()->getComponent<engine::SpriteRenderer>() : nullptr)
        r->sprite = nullptr;
}

void LevelDressScript::show(const std::string& image) {
    auto* r = gameObject() ? gameObject()->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) {
        engine::Log::error("dress: " + (gameObject() ? gameObject()->path() : std::string("?")) +
                           " has no sprite renderer to show " + image);
        return;
    }
    // Only in story 14 is the background folder searched, and there a missing file gives the empty
    // sprite; in other stories the search goes on to the built-in image.
    r->sprite = StageImages::load(image, state::GameConstants::currentStoryNumber() == 14,
                                  StageImages::Fallback::BuiltInImage);
}

void LevelDressScript::WearDress(const std::string& code) {
    if (!names(code)) return;
    clearIfCannotWear();
    dressName = code;
    // For a character other than the heroine, a code containing "default" is used as the image
    // name unchanged.
    if (isHeroine() && lower(code).find("default") != std::string::npos) dressName = heroineDefaultDress();
    show(dressName);
}

void LevelDressScript::WearPurchasedDress(const std::string& code) {
    engine::Log::info("LEVEL DRESS.......... " + code + " " + characterName);
    if (!names(code)) return;
    clearIfCannotWear();
    dressName = code;
    const bool right = state::Prefs::getInt(dressName + "right", 0) == 1;
    const bool left = state::Prefs::getInt(dressName + "left", 0) == 1;
    const bool cheap = state::GameConstants::isCheap();
    engine::Log::info("Dress: " + dressName + " right " + std::to_string(right) + " left " +
                      std::to_string(left) + " isCheap " + std::to_string(cheap));
    // The cheap setting decides which flag counts, even when both are stored as 1. With only the
    // right flag set and isCheap true, neither test passes and the default dress is shown.
    if (right && !cheap)
        show(dressName + "right");
    else if (left && cheap)
        show(dressName + "left");
    else
        show(heroineDefaultDress());
}

void LevelDressScript::describe(engine::TypeBuilder<LevelDressScript>& t) {
    t.name("LevelDressScript")
        .field("characterName", &LevelDressScript::characterName)
        .field("dressName", &LevelDressScript::dressName)
        .field("canWear", &LevelDressScript::canWear)
        .op("WearDress", &LevelDressScript::WearDress)
        .op("WearPurchasedDress", &LevelDressScript::WearPurchasedDress);
}

static const engine::TypeRegistrar<LevelDressScript> registrar;

}  // namespace content
