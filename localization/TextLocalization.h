#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "localization/TextLocalizationFiles.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace localization {

// The localization table: every text the game shows in the player's language, by key, one text per
// language column. Filled from the CSV files listed in the resource "Localization"; all static, main
// thread only.
class TextLocalization {
  public:
    static void describe(engine::TypeBuilder<TextLocalization>& t);
    // Loads the table unless it already holds the files of the list (same number of files, not empty).
    static void Init();
    // Empties the table and reads every listed file again; the selected language is selected again
    // (which refreshes the labels).
    static void Reload();

    // Reads one file into the table; false (with the reason logged, naming the file and line) when the
    // file is skipped. A skipped file adds nothing.
    static bool Load(const TextFile& file);
    static bool LoadCSV(const TextFile& file);

    // Selects the language named exactly as in the header; false (and no language) for any other name.
    // While an engine runs, raises the change event.
    static bool SelectLanguage(const std::string& name);
    // Selects the language stored in "currentLanguage" when the game offers it, otherwise English.
    static bool SelectStoredLanguage();
    // The table's name for a stored language: itself for the six offered translations, else "English".
    static std::string tableLanguageFor(const std::string& storedLanguage);

    // The text of key in the selected language; the key itself when no language is selected, the key is
    // unknown or its entry has no text for that language.
    static std::string Get(const std::string& key);
    // Get(key) with every "{0}" in it replaced by value ("Get {0} moves in" -> "Get 2 moves in").
    static std::string GetWith(const std::string& key, const std::string& value);
    // Every text of key, in column order; nullptr when the key is unknown.
    static const std::vector<std::string>* GetAll(const std::string& key);
    static bool Exists(const std::string& key);
    static std::vector<std::string> Keys();
    // The selected language's name; empty when none is selected.
    static std::string CurrentLanguage();

    static const std::vector<std::string>& AvailableLanguages();
    static int currentLanguageIndex();
    static int nbLocaFiles();
    static const std::optional<TextLocalizationFiles>& localizationAsset();

    // The change event (LocalizationChanged): listeners are called whenever a language is selected.
    using Listener = std::function<void()>;
    // A listener stays as long as the subscription (reset() ends every subscription).
    static engine::Subscription addLocalizationChangedListener(Listener listener);
    static size_t localizationChangedListenerCount();

    // Back to the initial state: empty table, no languages, no selection, no listeners.
    static void reset();

  private:
    static void raiseLocalizationChanged();
};

}  // namespace localization
