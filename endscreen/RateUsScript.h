#pragma once
#include <string>

#include "endscreen/RatingPanelScript.h"

namespace endscreen {

// The translation-rating panel of the end screen, offered to players not reading in English after
// chapters 5 and 10: survey question "1". Its rating is the scene field "translationRating" and its panel
// "rateTranslationPanel".
class RateUsScript : public RatingPanelScript {
  public:
    static void describe(engine::TypeBuilder<RateUsScript>& t);

    // The live panel (the end screen hides its glow when it offers the panel).
    static inline RateUsScript* rateUsScript = nullptr;

    // The back key's relay ("Feedback" closes the panel; other texts are ignored).
    void HideRateUsPanel(const std::string& text) { hide(text); }

    void onDestroy() override;
    static void resetStatics() { rateUsScript = nullptr; }

  protected:
    SurveyOutbox::Kind kind() const override { return SurveyOutbox::Kind::TranslationRating; }
    const char* questionId() const override { return "1"; }
    void publish(RatingPanelScript* live) override { rateUsScript = static_cast<RateUsScript*>(live); }
};

}  // namespace endscreen
