/*
 * Checks that a ProxyCharacter takes over the display data of the StoredCharacter whose identifier
 * it names, whichever of the two is enabled first, and that LoadCharacters places a single copy of
 * its template. The proxy tests load a small JSON scene through Cast and switch its inactive
 * objects on in the order under test; expectMirrors then compares both records. The template test
 * builds its own engine and scene and counts the copies after several frames.
 */
#include <gtest/gtest.h>

#include <optional>

#include "avatar/LoadCharacters.h"
#include "avatar/ProxyCharacter.h"
#include "avatar/StoredCharacter.h"
#include "engine/Log.h"
#include "flow/SayDialog.h"
#include "tests/support/TestEngine.h"

namespace {
using avatar::ProxyCharacter;
using avatar::StoredCharacter;

// A stored character with its display data, a proxy that borrows it, and a proxy of nobody.
const char* kCast = R"({"objects": [
  {"name": "Dialog", "components": [{"type": "SayDialog"}]},
  {"name": "Emma", "active": false, "components": [{"type": "StoredCharacter", "Identifier": "emma",
     "nameText": "Emma", "nameColor": "#FF8800FF", "soundEffect": "blip", "portraits": ["S12PhoneYou1"],
     "portraitsFace": 2, "setSayDialog": "Dialog"}]},
  {"name": "EmmaHere", "active": false, "components": [{"type": "ProxyCharacter", "ProxiedIdentifier": "emma",
     "nameText": "placeholder"}]},
  {"name": "Nobody", "components": [{"type": "ProxyCharacter", "ProxiedIdentifier": "ghost", "nameText": "Ghost"}]}
]})";

// Owns an engine with the kCast scene in it. Tests must assert loaded before using proxy() or
// stored(), because both dereference the result of find() without a check.
class Cast {
  public:
    Cast() {
        t_->addSceneSource([](const std::string& n) -> std::optional<std::string> {
            if (n == "Cast") return std::string(kCast);
            return std::nullopt;
        });
        loaded = t_->loadSceneNow("Cast");
    }
    // The true argument lets the lookup reach inactive objects, which Emma and EmmaHere are until
    // show() is called.
    engine::GameObject* find(const std::string& path) { return t_->find(path, true); }
    ProxyCharacter* proxy(const std::string& path) { return find(path)->getComponent<ProxyCharacter>(); }
    StoredCharacter* stored(const std::string& path) { return find(path)->getComponent<StoredCharacter>(); }
    // Both records start inactive, so the order of show() calls decides which component is enabled
    // first.
    void show(const std::string& path) {
        t_->dispatch([&] { find(path)->setActive(true); });
    }
    engine::Engine& engine() { return t_.engine(); }
    bool loaded = false;

  private:
    testing_support::TestEngine t_;
};

// An ASSERT that fails in here leaves only this helper, not the calling test, so code after the
// call still runs. The size check must precede the access to portraits[0].
void expectMirrors(ProxyCharacter* proxy, StoredCharacter* original) {
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Original(), original);
    EXPECT_EQ(proxy->nameText, "Emma");
    EXPECT_EQ(proxy->nameColor, original->nameColor);
    EXPECT_EQ(proxy->soundEffect, "blip");
    ASSERT_EQ(proxy->portraits.size(), 1u);
    EXPECT_EQ(proxy->portraits[0], original->portraits[0]);
    // The scene gives portraitsFace as the number 2, which has to arrive as Right.
    EXPECT_EQ(proxy->portraitsFace, flow::FacingDirection::Right);
    ASSERT_NE(proxy->setSayDialog, nullptr);
    EXPECT_EQ(proxy->setSayDialog, original->setSayDialog);
}

TEST(CharacterRecords, AProxyEnabledAfterItsStoredCharacterBorrowsItsDisplayData) {
    Cast c;
    ASSERT_TRUE(c.loaded);
    c.show("Emma");
    c.show("EmmaHere");
    expectMirrors(c.proxy("EmmaHere"), c.stored("Emma"));
    // No stored character in the scene has the identifier "ghost", so the lookup must end in null
    // without touching the proxy's own fields.
    EXPECT_EQ(c.proxy("Nobody")->Original(), nullptr);
    EXPECT_EQ(c.proxy("Nobody")->nameText, "Ghost") << "a proxy of nobody keeps its own data";
}

TEST(CharacterRecords, AStoredCharacterEnabledAfterItsProxyHandsItselfOver) {
    Cast c;
    ASSERT_TRUE(c.loaded);
    c.show("EmmaHere");
    // With Emma still inactive there is nobody to borrow from. This check proves that the data
    // seen below arrives when she is enabled, not earlier.
    EXPECT_EQ(c.proxy("EmmaHere")->nameText, "placeholder");
    c.show("Emma");
    expectMirrors(c.proxy("EmmaHere"), c.stored("Emma"));
}

TEST(CharacterRecords, RecordsJoinTheActiveCharactersAndAProxyForgetsAnOriginalThatIsGone) {
    Cast c;
    ASSERT_TRUE(c.loaded);
    c.show("Emma");
    c.show("EmmaHere");
    const auto& active = flow::Character::activeCharacters();
    // Counting instead of searching also catches a record that joins the list twice.
    EXPECT_EQ(std::count(active.begin(), active.end(), c.stored("Emma")), 1);
    EXPECT_EQ(std::count(active.begin(), active.end(), c.proxy("EmmaHere")), 1);

    // The proxy refers to a component of the destroyed object, so Original() has to turn null
    // instead of returning a dangling pointer. The text survives because the proxy holds its own
    // copy.
    c.engine().dispatch([&] { c.engine().destroy(c.find("Emma")); });
    EXPECT_EQ(c.proxy("EmmaHere")->Original(), nullptr);
    EXPECT_EQ(c.proxy("EmmaHere")->nameText, "Emma") << "the copied data stays";
}

TEST(CharacterRecords, LoadCharactersPlacesOneCopyOfTheTemplateWhenTheSceneStarts) {
    testing_support::TestEngine t;
    t->addSceneSource([](const std::string& n) -> std::optional<std::string> {
        if (n == "Stage")
            return std::string(R"({"objects": [
              {"name": "Template", "active": false, "position": [5, 6, 0], "rotation": [0, 0, 30]},
              {"name": "Loader", "components": [{"type": "LoadCharacters", "characterPrefab1": "Template"}]},
              {"name": "Empty", "components": [{"type": "LoadCharacters"}]}]})");
        return std::nullopt;
    });
    // Emptied first so that the message checked at the end can only come from this scene.
    engine::Log::clear();
    ASSERT_TRUE(t->loadSceneNow("Stage"));
    t.frames(1);
    auto* loader = t->find("Loader")->getComponent<avatar::LoadCharacters>();
    ASSERT_NE(loader->placed(), nullptr);
    EXPECT_EQ(loader->placed()->name(), "Template");
    EXPECT_TRUE(loader->placed()->activeInHierarchy());
    // The template stands at (5, 6, 0), turned by 30 degrees, so these values show that the copy
    // does not inherit its placement.
    EXPECT_EQ(loader->placed()->position(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(loader->placed()->localEulerAngles, (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(t->find("Template", true)->activeSelf()) << "the template itself stays as it is";
    // Two more frames give a loader that copies on every frame the chance to show itself as a
    // count above two.
    t.frames(2);
    int copies = 0;
    // The comparison adds 0 or 1 per root. The copy keeps the template's name, so both are
    // counted.
    for (auto& root : t->activeScene()->roots()) copies += root->name() == "Template";
    EXPECT_EQ(copies, 2) << "one template and one copy";
    EXPECT_TRUE(engine::Log::contains("Empty has no character template"));
}

}  // namespace
