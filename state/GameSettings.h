#pragma once
#include <string>

#include "engine/web/WebRequest.h"

namespace state {

// Deployment settings of the build: the configuration address, the ad unit identifiers and the
// rewarded-video application key, the billing product identifiers and the billing public key. The built-in
// values are defaults; the app may override any of them from a settings file (a JSON object whose members are
// named like the fields below, each a string) before the game starts.
class GameSettings {
  public:
    struct Values {
        std::string dynamicDataLink;
        std::string bannerPhoneUnitID;
        std::string bannerTabletUnitID;
        std::string interstitialPhoneUnitID;
        std::string interstitialTabletUnitID;
        std::string REWARDED_VIDEO_APPLICATION_KEY;
        std::string IAP_COINPACK_1;
        std::string IAP_COINPACK_2;
        std::string IAP_COINPACK_3;
        std::string IAP_MOVEPACK_1;
        std::string IAP_MOVEPACK_2;
        std::string IAP_MOVEPACK_3;
        std::string billingPublicKey;
    };

    static const Values& defaults();
    // The values in force (mutable so the app and tests can set them one by one).
    static Values& current();
    static void restoreDefaults();

    // Applies the members of a JSON object text over the current values. Unknown members are logged and
    // ignored; a member that is not a string, or text that is not a JSON object, is logged as an error.
    // Returns false when anything was rejected; the members that fit are applied either way.
    static bool applyJson(const std::string& jsonText);
    // Sets one setting by name; false (logged) for an unknown name.
    static bool set(const std::string& name, const std::string& value);
    // Points every server address at base ("http://127.0.0.1:8080"): scheme, host and port are replaced,
    // paths and queries kept.
    static void rebaseServers(const std::string& base);
    // Reads a settings file and applies it; false (logged) when it cannot be read or does not fit.
    static bool loadFile(const std::string& path);

    // The configuration document is small: an answer larger than 1 MB, or one that has not fully arrived
    // within 10 seconds, counts as a failed fetch, so a hostile or stalled server cannot hold the launch.
    static engine::RequestLimits configurationLimits();
};

}  // namespace state
