/*
 * Reads the JSON list of CSV files, and single files as raw bytes. load fetches the resource text
 * and hands it to parse, which accepts the list whole or not at all; read takes one name and
 * returns that file's content. parse and read put names through the same check, so read also
 * refuses a bad name that did not come from the list. load and read log their failures, while
 * parse leaves its reason in error for the caller.
 */
#include "localization/TextLocalizationFiles.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace localization {
namespace {
// Rejects an empty name, a leading slash, a backslash anywhere and a path part that is exactly
// "..". So "fr/a.csv" and "a..b.csv" pass, while "fr/../a.csv" fails.
bool safeFileName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}
}  // namespace

std::optional<TextLocalizationFiles> TextLocalizationFiles::parse(const std::string& text,
                                                                  std::string& error) {
    std::string parseError;
    nlohmann::json doc = engine::JsonReader::parse(text, parseError);
    if (doc.is_discarded()) return error = "not valid JSON: " + parseError, std::nullopt;
    if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_array())
        return error = "expected an object with an array \"files\"", std::nullopt;
    TextLocalizationFiles out;
    for (size_t i = 0; i < doc["files"].size(); ++i) {
        const auto& entry = doc["files"][i];
        // One bad entry rejects the whole list; the index in the message counts from 0.
        if (!entry.is_string() || !safeFileName(entry.get<std::string>()))
            return error = "files[" + std::to_string(i) + "] is not a file name under assets/localization",
                   std::nullopt;
        out.files.push_back(entry.get<std::string>());
    }
    return out;
}

std::optional<TextLocalizationFiles> TextLocalizationFiles::load(const std::string& resourceName) {
    auto text = engine::Resources::loadText(resourceName);
    if (!text) {
        engine::Log::error("localization: the resource \"" + resourceName +
                           "\" (list of CSV files) is missing");
        return std::nullopt;
    }
    std::string error;
    auto files = parse(*text, error);
    if (!files)
        engine::Log::error("localization: the resource \"" + resourceName + "\" is unusable: " + error);
    return files;
}

std::optional<TextFile> TextLocalizationFiles::read(const std::string& fileName) {
    if (!safeFileName(fileName)) {
        engine::Log::error("localization: \"" + fileName + "\" is not a file name under assets/localization");
        return std::nullopt;
    }
    auto path = std::filesystem::path(engine::Resources::assetsDir()) / "localization" / fileName;
    // Binary mode keeps the bytes as stored, without line-ending translation on platforms that do
    // it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::error("localization: cannot read " + path.string());
        return std::nullopt;
    }
    std::ostringstream os;
    os << in.rdbuf();
    return TextFile{fileName, os.str()};
}

}  // namespace localization
