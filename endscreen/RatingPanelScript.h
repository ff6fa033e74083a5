#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "endscreen/SurveyOutbox.h"
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace endscreen {

// What the two rating panels of the end screen share (the translation rating and the story rating): a
// rating from the rating buttons, an optional comment, a submit that posts the survey form and shows the
// thank-you popup, and closing on the back key's "Feedback" or when the server has answered.
class RatingPanelScript : public engine::Component {
  public:
    // The fields and operations both panels share (each names its rating and panel fields itself).
    static void describe(engine::TypeBuilder<RatingPanelScript>& t);

    static inline const std::string gameId = "starling_diaries_android";

    // --- scene fields (registered under each panel's own names) ---
    engine::InputField* feedbackText = nullptr;
    engine::Button* submitButton = nullptr;
    engine::GameObject* feedbackPopup = nullptr;           // the thank-you popup
    engine::GameObject* panelObject = nullptr;             // the panel itself
    engine::GameObject* feedbackParticleEffect = nullptr;  // glow of the end-screen button opening it
    // The rating buttons, 1 first: the chosen one is shown picked.
    std::vector<engine::GameObject*> ratingButtons;
    int rating = 5;
    std::string langToUse = "EN";  // the language code last sent

    // A rating button: stores the rating and enables submit.
    void selectedValue(int value);
    // Submit: posts the survey (network needed) and shows the thank-you popup.
    void feedback();
    // Posts the survey form with this comment.
    void sendfeedbackForTranslationRating(const std::string& comment, const std::string& game);
    // The code sent as "language": the device's system language when the game knows it (EN, FR, DE, IT,
    // PT, RU, ES), else the code sent last.
    std::string selectLanguage();
    // The thank-you popup's OK.
    void closeThankYou();

    // The form fields of a survey, in the order they are sent.
    static SurveyOutbox::Fields surveyFields(const std::string& questionId, int story, int rating,
                                             const std::string& language, const std::string& comment);
    // The code of a system language (English name), or nullopt when the game knows no code for it.
    static std::optional<std::string> languageCode(const std::string& systemLanguage);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // True while a submitted answer waits for the server.
    bool posting() const { return posting_; }

  protected:
    virtual SurveyOutbox::Kind kind() const = 0;
    virtual const char* questionId() const = 0;
    virtual void publish(RatingPanelScript* live) = 0;
    // Closing: only the text "Feedback" closes the panel.
    void hide(const std::string& text);
    void showPicked();

  private:
    engine::Subscription backListener_;
    bool posting_ = false;
    bool pickedOne_ = false;
    // Cleared when the panel is destroyed, so that a late answer finds it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace endscreen
