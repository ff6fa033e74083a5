#include "endscreen/EndScreenRegistration.h"

#include <functional>
#include <string>

#include "endscreen/EndScreenScript.h"
#include "endscreen/FeedbackRateUsScript.h"
#include "endscreen/FeedbackScript.h"
#include "endscreen/RateUsScript.h"
#include "endscreen/SurveyOutbox.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/OrriBackButtonHelper.h"

namespace endscreen {

namespace {
template <class Panel>
void ratingFields(engine::ComponentRegistry::Builder<Panel>& b, const char* ratingName,
                  const char* panelName) {
    b.field("feedbackText", static_cast<engine::InputField * Panel::*>(&RatingPanelScript::feedbackText))
        .field("submitButton", static_cast<engine::Button * Panel::*>(&RatingPanelScript::submitButton))
        .field("feedbackPopup", static_cast<engine::GameObject * Panel::*>(&RatingPanelScript::feedbackPopup))
        .field(panelName, static_cast<engine::GameObject * Panel::*>(&RatingPanelScript::panelObject))
        .field("feedbackParticleEffect",
               static_cast<engine::GameObject * Panel::*>(&RatingPanelScript::feedbackParticleEffect))
        .field(ratingName, static_cast<int Panel::*>(&RatingPanelScript::rating))
        .field("langToUse", static_cast<std::string Panel::*>(&RatingPanelScript::langToUse))
        .op("selectedValue", static_cast<void (Panel::*)(int)>(&RatingPanelScript::selectedValue))
        .op("feedback", static_cast<void (Panel::*)()>(&RatingPanelScript::feedback))
        .op("sendfeedbackForTranslationRating",
            static_cast<void (Panel::*)(const std::string&, const std::string&)>(
                &RatingPanelScript::sendfeedbackForTranslationRating))
        .op("selectLanguage", static_cast<std::string (Panel::*)()>(&RatingPanelScript::selectLanguage))
        .op("closeThankYou", static_cast<void (Panel::*)()>(&RatingPanelScript::closeThankYou))
        .op("posting", static_cast<bool (Panel::*)() const>(&RatingPanelScript::posting));
}
}  // namespace

void registerEndScreen() {
    using engine::ComponentRegistry;
    using engine::OperationRegistry;

    ComponentRegistry::add<EndScreenScript>("EndScreenScript")
        .field("screen1", &EndScreenScript::screen1)
        .field("screen2", &EndScreenScript::screen2)
        .field("levelendCoinText", &EndScreenScript::levelendCoinText)
        .field("coinParticleObject", &EndScreenScript::coinParticleObject)
        .field("coinParticle", &EndScreenScript::coinParticle)
        .field("enter", &EndScreenScript::enter)
        .field("RateUsPanel", &EndScreenScript::RateUsPanel)
        .field("feedbackPanel", &EndScreenScript::feedbackPanel)
        .field("rateTranslationPanel", &EndScreenScript::rateTranslationPanel)
        .field("storyFeedbackPanel", &EndScreenScript::storyFeedbackPanel)
        .field("panel", &EndScreenScript::panel)
        .field("coinCounterText", &EndScreenScript::coinCounterText)
        .field("chapterTitleText", &EndScreenScript::chapterTitleText)
        .field("collectedText", &EndScreenScript::collectedText)
        .field("collectedGroup", &EndScreenScript::collectedGroup)
        .op("collectRewardHandler", &EndScreenScript::collectRewardHandler)
        .op("watchVideoDoubleCoins", &EndScreenScript::watchVideoDoubleCoins)
        .op("doubleRewardGranted", &EndScreenScript::doubleRewardGranted)
        .op("loadNextChapter", &EndScreenScript::loadNextChapter)
        .op("loadStorySelection", &EndScreenScript::loadStorySelection)
        .op("restartLevel", &EndScreenScript::restartLevel)
        .op("loadStore", &EndScreenScript::loadStore)
        .op("shareFunction", &EndScreenScript::shareFunction)
        .op("rateUsButton", &EndScreenScript::rateUsButton)
        .op("rateUsShow", &EndScreenScript::rateUsShow)
        .op("rateUsUp", &EndScreenScript::rateUsUp)
        .op("rateUsDown", &EndScreenScript::rateUsDown)
        .op("rateUsClose", &EndScreenScript::rateUsClose)
        .op("openFeedbackPanel", &EndScreenScript::openFeedbackPanel)
        .op("thumbsDownSelected", &EndScreenScript::thumbsDownSelected)
        .op("RateHandler", &EndScreenScript::RateHandler)
        .op("LaterHandler", &EndScreenScript::LaterHandler)
        .op("hidePanel", &EndScreenScript::hidePanel)
        .op("showAchievements", &EndScreenScript::showAchievements)
        .op("showAppRator", &EndScreenScript::showAppRator)
        .op("offerPanels", &EndScreenScript::offerPanels);

    auto translation = ComponentRegistry::add<RateUsScript>("RateUsScript");
    ratingFields(translation, "translationRating", "rateTranslationPanel");
    translation.op("HideRateUsPanel", &RateUsScript::HideRateUsPanel);
    auto storyRating = ComponentRegistry::add<FeedbackRateUsScript>("FeedbackRateUsScript");
    ratingFields(storyRating, "rateUsRating", "feedbackRateUsPanel");
    storyRating.op("HideFeedBackRateUsPanel", &FeedbackRateUsScript::HideFeedBackRateUsPanel)
        .op("skipRating", &FeedbackRateUsScript::skipRating);

    ComponentRegistry::add<FeedbackScript>("FeedbackScript")
        .field("feedbackText", &FeedbackScript::feedbackText)
        .field("submitButton", &FeedbackScript::submitButton)
        .field("age", &FeedbackScript::age)
        .field("gender", &FeedbackScript::gender)
        .field("feedbackPanel", &FeedbackScript::feedbackPanel)
        .field("feedbackPopup", &FeedbackScript::feedbackPopup)
        .field("feedbackParticleEffect", &FeedbackScript::feedbackParticleEffect)
        .op("feedback", &FeedbackScript::feedback)
        .op("sendfeedback", &FeedbackScript::sendfeedback)
        .op("GetAge", &FeedbackScript::GetAge)
        .op("GetGender", &FeedbackScript::GetGender)
        .op("HideFeedBackPanel", &FeedbackScript::HideFeedBackPanel)
        .op("hideFeedbackGA", &FeedbackScript::hideFeedbackGA)
        .op("closeThankYou", &FeedbackScript::closeThankYou);

    ComponentRegistry::add<SurveyOutbox>("SurveyOutbox");

    OperationRegistry::add("EndScreenScript.showingApprater",
                           std::function<bool()>([] { return EndScreenScript::showingApprater; }));
    OperationRegistry::add("EndScreenScript.shareUrl", &EndScreenScript::shareUrl);
    OperationRegistry::add("SurveyOutbox.pendingCount", std::function<int()>([] {
                               return static_cast<int>(SurveyOutbox::pending().size());
                           }));
    OperationRegistry::add("SurveyOutbox.sendPending",
                           std::function<void()>([] { SurveyOutbox::sendPending(); }));
    OperationRegistry::add("SurveyOutbox.surveyServer",
                           std::function<std::string()>([] { return SurveyOutbox::surveyServer(); }));
    OperationRegistry::add("FeedbackScript.feedback_source",
                           std::function<std::string()>([] { return FeedbackScript::feedback_source; }));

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

}  // namespace endscreen
