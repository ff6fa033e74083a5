#pragma once
#include "engine/Component.h"

namespace story {

// An object that belongs only to chapters 7 and 9: in any other chapter it deactivates itself when enabled.
class necklaceGayabScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<necklaceGayabScript>& t);
    void onEnable() override;
};

}  // namespace story
