#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Messenger.h"
#include "engine/TypeRegistry.h"

namespace hidden_object {

// A findable object of a hidden-object picture. Its collider is off until the level lists the object
// (Activate), so only listed objects can be picked; a pick broadcasts "OjbectClicked" with the object's
// name, which the object answers by reporting its find to the level.
class HiddenObject : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<HiddenObject>& t);

    std::string objName;      // the object's scene name: also the localization key of its listed name
    int id = -1;              // index in the level's list of objects once activated
    engine::Vec3 hintOffset;  // where the hint marker goes, relative to the object's local position
    bool mirrorHint = false;  // flip the hint marker horizontally

    void Activate(int index);
    void Clicked(const std::string& name);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Subscription listener_;
};

}  // namespace hidden_object
