/*
 * Drives the language panel of a small JSON scene through a navigation harness and checks what a
 * tap, a confirmation and a cancel do to the stored language, the localization table, the labels
 * and the analytics. A panel test sets the language, story and chapter first, opens the scene,
 * taps a toggle, perhaps confirms, and then reads the scene objects and the global state. The same
 * scene text is registered under different screen names, because the expected outcome depends on
 * the name of the screen. The stored language and the table's selected language are separate
 * states, so both are checked. The last test needs no scene and compares the notices of the table
 * directly.
 */
#include "localization/LanguageSelectionScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/NativeAlerts.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localization/TextLocalization.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using localization::LanguageSelectionScript;
using localization::TextLocalization;
using nlohmann::json;
using state::GameConstants;
using testing_support::NavigationHarness;

// The names "Canvas" and "LanguagePanel" in languageScene must add up to this path: it is both
// where the tests look for the panel and the target of the toggles' calls.
const std::string panelPath = "Canvas/LanguagePanel";
// This is the notice with the title of story 4 written out, so only tests that make story 4 the
// current one can compare against it.
const std::string germanNotice =
    "Unsere Geschichte, \"Z Ozizur Evivad\" wird bald auf Deutsch verfügbar sein. Vielen Dank für dein "
    "Verständnis.";

// A screen with a localized label, a story notice popup, a pause panel and the language panel (with or
// without its confirmation popup).
std::string languageScene(bool withPopup) {
    // One toggle object is built per entry of languageNames. Its onValueChanged entry names the
    // panel, the method and the object's own name as argument, so a tap on "French" ends in
    // changeLanguage("French").
    json toggles = json::array();
    json refs = json::array();
    for (const auto& name : LanguageSelectionScript::languageNames) {
        json call = json::object();
        call["target"] = panelPath;
        call["type"] = "LanguageSelectionScript";
        call["method"] = "changeLanguage";
        call["arg"] = name;
        json toggle = json::object();
        toggle["type"] = "Toggle";
        toggle["onValueChanged"] = json::array({call});
        json object = json::object();
        object["name"] = name;
        object["components"] = json::array({toggle});
        toggles.push_back(object);
        // The script gets its toggles as full paths, listed in the order of languageNames.
        refs.push_back(panelPath + "/" + name);
    }
    json script = json::object();
    script["type"] = "LanguageSelectionScript";
    script["languageToggles"] = refs;
    // Without the popup the script has no "popup" entry at all, which is what the test of the
    // immediate switch relies on.
    if (withPopup) {
        script["popup"] = panelPath + "/Popup";
        // The popup starts inactive, so finding it active later means that the script opened it.
        // It goes into the toggles array because that array becomes the panel's children.
        toggles.push_back(json::parse(R"({"name": "Popup", "active": false})"));
    }
    json panel = json::object();
    panel["name"] = "LanguagePanel";
    panel["components"] = json::array({script});
    panel["children"] = toggles;
    // Label carries a key and so shows whether texts follow the table. Message has a localizer
    // with the key "OK", which would compete with the notice text written into the same label.
    json canvas = json::parse(R"({"name": "Canvas", "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Play"}, {"type": "TextLocalize", "key": "PLAY"}]},
        {"name": "NoLanguagePopup", "active": false, "children": [
            {"name": "Message", "components": [{"type": "Text", "text": "OK"},
                                               {"type": "TextLocalize", "key": "OK"}]}]},
        {"name": "PauseObject", "components": [{"type": "PauseScript"}]}]})");
    canvas["children"].push_back(panel);
    json scene = json::object();
    scene["objects"] = json::array({canvas});
    return scene.dump();
}

class LanguageSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The alert history outlives a single test, and a later test expects exactly one entry in
        // it.
        engine::NativeAlerts::reset();
        TextLocalization::Init();
        // The stored choice and the language of the table both start as English, so that a test
        // can tell which of the two has changed.
        GameConstants::currentLanguage.set("English");
        TextLocalization::SelectLanguage("English");
        ASSERT_TRUE(nav.boot());
    }

    // Opens the language panel on the named screen while the given story is the current one.
    void openPanel(const std::string& scene, int story = 2, bool withPopup = true) {
        // The story and chapter are set before the scene opens, so the panel finds them in place
        // from its first frame.
        GameConstants::currentStoryNumber.set(story);
        GameConstants::currentChapterNumber.set(3);
        nav.addScene(scene, languageScene(withPopup));
        ASSERT_TRUE(nav.open(scene));
    }
    // The component is looked up on every call and not kept, because opening or reloading a scene
    // replaces its objects.
    LanguageSelectionScript* panel() { return nav.find(panelPath)->getComponent<LanguageSelectionScript>(); }
    void tapToggle(const std::string& language) {
        auto* toggle = nav.find(panelPath + "/" + language)->getComponent<engine::Toggle>();
        // The click goes through the toggle and its onValueChanged list, not straight to the
        // script, so the wiring of the scene is tested as well.
        nav.call([&] { toggle->click(); });
        nav.frames(1);
    }
    void confirm() {
        nav.call([&] { panel()->confirmedLanguage(); });
        nav.frames(2);
    }
    // Gives the names of the toggles that are on, each followed by a space. Comparing with
    // "English " therefore also proves that no second toggle is on.
    std::string togglesOn() {
        std::string on;
        for (const auto& name : LanguageSelectionScript::languageNames)
            if (nav.find(panelPath + "/" + name)->getComponent<engine::Toggle>()->isOn()) on += name + " ";
        return on;
    }
    std::string text(const std::string& path) { return nav.find(path)->getComponent<engine::Text>()->text; }

    NavigationHarness nav;
};

TEST_F(LanguageSelectionTest, PickingALanguageAsksFirstUnlessGermanIsNotOfferedInTheStory) {
    struct Case {
        const char* scene;
        int story;
        const char* language;
        bool asks;  // the confirmation popup opens; otherwise the German notice shows
    };
    // German brings the notice in the scenes of stories 4 and 14 but not in that of story 3.
    // French still asks in story 4, and so does German on ChapterSelectionScreen with story 4
    // current, so the story number alone does not decide.
    const std::vector<Case> cases = {
        {"Story3Scene", 3, "German", true},    {"Story4Scene", 4, "German", false},
        {"Story14Scene", 14, "German", false}, {"Story4Scene", 4, "French", true},
        {"Story9Scene", 9, "Russian", true},   {"ChapterSelectionScreen", 4, "German", true},
        {"EndScene", 5, "German", true},
    };
    // One harness serves all the cases. No case confirms its choice, so English is still the
    // language in use when the next one opens its scene.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.language);
        openPanel(c.scene, c.story);
        nav.analytics();
        // Events add up over the cases, so the count is compared with its value before the tap and
        // not with zero.
        const int eventsBefore = nav.eventCount("language");
        tapToggle(c.language);
        EXPECT_EQ(nav.active(panelPath + "/Popup"), c.asks);
        EXPECT_EQ(nav.active("Canvas/NoLanguagePopup"), !c.asks);
        if (!c.asks) {
            EXPECT_EQ(text("Canvas/NoLanguagePopup/Message"),
                      "Unsere Geschichte, \"" + GameConstants::getFullStoryName(c.story) +
                          "\" wird bald auf Deutsch verfügbar sein. Vielen Dank für dein Verständnis.");
            // A refused choice puts the toggles back to the language in use, while a choice that
            // waits for confirmation stays marked.
            EXPECT_EQ(togglesOn(), "English ");
        } else {
            EXPECT_EQ(togglesOn(), std::string(c.language) + " ");
        }
        // Nothing changes before a confirmation.
        EXPECT_EQ(GameConstants::currentLanguage(), "English");
        EXPECT_FALSE(GameConstants::hasOverriddenLanguage());
        EXPECT_EQ(TextLocalization::CurrentLanguage(), "English");
        EXPECT_EQ(nav.eventCount("language"), eventsBefore);
    }
}

TEST_F(LanguageSelectionTest, TheGermanNoticeNamesTheStoryAndStaysInGermanWhateverTheLabel) {
    openPanel("Story4Scene", 4);
    tapToggle("German");
    nav.frames(3);  // the notice's own label component is switched off, so its text stays
    EXPECT_EQ(text("Canvas/NoLanguagePopup/Message"), germanNotice);
}

TEST_F(LanguageSelectionTest, ConfirmingStoresTheChoiceSwitchesTheTableAndReports) {
    // This screen is not reloaded after a confirmation, so the label checked below is the one that
    // was there before.
    openPanel("ChapterSelectionScreen", 2);
    tapToggle("French");
    confirm();
    EXPECT_FALSE(nav.active(panelPath + "/Popup"));
    EXPECT_EQ(GameConstants::currentLanguage(), "French");
    EXPECT_TRUE(GameConstants::hasOverriddenLanguage());
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "French");
    EXPECT_EQ(text("Canvas/Label"), "Jouer");  // the label followed the table; the screen was not reloaded
    EXPECT_EQ(togglesOn(), "French ");
    // The event carries the language in lower case, "french", while the stored value stays
    // "French".
    EXPECT_TRUE(nav.hasRecord("event language(default_language=s:LLL, change_language=s:french)"));

    // The choice is the one the next start uses.
    EXPECT_EQ(state::Prefs::getInt("hasOverriddenLanguage", 0), 1);
}

TEST_F(LanguageSelectionTest, CancelKeepsTheLanguage) {
    openPanel("ChapterSelectionScreen", 2);
    tapToggle("Spanish");
    nav.call([&] { panel()->CancelLanguageSelection(); });
    nav.frames(1);
    EXPECT_FALSE(nav.active(panelPath + "/Popup"));
    // The pending choice goes back to the language in use, so "Spanish" cannot be picked up by a
    // later confirmation.
    EXPECT_EQ(panel()->tempLanguage, "English");
    EXPECT_EQ(GameConstants::currentLanguage(), "English");
    EXPECT_EQ(text("Canvas/Label"), "Play");
    EXPECT_EQ(nav.eventCount("language"), 0);
    // The panel shows the language in use again when it is opened next.
    nav.call([&] { panel()->closeLanguagePanel(); });
    nav.call([&] { panel()->openLanguagePanel(); });
    nav.frames(1);
    EXPECT_EQ(togglesOn(), "English ");
}

TEST_F(LanguageSelectionTest, TappingTheLanguageInUseDoesNothing) {
    // Set before the panel opens, because the panel marks the toggle of the stored language when
    // it starts.
    GameConstants::currentLanguage.set("Russian");
    openPanel("ChapterSelectionScreen", 2);
    EXPECT_EQ(togglesOn(), "Russian ");
    tapToggle("Russian");  // the tap would switch it off
    EXPECT_EQ(togglesOn(), "Russian ");
    EXPECT_FALSE(nav.active(panelPath + "/Popup"));
    EXPECT_EQ(nav.eventCount("language"), 0);
}

TEST_F(LanguageSelectionTest, WithoutAConfirmationPopupTheLanguageSwitchesAtOnce) {
    openPanel("ChapterSelectionScreen", 2, false);
    // There is no confirm() here: the tap alone has to store the language, switch the table and
    // send the event.
    tapToggle("Italian");
    EXPECT_EQ(GameConstants::currentLanguage(), "Italian");
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "Italian");
    EXPECT_EQ(text("Canvas/Label"), "Gioca");
    EXPECT_TRUE(nav.hasRecord("event language(default_language=s:LLL, change_language=s:italian)"));
}

TEST_F(LanguageSelectionTest, AnUnofferedDeviceLanguageShowsEnglish) {
    // No toggle stands for "Japanese", so the panel marks English although the stored value is
    // still "Japanese".
    GameConstants::currentLanguage.set("Japanese");
    openPanel("ChapterSelectionScreen", 2);
    EXPECT_EQ(togglesOn(), "English ");
    tapToggle("English");  // not the stored language: it asks, and confirming stores "English"
    confirm();
    EXPECT_EQ(GameConstants::currentLanguage(), "English");
}

TEST_F(LanguageSelectionTest, ConfirmingReloadsTheScreensWhoseTextsWouldStayBehind) {
    struct Case {
        const char* scene;
        const char* reloaded;  // the scene loaded after confirming; "" for none
    };
    const std::vector<Case> cases = {
        {"EndScene", "EndScene"},       {"HiddenObjectScene", "HiddenObjectScene"},
        {"Story2Scene", "Story2Scene"}, {"ChapterSelectionScreen", ""},
        {"LevelSelectionScreen", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The previous case leaves "Portuguese" stored. Without this reset the next tap would hit
        // the language in use and do nothing.
        GameConstants::currentLanguage.set("English");
        // Cleared for each case, so that a 1 found below was written by this confirmation.
        state::Prefs::setInt("isRestart", 0);
        openPanel(c.scene, 2);
        std::vector<std::string> loads;
        // The listener is added after openPanel, so the load that opens the screen is not
        // recorded.
        auto listener = nav.engine().addSceneLoadedListener(
            [&](const std::string& scene, engine::Engine::LoadMode) { loads.push_back(scene); });
        tapToggle("Portuguese");
        confirm();
        // Dropped before the next case opens its scene, and before the vector it writes to goes
        // out of scope.
        listener.reset();
        // An empty name has the terminating zero as its first character and so gives an empty
        // list. Otherwise the list must hold exactly one load: "EndScene" expects {"EndScene"},
        // and a second reload would fail.
        EXPECT_EQ(loads, c.reloaded[0] ? std::vector<std::string>{c.reloaded} : std::vector<std::string>{});
        EXPECT_EQ(GameConstants::currentLanguage(), "Portuguese");
        if (std::string(c.scene) == "Story2Scene") {
            // The chapter restarts from its start, as the pause panel's replay does.
            EXPECT_EQ(state::Prefs::getInt("isRestart", 0), 1);
            EXPECT_EQ(GameConstants::level_source, "replay_pause");
        }
    }
}

TEST_F(LanguageSelectionTest, AStorySceneWithoutItsNoticePopupStillTellsThePlayer) {
    GameConstants::currentStoryNumber.set(4);
    std::string scene = languageScene(true);
    // The popup is renamed in the scene text, so it still exists but is not found by its name. The
    // scene is registered by hand here because openPanel would build the unchanged text.
    const auto at = scene.find("NoLanguagePopup");
    scene.replace(at, std::string("NoLanguagePopup").size(), "SomethingElse");
    nav.addScene("Story4Scene", scene);
    ASSERT_TRUE(nav.open("Story4Scene"));
    tapToggle("German");
    // The notice arrives as one native alert with the same text the popup would have shown, and
    // the language stays as it was.
    ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::history()[0].message, germanNotice);
    EXPECT_EQ(GameConstants::currentLanguage(), "English");
}

TEST(LanguageNoticeTest, EveryLanguageHasItsOwnNoticeInTheTable) {
    testing_support::TestEngine t;
    TextLocalization::Init();
    // The test selects no language: the notice is chosen by the name passed in. "T" takes the
    // place of the title, which shows where each text inserts it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"French",
         "Notre histoire, \"T\" sera bientôt disponible en français. Merci pour votre compréhension."},
        {"Italian",
         "La nostra storia, \"T\" sarà disponibile presto in lingua italiana. Molte grazie per la tua "
         "comprensione."},
        {"Spanish",
         "Nuestra historia, \"T\" estará disponible pronto en español. Muchas gracias por su comprensión."},
        {"Portuguese",
         "Nossa história, \"T\" estará disponível em breve em português. Muito obrigado por sua "
         "compreensão."},
        {"Russian", "Наша история, \"T\" скоро будет доступна на русском языке. Спасибо за понимание."},
        {"German",
         "Unsere Geschichte, \"T\" wird bald auf Deutsch verfügbar sein. Vielen Dank für dein Verständnis."},
    };
    for (const auto& [language, message] : expected)
        EXPECT_EQ(LanguageSelectionScript::noLanguageMessage(language, "T"), message) << language;
    // A language without a notice gives an empty string and not the key or an English text.
    EXPECT_EQ(LanguageSelectionScript::noLanguageMessage("Japanese", "T"), "");
}

}  // namespace
