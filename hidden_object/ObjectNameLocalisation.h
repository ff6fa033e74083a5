#pragma once
#include "engine/Component.h"
#include "engine/TypeRegistry.h"

namespace hidden_object {

// Shows the title of the running hidden-object level: on a localized text, the key becomes the level
// number (1 to 24) when the object is enabled.
class ObjectNameLocalisation : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ObjectNameLocalisation>& t);

    void onEnable() override;
};

}  // namespace hidden_object
