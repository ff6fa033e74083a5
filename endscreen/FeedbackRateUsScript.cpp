#include "endscreen/FeedbackRateUsScript.h"

#include "services/MiscEventsScript.h"

namespace endscreen {

void FeedbackRateUsScript::skipRating(const std::string& source) {
    services::MiscEventsScript::rateThis(source == "language" ? "translation" : "story", "later", 0);
}

void FeedbackRateUsScript::onDestroy() {
    RatingPanelScript::onDestroy();
    if (feedbackRateUsScript == this) feedbackRateUsScript = nullptr;
}

}  // namespace endscreen
