/*
 * Adds the story panel's skip report, teardown and registration to the rating flow inherited from
 * RatingPanelScript.
 */
#include "endscreen/FeedbackRateUsScript.h"

#include "engine/ComponentRegistry.h"
#include "services/MiscEventsScript.h"

namespace endscreen {

void FeedbackRateUsScript::skipRating(const std::string& source) {
    services::MiscEventsScript::rateThis(source == "language" ? "translation" : "story", "later", 0);
}

void FeedbackRateUsScript::onDestroy() {
    // The base marks the panel as gone, which makes a reply that arrives later leave it alone.
    RatingPanelScript::onDestroy();
    // Cleared only while it still names this panel, so that a successor published earlier stays
    // reachable.
    if (feedbackRateUsScript == this) feedbackRateUsScript = nullptr;
}

void FeedbackRateUsScript::describe(engine::TypeBuilder<FeedbackRateUsScript>& t) {
    t.name("FeedbackRateUsScript")
        .resetWith(&resetStatics)
        .base<RatingPanelScript>()
        .field("rateUsRating", &RatingPanelScript::rating)
        .field("feedbackRateUsPanel", &RatingPanelScript::panelObject)
        .op("HideFeedBackRateUsPanel", &FeedbackRateUsScript::HideFeedBackRateUsPanel)
        .op("skipRating", &FeedbackRateUsScript::skipRating);
}

static const engine::TypeRegistrar<FeedbackRateUsScript> registrar;

}  // namespace endscreen
