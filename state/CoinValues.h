#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace state {

// A price label in story scenes: shows the coin price that the current chapter's paid choice costs.
class CoinValues : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CoinValues>& t);
    // The label to fill; when not set, the Text of this object.
    engine::Text* CoinValue = nullptr;

    void onEnable() override;

    // The price shown for a chapter: the accessory price in story 5 chapters 10 and 18 and story 7
    // chapter 13, the paid-response price everywhere else.
    static int priceFor(int story, int chapter);
};

}  // namespace state
