#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace flow {

// A text tag of the story content: while enabled, speech text has its start symbol replaced by the start
// replacement and (when both are given) its end symbol by the end replacement.
class CustomTag : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CustomTag>& t);
    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

    ~CustomTag() override;
    void onEnable() override;
    void onDisable() override;

    static const std::vector<CustomTag*>& activeTags();
    // Applies every active tag to text, in the order the tags were enabled.
    static std::string applyTags(const std::string& text);
    static void clearActiveTags();
};

}  // namespace flow
