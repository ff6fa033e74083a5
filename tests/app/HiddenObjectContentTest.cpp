/*
 * Checks the hidden object pictures from both ends: first the generator's plans and scene writer
 * on plain data, then the shipped scene loaded into a test engine. The data tests tie the shipped
 * scene to what the generator writes now, so the engine tests speak for the generated content too.
 * The engine tests follow a fixed order: localization is initialised and a language selected, the
 * level number is set, the scene is loaded and run for a few frames, and then the current round is
 * read. The last test also starts the round and pans the camera across the picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/runner/PictureRegions.h"
#include "app/tools/HiddenObjectLevels.h"
#include "app/tools/HiddenObjectSceneWriter.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/TouchCamera.h"
#include "engine/WorldPick.h"
#include "hidden_object/HOGameplayScript.h"
#include "hidden_object/HOPicture.h"
#include "hidden_object/PictureLabel.h"
#include "localization/TextLocalization.h"
#include "state/GameConstants.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// A file that cannot be opened leaves the text empty, and json::parse throws on empty text, so a
// missing scene fails the calling test.
json shippedScene() {
    std::ifstream in(testing_support::TestEngine::assetsDir() + "/scenes/HiddenObjectScene.json");
    std::ostringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

TEST(HiddenObjectContent, TheShippedScreenHoldsExactlyTheGeneratedPictures) {
    json shipped = shippedScene();
    // fill starts from a copy of the shipped scene, so whatever it leaves alone is equal from the
    // start and a difference can come just from the parts it writes.
    json regenerated = shipped;
    std::string error;
    ASSERT_TRUE(art::HiddenObjectSceneWriter::fill(regenerated, error)) << error;
    EXPECT_TRUE(regenerated == shipped)
        << "run starling-generate-art --only HO_ to bring the screen up to date";

    // This scene has a Picture object but no components, so fill must report failure and name the
    // script it needs.
    json noCanvas = {{"objects", json::array({{{"name", "Picture"}}})}};
    EXPECT_FALSE(art::HiddenObjectSceneWriter::fill(noCanvas, error));
    EXPECT_NE(error.find("HOGameplayScript"), std::string::npos);
}

TEST(HiddenObjectContent, EveryPlanHasTwelveDistinctObjectsOnFreeSpotsWithTheKeyObject) {
    for (int level = 1; level <= art::HiddenObjectLevels::kLevels; ++level) {
        SCOPED_TRACE(level);
        art::HOLevelPlan plan = art::HiddenObjectLevels::plan(level);
        ASSERT_GE(plan.objects.size(), 12u);
        std::set<std::string> names;
        bool key = false;
        for (const art::HOPlaced& o : plan.objects) {
            // The set drops repeats, so a name used twice leaves it smaller than the plan, which
            // the size comparison after the loop catches.
            names.insert(o.object);
            key = key || o.object == plan.keyObject;
            // The bounds are strict: a position exactly 60 units from a border fails too.
            EXPECT_GT(o.x, 60);
            EXPECT_LT(o.x, art::HiddenObjectLevels::kWidth - 60);
            EXPECT_GT(o.y, 60);
            EXPECT_LT(o.y, art::HiddenObjectLevels::kHeight - 60);
        }
        EXPECT_EQ(names.size(), plan.objects.size()) << "an object twice";
        EXPECT_TRUE(key) << plan.keyObject;
        // No two objects on top of each other.
        for (size_t i = 0; i < plan.objects.size(); ++i)
            for (size_t j = i + 1; j < plan.objects.size(); ++j)
                EXPECT_GT(
                    std::hypot(plan.objects[i].x - plan.objects[j].x, plan.objects[i].y - plan.objects[j].y),
                    90)
                    << plan.objects[i].object << " and " << plan.objects[j].object;
        EXPECT_EQ(art::HiddenObjectLevels::plan(level).objects.size(), plan.objects.size())
            << "the same plan again";
    }
}

TEST(HiddenObjectContent, EveryLevelOpensOnItsOwnPictureTwiceTheScreenWithNamedObjects) {
    testing_support::TestEngine t;
    localization::TextLocalization::Init();
    ASSERT_TRUE(localization::TextLocalization::SelectLanguage("English"));
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE(level);
        // The number has to be set before the load, because the round is expected to take its
        // objects from the picture LevelN of that number.
        state::GameConstants::currentHiddenObjectLevelNumber.set(level);
        ASSERT_TRUE(t->loadSceneNow("HiddenObjectScene"));
        t.frames(2);
        // Read again for each level, since every pass loads the scene anew and a pointer from the
        // previous round must not be carried over.
        auto* round = hidden_object::HOGameplayScript::CurrentLevel;
        ASSERT_NE(round, nullptr);
        ASSERT_GE(round->allHiddenObjects.size(), 12u);
        engine::GameObject* picture = t->find("Picture/Level" + std::to_string(level), true);
        ASSERT_NE(picture, nullptr);
        for (engine::GameObject* o : round->allHiddenObjects) {
            EXPECT_EQ(o->parent(), picture) << "only the level's own objects take part";
            const auto* texts = localization::TextLocalization::GetAll(o->name());
            ASSERT_NE(texts, nullptr) << o->name() << " has no localized name";
            for (const std::string& text : *texts) EXPECT_FALSE(text.empty()) << o->name();
            engine::Vec2 min, max;
            ASSERT_TRUE(o->getComponent<engine::BoxCollider2D>()->worldBounds(min, max)) << o->name();
            // The size check below counts 100 canvas units to one world unit, so 0.3 asks for more
            // than 30 canvas units of width.
            EXPECT_GT(max.x - min.x, 0.3f) << o->name() << " is big enough to tap";
        }
        EXPECT_EQ(std::count(round->selectedHiddenObjects.begin(), round->selectedHiddenObjects.end(), -1),
                  3);
        engine::Vec2 min, max;
        ASSERT_TRUE(picture->getComponent<hidden_object::HOPicture>()->worldBounds(min, max));
        EXPECT_GE(max.x - min.x, 2 * engine::Camera::kCanvasWidth / 100);
        EXPECT_GE(max.y - min.y, 2 * engine::Camera::kCanvasHeight / 100);
        // The camera limits are compared for exact equality with the picture's bounds, so rounding
        // or padding either one breaks this test.
        EXPECT_EQ(round->mainCamera->boundsMin, min);
        EXPECT_EQ(round->mainCamera->boundsMax, max);
        int labels = 0;
        for (auto* l : picture->getComponentsInChildren<hidden_object::PictureLabel>(true)) {
            ++labels;
            // A key without words is recognised by Get handing the key itself back.
            EXPECT_NE(localization::TextLocalization::Get(l->key), l->key) << "no words for " << l->key;
        }
        EXPECT_GE(labels, 5);
    }
}

// In the text presenter a region that names an object is tapped on that object: over the whole of a level
// (panned across it), every tap a region offers that picks an object picks one the region names, and the
// listed objects are reached so.
TEST(HiddenObjectContent, ATextRegionNamingAnObjectIsTappedOnIt) {
    testing_support::TestEngine t;
    localization::TextLocalization::Init();
    ASSERT_TRUE(localization::TextLocalization::SelectLanguage("English"));
    state::GameConstants::currentHiddenObjectLevelNumber.set(8);
    ASSERT_TRUE(t->loadSceneNow("HiddenObjectScene"));
    t.frames(2);
    auto* round = hidden_object::HOGameplayScript::CurrentLevel;
    ASSERT_NE(round, nullptr);
    t->dispatch([round] { round->onPlayButtonClicked(); });
    t.frames(60);
    engine::TouchCamera* touch = engine::TouchCamera::live(t.engine());
    ASSERT_TRUE(touch && touch->camera());
    std::set<std::string> tapped;
    // Takes the regions afresh for the present view, because each pan changes what they cover. A
    // failed ASSERT in here leaves just this lambda, and the sweep goes on.
    auto look = [&] {
        app::PictureRegions regions = app::PictureRegions::take(t.engine());
        ASSERT_TRUE(regions.live);
        for (const auto& r : regions.regions) {
            // Asks what lies under the region's target instead of sending a tap, so looking at
            // many views does not play the round.
            engine::WorldHit hit = engine::WorldPick::atCanvas(t.engine(), *touch->camera(), r.target);
            if (!hit) continue;  // the middle of the place, or an object that is not listed: a wrong tap
            std::string name = localization::TextLocalization::Get(hit.object->name());
            EXPECT_NE(r.words.find(name), std::string::npos)
                << r.where << " taps " << name << ", says " << r.words;
            // Neighbouring views overlap and show the same object again; the set counts it once.
            tapped.insert(name);
        }
    };
    auto pan = [&](float x, float y) {
        t->dispatch([&] { touch->pan({x, y}); });
        t.frames(1);
    };
    pan(5000, 10000);  // the top left corner
    // The sweep goes down the first column, up the second and down the third. In a picture two
    // canvases wide, half-canvas steps put the views at 0, 1/2 and 1 canvas widths, so the last
    // one reaches the right edge. Ten quarter steps make 2.5 canvas heights, and the camera limits
    // absorb the surplus.
    for (int column = 0; column < 3; ++column) {
        for (int step = 0; step < 10; ++step) {
            look();
            pan(0, (column % 2 ? 1.0f : -1.0f) * engine::Camera::kCanvasHeight / 4);
        }
        pan(-engine::Camera::kCanvasWidth / 2, 0);
    }
    // Without this floor the test would also pass if no region hit an object, since the name check
    // would then not run.
    EXPECT_GE(tapped.size(), 3u) << "the regions lead to the listed objects of the picture";
}

}  // namespace
