#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace screens {

// The settings panel: the sound switch ("SoundStatus": 1 on, 0 off), the achievements list, the maker's
// other games, the privacy policy and sharing the game through the messaging app.
class SettingsScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SettingsScript>& t);
    static inline const std::string soundStatusKey = "SoundStatus";

    // --- scene fields ---
    engine::GameObject* soundOnObject = nullptr;
    engine::GameObject* soundOffObject = nullptr;

    // --- controls ---
    void changeSoundStatus();
    void showAchievements();
    void moreGames();
    void privacyPolicy();
    void shareGame();

    void start() override;

    // The share text of a language (a name as stored in "currentLanguage"; any other name gives English),
    // without the link that follows it.
    static std::string shareText(const std::string& language);
    // The messaging app's send link carrying the share text of the language and the game's short link.
    static std::string shareUrl(const std::string& language);
    // Percent-encodes text for a URL query value: every byte but the unreserved characters
    // (A-Z a-z 0-9 - . _ ~) becomes %XX.
    static std::string percentEncode(const std::string& text);

  private:
    void showSound(bool on);
};

}  // namespace screens
