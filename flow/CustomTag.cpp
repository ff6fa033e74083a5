/*
 * Keeps one process-wide list of the enabled text tags, maintained by the components' enable and
 * disable hooks, and passes a text through the replacements of each listed tag in turn.
 */
#include "flow/CustomTag.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace flow {
namespace {
std::vector<CustomTag*>& active() {
    static std::vector<CustomTag*> list;
    return list;
}
// Searching resumes after the inserted text, so replacing "b" by "bb" ends instead of matching its
// own output; an empty symbol would match everywhere, hence the early return.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t i = 0;
    while ((i = text.find(from, i)) != std::string::npos) {
        text.replace(i, from.size(), to);
        i += to.size();
    }
}
}  // namespace

// The list holds raw pointers, so a destroyed tag must not stay in it.
CustomTag::~CustomTag() { std::erase(active(), this); }

void CustomTag::onEnable() {
    if (std::find(active().begin(), active().end(), this) == active().end()) active().push_back(this);
}
void CustomTag::onDisable() { std::erase(active(), this); }

const std::vector<CustomTag*>& CustomTag::activeTags() { return active(); }
void CustomTag::clearActiveTags() { active().clear(); }

std::string CustomTag::applyTags(const std::string& text) {
    std::string out = text;
    for (CustomTag* tag : active()) {
        replaceAll(out, tag->tagStartSymbol, tag->replaceTagStartWith);
        // An empty start replacement deletes its symbol, but an end symbol without a replacement
        // stays in the text.
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            replaceAll(out, tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return out;
}

void CustomTag::describe(engine::TypeBuilder<CustomTag>& t) {
    t.name("CustomTag")
        .resetWith(&clearActiveTags)
        .field("tagStartSymbol", &CustomTag::tagStartSymbol)
        .field("tagEndSymbol", &CustomTag::tagEndSymbol)
        .field("replaceTagStartWith", &CustomTag::replaceTagStartWith)
        .field("replaceTagEndWith", &CustomTag::replaceTagEndWith);
}

static const engine::TypeRegistrar<CustomTag> registrar;

}  // namespace flow
