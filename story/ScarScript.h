#pragma once
#include "engine/Component.h"

namespace story {

// A scar on a figure: its sprite shows only in chapters 9, 10 and 12 (decided when its object is enabled).
class ScarScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ScarScript>& t);
    void onEnable() override;
};

}  // namespace story
