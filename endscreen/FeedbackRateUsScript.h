#pragma once
#include <string>

#include "endscreen/RatingPanelScript.h"

namespace endscreen {

// The story-rating panel of the end screen, offered after a story's last chapter: survey question "2".
// Its rating is the scene field "rateUsRating" and its panel "feedbackRateUsPanel".
class FeedbackRateUsScript : public RatingPanelScript {
  public:
    static void describe(engine::TypeBuilder<FeedbackRateUsScript>& t);

    static inline FeedbackRateUsScript* feedbackRateUsScript = nullptr;

    void HideFeedBackRateUsPanel(const std::string& text) { hide(text); }
    // Reports a skipped rating ("rate_this" with rating 0): type "translation" for the source "language",
    // else "story". The panel stays as it is.
    void skipRating(const std::string& source);

    void onDestroy() override;
    static void resetStatics() { feedbackRateUsScript = nullptr; }

  protected:
    SurveyOutbox::Kind kind() const override { return SurveyOutbox::Kind::StoryRating; }
    const char* questionId() const override { return "2"; }
    void publish(RatingPanelScript* live) override {
        feedbackRateUsScript = static_cast<FeedbackRateUsScript*>(live);
    }
};

}  // namespace endscreen
