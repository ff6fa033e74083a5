/*
 * Loads a small heroine scene from JSON text and checks how its pieces take tint and hair style,
 * first from the preferences when they appear and then from broadcast events while they are shown.
 * Figure wraps the engine and sets the current story, which decides whose preferences are read. A
 * test that needs a stored look writes it after constructing the Figure and before load. Events
 * are sent inside a dispatch and do not write preferences.
 */
#include <gtest/gtest.h>

#include <optional>

#include "avatar/AvatarCustomizationConstants.h"
#include "avatar/HairStyleInGameScript.h"
#include "avatar/LookColorScript.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/support/TestEngine.h"

namespace {
using state::GameConstants;
using state::Prefs;

// A heroine of a story scene: sprite pieces with their look components, four hair objects, and a UI piece.
const char* kScene = R"({"objects": [{"name": "Heroine", "children": [
  {"name": "Skin", "components": [{"type": "SpriteRenderer"}, {"type": "SkinInGameScript"}]},
  {"name": "Eye", "components": [{"type": "SpriteRenderer"}, {"type": "EyeColorInGameScript"}]},
  {"name": "Lip", "components": [{"type": "SpriteRenderer"}, {"type": "LipInGameScript"}]},
  {"name": "EyeClosed", "components": [{"type": "SpriteRenderer"}, {"type": "EyeClosedScript"}]},
  {"name": "Hair", "components": [{"type": "HairStyleInGameScript",
     "hairStyles": ["Heroine/Hair/Style0", "Heroine/Hair/Style1", "Heroine/Hair/Style2", "Heroine/Hair/Style3"]}],
   "children": [
     {"name": "Style0", "components": [{"type": "SpriteRenderer"}, {"type": "HairColorInGameScript"}]},
     {"name": "Style1", "components": [{"type": "SpriteRenderer"}, {"type": "HairColorInGameScript"}]},
     {"name": "Style2", "components": [{"type": "SpriteRenderer"}, {"type": "HairColorInGameScript"}]},
     {"name": "Style3", "components": [{"type": "SpriteRenderer"}, {"type": "HairColorInGameScript"}]}]},
  {"name": "Portrait", "components": [{"type": "Image"}, {"type": "SkinInGameScript"}]}
]}]})";

class Figure {
  public:
    explicit Figure(int story) {
        // Messages from earlier tests would otherwise satisfy or spoil the checks on the log.
        engine::Log::clear();
        GameConstants::currentStoryNumber.set(story);
        t_->addSceneSource([](const std::string& n) -> std::optional<std::string> {
            // An empty optional marks a name that this source does not provide.
            if (n != "Figure") return std::nullopt;
            return std::string(kScene);
        });
    }
    bool load() { return t_->loadSceneNow("Figure"); }
    engine::Engine& engine() { return t_.engine(); }
    // Has to find inactive objects too: hairShown reads styles that are switched off, and a test
    // switches the lip back on through this lookup.
    engine::GameObject* piece(const std::string& name) { return t_->find("Heroine/" + name, true); }
    engine::Color tint(const std::string& name) {
        auto* o = piece(name);
        // The heroine's pieces have a sprite renderer, while Portrait has only an Image, so the
        // renderer is tried first and its absence leads to the image.
        if (auto* r = o->getComponent<engine::SpriteRenderer>()) return r->color;
        return o->getComponent<engine::Image>()->color;
    }
    std::vector<bool> hairShown() {
        std::vector<bool> out;
        // One flag for each hair object in the order Style0 to Style3, so the position in the
        // result is the style number.
        for (int s = 0; s < 4; ++s) out.push_back(piece("Hair/Style" + std::to_string(s))->activeSelf());
        return out;
    }
    void send(const std::string& event, const std::string& code) {
        t_->dispatch([&] { t_->messenger().broadcast(event, code); });
    }
    // The style travels as an int, so it cannot go through send, which carries a string.
    void sendStyle(int style) {
        t_->dispatch([&] { t_->messenger().broadcast(std::string("HairStyleChange"), style); });
    }

  private:
    testing_support::TestEngine t_;
};

engine::Color color(const std::string& code) {
    engine::Color c;
    EXPECT_TRUE(avatar::AvatarCustomizationConstants::parseColorCode(code, c)) << code;
    return c;
}

TEST(LookInScene, AHeroineWithNoLookChosenShowsTheDefaults) {
    Figure f(13);
    ASSERT_TRUE(f.load());
    EXPECT_EQ(f.tint("Skin"), color("#F8F8F8FF"));
    EXPECT_EQ(f.tint("Eye"), color("#ECDBDCFF"));
    EXPECT_EQ(f.tint("Lip"), color("#FFB787FF"));
    EXPECT_EQ(f.tint("EyeClosed"), color("#F8F8F8FF"));
    // Read from Style1 because it is the one hair object shown by default.
    EXPECT_EQ(f.tint("Hair/Style1"), color("#F9B05AFF"));
    EXPECT_EQ(f.tint("Portrait"), color("#F8F8F8FF")) << "a UI piece is tinted through its image";
    EXPECT_EQ(f.hairShown(), (std::vector<bool>{false, true, false, false}))
        << "style 1, the same as \"Hair2\"";
    // The scene text gives these components no default values, so the fields show what the
    // components bring themselves.
    EXPECT_EQ(f.piece("Skin")->getComponent<avatar::LookColorScript>()->defaultColor, "#F8F8F8FF");
    EXPECT_EQ(f.piece("Hair")->getComponent<avatar::HairStyleInGameScript>()->defaultStyle, 1);
}

TEST(LookInScene, TheStoredLookOfTheCurrentStoryIsApplied) {
    Figure f(14);
    // Stored before load, because the pieces read the preferences when they appear. The lip key is
    // "14LipColorChange", although the matching event is "LipsColorChange".
    Prefs::setString("14SkinColorChange", "#694249FF");
    Prefs::setString("14EyeColorChange", "#0C6CF0FF");
    Prefs::setString("14LipColorChange", "#650227FF");
    Prefs::setString("14HairColorChange", "#B81A1CFF");
    Prefs::setInt("14HairStyle", 3);
    Prefs::setString("13SkinColorChange", "#EAD9DBFF");  // another story's look
    ASSERT_TRUE(f.load());
    EXPECT_EQ(f.tint("Skin"), color("#694249FF"));
    EXPECT_EQ(f.tint("Eye"), color("#0C6CF0FF"));
    EXPECT_EQ(f.tint("Lip"), color("#650227FF"));
    // The eyelids have no key of their own and take the skin colour.
    EXPECT_EQ(f.tint("EyeClosed"), color("#694249FF"));
    EXPECT_EQ(f.tint("Hair/Style3"), color("#B81A1CFF"));
    EXPECT_EQ(f.hairShown(), (std::vector<bool>{false, false, false, true}));
}

TEST(LookInScene, ShownPiecesFollowTheChangeEventsAndTheEyelidsKeepTheSkinTheyStartedWith) {
    Figure f(12);
    ASSERT_TRUE(f.load());
    f.send("EyeColorChange", "#679AFFFF");
    f.send("SkinColorChange", "#C1977EFF");
    f.send("LipsColorChange", "#F95C5CFF");
    f.send("HairColorChange", "#471F41FF");
    // Sent after the hair colour on purpose: Style1 is still shown when the colour arrives, and it
    // keeps that tint once style 0 replaces it.
    f.sendStyle(0);
    EXPECT_EQ(f.tint("Eye"), color("#679AFFFF"));
    EXPECT_EQ(f.tint("Skin"), color("#C1977EFF"));
    EXPECT_EQ(f.tint("Portrait"), color("#C1977EFF"));
    EXPECT_EQ(f.tint("Lip"), color("#F95C5CFF"));
    EXPECT_EQ(f.tint("Hair/Style1"), color("#471F41FF")) << "every shown hair object follows";
    EXPECT_EQ(f.tint("EyeClosed"), color("#F8F8F8FF"));
    EXPECT_EQ(f.hairShown(), (std::vector<bool>{true, false, false, false}));

    // A style without a hair object hides them all.
    f.sendStyle(100);
    EXPECT_EQ(f.hairShown(), (std::vector<bool>{false, false, false, false}));
    f.sendStyle(-1);
    EXPECT_EQ(f.hairShown(), (std::vector<bool>{false, false, false, false}));
}

TEST(LookInScene, AHiddenPieceIgnoresChangesAndPicksUpTheStoredLookWhenShownAgain) {
    Figure f(13);
    ASSERT_TRUE(f.load());
    f.engine().dispatch([&] { f.piece("Lip")->setActive(false); });
    f.send("LipsColorChange", "#C02F52FF");
    EXPECT_EQ(f.tint("Lip"), color("#FFB787FF"));

    // A third colour, neither the default nor the missed event's, so the tint shows that the piece
    // read the preference when it came back.
    Prefs::setString("13LipColorChange", "#F89393FF");
    f.engine().dispatch([&] { f.piece("Lip")->setActive(true); });
    EXPECT_EQ(f.tint("Lip"), color("#F89393FF"));
    // Being shown again also has to restore the listener, not only the colour.
    f.send("LipsColorChange", "#650227FF");
    EXPECT_EQ(f.tint("Lip"), color("#650227FF"));
}

TEST(LookInScene, BadCodesAreLoggedAndEmptyEyeAndHairCodesIgnored) {
    Figure f(12);
    ASSERT_TRUE(f.load());
    f.send("EyeColorChange", "");
    f.send("HairColorChange", "");
    EXPECT_FALSE(engine::Log::contains("is not a")) << "an empty eye or hair code is no error";
    EXPECT_EQ(f.tint("Eye"), color("#ECDBDCFF"));

    // Skin and lips treat an empty code as an error, unlike eyes and hair, so this one is logged
    // with empty quotes.
    f.send("SkinColorChange", "");
    f.send("LipsColorChange", "pink");
    f.send("EyeColorChange", "#12");
    EXPECT_EQ(f.tint("Skin"), color("#F8F8F8FF"));
    EXPECT_EQ(f.tint("Lip"), color("#FFB787FF"));
    EXPECT_EQ(f.tint("Eye"), color("#ECDBDCFF"));
    EXPECT_TRUE(engine::Log::contains("Heroine/Lip: \"pink\" is not a colour code (#RRGGBBAA) for the lips"));
    EXPECT_TRUE(engine::Log::contains("Heroine/Skin: \"\" is not a colour code (#RRGGBBAA) for the skin"));
    EXPECT_TRUE(engine::Log::contains("Heroine/Eye: \"#12\" is not a colour code (#RRGGBBAA) for the eyes"));

    // A stored code that does not parse leaves the piece as authored.
    Prefs::setString("12SkinColorChange", "oops");
    // Switching the piece off and on makes it read the preference again; the stored code alone
    // would not reach a piece already shown.
    f.engine().dispatch([&] {
        f.piece("Skin")->setActive(false);
        f.piece("Skin")->setActive(true);
    });
    EXPECT_EQ(f.tint("Skin"), color("#F8F8F8FF"));
}

TEST(LookInScene, ListenersGoAwayWithThePieces) {
    Figure f(12);
    ASSERT_TRUE(f.load());
    // The two are Skin and the UI piece Portrait. EyeClosed uses the skin colour but does not
    // listen for changes.
    EXPECT_EQ(f.engine().messenger().listenerCount("SkinColorChange"), 2u);
    EXPECT_EQ(f.engine().messenger().listenerCount("HairColorChange"), 1u)
        << "only the shown hair object listens";
    EXPECT_EQ(f.engine().messenger().listenerCount("HairStyleChange"), 1u);
    // Loading the scene again replaces the figure. Listeners left over from the first one would
    // make this count 4 instead of 2.
    ASSERT_TRUE(f.engine().loadSceneNow("Figure"));
    EXPECT_EQ(f.engine().messenger().listenerCount("SkinColorChange"), 2u)
        << "the old figure's listeners left";
    EXPECT_EQ(f.engine().messenger().listenerCount("EyeColorChange"), 1u);
}

}  // namespace
