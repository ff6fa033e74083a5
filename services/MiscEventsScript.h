#pragma once
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

// Builders of the analytics events that several screens send. The story code and chapter are those of
// the current story at the moment of the call.
class MiscEventsScript {
  public:
    static void describe(engine::TypeBuilder<MiscEventsScript>& t);
    // type "coins" or "moves"; balance on hand; item "hints", "response", "story", "level" or a dress type.
    static void outOfCoinsMovesPopupShown(const std::string& type, int balance, const std::string& item);
    // action "close", "buy" or "watch_video".
    static void outOfCoinsMovesPopupAction(const std::string& type, const std::string& action);
    static void outOfTimePopupHiddenObject();
    // source "endscreen_home", "pause_home" or "save_exit".
    static void abandonLevel(const std::string& source);
    // type "translation" or "story".
    static void rateThis(const std::string& type, const std::string& action, int rating);
    // The value goes under "reward_value_moves" for type "moves", else under "reward_value_coins".
    static void rewardedVideo(const std::string& type, const std::string& status, int value,
                              const std::string& source);
    // "end_level" with the closing balances and the coins credited on the end screen; hidden-object
    // chapters add the round's hint and time counters.
    static void chapterEndEvents(int coinsEarned);
};

}  // namespace services
