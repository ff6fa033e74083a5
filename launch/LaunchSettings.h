#pragma once
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace launch {

// Deployment settings of the launch screens: the addresses of the maker's terms-of-service and
// privacy-policy pages, opened from the intro screen's privacy popup. The built-in values apply until
// the app sets others (setting names "termsOfServiceUrl" and "privacyPolicyUrl").
class LaunchSettings {
  public:
    static void describe(engine::TypeBuilder<LaunchSettings>& t);
    static inline const std::string defaultTermsOfServiceUrl = "https://www.orrigames.com/terms-of-service";
    static inline const std::string defaultPrivacyPolicyUrl = "https://www.orrigames.com/privacy-policy";

    static const std::string& termsOfServiceUrl();
    static void setTermsOfServiceUrl(const std::string& value);
    static const std::string& privacyPolicyUrl();
    static void setPrivacyPolicyUrl(const std::string& value);

    // Applies one named setting; false for a name that is not a launch setting.
    static bool applySetting(const std::string& name, const std::string& value);
    static void restoreDefaults();
};

}  // namespace launch
