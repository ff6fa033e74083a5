#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace localization {

// The language panel: seven toggles, one per language, and a confirmation popup. Picking a language
// other than the current one asks for confirmation; confirming stores the choice (it then overrides the
// device language at every start), switches the localization table and reloads the current screen where
// its texts would otherwise stay in the old language: the end screen, a hidden-object round, a story
// chapter (restarted through its pause panel). Inside a story scene of story 4 or higher German is not
// offered yet: the story's "NoLanguagePopup" says so and nothing changes. Outside story scenes every
// language is offered (the story scene shows its notice when it is entered in German).
//
// The toggles behave as one group: the tapped one shows on and the others off.
class LanguageSelectionScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LanguageSelectionScript>& t);
    // Toggle positions.
    static inline const std::array<std::string, 7> languageNames = {
        "English", "Portuguese", "Spanish", "French", "Italian", "Russian", "German"};
    static inline const std::string noLanguagePopupName = "NoLanguagePopup";
    // Keys of the two pieces of the not-yet-available message, around the story's title; each language's
    // column holds the message about that language.
    static inline const std::string noLanguageBeforeKey = "LANGUAGE_SOON_BEFORE_TITLE";
    static inline const std::string noLanguageAfterKey = "LANGUAGE_SOON_AFTER_TITLE";

    // --- scene fields ---
    std::vector<engine::Toggle*> languageToggles;
    engine::GameObject* popup = nullptr;  // the confirmation popup; may be absent
    engine::GameObject* noLanguagePopup = nullptr;

    std::string tempLanguage;
    int tempcounter = 0;

    // --- controls ---
    void changeLanguage(const std::string& name);
    void confirmedLanguage();
    void CancelLanguageSelection();
    // The panel itself: shown from the settings panel, closed by its close button.
    void openLanguagePanel();
    void closeLanguagePanel();

    void onEnable() override;
    void start() override;

    void SendLanguageSelectionEvent(const std::string& language);

    // The toggle index of a stored language name (0 for any name the panel does not offer).
    static int toggleIndexOf(const std::string& language);
    // The not-yet-available message in the language's own words around the story's title, from the
    // language's column of the table; empty when the table has no such message for it.
    static std::string noLanguageMessage(const std::string& language, const std::string& storyTitle);

  private:
    void showToggle(int index);
    void showNoLanguageMessage(const std::string& language);
    void reloadScreen();
};

}  // namespace localization
