#pragma once
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace screens {

// Deployment settings of the pause, settings and update panels: the addresses they open. The built-in
// values apply until the app or a test sets others.
class NavigationSettings {
  public:
    static void describe(engine::TypeBuilder<NavigationSettings>& t);
    static inline const std::string defaultPrivacyPolicyUrl = "https://www.orrigames.com/privacy-policy";
    static inline const std::string defaultDeveloperPageUrl = "market://dev?id=5700313618786177705";
    static inline const std::string defaultStorePageUrl = "market://details?id=com.orri.starlingdiaries";
    // The messaging app's send link (its URL scheme with path "send"); the text goes in the query key "text".
    static inline const std::string defaultShareSendUrl = "whatsapp://send";
    // The short link to the game's store page that ends the share text.
    static inline const std::string defaultShareStoreLink = "https://orri.link/starling-diaries";

    static const std::string& privacyPolicyUrl();
    static void setPrivacyPolicyUrl(const std::string& value);
    static const std::string& developerPageUrl();
    static void setDeveloperPageUrl(const std::string& value);
    static const std::string& storePageUrl();
    static void setStorePageUrl(const std::string& value);
    static const std::string& shareSendUrl();
    static void setShareSendUrl(const std::string& value);
    static const std::string& shareStoreLink();
    static void setShareStoreLink(const std::string& value);

    // Sets one address by its setting name; false when the name is not one of these addresses.
    static bool applySetting(const std::string& name, const std::string& value);
    static void restoreDefaults();
};

}  // namespace screens
