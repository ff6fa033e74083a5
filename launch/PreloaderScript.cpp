/*
 * Does the launch work in awake behind a static flag, then moves on to the intro scene whether or
 * not that work ran. The localization table is loaded first, because choosing a language means
 * finding its column in that table.
 */
#include "launch/PreloaderScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "launch/StoreHealthAlert.h"
#include "localization/TextLocalization.h"
#include "state/GameConstants.h"

namespace launch {

using state::GameConstants;

void PreloaderScript::awake() {
    auto& eng = engine::Engine::current();
    // The flag is static, so it outlives this component and the scene; a second visit finds it set
    // and leaves the session count and the language alone.
    if (!launchCounted_) {
        launchCounted_ = true;
        localization::TextLocalization::Init();
        StoreHealthAlert::install();

        GameConstants::sessionCount.set(engine::saturatingAdd(GameConstants::sessionCount(), 1));
        GameConstants::newSession.set(true);
        GameConstants::newSessionForUpdate.set(true);

        // The device language is stored only while the player has not overridden it; confirming a
        // choice in the language panel sets that flag. A stored name without a column of its own,
        // such as "Japanese", selects "English".
        if (!GameConstants::hasOverriddenLanguage())
            GameConstants::currentLanguage.set(eng.device().systemLanguage);
        // currentLanguage keeps the device's name even when the table falls back to English.
        std::string language =
            localization::TextLocalization::tableLanguageFor(GameConstants::currentLanguage());
        if (!localization::TextLocalization::SelectLanguage(language))
            engine::Log::error("preloader: the localization table has no \"" + language + "\" column");
        engine::Log::info("preloader: launch " + std::to_string(GameConstants::sessionCount()) +
                          ", language \"" + GameConstants::currentLanguage() + "\" (table " + language + ")");
    } else {
        engine::Log::info("preloader: the launch was already counted in this run");
    }
    GameConstants::currentGameState = state::GameStates::INTRO;
    eng.loadScene(introSceneName);
}

void PreloaderScript::describe(engine::TypeBuilder<PreloaderScript>& t) {
    t.name("PreloaderScript").resetWith(&resetStatics);
}

static const engine::TypeRegistrar<PreloaderScript> registrar;

}  // namespace launch
