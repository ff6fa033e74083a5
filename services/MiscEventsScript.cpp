/*
 * Turns game moments such as popups, abandoned levels, ratings, rewarded videos and chapter ends
 * into analytics events. Each method takes what only its caller knows, adds the story name and
 * other current state from GameConstants, and makes one OrriEventLog call. The methods keep no
 * state and do not check for repeats, so calling one twice logs two events. Since the state is
 * read during the call, call them before the game moves on to another story or chapter.
 */
#include "services/MiscEventsScript.h"

#include "engine/TypeRegistry.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"

namespace services {

using state::GameConstants;
using state::StoreConstants;

// The balance comes from the caller because the popup may be about coins or moves; type tells the
// two apart in the report.
void MiscEventsScript::outOfCoinsMovesPopupShown(const std::string& type, int balance,
                                                 const std::string& item) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::OUT_OF_COINS_MOVES_POPUP_SHOWN,
                                    AnalyticsParams()
                                        .text("type", type)
                                        .text("story_name", GameConstants::getStoryName(0))
                                        .integer("level", GameConstants::currentChapterNumber())
                                        .integer("balance", balance)
                                        .text("item", item));
}

// Carries no item or balance. It relates to the shown event through type, story and level, so pass
// the same type to both.
void MiscEventsScript::outOfCoinsMovesPopupAction(const std::string& type, const std::string& action) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::OUT_OF_COINS_MOVES_POPUP_ACTION,
                                    AnalyticsParams()
                                        .text("type", type)
                                        .text("story_name", GameConstants::getStoryName(0))
                                        .integer("level", GameConstants::currentChapterNumber())
                                        .text("action", action));
}

void MiscEventsScript::outOfTimePopupHiddenObject() {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::OUT_OF_TIME_POPUP_HIDDEN_OBJECT,
                                    AnalyticsParams()
                                        .text("story_name", GameConstants::getStoryName(0))
                                        .integer("level", GameConstants::currentChapterNumber()));
}

// The level is the current chapter at the time of the call, so report the abandonment before the
// chapter number changes.
void MiscEventsScript::abandonLevel(const std::string& source) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::ABANDON_LEVEL,
                                    AnalyticsParams()
                                        .text("story_name", GameConstants::getStoryName(0))
                                        .integer("level", GameConstants::currentChapterNumber())
                                        .text("source", source));
}

// Sends the current language in place of the chapter level that the other events here carry. The
// rating is passed on as given, without a range check.
void MiscEventsScript::rateThis(const std::string& type, const std::string& action, int rating) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::RATE_THIS,
                                    AnalyticsParams()
                                        .text("type", type)
                                        .integer("rating", rating)
                                        .text("story_name", GameConstants::getStoryName(0))
                                        .text("action", action)
                                        .text("language", GameConstants::currentLanguage()));
}

// The type also decides the name of the value parameter. With type "moves" and value 5 the event
// carries "reward_value_moves" = 5; with any other type the same 5 goes out as
// "reward_value_coins". The comparison is exact, so "Moves" would be reported as coins.
void MiscEventsScript::rewardedVideo(const std::string& type, const std::string& status, int value,
                                     const std::string& source) {
    OrriEventLog::LogAnalyticsEvent(
        AnalyticsEvents::REWARDED_VIDEO,
        AnalyticsParams()
            .text("reward_type", type)
            .text("story_name", GameConstants::getStoryName(0))
            .integer("level", GameConstants::currentChapterNumber())
            .text("status", status)
            .integer(type == "moves" ? "reward_value_moves" : "reward_value_coins", value)
            .text("source", source));
}

// coinsEarned is only reported here, not added to the wallet. The closing balances are whatever
// the wallet holds at this moment, so they include the reward only if it was credited before the
// call.
void MiscEventsScript::chapterEndEvents(int coinsEarned) {
    // Built in a local object, not inside the log call, because the hidden-object values are added
    // only for some chapters.
    AnalyticsParams params;
    params.text("story_name", GameConstants::getStoryName(0))
        .integer("level", GameConstants::currentChapterNumber())
        .integer("closing_coin_balance", StoreConstants::totalCoins())
        .integer("closing_move_balance", StoreConstants::totalMoves())
        .integer("collect_reward", coinsEarned);
    // Other chapters leave these four parameters out altogether instead of sending zeros, so a
    // missing value means the chapter was not a hidden-object one.
    if (GameConstants::isHiddenObject()) {
        // The counters are read and not reset. They must still hold this level's figures when the
        // method is called, so clear them for the next level only afterwards.
        params.integer("hints_used", GameConstants::hintsUsedInLevel)
            .integer("hints_cost", GameConstants::coinsUsedForHints)
            .integer("time_increased", GameConstants::timerUsedInLevel)
            .integer("time_cost", GameConstants::coinsUsedForTimer);
    }
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::END_LEVEL, params);
}

void MiscEventsScript::describe(engine::TypeBuilder<MiscEventsScript>& t) {
    t.name("MiscEventsScript");
    // The wrappers take their strings by value, while the methods take const references. They
    // capture nothing, so a parameter may be called t although the builder has that name too.
    t.op("outOfCoinsMovesPopupShown",
         [](std::string t, int b, std::string i) { outOfCoinsMovesPopupShown(t, b, i); });
    t.op("outOfCoinsMovesPopupAction",
         [](std::string t, std::string a) { outOfCoinsMovesPopupAction(t, a); });
    // Without string parameters there is nothing to adapt, so the function's address is registered
    // directly, as for chapterEndEvents below.
    t.op("outOfTimePopupHiddenObject", &outOfTimePopupHiddenObject);
    t.op("abandonLevel", [](std::string s) { abandonLevel(s); });
    t.op("rateThis", [](std::string t, std::string a, int r) { rateThis(t, a, r); });
    t.op("rewardedVideo",
         [](std::string t, std::string s, int v, std::string src) { rewardedVideo(t, s, v, src); });
    t.op("chapterEndEvents", &chapterEndEvents);
}
static const engine::TypeRegistrar<MiscEventsScript> registrar;

}  // namespace services
