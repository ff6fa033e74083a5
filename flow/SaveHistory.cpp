/*
 * Keeps passed and rewound save points as two stacks that hand entries to each other at their
 * ends, and converts both to JSON and back. Rewinding and going forward undo each other until a
 * new point is added, which discards the way forward.
 */
#include "flow/SaveHistory.h"

#include "engine/JsonReader.h"
namespace flow {
using nlohmann::json;

void SaveHistory::add(SavePointData point) {
    rewound_.clear();
    savePoints_.push_back(std::move(point));
    // Entries leave from the front, the oldest first: with 201 points and a limit of 200, one is
    // erased.
    if (savePoints_.size() > kMaxSavePoints)
        savePoints_.erase(savePoints_.begin(), savePoints_.begin() + (savePoints_.size() - kMaxSavePoints));
}

void SaveHistory::rewind() {
    if (savePoints_.empty()) return;
    // From points 1, 2, 3, two rewinds leave 1 and stack 3, 2; fastForward then takes 2 first, so
    // the story order is kept.
    rewound_.push_back(std::move(savePoints_.back()));
    savePoints_.pop_back();
}

void SaveHistory::fastForward() {
    if (rewound_.empty()) return;
    savePoints_.push_back(std::move(rewound_.back()));
    rewound_.pop_back();
}

void SaveHistory::clear() {
    savePoints_.clear();
    rewound_.clear();
}

std::string SaveHistory::toJson() const {
    json points = json::array(), rewound = json::array();
    for (auto& p : savePoints_) points.push_back(p.toJson());
    for (auto& p : rewound_) rewound.push_back(p.toJson());
    return json{
        {"format", kFormat}, {"version", kVersion}, {"savePoints", points}, {"rewoundSavePoints", rewound}}
        .dump();
}

bool SaveHistory::fromJson(const std::string& text, SaveHistory& out, std::string& error) {
    std::string parseError;
    json doc = engine::JsonReader::parse(text, parseError);
    // The comma expression sets error and then yields false as the return value.
    if (doc.is_discarded()) return error = "not valid JSON (" + parseError + ")", false;
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
        return error = "not a save history of this game", false;
    if (!doc.contains("version") || !doc["version"].is_number_integer())
        return error = "the save history has no version", false;
    if (doc["version"].get<long long>() != kVersion)
        return error = "save history version " + doc["version"].dump() + " is not supported", false;
    // Both lists are read into a separate history, so a failure at any entry leaves out untouched.
    SaveHistory parsed;
    for (auto [name, list] :
         {std::pair{"savePoints", &parsed.savePoints_}, std::pair{"rewoundSavePoints", &parsed.rewound_}}) {
        if (!doc.contains(name) || !doc[name].is_array())
            return error = std::string("\"") + name + "\" is missing", false;
        for (size_t i = 0; i < doc[name].size(); ++i) {
            SavePointData p;
            if (!SavePointData::fromJson(doc[name][i], p, error))
                return error = std::string(name) + " " + std::to_string(i) + ": " + error, false;
            list->push_back(std::move(p));
        }
    }
    out = std::move(parsed);
    return true;
}

}  // namespace flow
