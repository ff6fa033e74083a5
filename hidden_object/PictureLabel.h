#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"

namespace hidden_object {

// Words (by localization key) for a part of a hidden-object picture ("shelf with jars", "window sill"), at
// its object's position. The text presenter describes the regions of the picture with them.
class PictureLabel : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PictureLabel>& t);

    std::string key;  // localization key of the words
};

}  // namespace hidden_object
