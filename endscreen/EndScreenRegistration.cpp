#include "endscreen/EndScreenRegistration.h"

#include "endscreen/EndScreenScript.h"
#include "endscreen/FeedbackRateUsScript.h"
#include "endscreen/FeedbackScript.h"
#include "endscreen/RateUsScript.h"
#include "endscreen/SurveyOutbox.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "screens/OrriBackButtonHelper.h"

namespace endscreen {

void registerEndScreen() {
    // The back key answers "later" while the rate-us popup is up.
    screens::OrriBackButtonHelper::ratingPromptShowing = [] { return EndScreenScript::showingApprater; };
    screens::OrriBackButtonHelper::ratingPromptLater = [] {
        if (auto* screen = EndScreenScript::instance())
            screen->LaterHandler();
        else
            EndScreenScript::showingApprater = false;
    };

    engine::StaticReset::add(&EndScreenScript::resetStatics);
    engine::StaticReset::add(&RateUsScript::resetStatics);
    engine::StaticReset::add(&FeedbackRateUsScript::resetStatics);
    engine::StaticReset::add(&FeedbackScript::resetStatics);
    engine::StaticReset::add(&SurveyOutbox::resetStatics);
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerEndScreen), true);

}  // namespace endscreen
