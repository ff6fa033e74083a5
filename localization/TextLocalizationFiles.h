#pragma once
#include <optional>
#include <string>
#include <vector>

namespace localization {

// One text file of the localization table: its name (for messages) and its content.
struct TextFile {
    std::string name;
    std::string text;
};

// The resource "Localization": the ordered list of CSV files that make up the localization table.
// Stored as assets/resources/Localization.json, {"files": ["Interface.csv", ...]}; the names are relative
// to assets/localization/.
class TextLocalizationFiles {
  public:
    static constexpr const char* kResourceName = "Localization";

    std::vector<std::string> files;

    // Reads the resource; nullopt with the reason logged when it is missing or not a list of file names.
    static std::optional<TextLocalizationFiles> load(const std::string& resourceName = kResourceName);
    // Parses the resource text; nullopt with the reason in error.
    static std::optional<TextLocalizationFiles> parse(const std::string& text, std::string& error);
    // Reads one listed file from assets/localization/; nullopt with the reason logged.
    static std::optional<TextFile> read(const std::string& fileName);
};

}  // namespace localization
