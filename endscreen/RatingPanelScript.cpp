/*
 * Carries a rating from the button press to the survey post. selectedValue() stores the pick and
 * enables submit; feedback() checks that no answer is under way and that there is a network, then
 * has the post built and given to SurveyOutbox::send. The derived panel supplies the kind, the
 * question id and the pointer it is published under. The reply, accepted or not, ends in hide(),
 * which clears the comment and the pick for the next offer.
 */
#include "endscreen/RatingPanelScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "localization/TextLocalization.h"
#include "screens/OrriBackButtonHelper.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"

namespace endscreen {

using engine::Log;
using state::GameConstants;

std::optional<std::string> RatingPanelScript::languageCode(const std::string& systemLanguage) {
    static const std::pair<const char*, const char*> codes[] = {
        {"English", "EN"},    {"French", "FR"},  {"German", "DE"},  {"Italian", "IT"},
        {"Portuguese", "PT"}, {"Russian", "RU"}, {"Spanish", "ES"},
    };
    // The name must match exactly, including case: "French" gives "FR", while "french" or
    // "Japanese" falls through to nullopt.
    for (const auto& [name, code] : codes)
        if (systemLanguage == name) return std::string(code);
    return std::nullopt;
}

SurveyOutbox::Fields RatingPanelScript::surveyFields(const std::string& questionId, int story, int rating,
                                                     const std::string& language,
                                                     const std::string& comment) {
    // For question "1", story 7, rating 4 and "FR", the survey_id is "7" and the response "4".
    // Numbers are sent as text because Fields holds pairs of strings.
    SurveyOutbox::Fields fields = {{"game_id", gameId},
                                   {"survey_id", std::to_string(story)},
                                   {"question_id", questionId},
                                   {"response", std::to_string(rating)},
                                   {"language", language}};
    // Without a comment the field is left out altogether rather than sent empty.
    if (!comment.empty()) fields.emplace_back("extras", comment);
    return fields;
}

void RatingPanelScript::awake() {
    publish(this);
    if (submitButton) submitButton->interactable = false;
}

void RatingPanelScript::showPicked() {
    static const engine::Color picked{0.878f, 0.333f, 0.498f, 1};
    static const engine::Color plain{0.494f, 0.341f, 0.761f, 1};
    for (size_t i = 0; i < ratingButtons.size(); ++i) {
        engine::GameObject* b = ratingButtons[i];
        // An empty slot is skipped but keeps its place, so the buttons after it still stand for
        // the right rating.
        if (!b) continue;
        // Index 3 is the button for rating 4. pickedOne_ is needed because rating starts at 5 and
        // keeps its value after closing; without it a button would look chosen before the player
        // picks.
        const bool chosen = pickedOne_ && static_cast<int>(i) + 1 == rating;
        if (auto* image = b->getComponent<engine::Image>()) image->color = chosen ? picked : plain;
        b->localScale = chosen ? engine::Vec3{1.12f, 1.12f, 1} : engine::Vec3{1, 1, 1};
    }
}

void RatingPanelScript::onEnable() {
    if (feedbackText) feedbackText->placeholder = localization::TextLocalization::Get("COMMENT_PLACEHOLDER");
    showPicked();
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY);
    // The handler captures this; onDisable() resets the subscription so that a disabled panel no
    // longer reacts.
    backListener_ = messenger.addListener<std::string>(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY,
                                                       [this](const std::string& text) { hide(text); });
}

void RatingPanelScript::onDisable() { backListener_.reset(); }

// The reply callback shares this flag through a weak pointer and gives up when it reads false.
void RatingPanelScript::onDestroy() { *alive_ = false; }

void RatingPanelScript::selectedValue(int value) {
    rating = value;
    pickedOne_ = true;
    if (submitButton) submitButton->interactable = true;
    showPicked();
}

std::string RatingPanelScript::selectLanguage() {
    // langToUse changes only for a known language. On a device set to Japanese it stays at the
    // code used before, which is "EN" at first.
    if (auto code = languageCode(engine::Engine::current().device().systemLanguage)) langToUse = *code;
    return langToUse;
}

void RatingPanelScript::feedback() {
    // A pick made during the wait enables the button again, so the button alone would not stop a
    // second post.
    if (posting_) {
        Log::info("rating panel: the answer is on its way already");
        return;
    }
    // Offline the answer is not taken; the player is told why.
    if (!GameConstants::isNetConnected()) return;
    sendfeedbackForTranslationRating(feedbackText ? feedbackText->text() : "", gameId);
    // Shown as soon as the answer is handed over; the panel itself stays open until the reply.
    if (feedbackPopup) feedbackPopup->setActive(true);
}

void RatingPanelScript::sendfeedbackForTranslationRating(const std::string& comment,
                                                         const std::string& /*game*/) {
    SurveyOutbox::Post post;
    post.kind = kind();
    post.path = SurveyOutbox::surveysPath;
    post.story = GameConstants::currentStoryNumber();
    post.rating = rating;
    // selectLanguage() also updates langToUse, so the scene field shows the code that went into
    // this post.
    post.fields = surveyFields(questionId(), post.story, rating, selectLanguage(), comment);
    // Set before send(), so that the callback's reset to false comes last even if the reply
    // arrives during the call.
    posting_ = true;
    if (submitButton) submitButton->interactable = false;
    // Weak, so that a waiting request does not keep the flag alive after the panel is freed.
    std::weak_ptr<bool> alive = alive_;
    SurveyOutbox::send(post, [this, alive](bool accepted) {
        // The panel may be gone by now (the player left the end screen).
        auto live = alive.lock();
        if (!live || !*live) return;
        // Must be lowered before hide(), which disables submit only when no answer is under way.
        posting_ = false;
        if (!accepted) Log::error("rating panel: the server did not take the answer; it is sent again later");
        hide("Feedback");
    });
}

void RatingPanelScript::hide(const std::string& text) {
    // The back key message can carry other texts, and those must leave the panel open.
    if (text != "Feedback") return;
    screens::OrriBackButtonHelper::isFeedBackOn = false;
    if (feedbackText) feedbackText->setText("");
    if (panelObject) panelObject->setActive(false);
    if (feedbackParticleEffect) feedbackParticleEffect->setActive(true);
    // The next offer starts without a pick.
    pickedOne_ = false;
    // When the back key closes the panel during a post, the button is left as it is; the reply
    // calls hide() again and disables it then.
    if (submitButton && !posting_) submitButton->interactable = false;
    showPicked();
}

void RatingPanelScript::closeThankYou() {
    if (feedbackPopup) feedbackPopup->setActive(false);
}

void RatingPanelScript::describe(engine::TypeBuilder<RatingPanelScript>& t) {
    t.field("feedbackText", &RatingPanelScript::feedbackText)
        .field("submitButton", &RatingPanelScript::submitButton)
        .field("feedbackPopup", &RatingPanelScript::feedbackPopup)
        .field("feedbackParticleEffect", &RatingPanelScript::feedbackParticleEffect)
        .field("langToUse", &RatingPanelScript::langToUse)
        .field("ratingButtons", &RatingPanelScript::ratingButtons)
        .op("selectedValue", &RatingPanelScript::selectedValue)
        .op("feedback", &RatingPanelScript::feedback)
        .op("sendfeedbackForTranslationRating", &RatingPanelScript::sendfeedbackForTranslationRating)
        .op("selectLanguage", &RatingPanelScript::selectLanguage)
        .op("closeThankYou", &RatingPanelScript::closeThankYou)
        .op("posting", &RatingPanelScript::posting);
}

}  // namespace endscreen
