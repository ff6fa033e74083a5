/*
 * Loads small JSON scenes and reads the text that balance and price labels show. Balance labels
 * take their first value from the store when enabled and then follow `ValueUpdate` broadcasts of
 * their own kind. Price labels pick one of two prices from the current story and chapter, so these
 * are set before the scene loads.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "state/CoinValues.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"
#include "state/UpdateValue.h"
#include "tests/support/TestEngine.h"

namespace {
using state::DynamicConstants;
using state::GameConstants;
using state::StoreConstants;
using state::UpdateValue;
using testing_support::TestEngine;

// Loads a scene given as JSON text.
bool loadScene(TestEngine& t, const std::string& name, const std::string& json) {
    // The name and the text are captured by value, because the engine keeps the source after this
    // function's arguments are gone. Returning nothing for other names leaves them to other
    // sources.
    t->addSceneSource([name, json](const std::string& n) -> std::optional<std::string> {
        if (n == name) return json;
        return std::nullopt;
    });
    return t->loadSceneNow(name);
}

std::string textOf(TestEngine& t, const std::string& path) {
    // Inactive objects are included, so the text of a disabled label can still be read. The
    // bracketed results tell a missing object from a missing Text in a failed comparison.
    engine::GameObject* go = t->find(path, true);
    if (!go) return "<no object>";
    auto* text = go->getComponent<engine::Text>();
    return text ? text->text : "<no text>";
}

// Value type 0 shows coins, 1 hints and 2 moves; the kind broadcast for moves is "passes".
const char* kBalanceLabels = R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Coins", "components": [{"type": "Text"}, {"type": "UpdateValue", "valueType": 0}]},
    {"name": "Hints", "components": [{"type": "Text"}, {"type": "UpdateValue", "valueType": 1}]},
    {"name": "Moves", "components": [{"type": "Text"}, {"type": "UpdateValue", "valueType": 2}]}
]}]})";

TEST(BalanceLabels, ShowTheirBalanceWhenEnabledAndFollowOnlyTheirKind) {
    TestEngine t;
    StoreConstants::totalCoins.set(12);
    StoreConstants::totalMoves.set(3);
    ASSERT_TRUE(loadScene(t, "Labels", kBalanceLabels));
    EXPECT_EQ(textOf(t, "Canvas/Coins"), "12");
    // The hints were never set, so the label shows their default of 5.
    EXPECT_EQ(textOf(t, "Canvas/Hints"), "5");
    EXPECT_EQ(textOf(t, "Canvas/Moves"), "3");
    EXPECT_EQ(t->find("Canvas/Moves")->getComponent<UpdateValue>()->s_type, "passes");

    struct Step {
        const char* kind;
        int value;
        const char *coins, *hints, *moves;
    };
    // The steps build on each other: a label that is not addressed keeps its text from the step
    // before. Kinds are case-sensitive, so "Coins" with 99 changes nothing.
    for (Step s : {Step{"passes", 7, "12", "5", "7"}, Step{"coins", 40, "40", "5", "7"},
                   Step{"hints", 2, "40", "2", "7"}, Step{"Coins", 99, "40", "2", "7"}}) {
        SCOPED_TRACE(std::string(s.kind) + " " + std::to_string(s.value));
        // The broadcast does not touch the store, so the new text must come from the event's own
        // value: the coin label shows 40 while the stored total is still 12.
        t->messenger().broadcast("ValueUpdate", std::string(s.kind), s.value);
        EXPECT_EQ(textOf(t, "Canvas/Coins"), s.coins);
        EXPECT_EQ(textOf(t, "Canvas/Hints"), s.hints);
        EXPECT_EQ(textOf(t, "Canvas/Moves"), s.moves);
    }
}

TEST(BalanceLabels, FollowTheWalletSettersAndStopWhenDisabled) {
    TestEngine t;
    ASSERT_TRUE(loadScene(t, "Labels", kBalanceLabels));
    StoreConstants::totalCoins.set(250);
    // Negative balances are shown as they are, not cut off at 0.
    StoreConstants::totalMoves.set(-1);
    EXPECT_EQ(textOf(t, "Canvas/Coins"), "250");
    EXPECT_EQ(textOf(t, "Canvas/Moves"), "-1");

    t->find("Canvas/Coins")->setActive(false);
    StoreConstants::totalCoins.set(10);
    // A disabled label misses the broadcast and keeps 250 although the store already holds 10.
    EXPECT_EQ(textOf(t, "Canvas/Coins"), "250");
    t->find("Canvas/Coins", true)->setActive(true);  // re-reads the store
    EXPECT_EQ(textOf(t, "Canvas/Coins"), "10");
    // One listener per label: enabling the coin label again must not leave a second one behind.
    EXPECT_EQ(t->messenger().listenerCount("ValueUpdate"), 3u);
}

TEST(BalanceLabels, ALabelWithoutTextOrWithABadTypeIsReportedAndHarmless) {
    TestEngine t;
    ASSERT_TRUE(loadScene(t, "Odd", R"({"objects": [
        {"name": "NoText", "components": [{"type": "UpdateValue", "valueType": 0}]},
        {"name": "BadType", "components": [{"type": "Text"}, {"type": "UpdateValue", "valueType": 9}]}]})"));
    // This broadcast reaches the scene after both faulty labels have loaded, and neither may fail
    // on it.
    StoreConstants::totalCoins.set(5);
    EXPECT_TRUE(engine::Log::contains("has no Text"));
    EXPECT_TRUE(engine::Log::contains("unknown value type 9"));
    EXPECT_EQ(textOf(t, "BadType"), "");
}

TEST(PriceLabels, ShowTheAccessoryPriceOnlyInItsThreeChapters) {
    struct Case {
        int story, chapter;
        const char* shown;
    };
    // Both story and chapter have to match for the accessory price of 80. The cases 5/11, 7/10 and
    // 1/13 each share just one half with a listed pair and fall back to the dialogue price of 15.
    for (Case c : {Case{5, 10, "80"}, Case{5, 18, "80"}, Case{7, 13, "80"}, Case{5, 11, "15"},
                   Case{7, 10, "15"}, Case{1, 13, "15"}}) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.chapter));
        TestEngine t;
        GameConstants::currentStoryNumber.set(c.story);
        GameConstants::currentChapterNumber.set(c.chapter);
        // Without a `CoinValue` path the component writes to the Text on its own object; with one
        // it writes to the object named there.
        ASSERT_TRUE(loadScene(t, "Price", R"({"objects": [
            {"name": "Own", "components": [{"type": "Text"}, {"type": "CoinValues"}]},
            {"name": "Panel", "children": [{"name": "Label", "components": [{"type": "Text"}]}],
             "components": [{"type": "CoinValues", "CoinValue": "Panel/Label"}]}]})"));
        EXPECT_EQ(textOf(t, "Own"), c.shown);
        EXPECT_EQ(textOf(t, "Panel/Label"), c.shown);
    }
}

TEST(PriceLabels, ShowTheStoredPrices) {
    TestEngine t;
    DynamicConstants::CoinsRequiredForDialgoue.set(22);
    ASSERT_TRUE(loadScene(
        t, "Price",
        R"({"objects": [{"name": "Own", "components": [{"type": "Text"}, {"type": "CoinValues"}]}]})"));
    // A fresh install stands at story 1, chapter 1, which is not an accessory chapter, so the
    // stored dialogue price is shown.
    EXPECT_EQ(textOf(t, "Own"), "22");
}

}  // namespace
