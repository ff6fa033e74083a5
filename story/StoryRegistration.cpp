#include "story/StoryRegistration.h"

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "flow/ContentValidator.h"
#include "flow/commands/Menu.h"
#include "state/DynamicConstants.h"
#include "story/OrriSaveHelper.h"
#include "story/PauseFlags.h"
#include "story/SaveScript.h"
#include "story/StoryPortraitRule.h"
#include "story/StoryScript.h"
#include "story/StoryUIScript.h"

namespace story {
namespace {
void flag(const std::string& name, bool* value) {
    engine::OperationRegistry::add(name, std::function<bool()>([value] { return *value; }));
    engine::OperationRegistry::add(name + " =", std::function<void(bool)>([value](bool v) { *value = v; }));
}
}  // namespace

void registerStory() {
    StoryPortraitRule::install();

    // Paid menu options show the game's prices (the content check, run without a game, knows the built-in
    // ones); the content check knows which calls charge coins.
    flow::Menu::setPriceResolver([](const std::string& key) {
        if (!engine::Engine::hasCurrent()) return state::DynamicConstants::defaultForKey(key);
        return state::DynamicConstants::valueForKey(key);
    });
    for (const char* op : {"StoryUIScript.useCoinsForDialogue", "StoryUIScript.useCoinsForAccessory",
                           "StoryUIScript.useCoinsForDress", "MiscEconomyScript.SpendCoinsFunction"})
        flow::ContentValidator::addSpendingOperation(op);

    flag("PauseFlags.isPauseOn", &PauseFlags::isPauseOn);
    flag("PauseFlags.isDressScreenOn", &PauseFlags::isDressScreenOn);

    engine::StaticReset::add(&StoryScript::resetStatics);
    engine::StaticReset::add(&StoryUIScript::resetStatics);
    engine::StaticReset::add(&SaveScript::resetStatics);
    engine::StaticReset::add(&PauseFlags::reset);
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerStory), true);

}  // namespace story
