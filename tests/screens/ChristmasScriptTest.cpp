/*
 * Builds a small screen by hand and checks what the seasonal script does to its background,
 * decoration layers and chapter images. The switch is set before the screen is built, and one
 * frame runs before anything is checked, because the script receives its references only after it
 * has been added.
 */
#include "screens/ChristmasScript.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "state/DynamicConstants.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Image;

// The objects the decoration works on: the screen background under "StorySelectionScreen", two decoration
// layers (the first shown, the second hidden, as authored) and two chapter images.
struct SeasonalScreen {
    explicit SeasonalScreen(testing_support::TestEngine& t) {
        GameObject* canvas = t->createObject("Canvas");
        GameObject* screen = t->createObject("StorySelectionScreen", canvas);
        background = t->createObject("Background", screen)->addComponent<Image>();
        // The tint differs from white so that the check for a white background proves the script
        // reset it.
        background->color = engine::Color{0.2f, 0.1f, 0.3f, 1};
        background->sprite = std::make_shared<engine::Sprite>();
        background->sprite->name = "Plain";
        GameObject* decorations = t->createObject("Decorations", canvas);
        first = t->createObject("Snow", decorations);
        second = t->createObject("Garland", decorations);
        // The layers start in opposite states, so the script must show this one in season and hide
        // the other out of season.
        second->setActive(false);
        for (int i = 0; i < 2; ++i)
            chapterImages.push_back(t->createObject("Hat", canvas)->addComponent<Image>());

        picture = std::make_shared<engine::Sprite>();
        picture->name = "Seasonal";
        script = canvas->addComponent<screens::ChristmasScript>();
        script->Decorations = decorations;
        script->BG = background;
        script->chapterImages = chapterImages;
        script->decorationBG = picture;
    }
    Image* background = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    std::vector<Image*> chapterImages;
    std::shared_ptr<engine::Sprite> picture;
    screens::ChristmasScript* script = nullptr;
};

TEST(ChristmasScript, TheSeasonalSwitchDecidesTheBackgroundAndTheDecorationLayers) {
    // The value 2 shows that only exactly 1 turns the season on, not just any nonzero value.
    for (int season : {1, 0, 2}) {
        SCOPED_TRACE(season);
        testing_support::TestEngine t;
        state::DynamicConstants::ChristmasStart.set(season);
        SeasonalScreen s(t);
        t.frames(1);

        const bool on = season == 1;
        EXPECT_EQ(s.background->sprite->name, on ? "Seasonal" : "Plain");
        EXPECT_EQ(s.second->activeSelf(), on);
        EXPECT_EQ(s.first->activeSelf(), on) << "the first layer is hidden outside the season";
        // The white tint and the disabled chapter images are expected for all three values,
        // independent of the season.
        EXPECT_EQ(s.background->color, (engine::Color{1, 1, 1, 1}));
        for (Image* image : s.chapterImages) EXPECT_FALSE(image->enabled());
    }
}

// Decorations, BG and decorationBG stay unset while the season is on, and the image list holds a
// null. The hat must still be disabled, so a missing reference may not end the script's work
// early.
TEST(ChristmasScript, MissingPartsAreReportedWithoutStoppingTheRest) {
    testing_support::TestEngine t;
    state::DynamicConstants::ChristmasStart.set(1);
    GameObject* canvas = t->createObject("Canvas");
    auto* hat = t->createObject("Hat", canvas)->addComponent<Image>();
    auto* script = canvas->addComponent<screens::ChristmasScript>();
    script->chapterImages = {hat, nullptr};
    t.frames(1);
    EXPECT_FALSE(hat->enabled());
}

}  // namespace
