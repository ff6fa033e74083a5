/*
 * Runs the comment form from opening to reply. While the form is enabled it listens for the back
 * key, and update() keeps the submit button in step with the typed text. feedback() hands the
 * comment and the dropdown choices to SurveyOutbox::send and closes the panel at once, without
 * waiting for the server. The reply arrives later through a callback that first checks alive_,
 * because the component may have been destroyed in the meantime.
 */
#include "endscreen/FeedbackScript.h"

#include "endscreen/RatingPanelScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "localization/TextLocalization.h"
#include "screens/OrriBackButtonHelper.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"

namespace endscreen {

using engine::Log;
using screens::OrriBackButtonHelper;
using services::AnalyticsEvents;
using services::OrriEventLog;

void FeedbackScript::resetStatics() {
    feedback_source = "endscreen";
    feedbackScript = nullptr;
}

// The index is the position in the list that start() fills: 0 is "choose" and gives "NONE", 3 is
// "17 - 20" and gives "17-20". An index outside 1 to 4 also gives "NONE".
std::string FeedbackScript::ageGroup(int index) {
    switch (index) {
        case 1:
            return "<13";
        case 2:
            return "13-16";
        case 3:
            return "17-20";
        case 4:
            return ">21";
        default:
            return "NONE";
    }
}

// Follows the order of the gender options set in start(): 1 is "girl" and gives "F", 2 is "boy"
// and gives "M". The unchosen 0 and other values give "X".
std::string FeedbackScript::genderCode(int index) {
    switch (index) {
        case 1:
            return "F";
        case 2:
            return "M";
        default:
            return "X";
    }
}

bool FeedbackScript::hasContent(const std::string& comment) {
    // An empty text and a text of spaces alone both yield npos. For "  a" the search stops at
    // position 2, so it counts; a tab or line break counts as well.
    return comment.find_first_not_of(' ') != std::string::npos;
}

SurveyOutbox::Fields FeedbackScript::feedbackFields(const std::string& comment, int ageIndex, int genderIndex,
                                                    const std::string& device) {
    // The story number is not among the fields; sendfeedback() puts it in the Post beside them.
    return {{"game_id", RatingPanelScript::gameId}, {"feedback", comment}, {"age_group", ageGroup(ageIndex)},
            {"gender", genderCode(genderIndex)},    {"v", formVersion},    {"device", device}};
}

void FeedbackScript::awake() { feedbackScript = this; }

void FeedbackScript::onDestroy() {
    *alive_ = false;
    // Another form may have taken over the pointer in its awake(), and that one must stay
    // published.
    if (feedbackScript == this) feedbackScript = nullptr;
}

void FeedbackScript::onEnable() {
    if (feedbackText) feedbackText->placeholder = localization::TextLocalization::Get("FEEDBACK_PLACEHOLDER");
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY);
    // The handler captures this, so it must not outlive the enabled component; onDisable() resets
    // the subscription held here.
    backListener_ =
        messenger.addListener<std::string>(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY,
                                           [this](const std::string& text) { HideFeedBackPanel(text); });
}

void FeedbackScript::onDisable() { backListener_.reset(); }

void FeedbackScript::start() {
    if (submitButton) submitButton->interactable = false;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::FEEDBACK, "source", feedback_source);
    using localization::TextLocalization;
    if (gender) {
        // The order is bound to genderCode(): moving an entry changes the code that is sent.
        gender->options = {TextLocalization::Get("choose"), TextLocalization::Get("girl"),
                           TextLocalization::Get("boy")};
    }
    if (age) {
        // These labels are only shown; ageGroup() maps their positions to the strings that are
        // sent, so both lists must change together.
        age->options = {TextLocalization::Get("choose"), "< 13", "13 - 16", "17 - 20", "> 21"};
    }
    resetLists();
}

void FeedbackScript::update() {
    // Recomputed on each update, so deleting the text disables submit again. Without an input
    // field the button stays disabled.
    if (submitButton) submitButton->interactable = feedbackText && hasContent(feedbackText->text());
}

void FeedbackScript::resetLists() {
    // Position 0 is "choose" in both lists, which is sent as "NONE" for the age and "X" for the
    // gender.
    if (age) age->setValue(0);
    if (gender) gender->setValue(0);
}

// A dropdown missing from the scene counts as position 0, the same as no choice.
std::string FeedbackScript::GetAge() { return ageGroup(age ? age->value() : 0); }
std::string FeedbackScript::GetGender() { return genderCode(gender ? gender->value() : 0); }

void FeedbackScript::feedback() {
    const std::string comment = feedbackText ? feedbackText->text() : "";
    // Checked here as well as on the button, because feedback() is also a registered operation and
    // can run without a press.
    if (!hasContent(comment)) return;
    const bool online = engine::Engine::current().device().networkReachable;
    if (online) {
        // Must come before resetLists() below: sendfeedback() reads the dropdowns itself and would
        // otherwise send "NONE" and "X".
        sendfeedback(comment, RatingPanelScript::gameId);
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::FEEDBACK, "action", "submit");
    }
    OrriBackButtonHelper::isFeedBackOn = false;
    if (feedbackPanel) feedbackPanel->setActive(false);
    resetLists();
    // The popup thanks the player for submitting; it does not wait for the server to accept the
    // answer.
    if (state::GameConstants::isNetConnected() && feedbackPopup) feedbackPopup->setActive(true);
}

void FeedbackScript::sendfeedback(const std::string& comment, const std::string& /*game*/) {
    SurveyOutbox::Post post;
    post.kind = SurveyOutbox::Kind::Feedback;
    post.path = SurveyOutbox::feedbackPath;
    post.story = state::GameConstants::currentStoryNumber();
    post.fields = feedbackFields(comment, age ? age->value() : 0, gender ? gender->value() : 0,
                                 engine::Engine::current().device().deviceModel);
    // The callback keeps only a weak reference. lock() fails once the component is freed, and the
    // flag reads false between onDestroy() and that moment, so both are tested before this is
    // touched.
    std::weak_ptr<bool> alive = alive_;
    SurveyOutbox::send(post, [this, alive](bool accepted) {
        auto live = alive.lock();
        if (!live || !*live) return;
        // A refusal only adds a log line. The form closes and empties either way, since the outbox
        // still holds the answer.
        if (!accepted)
            Log::error("feedback form: the server did not take the answer; it is sent again later");
        OrriBackButtonHelper::isFeedBackOn = false;
        if (feedbackPanel) feedbackPanel->setActive(false);
        feedback_source = "endscreen";
        if (feedbackText) feedbackText->setText("");
    });
}

void FeedbackScript::HideFeedBackPanel(const std::string& text) {
    // RatingPanelScript listens to the same message and reacts to the same word, so one broadcast
    // can close each of these panels that is enabled.
    if (text != "Feedback") return;
    OrriBackButtonHelper::isFeedBackOn = false;
    if (feedbackText) feedbackText->setText("");
    resetLists();
    if (feedbackPanel) feedbackPanel->setActive(false);
    if (feedbackParticleEffect) feedbackParticleEffect->setActive(true);
}

void FeedbackScript::hideFeedbackGA() {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::FEEDBACK, "action", "later");
    // Passes the word the back key sends, so that both ways of closing share one path.
    HideFeedBackPanel("Feedback");
}

void FeedbackScript::closeThankYou() {
    if (feedbackPopup) feedbackPopup->setActive(false);
}

void FeedbackScript::describe(engine::TypeBuilder<FeedbackScript>& t) {
    t.name("FeedbackScript")
        .resetWith(&resetStatics)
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
        .op("closeThankYou", &FeedbackScript::closeThankYou)
        .property("feedback_source", &FeedbackScript::feedback_source);
}

static const engine::TypeRegistrar<FeedbackScript> registrar;

}  // namespace endscreen
