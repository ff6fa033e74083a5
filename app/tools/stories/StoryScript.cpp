/*
 * Finds a manifest's cast members, places and props by exact id, gathers the diagnostics and
 * answers which translation languages a story has.
 */
#include "app/tools/stories/StoryScript.h"

namespace stories {

// Null for an unknown id; of two members with the same id the first is found. The pointer goes
// into `cast` and is valid until that list changes.
const CastMember* Manifest::member(const std::string& id) const {
    for (auto& m : cast)
        if (m.id == id) return &m;
    return nullptr;
}

const Place* Manifest::place(const std::string& id) const {
    for (auto& p : places)
        if (p.id == id) return &p;
    return nullptr;
}

const Prop* Manifest::prop(const std::string& id) const {
    for (auto& p : props)
        if (p.id == id) return &p;
    return nullptr;
}

std::string Diagnostic::text() const { return file + ":" + std::to_string(line) + ": " + message; }

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
    list_.push_back({file, line, message});
}

void Diagnostics::append(const Diagnostics& other) {
    list_.insert(list_.end(), other.list_.begin(), other.list_.end());
}

const std::vector<std::string>& translationTags() {
    static const std::vector<std::string> tags = {"fr", "it", "de", "es", "pt", "ru"};
    return tags;
}

bool storyHasGerman(int story) { return story >= 1 && story <= 3; }

}  // namespace stories
