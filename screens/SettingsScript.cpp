/*
 * Runs the settings panel: a stored sound switch with its two controls, and buttons that lead out
 * of the game. start() shows the control that matches the stored setting, and changeSoundStatus()
 * flips the setting, redraws and broadcasts the change for others to apply. The link buttons check
 * for a connection and then pass an address to openUrl(). For sharing, that address is built in
 * stages by shareText(), shareUrl() and percentEncode().
 */
#include "screens/SettingsScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "platform/Platform.h"
#include "screens/NavigationSettings.h"
#include "services/GameServicesHelper.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"

namespace screens {

using engine::Log;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;

namespace {
// A scene field left unset is logged under the name in what and skipped, so the caller's remaining
// steps still run.
void setActive(engine::GameObject* object, bool active, const char* what) {
    if (!object) {
        Log::error(std::string("settings panel: the panel has no ") + what);
        return;
    }
    object->setActive(active);
}

void openUrl(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::error(std::string("settings panel: no address is set for ") + what);
        return;
    }
    // Logs the description rather than the address, which for sharing would be a long encoded
    // text.
    Log::info(std::string("settings panel: opening ") + what);
    engine::UrlOpener::open(url);
}
}  // namespace

void SettingsScript::start() {
    const int status = Prefs::getInt(soundStatusKey);
    if (status == 1)
        showSound(true);
    else if (status == 0)
        showSound(false);
    else
        Log::warning("settings panel: \"" + soundStatusKey + "\" holds " + std::to_string(status) +
                     ", neither on nor off; the sound control is left as it is");
}

// The two controls are opposites: one call shows one and hides the other, so they cannot both be
// visible once both fields are set.
void SettingsScript::showSound(bool on) {
    setActive(soundOnObject, on, "sound-on control");
    setActive(soundOffObject, !on, "sound-off control");
}

// Stores first, then redraws, then broadcasts. ScreenMusic reads the stored value again when the
// message arrives, so a broadcast before setInt() would apply the old volume.
void SettingsScript::changeSoundStatus() {
    const int status = Prefs::getInt(soundStatusKey);
    // Only 0 and 1 can be flipped. A stored 2, for example, is neither changed nor broadcast.
    if (status != 0 && status != 1) {
        Log::warning("settings panel: \"" + soundStatusKey + "\" holds " + std::to_string(status) +
                     ", neither on nor off; the sound switch does nothing");
        return;
    }
    const bool on = status == 0;  // the switch flips the stored setting
    Prefs::setInt(soundStatusKey, on ? 1 : 0);
    showSound(on);
    engine::Engine::current().messenger().broadcast(state::MessengerConstants::SOUND_CHANGED,
                                                    std::string(on ? "On" : "Off"));
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, on ? "music_on" : "music_off",
                                    "setting_screen");
}

void SettingsScript::showAchievements() {
    services::GameServicesHelper::achievementsButton("settings panel");
}

void SettingsScript::moreGames() {
    // Without a connection the tap ends here, before any event is logged or page opened;
    // privacyPolicy() and shareGame() start with the same check.
    if (!GameConstants::isNetConnected()) return;
    openUrl(NavigationSettings::developerPageUrl(), "the maker's developer page");
}

void SettingsScript::privacyPolicy() {
    if (!GameConstants::isNetConnected()) return;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "privacy_policy", "setting_screen");
    openUrl(NavigationSettings::privacyPolicyUrl(), "the privacy policy");
}

void SettingsScript::shareGame() {
    if (!GameConstants::isNetConnected()) return;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "social", "whatsapp");
    openUrl(shareUrl(GameConstants::currentLanguage()), "the messaging app's share link");
}

// Language names are matched exactly, including case, so "french" gets the English text. Each text
// ends with a space because shareUrl() appends the store link directly; without it the last word
// and the link would run together.
std::string SettingsScript::shareText(const std::string& language) {
    // The no-break space keeps the exclamation mark on the same line as the word before it, as
    // French spacing wants.
    if (language == "French")
        return "Vivez une aventure délirante avec les Starling Diaries où vous êtes la Star"
               "\u00A0"
               "! Choisissez votre chemin et construisez votre histoire. Téléchargez les Starling Diaries à "
               "partir de Play Store ici ";
    if (language == "Italian")
        return "Vivi un'incredibile avventura con Starling Diaries, in cui tu sei la stella! Scegli il tuo "
               "percorso e costruisci la tua storia. Scarica Starling Diaries dal Play store ";
    if (language == "German")
        return "Erlebe verrücktes Abenteuer mit Starling Diaries, indem du der Star bist! Wähle deinen Weg "
               "und "
               "erschaffe deine Geschichte. Lade Starling Diaries aus dem Play Store hier herunter ";
    if (language == "Spanish")
        return "¡Vive una loca aventura con Starling Diaries, donde tú eres la estrella! Elige tu camino y "
               "construye tu historia. Descarga Starling Diaries en Play store aquí ";
    if (language == "Portuguese")
        return "Vive uma aventura excitante com o Starling Diaries, onde tu és a estrela! Escolhe o teu "
               "caminho "
               "e cria a tua história. Transfere o Starling Diaries desta loja Play ";
    return "Live a crazy adventure with Starling Diaries, where you are the star! Choose your path and build "
           "your story. Download Starling Diaries from the Play store here ";
}

// Text and store link are encoded together as one value. Left unencoded, an "&" or "#" in either
// would end the text parameter early. The send address must not carry a query of its own, since
// "?text=" is added as it is.
std::string SettingsScript::shareUrl(const std::string& language) {
    return NavigationSettings::shareSendUrl() +
           "?text=" + percentEncode(shareText(language) + NavigationSettings::shareStoreLink());
}

// Works on bytes, not characters, so a UTF-8 letter becomes several escapes: "é" is the bytes C3
// A9 and gives "%C3%A9", and a space gives "%20".
std::string SettingsScript::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte becomes three characters, so the string does not have to grow in the
    // loop.
    out.reserve(text.size() * 3);
    // The unsigned type matters: as a negative char, a byte above 7F would make c >> 4 a negative
    // index into hex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: for C3 the indexes are 12 and 3, giving "C" and "3".
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

void SettingsScript::describe(engine::TypeBuilder<SettingsScript>& t) {
    t.name("SettingsScript")
        .field("soundOnObject", &SettingsScript::soundOnObject)
        .field("soundOffObject", &SettingsScript::soundOffObject)
        .op("changeSoundStatus", &SettingsScript::changeSoundStatus)
        .op("showAchievements", &SettingsScript::showAchievements)
        .op("moreGames", &SettingsScript::moreGames)
        .op("privacyPolicy", &SettingsScript::privacyPolicy)
        .op("shareGame", &SettingsScript::shareGame);
    t.op("shareUrl", &shareUrl);
}

static const engine::TypeRegistrar<SettingsScript> registrar;

}  // namespace screens
