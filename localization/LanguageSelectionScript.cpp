/*
 * Runs the language panel: a toggle calls changeLanguage, which keeps the pick in tempLanguage and
 * opens the confirmation popup. confirmedLanguage then stores that pick, switches the table and
 * reloads the screen where needed, while CancelLanguageSelection puts tempLanguage back to the
 * stored language. Toggle positions and language names are tied by languageNames, so both lists
 * must keep the same order. tempcounter stays 0 until start has run, and picks are ignored until
 * then.
 */
#include "localization/LanguageSelectionScript.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NativeAlerts.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"

namespace localization {

using engine::Log;
using state::GameConstants;

namespace {
std::string lowerAscii(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isStoryScene(const std::string& sceneName) {
    return lowerAscii(sceneName).find("story") != std::string::npos;
}
}  // namespace

// The fallback to 0 is the "English" toggle, which agrees with TextLocalization::tableLanguageFor:
// a stored "Japanese" shows English texts and the English toggle.
int LanguageSelectionScript::toggleIndexOf(const std::string& language) {
    for (size_t i = 0; i < languageNames.size(); ++i)
        if (languageNames[i] == language) return static_cast<int>(i);
    return 0;
}

// The column comes from the table's own header, not from languageNames, as the two orders may
// differ. If German is the seventh column, index is 6 and both keys need at least seven texts. The
// piece before the title must not be empty; the piece after it may be.
std::string LanguageSelectionScript::noLanguageMessage(const std::string& language,
                                                       const std::string& storyTitle) {
    const auto& languages = TextLocalization::AvailableLanguages();
    const auto column = std::find(languages.begin(), languages.end(), language);
    const auto* before = TextLocalization::GetAll(noLanguageBeforeKey);
    const auto* after = TextLocalization::GetAll(noLanguageAfterKey);
    if (column == languages.end() || !before || !after) return "";
    const size_t index = static_cast<size_t>(column - languages.begin());
    if (index >= before->size() || index >= after->size() || (*before)[index].empty()) return "";
    return (*before)[index] + storyTitle + (*after)[index];
}

// Uses the setter without notification, since this also runs inside changeLanguage and is not
// meant to count as another tap. An index matches one position at most, so the others go off; null
// toggles are skipped.
void LanguageSelectionScript::showToggle(int index) {
    for (size_t i = 0; i < languageToggles.size(); ++i)
        if (languageToggles[i]) languageToggles[i]->setIsOnWithoutNotify(static_cast<int>(i) == index);
}

void LanguageSelectionScript::onEnable() {
    // With too few toggles the panel stays as it is; start returns early too, so tempcounter
    // remains 0 and changeLanguage does nothing.
    if (languageToggles.size() < languageNames.size()) {
        Log::error("language panel: " + gameObject()->path() + " needs 7 language toggles");
        return;
    }
    if (popup) popup->setActive(false);
    // Each opening starts again from the stored language, so a pick left unconfirmed last time is
    // forgotten.
    tempLanguage = GameConstants::currentLanguage();
    showToggle(toggleIndexOf(tempLanguage));
}

void LanguageSelectionScript::start() {
    if (languageToggles.size() < languageNames.size()) return;
    tempLanguage = GameConstants::currentLanguage();
    showToggle(toggleIndexOf(tempLanguage));
    // From here on changeLanguage reacts; calls that come while the toggles are still being set up
    // fall into its check for 0.
    ++tempcounter;
}

void LanguageSelectionScript::openLanguagePanel() { gameObject()->setActive(true); }

void LanguageSelectionScript::closeLanguagePanel() {
    if (popup) popup->setActive(false);
    gameObject()->setActive(false);
}

void LanguageSelectionScript::changeLanguage(const std::string& name) {
    Log::info("SET POPUP" + std::to_string(tempcounter));
    if (tempcounter == 0) return;
    const std::string current = GameConstants::currentLanguage();
    tempLanguage = current;
    if (name == current) {
        // A tap on the language in use changes nothing; its toggle stays on.
        showToggle(toggleIndexOf(current));
        return;
    }
    // Without a popup there is nobody to ask, so the pick is confirmed at once.
    if (!popup) {
        tempLanguage = name;
        confirmedLanguage();
        return;
    }
    const int story = GameConstants::currentStoryNumber();
    // With story 4 and "German" in a scene whose name contains "story", the toggles go back to the
    // current language and the notice opens; with story 3 the same pick goes on to the
    // confirmation popup.
    if (story >= 4 && name == "German" && isStoryScene(engine::Engine::current().activeSceneName())) {
        Log::info("LANGUAGE" + std::to_string(story) + name);
        showToggle(toggleIndexOf(current));
        showNoLanguageMessage(name);
        return;
    }
    // The toggle already shows the pick while the popup is open, but nothing is stored yet;
    // confirmedLanguage reads the pick from tempLanguage.
    showToggle(toggleIndexOf(name));
    popup->setActive(true);
    tempLanguage = name;
}

void LanguageSelectionScript::showNoLanguageMessage(const std::string& language) {
    const std::string message = noLanguageMessage(language, GameConstants::getFullStoryName());
    // The scene field comes first; a popup found by name is kept in it, so the search is not
    // repeated for the next notice.
    if (!noLanguagePopup) noLanguagePopup = engine::Engine::current().find(noLanguagePopupName, true);
    if (!noLanguagePopup) {
        // A story scene without its notice popup: the player still learns why nothing changed.
        Log::warning("language panel: the story scene has no \"" + noLanguagePopupName +
                     "\"; the notice is shown as an alert");
        engine::NativeAlerts::show("", message, "OK");
        return;
    }
    // Disabled before the popup is activated, so that the localized text does not take the place
    // of the message written below.
    if (auto* localize = noLanguagePopup->getComponentInChildren<TextLocalize>(true))
        localize->setEnabled(false);
    noLanguagePopup->setActive(true);
    if (auto* text = noLanguagePopup->getComponentInChildren<engine::Text>(true))
        text->text = message;
    else
        Log::error("language panel: \"" + noLanguagePopupName + "\" has no text element");
}

void LanguageSelectionScript::CancelLanguageSelection() {
    tempLanguage = GameConstants::currentLanguage();
    if (popup) popup->setActive(false);
}

// The order matters: the table must be loaded before a column can be selected, and the screen is
// reloaded last so that it is built with the new language.
void LanguageSelectionScript::confirmedLanguage() {
    if (popup) popup->setActive(false);
    GameConstants::hasOverriddenLanguage.set(true);
    TextLocalization::Init();
    const int index = toggleIndexOf(tempLanguage);
    // Going through the index means that a name from languageNames is stored; a tempLanguage the
    // panel does not offer becomes "English".
    const std::string& language = languageNames[static_cast<size_t>(index)];
    showToggle(index);
    // Stored before SelectLanguage raises its event, so listeners that read the stored language
    // already find the new one.
    GameConstants::currentLanguage.set(language);
    SendLanguageSelectionEvent(lowerAscii(language));
    TextLocalization::SelectLanguage(language);
    reloadScreen();
}

void LanguageSelectionScript::reloadScreen() {
    auto& eng = engine::Engine::current();
    const std::string scene = eng.activeSceneName();
    const std::string lower = lowerAscii(scene);
    // The end screen must match by its whole name, the others by a part of it. "hidden" is tested
    // before "story", so a scene name with both words reloads the hidden-object scene. Any other
    // scene is left running.
    if (lower == "endscene") {
        Log::info("REPLAY");
        eng.loadScene(scene);
    } else if (lower.find("hidden") != std::string::npos) {
        eng.loadScene("HiddenObjectScene");
    } else if (lower.find("story") != std::string::npos) {
        // The pause panel is reached by type and operation name through the registry, so this
        // module needs no header of it. If it is absent, the call is not attempted and the log
        // says so.
        engine::Component* pause = engine::ComponentRegistry::findLive("PauseScript");
        engine::Value result;
        std::string error;
        if (!pause || !engine::ComponentRegistry::call(pause->gameObject(), "PauseScript", "replayChapter",
                                                       {}, result, error))
            Log::error("language panel: the chapter cannot be restarted: " +
                       (pause ? error : std::string("the scene has no pause panel")));
    }
}

void LanguageSelectionScript::SendLanguageSelectionEvent(const std::string& language) {
    services::OrriEventLog::LogAnalyticsEvent(services::AnalyticsEvents::LANGUAGE,
                                              services::AnalyticsParams()
                                                  .text("default_language", GameConstants::getStoryName())
                                                  .text("change_language", language));
}

void LanguageSelectionScript::describe(engine::TypeBuilder<LanguageSelectionScript>& t) {
    // Scene data refers to fields and operations by these strings, so renaming a member here must
    // not change its string unless the scenes change too.
    t.name("LanguageSelectionScript")
        .field("languageToggles", &LanguageSelectionScript::languageToggles)
        .field("popup", &LanguageSelectionScript::popup)
        .field("noLanguagePopup", &LanguageSelectionScript::noLanguagePopup)
        .op("changeLanguage", &LanguageSelectionScript::changeLanguage)
        .op("confirmedLanguage", &LanguageSelectionScript::confirmedLanguage)
        .op("CancelLanguageSelection", &LanguageSelectionScript::CancelLanguageSelection)
        .op("openLanguagePanel", &LanguageSelectionScript::openLanguagePanel)
        .op("closeLanguagePanel", &LanguageSelectionScript::closeLanguagePanel);
}

static const engine::TypeRegistrar<LanguageSelectionScript> registrar;

}  // namespace localization
