#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace stories {

// The committed layout of generated content, the same on every run: short values on one line, with a
// space after each colon and comma; longer objects and arrays broken over lines, two spaces per level.
class JsonFormat {
  public:
    // One line: {"type": "Say", "storyText": "S5C1_001"}.
    static std::string compact(const nlohmann::ordered_json& value);
    // A flowchart: its keys one per line, a variable per line, a block per group with a command per line.
    static std::string flowchart(const nlohmann::ordered_json& flowchart);
    // Any document: objects and arrays that fit in `width` characters stay on one line.
    static std::string document(const nlohmann::ordered_json& value, size_t width = 110);
};

}  // namespace stories
