/*
 * Registers the translation panel under its own scene names and withdraws its shared pointer on
 * destruction; picking, posting and closing are inherited.
 */
#include "endscreen/RateUsScript.h"

#include "engine/ComponentRegistry.h"

namespace endscreen {

void RateUsScript::onDestroy() {
    RatingPanelScript::onDestroy();
    // A newer panel may already have published itself, and its pointer must survive.
    if (rateUsScript == this) rateUsScript = nullptr;
}

void RateUsScript::describe(engine::TypeBuilder<RateUsScript>& t) {
    t.name("RateUsScript")
        .resetWith(&resetStatics)
        .base<RatingPanelScript>()
        .field("translationRating", &RatingPanelScript::rating)
        .field("rateTranslationPanel", &RatingPanelScript::panelObject)
        .op("HideRateUsPanel", &RateUsScript::HideRateUsPanel);
}

static const engine::TypeRegistrar<RateUsScript> registrar;

}  // namespace endscreen
