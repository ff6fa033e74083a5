/*
 * Checks which worn pieces show in a given chapter. Each case sets the story, chapter and any
 * stored purchases first, builds an inactive object with its script, and only then activates it,
 * because the scripts decide when they are enabled. The accessory and scar scripts switch the
 * picture on or off, while the vanishing necklace switches its whole object off.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "story/AccessoryScript.h"
#include "story/ScarScript.h"
#include "story/necklaceGayabScript.h"
#include "tests/support/TestEngine.h"

namespace {
using state::GameConstants;
using state::Prefs;

// An accessory on a figure piece, enabled in the given chapter with the given purchases stored.
TEST(AccessoryScriptTest, EachAccessoryShowsOnlyInItsChapterWhenBoughtAndWorn) {
    // Bag has no flag of its own: a piece counts as the bag when the three flags set below are all
    // false.
    enum Kind { Necklace, NecklaceS7, Bruise, Bag };
    struct Case {
        std::string what;
        Kind kind;
        int chapter;
        std::map<std::string, int> stored;
        bool shown;
    };
    const std::map<std::string, int> necklace = {{"necklaceUnlocked", 1}, {"necklaceWear", 1}};
    const std::vector<Case> cases = {
        {"necklace bought and worn, chapter 18", Necklace, 18, necklace, true},
        {"necklace bought and worn, chapter 17", Necklace, 17, necklace, false},
        {"necklace bought, not worn", Necklace, 18, {{"necklaceUnlocked", 1}, {"necklaceWear", 0}}, false},
        {"necklace worn, never bought", Necklace, 18, {{"necklaceWear", 1}}, false},
        {"story 7 necklace in chapter 13",
         NecklaceS7,
         13,
         {{"necklace_s7Unlocked", 1}, {"necklace_s7Wear", 1}},
         true},
        {"story 7 necklace in chapter 18",
         NecklaceS7,
         18,
         {{"necklace_s7Unlocked", 1}, {"necklace_s7Wear", 1}},
         false},
        {"the other necklace's purchase does not count", NecklaceS7, 13, necklace, false},
        {"bruise in chapter 1", Bruise, 1, {}, true},
        {"bruise in chapter 2", Bruise, 2, {}, false},
        {"bag in chapter 10", Bag, 10, {{"bagUnlocked", 1}, {"bagWear", 1}}, true},
        {"bag in chapter 10, not bought", Bag, 10, {{"bagWear", 1}}, false},
        {"bag in chapter 11", Bag, 11, {{"bagUnlocked", 1}, {"bagWear", 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, since the cases that were not bought rely on no purchase
        // being left over from the case before.
        testing_support::TestEngine t;
        GameConstants::currentStoryNumber.set(5);
        GameConstants::currentChapterNumber.set(5, c.chapter);
        for (auto& [k, v] : c.stored) Prefs::setInt(k, v);
        engine::GameObject* piece = t->createObject("Accessory");
        // The piece stays inactive while the script is added, so that its flags are set before it
        // first decides whether to show.
        piece->setActive(false);
        auto* sprite = piece->addComponent<engine::SpriteRenderer>();
        auto* accessory = piece->addComponent<story::AccessoryScript>();
        accessory->isNeckLace = c.kind == Necklace;
        accessory->necklace_s7 = c.kind == NecklaceS7;
        accessory->isBruise = c.kind == Bruise;
        piece->setActive(true);
        EXPECT_EQ(sprite->enabled(), c.shown);
    }
}

TEST(AccessoryScriptTest, ScarsAndTheVanishingNecklaceFollowTheChapter) {
    for (int chapter = 1; chapter <= 13; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        testing_support::TestEngine t;
        GameConstants::currentStoryNumber.set(3);
        GameConstants::currentChapterNumber.set(3, chapter);
        engine::GameObject* scar = t->createObject("Scar");
        scar->setActive(false);
        auto* image = scar->addComponent<engine::Image>();
        scar->addComponent<story::ScarScript>();
        engine::GameObject* necklace = t->createObject("Necklace");
        necklace->setActive(false);
        necklace->addComponent<story::necklaceGayabScript>();
        scar->setActive(true);
        necklace->setActive(true);
        // The scar comes and goes: shown in chapters 9 and 10, hidden in 11, back in 12 and gone
        // again in 13.
        EXPECT_EQ(image->enabled(), chapter == 9 || chapter == 10 || chapter == 12);
        // The object was switched on just above, so in chapter 8, for example, it can only be off
        // because its script turned it off again.
        EXPECT_EQ(necklace->activeSelf(), chapter == 7 || chapter == 9);
    }
}

}  // namespace
