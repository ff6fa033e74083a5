/*
 * Checks that a label component fills the Text element on its own object from a CSV table and
 * keeps it in step with the selected language. The fixture loads a small table, selects English
 * and registers a scene source, then the tests change the language, the activation or the lifetime
 * of labels and read the text back. Table, language and listener count are reached through static
 * calls rather than through the engine, so the fixture sets the table and language again before a
 * test body runs.
 */
#include "localization/TextLocalize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "tests/support/TestEngine.h"

namespace {

using localization::TextLocalization;
using localization::TextLocalize;

// The French cell of EMPTY_FR is empty, and no column is named Japanese; both gaps are used by the
// cases below. The key Greeting doubles as authored text, which lets a label without a key of its
// own find its row.
const char* kTable =
    "KEY,English,French,Russian\n"
    "PLAY,Play,Jouer,Играть\n"
    "Greeting,Hello,Bonjour,Привет\n"
    "ACCENTS,next chapter,écran suivant,следующая глава\n"
    "SPACE,\" \",\" \",\" \"\n"
    "EMPTY_FR,Empty,,Пусто\n";

class TextLocalizeTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test body be skipped, so no test runs against a table
        // that failed to load.
        ASSERT_TRUE(TextLocalization::LoadCSV({"labels.csv", kTable}));
        TextLocalization::SelectLanguage("English");
        // The lambda reads sceneJson_ when a scene is asked for, not when it is registered;
        // nullopt means that this source does not have the name.
        source_ = engine_->addSceneSource([this](const std::string& name) -> std::optional<std::string> {
            if (name == "LabelScene") return sceneJson_;
            if (name == "OtherScene") return std::string(R"({"objects": [{"name": "Empty"}]})");
            return std::nullopt;
        });
    }

    // An inactive object with a text and a label component, activated once its fields are set, as the
    // scene loader does.
    TextLocalize* makeLabel(const std::string& authored, const std::string& key, bool allCaps = false) {
        engine::GameObject* go = engine_->createObject("Label");
        // Activation is what triggers the lookup, so the object is switched off until key and
        // allCaps are set; a key written later would not show by itself.
        go->setActive(false);
        go->addComponent<engine::Text>()->text = authored;
        auto* l = go->addComponent<TextLocalize>();
        l->key = key;
        l->allCaps = allCaps;
        go->setActive(true);
        return l;
    }
    // There is no null check: the label must be alive and its object must have a Text.
    static std::string text(TextLocalize* l) { return l->gameObject()->getComponent<engine::Text>()->text; }

    testing_support::TestEngine engine_;
    int source_ = 0;
    // Title sets both key and capitals, while Greeting sets neither and so depends on its authored
    // text being used as the key.
    std::string sceneJson_ = R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Title", "components": [
                {"type": "Text", "text": "authored"},
                {"type": "TextLocalize", "key": "PLAY", "allCaps": true}]},
            {"name": "Greeting", "components": [
                {"type": "Text", "text": "Greeting"},
                {"type": "TextLocalize"}]}]}]})";
};

// The name becomes the suffix of the generated test, so it must be unique and made of characters
// that are valid in a test name.
struct LabelCase {
    const char* name;
    std::string authored;
    std::string key;
    bool allCaps;
    std::string language;
    std::string shown;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextLocalizeCases : public TextLocalizeTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(TextLocalizeCases, ShowsTheTableText) {
    const LabelCase& c = GetParam();
    // The language is chosen before the label exists, so the activation itself has to translate,
    // without the help of a change notification.
    TextLocalization::SelectLanguage(c.language);
    TextLocalize* label = makeLabel(c.authored, c.key, c.allCaps);
    EXPECT_EQ(text(label), c.shown);
}

// An empty cell leaves the authored text alone, whereas an unknown key or language shows the key.
// Capitals apply to that fallback too: no_such_key appears as NO_SUCH_KEY.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLocalizeCases,
    testing::Values(LabelCase{"Key", "x", "PLAY", false, "French", "Jouer"},
                    LabelCase{"AllCapsRussian", "x", "ACCENTS", true, "Russian", "СЛЕДУЮЩАЯ ГЛАВА"},
                    LabelCase{"AllCapsAccented", "x", "ACCENTS", true, "French", "ÉCRAN SUIVANT"},
                    LabelCase{"EmptyKeyUsesAuthoredText", "Greeting", "", false, "French", "Bonjour"},
                    LabelCase{"EmptyKeyKeepsUnknownText", "Just text", "", false, "French", "Just text"},
                    LabelCase{"UnknownKeyShowsKey", "x", "NO_SUCH_KEY", false, "French", "NO_SUCH_KEY"},
                    LabelCase{"UnknownKeyInCapitals", "x", "no_such_key", true, "French", "NO_SUCH_KEY"},
                    LabelCase{"EmptyTextLeavesLabel", "authored", "EMPTY_FR", false, "French", "authored"},
                    LabelCase{"NoLanguageShowsKey", "x", "PLAY", false, "Japanese", "PLAY"},
                    LabelCase{"EmptyKeyAndEmptyTextStaysEmpty", "", "", false, "French", ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// The first lookup stores the authored text in key. Were the shown text used instead, the switch
// to Russian would search for "Hello", which has no row.
TEST_F(TextLocalizeTest, FollowsLanguageChanges) {
    TextLocalize* label = makeLabel("Greeting", "");
    EXPECT_EQ(text(label), "Hello");
    TextLocalization::SelectLanguage("Russian");
    EXPECT_EQ(text(label), "Привет");
    EXPECT_EQ(label->key, "Greeting") << "the authored text stays the key";
    TextLocalization::SelectLanguage("French");
    EXPECT_EQ(text(label), "Bonjour");
}

TEST_F(TextLocalizeTest, KeyChangedAtRunTimeShowsAfterHideAndShow) {
    TextLocalize* label = makeLabel("x", "PLAY");
    label->key = "Greeting";
    EXPECT_EQ(text(label), "Play");
    label->gameObject()->setActive(false);
    label->gameObject()->setActive(true);
    EXPECT_EQ(text(label), "Hello");
}

// French is selected before the load, so PLAY must arrive as Jouer and then as JOUER without any
// later language change.
TEST_F(TextLocalizeTest, SceneLabelsAreLocalizedWhenLoaded) {
    TextLocalization::SelectLanguage("French");
    ASSERT_TRUE(engine_->loadSceneNow("LabelScene"));
    engine_.frames(1);
    EXPECT_EQ(engine_->find("Canvas/Title")->getComponent<engine::Text>()->text, "JOUER");
    EXPECT_EQ(engine_->find("Canvas/Greeting")->getComponent<engine::Text>()->text, "Bonjour");
}

TEST_F(TextLocalizeTest, OnlyLabelsThatStillExistAreRefreshed) {
    ASSERT_TRUE(engine_->loadSceneNow("LabelScene"));
    engine_.frames(1);
    TextLocalize* persistent = makeLabel("x", "PLAY");
    engine_->dontDestroyOnLoad(persistent->gameObject());
    TextLocalize* hidden = makeLabel("x", "Greeting");
    engine_->dontDestroyOnLoad(hidden->gameObject());
    hidden->gameObject()->setActive(false);
    // Title and Greeting from the scene plus the two made here give four: going inactive does not
    // unsubscribe a label.
    EXPECT_EQ(TextLocalization::localizationChangedListenerCount(), 4u);

    // Leave the screen: its labels are destroyed and unsubscribe; the two long-lived labels stay subscribed.
    engine_->loadScene("OtherScene");
    engine_.frames(2);
    ASSERT_EQ(engine_->find("Canvas/Title"), nullptr);
    EXPECT_EQ(TextLocalization::localizationChangedListenerCount(), 2u);

    TextLocalization::SelectLanguage("Russian");
    EXPECT_EQ(text(persistent), "Играть");
    EXPECT_EQ(text(hidden), "Привет") << "an inactive label that still exists follows too";
    TextLocalization::SelectLanguage("French");
    hidden->gameObject()->setActive(true);
    EXPECT_EQ(text(hidden), "Bonjour");
    TextLocalization::SelectLanguage("Russian");
    EXPECT_EQ(text(hidden), "Привет");
}

// A disabled label ignores the language change, so text written by code survives. Enabling it
// looks the key up again in the language selected by then, hence "Jouer" and not "Play".
TEST_F(TextLocalizeTest, SwitchedOffLabelKeepsTheTextCodeWrote) {
    TextLocalize* label = makeLabel("x", "PLAY");
    label->setEnabled(false);
    label->gameObject()->getComponent<engine::Text>()->text = "Unsere Geschichte ...";
    TextLocalization::SelectLanguage("French");
    EXPECT_EQ(text(label), "Unsere Geschichte ...");
    label->setEnabled(true);
    EXPECT_EQ(text(label), "Jouer");
}

TEST_F(TextLocalizeTest, DestroyedLabelIsNotRefreshed) {
    TextLocalize* label = makeLabel("x", "PLAY");
    // The frame after this call lets the destruction take effect before the listeners are counted.
    engine_->destroy(label->gameObject());
    engine_.frames(1);
    EXPECT_EQ(TextLocalization::localizationChangedListenerCount(), 0u);
    TextLocalization::SelectLanguage("French");  // must not touch the destroyed label
}

// The object stays active here, so the key is set only after the component was added, and localize
// is called by hand.
TEST_F(TextLocalizeTest, LabelWithoutTextElementDoesNothing) {
    engine::GameObject* go = engine_->createObject("Bare");
    auto* l = go->addComponent<TextLocalize>();
    l->key = "PLAY";
    l->localize();
    EXPECT_EQ(l->label, nullptr);
    TextLocalization::SelectLanguage("French");
    // A text element added later is found at the next refresh.
    go->addComponent<engine::Text>();
    TextLocalization::SelectLanguage("Russian");
    EXPECT_EQ(go->getComponent<engine::Text>()->text, "Играть");
}

}  // namespace
