/*
 * Keeps one table that maps a text key to its texts, one per language column. Init reads the
 * listed files, and each has to pass the UTF-8 check, CSVReader and the header checks before its
 * records are added. SelectLanguage then fixes the column that Get reads, and raises the change
 * event for the listeners. The order is therefore Init, SelectLanguage, lookups: with no language
 * selected, Get answers with the key itself.
 */
#include "localization/TextLocalization.h"

#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "localization/CSVReader.h"
#include "localization/Utf8Text.h"

namespace localization {
namespace {

// The position of a text in a dictionary entry is the position of its language in
// availableLanguages. currentLanguageIndex points into both, and -1 means that no language is
// selected.
struct Table {
    std::map<std::string, std::vector<std::string>> dictionary;
    std::vector<std::string> availableLanguages;
    int currentLanguageIndex = -1;
    std::optional<TextLocalizationFiles> localizationAsset;
    int nbLocaFiles = 0;
    std::map<int, TextLocalization::Listener> listeners;
    int nextListener = 0;
    std::set<std::string> reportedMissing;  // keys already logged as missing
};

engine::SubscriptionLife& listenerLife() {
    static engine::SubscriptionLife life;
    return life;
}

// Created on first use, so it is ready even for a caller that runs during static initialization.
Table& table() {
    static Table t;
    return t;
}

int lineOfOffset(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    return line;
}

// The order of the list matters, because the first text of a key wins. A file that cannot be read
// or is rejected does not stop the ones after it.
void loadFiles(const TextLocalizationFiles& files) {
    for (const auto& name : files.files)
        if (auto file = TextLocalizationFiles::read(name)) TextLocalization::Load(*file);
}

}  // namespace

void TextLocalization::Init() {
    Table& t = table();
    t.localizationAsset = TextLocalizationFiles::load();
    const TextLocalizationFiles empty;
    const TextLocalizationFiles& files = t.localizationAsset ? *t.localizationAsset : empty;
    int count = static_cast<int>(files.files.size());
    // Nothing is read again while the number of listed files is unchanged, which keeps repeated
    // calls cheap, such as the one at each confirmed language. An edited file in a list of the
    // same length needs Reload. If no file gave an entry, the dictionary is empty and the next
    // call tries again.
    if (count == t.nbLocaFiles && !t.dictionary.empty()) return;
    // The languages and the selected column stay, so the files read now must have the same number
    // of columns as before; Reload clears those too.
    t.dictionary.clear();
    loadFiles(files);
    t.nbLocaFiles = count;
    engine::Log::info("localization: " + std::to_string(t.dictionary.size()) + " keys in " +
                      std::to_string(t.availableLanguages.size()) + " languages from " +
                      std::to_string(count) + " files");
}

void TextLocalization::Reload() {
    Table& t = table();
    // The name is remembered and not the index, since the columns may stand in another order after
    // reading.
    std::string selected = CurrentLanguage();
    t.dictionary.clear();
    t.availableLanguages.clear();
    t.currentLanguageIndex = -1;
    t.nbLocaFiles = 0;
    Init();
    // If no language was selected before, none is selected now and no change event is raised.
    if (!selected.empty()) SelectLanguage(selected);
}

bool TextLocalization::Load(const TextFile& file) { return LoadCSV(file); }

// The checks that reject a file come before the first change to the table, so a rejected file
// leaves it as it was. Once the header is accepted, a faulty record costs no more than itself or
// its extra texts.
bool TextLocalization::LoadCSV(const TextFile& file) {
    Table& t = table();
    const std::string skipped = "Localization file " + file.name + " skipped: ";

    size_t bad = Utf8Text::findInvalid(file.text);
    if (bad != std::string::npos) {
        engine::Log::error(skipped + "not valid UTF-8 at line " +
                           std::to_string(lineOfOffset(file.text, bad)) + " (byte " + std::to_string(bad) +
                           ")");
        return false;
    }
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    std::string error;
    int errorLine = 0;
    if (!CSVReader::readAll(file.text, records, lines, error, errorLine)) {
        engine::Log::error(skipped + error + " at line " + std::to_string(errorLine));
        return false;
    }

    // 1. The header: "KEY" and one column per language.
    if (records.empty() || records[0].size() <= 1) {
        engine::Log::warning(
            skipped + "its header has no language columns" +
            (records.empty() ? std::string(" (the file is empty)") : " at line " + std::to_string(lines[0])));
        return false;
    }
    const auto& header = records[0];
    if (header[0] != "KEY") {
        engine::Log::warning(
            "Invalid localization CSV file. The first value is expected to be 'KEY', followed by language "
            "columns.\nInstead found '" +
            header[0] + "' (file " + file.name + ", line " + std::to_string(lines[0]) + ")");
        return false;
    }
    const size_t languageCount = header.size() - 1;
    // The first accepted file sets the languages. For later files the number of columns is
    // compared, not their names, so their texts are taken by position.
    if (!t.availableLanguages.empty()) {
        if (languageCount != t.availableLanguages.size()) {
            engine::Log::error("Localization file " + file.name +
                               " does not have the correct amount of languages, expected " +
                               std::to_string(t.availableLanguages.size()) + " but got " +
                               std::to_string(languageCount));
            return false;
        }
    } else {
        t.availableLanguages.assign(header.begin() + 1, header.end());
    }

    // 2. The entries: the first text of a key wins.
    for (size_t r = 1; r < records.size(); ++r) {
        auto& record = records[r];
        const std::string where = " (file " + file.name + ", line " + std::to_string(lines[r]) + ")";
        // CSVReader returns no record without fields, so record[0] exists here; it can still be
        // empty when the line starts with a comma.
        if (record[0].empty()) {
            engine::Log::warning("localization: a record without a key is ignored" + where);
            continue;
        }
        if (record.size() - 1 > languageCount) {
            engine::Log::warning("localization: '" + record[0] + "' has " +
                                 std::to_string(record.size() - 1) + " texts for " +
                                 std::to_string(languageCount) +
                                 " languages; the extra ones are ignored (an unquoted comma?)" + where);
            // With 7 languages a record of 10 fields is cut to 8, the key and its 7 texts.
            record.resize(languageCount + 1);
        }
        if (t.dictionary.count(record[0])) {
            engine::Log::error("Unable to add '" + record[0] +
                               "' to the Localization dictionary. Found the double in " + file.name +
                               " at line " + std::to_string(lines[r]));
            continue;
        }
        // A record with too few texts is stored short: with 7 languages and 5 texts, Get shows the
        // key for the last two columns. A text that is present but empty is returned as empty.
        t.dictionary.emplace(record[0], std::vector<std::string>(record.begin() + 1, record.end()));
    }
    return true;
}

bool TextLocalization::SelectLanguage(const std::string& name) {
    Table& t = table();
    // Cleared first, so an unknown name leaves no language selected instead of keeping the old
    // one.
    t.currentLanguageIndex = -1;
    for (size_t i = 0; i < t.availableLanguages.size(); ++i)
        if (t.availableLanguages[i] == name) {
            t.currentLanguageIndex = static_cast<int>(i);
            break;
        }
    if (t.currentLanguageIndex < 0)
        engine::Log::warning("localization: the language \"" + name +
                             "\" is not in the table; every text shows its key");
    // Raised after the search, so listeners read the new column, and also when the name was not
    // found, since the texts change to keys then. Without a running engine the listeners are not
    // called.
    if (engine::Engine::hasCurrent()) raiseLocalizationChanged();
    return t.currentLanguageIndex >= 0;
}

std::string TextLocalization::tableLanguageFor(const std::string& storedLanguage) {
    // A language added to the tables must be added here as well, or its stored name keeps leading
    // to "English".
    for (const char* offered : {"French", "Italian", "German", "Spanish", "Portuguese", "Russian"})
        if (storedLanguage == offered) return storedLanguage;
    return "English";
}

bool TextLocalization::SelectStoredLanguage() {
    std::string stored;
    // Without a running engine there is no store to read, and the name stays empty, which
    // tableLanguageFor turns into "English".
    if (engine::Engine::hasCurrent()) stored = engine::Engine::current().store().getString("currentLanguage");
    return SelectLanguage(tableLanguageFor(stored));
}

std::string TextLocalization::Get(const std::string& key) {
    const Table& t = table();
    // Not logged as a missing text, because no language has been selected yet and SelectLanguage
    // itself warns about an unknown name.
    if (t.currentLanguageIndex < 0) return key;
    auto it = t.dictionary.find(key);
    // Covers both an unknown key and an entry too short for the current column. The set holds keys
    // without a language, so a key reported in one language is not reported again in another.
    if (it == t.dictionary.end() || static_cast<size_t>(t.currentLanguageIndex) >= it->second.size()) {
        // The key itself is shown; the author hears of it once.
        if (!key.empty() && table().reportedMissing.insert(key).second)
            engine::Log::warning("localization: no text for the key \"" + key + "\" in " +
                                 (static_cast<size_t>(t.currentLanguageIndex) < t.availableLanguages.size()
                                      ? t.availableLanguages[static_cast<size_t>(t.currentLanguageIndex)]
                                      : std::string("the current language")));
        return key;
    }
    return it->second[t.currentLanguageIndex];
}

std::string TextLocalization::GetWith(const std::string& key, const std::string& value) {
    std::string text = Get(key);
    const std::string slot = "{0}";
    // The search goes on behind the inserted value, so a value that itself contains "{0}" is not
    // replaced again and the loop ends. "{0} / {0}" with "5" gives "5 / 5".
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
    return text;
}

// The pointer leads into the dictionary, so it must not be kept across Init, Reload or reset,
// which can clear the entries.
const std::vector<std::string>* TextLocalization::GetAll(const std::string& key) {
    auto it = table().dictionary.find(key);
    return it == table().dictionary.end() ? nullptr : &it->second;
}

bool TextLocalization::Exists(const std::string& key) { return table().dictionary.count(key) > 0; }

std::vector<std::string> TextLocalization::Keys() {
    std::vector<std::string> keys;
    keys.reserve(table().dictionary.size());
    for (const auto& [key, texts] : table().dictionary) keys.push_back(key);
    return keys;
}

std::string TextLocalization::CurrentLanguage() {
    const Table& t = table();
    return t.currentLanguageIndex < 0 ? std::string() : t.availableLanguages[t.currentLanguageIndex];
}

const std::vector<std::string>& TextLocalization::AvailableLanguages() { return table().availableLanguages; }
int TextLocalization::currentLanguageIndex() { return table().currentLanguageIndex; }
int TextLocalization::nbLocaFiles() { return table().nbLocaFiles; }
const std::optional<TextLocalizationFiles>& TextLocalization::localizationAsset() {
    return table().localizationAsset;
}

engine::Subscription TextLocalization::addLocalizationChangedListener(Listener listener) {
    // Numbers go up and are not reused until reset, so ending a subscription removes its own
    // listener and no later one.
    int id = ++table().nextListener;
    table().listeners[id] = std::move(listener);
    return listenerLife().subscription([id] { table().listeners.erase(id); });
}

size_t TextLocalization::localizationChangedListenerCount() { return table().listeners.size(); }

void TextLocalization::raiseLocalizationChanged() {
    // A listener may remove itself or others while the event runs: call only those still subscribed.
    std::vector<int> ids;
    // The numbers are copied first, as a listener may change the map. One added during the event
    // is not in the copy and waits for the next event.
    for (const auto& [id, fn] : table().listeners) ids.push_back(id);
    for (int id : ids) {
        auto it = table().listeners.find(id);
        if (it == table().listeners.end()) continue;
        // Called through a copy, because a listener that unsubscribes itself would otherwise
        // destroy the function that is still running.
        Listener fn = it->second;
        fn();
    }
}

void TextLocalization::reset() {
    table() = Table{};
    // The fresh table numbers its listeners from 1 again, so numbers held by earlier subscriptions
    // can come up a second time; the life they were made from is renewed together with the table.
    listenerLife().renew();
}

void TextLocalization::describe(engine::TypeBuilder<TextLocalization>& t) {
    t.name("TextLocalization");
    t.resetWith(&reset);
    t.op("Init", &Init).op("Reload", &Reload).op("SelectLanguage", &SelectLanguage);
    t.op("SelectStoredLanguage", &SelectStoredLanguage).op("Get", &Get).op("Exists", &Exists);
    t.op("CurrentLanguage", &CurrentLanguage).op("currentLanguageIndex", &currentLanguageIndex);
    // The key count is given as an int, like the other numbers offered here.
    t.op("nbLocaFiles", &nbLocaFiles).op("KeyCount", [] { return static_cast<int>(Keys().size()); });
}
static const engine::TypeRegistrar<TextLocalization> registrar;

}  // namespace localization
