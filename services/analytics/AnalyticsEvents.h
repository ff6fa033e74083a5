/*
 * Holds the strings by which analytics events and user properties are known to the SDK, so that
 * code can name a constant and a misspelt one fails to compile. Each value is its constant's name
 * in lower case; user properties carry the prefix UP_, which is left out of the string.
 * OrriEventLog hands such a name to the SDK unchanged, so editing a string changes what is
 * reported, while renaming a constant does not. The one name that is not fixed is built by
 * storyPlayedProperty from a story code.
 */
#pragma once
#include <string>

namespace services {

// Every analytics event name and user-property name the game reports.
class AnalyticsEvents {
  public:
    // ---- events ----
    static inline const std::string ABANDON_LEVEL = "abandon_level";
    // The inline keyword lets this header define the strings while the program keeps one copy of
    // each, however many source files include it.
    static inline const std::string ADS_STARTING_SOON = "ads_starting_soon";
    static inline const std::string ALSO_PLAY_HOMESCREEN = "also_play_homescreen";
    static inline const std::string APP_OPEN = "app_open";
    static inline const std::string APP_OPEN_SESSION = "app_open_session";
    static inline const std::string DRESS_SELECTION = "dress_selection";
    static inline const std::string END_LEVEL = "end_level";
    static inline const std::string FEEDBACK = "feedback";
    static inline const std::string FTUE_INTRO_SCREEN = "ftue_intro_screen";
    static inline const std::string FTUE_AD_PERMISSION = "ftue_ad_permission";
    // The level number is part of this name and of the start and end names below, so these three
    // fit level 1 only; start_level and end_level carry no number.
    static inline const std::string FTUE_TAP_LEVEL_1 = "ftue_tap_level_1";
    static inline const std::string FTUE_START_LEVEL_1 = "ftue_start_level_1";
    static inline const std::string FTUE_END_LEVEL_1 = "ftue_end_level_1";
    static inline const std::string FTUE_OPEN_STORE = "ftue_open_store";
    static inline const std::string FTUE_CHAPTER_NAME = "ftue_chapter_name";
    static inline const std::string GAMEPLAY = "gameplay";
    static inline const std::string GDPR_POPUP = "gdpr_popup";
    static inline const std::string GRACEPLAY_POPUP = "graceplay_popup";
    static inline const std::string IAP_BUY = "iap_buy";
    static inline const std::string IAP_GET = "iap_get";
    static inline const std::string INSTALL_DAY = "install_day";
    static inline const std::string INTERNET = "internet";
    static inline const std::string INTROSCREEN = "introscreen";
    static inline const std::string KITE_ENDSCREEN = "kite_endscreen";
    static inline const std::string LANGUAGE = "language";
    static inline const std::string LANGUAGE_UNAVAILABILITY_POPUP = "language_unavailability_popup";
    static inline const std::string NEW_USERS = "new_users";
    static inline const std::string UPDATED_USERS = "updated_users";
    // Two events belong to one popup: this one for the choice made in it and the next for its
    // being shown. MiscEventsScript has a builder for each, and only the one for showing takes a
    // balance and an item.
    static inline const std::string OUT_OF_COINS_MOVES_POPUP_ACTION = "out_of_coins_moves_popup_action";
    static inline const std::string OUT_OF_COINS_MOVES_POPUP_SHOWN = "out_of_coins_moves_popup_shown";
    static inline const std::string OUT_OF_TIME_POPUP_HIDDEN_OBJECT = "out_of_time_popup_hidden_object";
    static inline const std::string PARALLEL_TRACKS = "parallel_tracks";
    static inline const std::string RATE_THIS = "rate_this";
    static inline const std::string RATEUS = "rateus";
    static inline const std::string RESUME_AFTER_SAVEEXIT = "resume_after_saveexit";
    static inline const std::string REWARDED_VIDEO = "rewarded_video";
    // The same text is also a source value of MiscEventsScript::abandonLevel; there it is a
    // parameter, here an event name.
    static inline const std::string SAVE_EXIT = "save_exit";
    static inline const std::string SCREEN = "screen";
    static inline const std::string SCREEN_BUTTON_TAP = "screen_button_tap";
    static inline const std::string SELECT_STORY = "select_story";
    static inline const std::string SELECT_YOUR_AVATAR = "select_your_avatar";
    // UP_SESSION_COUNT holds the same string. The two do not clash, because OrriEventLog sends
    // events through logEvent and properties through setUserProperty.
    static inline const std::string SESSION_COUNT = "session_count";
    static inline const std::string SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static inline const std::string START_GAME = "start_game";
    static inline const std::string START_LEVEL = "start_level";
    static inline const std::string TOTAL_COINS_EARNED = "total_coins_earned";
    static inline const std::string TOTAL_VIDEOS_WATCHED = "total_videos_watched";
    static inline const std::string UNLOCK_CHAPTER = "unlock_chapter";
    static inline const std::string UNLOCK_RESPONSE = "unlock_response";
    static inline const std::string UPDATE_POPUP = "update_popup";

    // ---- user properties ----
    static inline const std::string UP_SESSION_COUNT = "session_count";
    static inline const std::string UP_ADVERTISING_ID = "advertising_id";
    // Counts reach the SDK as text: the int64_t version of OrriEventLog::UserProperty turns 12
    // into "12".
    static inline const std::string UP_CONSEC_DAYS_PLAYED = "consec_days_played";
    static inline const std::string UP_DAYS_SINCE_LASTPLAY = "days_since_lastplay";
    static inline const std::string UP_LEVELS_PLAYED = "levels_played";
    static inline const std::string UP_STORIES_PLAYED = "stories_played";
    // One letter apart from the event unlock_response: the property is plural, the event is not.
    static inline const std::string UP_UNLOCK_RESPONSES = "unlock_responses";
    static inline const std::string UP_UNLOCK_DRESS = "unlock_dress";
    static inline const std::string UP_MOVES_EXHAUSTED = "moves_exhausted";
    static inline const std::string UP_IAP_VIEWED = "iap_viewed";
    static inline const std::string UP_BOUGHT_IAP = "bought_iap";
    static inline const std::string UP_DOUBLE_COIN = "double_coin";
    static inline const std::string UP_REWARDED_VID_IMP = "rewarded_vid_imp";
    static inline const std::string UP_INTERSTITIAL_IMPRESSION = "interstitial_impression";
    // The per-story property: the story code followed by "_played" ("CTL_played").
    static std::string storyPlayedProperty(const std::string& storyCode) { return storyCode + "_played"; }
};

}  // namespace services
