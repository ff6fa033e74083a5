/*
 * Drives the settings panel inside the story scene: the sound switch, the share text and link, the
 * controls that open pages, and the achievements button. A test first puts stored settings,
 * language or services in place, then calls openSettings(), then taps a control or calls the
 * script's method through the harness. Results are read back from Prefs, the harness's broadcasts
 * and analytics records, and the static histories of UrlOpener and NativeAlerts. The share tests
 * need no open panel, as they call static functions and undo the encoding with percentDecode().
 */
#include "screens/SettingsScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NativeAlerts.h"
#include "engine/UrlOpener.h"
#include "platform/LocalAchievementsService.h"
#include "platform/Platform.h"
#include "screens/NavigationSettings.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::NavigationSettings;
using screens::SettingsScript;
using testing_support::NavigationHarness;

const std::string settingsPanel = "Canvas/PauseObject/SettingsPanel";

// Undoes the percent-encoding of a query value; "" with ok false when it is not well formed or holds a
// character that must have been encoded.
std::string percentDecode(const std::string& text, bool& ok) {
    ok = true;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Two more characters must follow the '%': "%4" fails at i = 0 because 2 >= 2, while
            // "%41" passes because 2 < 3.
            if (i + 2 >= text.size()) return ok = false, "";
            const std::string hex = text.substr(i + 1, 2);
            // Lower-case hex is refused, which holds the encoder to %XX in capitals. It also means
            // stoi below gets two valid digits and cannot throw.
            if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return ok = false, "";
            // Yields one byte, not one character: "%C3%A9" adds two bytes that together are the
            // UTF-8 form of é.
            out += static_cast<char>(std::stoi(hex, nullptr, 16));
            // Skips the two digits; the loop's own ++i then passes the '%'.
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
                   c == '~') {
            out += c;
        } else {
            return ok = false, "";
        }
    }
    return out;
}

class SettingsScriptTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a harness that
    // did not boot.
    void SetUp() override { ASSERT_TRUE(nav.boot()); }
    // The page addresses are static and would otherwise carry over from the test that changes them
    // into the next one.
    void TearDown() override { NavigationSettings::restoreDefaults(); }

    // The story scene with its settings panel open, with "SoundStatus" as stored beforehand.
    void openSettings() {
        ASSERT_TRUE(nav.open(NavigationHarness::storyScene));
        nav.call([&] {
            // The panel is a child of PauseObject and is not shown while its parent is inactive,
            // so both are switched on.
            nav.find("Canvas/PauseObject")->setActive(true);
            nav.find(settingsPanel)->setActive(true);
        });
        nav.frames(1);
    }
    // The panel is part of the story scene, so openSettings() has to come first.
    SettingsScript* settings() { return nav.find(settingsPanel)->getComponent<SettingsScript>(); }
    platform::LocalAchievementsService& achievements() {
        auto local = std::make_unique<platform::LocalAchievementsService>();
        // Taken before the move, which leaves `local` empty. Platform owns the service from then
        // on, and the returned reference is good for as long as that service lives.
        auto* raw = local.get();
        platform::Platform::setAchievements(std::move(local));
        return *raw;
    }

    NavigationHarness nav;
};

TEST_F(SettingsScriptTest, SoundSwitchFlipsTheStoredSettingAndTellsTheScene) {
    state::Prefs::setInt("SoundStatus", 1);
    openSettings();
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOn"));
    EXPECT_FALSE(nav.active(settingsPanel + "/SoundOff"));

    // The control on show names the current state, so tapping SoundOn turns the sound off: 1
    // becomes 0 and the other control appears.
    ASSERT_TRUE(nav.tap(settingsPanel + "/SoundOn"));
    EXPECT_EQ(state::Prefs::getInt("SoundStatus", -1), 0);
    EXPECT_FALSE(nav.active(settingsPanel + "/SoundOn"));
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOff"));
    EXPECT_TRUE(nav.hasRecord("event screen_button_tap(music_off=s:setting_screen)"));

    ASSERT_TRUE(nav.tap(settingsPanel + "/SoundOff"));
    EXPECT_EQ(state::Prefs::getInt("SoundStatus", -1), 1);
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOn"));
    EXPECT_FALSE(nav.active(settingsPanel + "/SoundOff"));
    EXPECT_TRUE(nav.hasRecord("event screen_button_tap(music_on=s:setting_screen)"));

    // The full list is compared: one broadcast per tap, carrying the new state, and none from
    // opening the panel.
    EXPECT_EQ(nav.broadcasts, (std::vector<std::string>{"SOUND_CHANGED Off", "SOUND_CHANGED On"}));
}

TEST_F(SettingsScriptTest, StoredSoundOffShowsTheOffControl) {
    state::Prefs::setInt("SoundStatus", 0);
    openSettings();
    EXPECT_FALSE(nav.active(settingsPanel + "/SoundOn"));
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOff"));
}

TEST_F(SettingsScriptTest, SoundSettingThatIsNeitherOnNorOffChangesNothing) {
    state::Prefs::setInt("SoundStatus", 5);
    openSettings();
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOn")) << "both controls stay as authored";
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOff"));
    // The tap itself goes through, yet 5 has no opposite to flip to, so nothing is stored,
    // broadcast or recorded.
    ASSERT_TRUE(nav.tap(settingsPanel + "/SoundOn"));
    EXPECT_EQ(state::Prefs::getInt("SoundStatus"), 5);
    EXPECT_TRUE(nav.active(settingsPanel + "/SoundOn"));
    EXPECT_TRUE(nav.broadcasts.empty());
    EXPECT_EQ(nav.eventCount("screen_button_tap"), 0);
}

TEST_F(SettingsScriptTest, ShareTextsAreThoseOfThePlayersLanguage) {
    EXPECT_EQ(
        SettingsScript::shareText("English"),
        "Live a crazy adventure with Starling Diaries, where you are the star! Choose your path and build "
        "your story. Download Starling Diaries from the Play store here ");
    // An unlisted language, an empty one and one without a share text all fall back to English.
    EXPECT_EQ(SettingsScript::shareText("Japanese"), SettingsScript::shareText("English"));
    EXPECT_EQ(SettingsScript::shareText(""), SettingsScript::shareText("English"));
    EXPECT_EQ(SettingsScript::shareText("Russian"), SettingsScript::shareText("English"))
        << "the share text has no Russian version";
    EXPECT_NE(SettingsScript::shareText("French").find("vous êtes la Star\u00A0! Choisissez"),
              std::string::npos)
        << "a no-break space before the exclamation mark";
    // rfind with position 0 can match at the very start or not at all, so a result of 0 means
    // "begins with".
    EXPECT_EQ(SettingsScript::shareText("German").rfind("Erlebe verrücktes Abenteuer", 0), 0u);
    EXPECT_EQ(SettingsScript::shareText("Spanish").rfind("¡Vive una loca aventura", 0), 0u);
    EXPECT_EQ(SettingsScript::shareText("Italian").rfind("Vivi un'incredibile avventura", 0), 0u);
    EXPECT_EQ(SettingsScript::shareText("Portuguese").rfind("Vive uma aventura excitante", 0), 0u);
}

TEST_F(SettingsScriptTest, ShareLinkCarriesTheEncodedTextAndTheStoreLink) {
    for (const char* language :
         {"English", "French", "Italian", "German", "Spanish", "Portuguese", "Japanese"}) {
        SCOPED_TRACE(language);
        const std::string url = SettingsScript::shareUrl(language);
        const std::string prefix = "whatsapp://send?text=";
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        bool ok = false;
        // Decoding and comparing with the plain text proves the round trip, and percentDecode()
        // also rejects characters that should have been encoded.
        const std::string text = percentDecode(url.substr(prefix.size()), ok);
        ASSERT_TRUE(ok) << "only unreserved characters and %XX in the query value: " << url;
        EXPECT_EQ(text, SettingsScript::shareText(language) + NavigationSettings::shareStoreLink());
    }
    // Unreserved characters such as '~' stay as they are; é becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(SettingsScript::percentEncode("a b&c=d/é?#+~"), "a%20b%26c%3Dd%2F%C3%A9%3F%23%2B~");
    EXPECT_NE(SettingsScript::shareUrl("French").find("Star%C2%A0%21"), std::string::npos);
}

TEST_F(SettingsScriptTest, LinkControlsOpenTheirPagesOnlyWithANetwork) {
    struct Control {
        const char* name;
        void (SettingsScript::*op)();
        std::string url;
        const char* record;  // the analytics record it sends, if any
    };
    NavigationSettings::setDeveloperPageUrl("https://example.org/dev");
    NavigationSettings::setPrivacyPolicyUrl("https://example.org/privacy");
    // The share method takes no language argument, so this has to match the "German" used for the
    // expected link in the table.
    state::GameConstants::currentLanguage.set("German");
    const std::vector<Control> controls = {
        {"moreGames", &SettingsScript::moreGames, "https://example.org/dev", nullptr},
        {"privacyPolicy", &SettingsScript::privacyPolicy, "https://example.org/privacy",
         "event screen_button_tap(privacy_policy=s:setting_screen)"},
        {"shareGame", &SettingsScript::shareGame, SettingsScript::shareUrl("German"),
         "event screen_button_tap(social=s:whatsapp)"},
    };
    openSettings();
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        const size_t eventsBefore = nav.analytics().records().size();
        nav.engine().device().networkReachable = false;
        // The outer parentheses are needed because a call binds tighter than ->*.
        nav.call([&] { (settings()->*c.op)(); });
        // Holds on later passes too, because each pass ends by resetting the opener.
        EXPECT_TRUE(engine::UrlOpener::history().empty());
        // Fatal on purpose: back() on an empty list is undefined.
        ASSERT_FALSE(engine::NativeAlerts::open().empty());
        EXPECT_EQ(engine::NativeAlerts::open().back().title, "NO INTERNET CONNECTION");
        EXPECT_EQ(nav.analytics().records().size(), eventsBefore);
        engine::NativeAlerts::dismissTop();

        nav.engine().device().networkReachable = true;
        nav.call([&] { (settings()->*c.op)(); });
        ASSERT_EQ(engine::UrlOpener::history().size(), 1u);
        EXPECT_EQ(engine::UrlOpener::history().back(), c.url);
        if (c.record) {
            EXPECT_TRUE(nav.hasRecord(c.record));
        }
        engine::UrlOpener::reset();
    }
}

TEST_F(SettingsScriptTest, AchievementsSignInWhenSignedOutAndNeedANetwork) {
    // Installed before the panel opens, and kept by reference so that its attempt counter can be
    // read after each call.
    auto& service = achievements();
    openSettings();
    nav.engine().device().networkReachable = false;
    nav.call([&] { settings()->showAchievements(); });
    EXPECT_EQ(service.signInAttempts, 0);

    nav.engine().device().networkReachable = true;
    nav.call([&] { settings()->showAchievements(); });
    EXPECT_EQ(service.signInAttempts, 1);

    // The counter is a running total: 0 after the offline call, 1 after the online one, and still
    // 1 once signed in.
    service.signedIn = true;
    nav.call([&] { settings()->showAchievements(); });
    EXPECT_EQ(service.signInAttempts, 1) << "a signed-in player gets the list, not another sign-in";
}

}  // namespace
