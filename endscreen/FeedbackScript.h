#pragma once
#include <memory>
#include <string>

#include "endscreen/SurveyOutbox.h"
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
}  // namespace engine

namespace endscreen {

// The free-text feedback form of the end screen (opened from the rate-us popup's thumbs down): a comment
// with the player's age group and gender, posted to the feedback form of the survey server.
class FeedbackScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<FeedbackScript>& t);

    static inline const std::string formVersion = "3.8";

    // --- scene fields ---
    engine::InputField* feedbackText = nullptr;
    engine::Button* submitButton = nullptr;
    engine::Dropdown* age = nullptr;
    engine::Dropdown* gender = nullptr;
    engine::GameObject* feedbackPanel = nullptr;
    engine::GameObject* feedbackPopup = nullptr;
    engine::GameObject* feedbackParticleEffect = nullptr;

    // Where the form was opened from ("endscreen", or "rateus_popup" from the rate-us popup).
    static inline std::string feedback_source = "endscreen";
    static inline FeedbackScript* feedbackScript = nullptr;

    // Submit: posts the form when the network is there; closes the form in every case.
    void feedback();
    void sendfeedback(const std::string& comment, const std::string& game);
    std::string GetAge();
    std::string GetGender();
    // The back key's relay: "Feedback" closes the form.
    void HideFeedBackPanel(const std::string& text);
    // The close button: reports "later" and closes the form.
    void hideFeedbackGA();
    void closeThankYou();

    // The form fields, in the order they are sent.
    static SurveyOutbox::Fields feedbackFields(const std::string& comment, int ageIndex, int genderIndex,
                                               const std::string& device);
    static std::string ageGroup(int index);
    static std::string genderCode(int index);
    // Submit is possible when the comment holds a character other than a space.
    static bool hasContent(const std::string& comment);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    static void resetStatics();

  private:
    void resetLists();
    engine::Subscription backListener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace endscreen
