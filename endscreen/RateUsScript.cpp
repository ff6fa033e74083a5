#include "endscreen/RateUsScript.h"

namespace endscreen {

void RateUsScript::onDestroy() {
    RatingPanelScript::onDestroy();
    if (rateUsScript == this) rateUsScript = nullptr;
}

}  // namespace endscreen
