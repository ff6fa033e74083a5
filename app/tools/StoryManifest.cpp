/*
 * Turns story.txt manifests into StoryManifest values. readAll() goes through the numbered
 * folders, loads a file whole and hands its text to parse(), which sorts the lines into cast,
 * places and props and stops at the first bad one. A manifest reaches the map only if it parses
 * and its own story number matches its folder; otherwise one message joins the error list and the
 * next folder is tried.
 */
#include "app/tools/StoryManifest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace art {
namespace {

// Blank text must return early: with a at npos, substr() would throw.
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

bool StoryManifest::parse(const std::string& text, StoryManifest& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A keyword counts only in the first column, so an indented line is skipped even if it
        // starts with "cast".
        if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word, id;
        words >> word >> id;
        if (word == "story") {
            try {
                // stoi() throws on a missing ID, on a word and on a number too large for int; the
                // catch below takes all three.
                out.story = std::stoi(id);
            } catch (const std::exception&) {
                error = "line " + std::to_string(number) + ": \"story\" needs a number";
                return false;
            }
            continue;
        }
        std::vector<Entry>* list = word == "cast"    ? &out.cast
                                   : word == "place" ? &out.places
                                   : word == "prop"  ? &out.props
                                                     : nullptr;
        if (!list) continue;
        if (id.empty()) {
            error = "line " + std::to_string(number) + ": \"" + word + "\" needs an ID";
            return false;
        }
        // "prop lamp | old brass" gives the ID "lamp" and the notes "old brass".
        size_t bar = line.find('|');
        list->push_back({id, bar == std::string::npos ? "" : trimmed(line.substr(bar + 1))});
    }
    // 0 is the default, so this catches a missing line as well as a number below 1.
    if (out.story < 1) {
        error = "no \"story N\" line";
        return false;
    }
    return true;
}

std::map<int, StoryManifest> StoryManifest::readAll(const std::string& storiesDir,
                                                    std::vector<std::string>& errors) {
    std::map<int, StoryManifest> all;
    std::error_code ec;
    if (!std::filesystem::is_directory(storiesDir, ec)) return all;
    for (int n = 1; n <= 14; ++n) {
        std::filesystem::path file =
            std::filesystem::path(storiesDir) / ("Story" + std::to_string(n)) / "story.txt";
        if (!std::filesystem::exists(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        StoryManifest manifest;
        std::string error;
        if (!in && !in.eof()) {
            errors.push_back(file.string() + ": cannot be read");
        } else if (!parse(text.str(), manifest, error)) {
            errors.push_back(file.string() + ": " + error);
        } else if (manifest.story != n) {
            errors.push_back(file.string() + ": says story " + std::to_string(manifest.story) +
                             " in the folder of story " + std::to_string(n));
        } else {
            all[n] = std::move(manifest);
        }
    }
    return all;
}

}  // namespace art
