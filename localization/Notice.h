#pragma once
#include <string>

namespace localization {

// A short notice to the player: a native alert whose title, message and button are looked up in the
// localization table when it opens, so it speaks the player's language.
class Notice {
  public:
    static inline const std::string buttonKey = "OK";
    static inline const std::string comingSoonMessageKey = "COMING_SOON_MESSAGE";

    static void show(const std::string& titleKey, const std::string& messageKey);

    // What a control whose screen is not built yet opens instead of doing nothing: the name of what it
    // leads to (a table key such as "STORE", "WATCH_VIDEO", "ACHIEVEMENTS", "MORE_GAMES", "SHARE") and a
    // "coming soon" message. Once the screen exists, its control simply stops calling this.
    static void comingSoon(const std::string& featureKey);
};

}  // namespace localization
