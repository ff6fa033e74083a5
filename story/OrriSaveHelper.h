#pragma once
#include "engine/Component.h"

namespace story {

// A marker component of the save-point object in scene content. It has no fields and does nothing.
class OrriSaveHelper : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<OrriSaveHelper>& t);
};

}  // namespace story
