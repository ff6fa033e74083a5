/*
 * Plays hidden-object rounds on a real engine and checks what the player would see: listed names,
 * counter, clock, coins, popups and scene changes. Each test builds its own harness, sets the
 * static values its case needs, then opens a level, either up to the briefing or right into play.
 * Taps and time steps follow, and results are read from the scene, the level, the static state,
 * the log and the analytics records. The object order is predicted by repeating the level's random
 * draws from the same seed.
 */
#include "hidden_object/HOGameplayScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/RewardedVideos.h"
#include "engine/Random.h"
#include "hidden_object/HOColliderScript.h"
#include "localization/TextLocalization.h"
#include "localization/Utf8Text.h"
#include "screens/OrriBackButtonHelper.h"
#include "state/DynamicConstants.h"
#include "state/StoreConstants.h"
#include "tests/hidden_object/HiddenObjectTestSupport.h"

namespace {

using hidden_object::GameTimer;
using hidden_object::HOGameplayScript;
using GameState = HOGameplayScript::GameState;
using state::DynamicConstants;
using state::GameConstants;
using state::StoreConstants;
using testing_support::HiddenObjectHarness;
using H = HiddenObjectHarness;

std::string shown(const std::string& key) {
    return localization::Utf8Text::toUpper(localization::TextLocalization::Get(key));
}

// The six objects of a level in listing order, worked out from the rules with the same random numbers.
std::vector<int> expectedOrder(uint32_t seed, int n, int keyIndex) {
    // The draws have to match the level's in number, order and bounds, because one more or fewer
    // shifts those that follow. The shuffle takes n draws and the final order of six takes five,
    // so n = 10 makes 15.
    engine::Random random(seed);
    // Builds a shuffled 0 to n - 1 in one pass: i goes to a random place a, at most i, and the
    // value that stood there moves to place i. With n = 3 and draws 0, 0, 1 the array grows as
    // {0}, {1, 0}, {1, 2, 0}.
    std::vector<int> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int a = random.range(0, i + 1);
        if (a != i) p[static_cast<size_t>(i)] = p[static_cast<size_t>(a)];
        p[static_cast<size_t>(a)] = i;
    }
    // The key object goes in first, so it is among the six whatever the shuffle gives. The loop
    // skips it when it turns up again: with key 3 and p = {5, 3, 0, 1, 4, 2} the list becomes {3,
    // 5, 0, 1, 4, 2}.
    std::vector<int> list = {keyIndex};
    for (int v : p)
        if (list.size() < 6 && std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
    // Without this second shuffle the key object would always be listed first. Each place swaps
    // with itself or a later one, and the last place has no choice left, so it takes no draw.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        int j = random.range(static_cast<int>(i), static_cast<int>(list.size()));
        std::swap(list[i], list[static_cast<size_t>(j)]);
    }
    return list;
}

TEST(HiddenObjectRound, ChoosesSixObjectsWithTheKeyObjectAndListsThemInOrder) {
    struct Case {
        int level;
        int objects;
        uint32_t seed;
    };
    // Level 13 with 6 objects leaves nothing to choose, so only the order depends on the seed.
    // Levels 7 and 13 open with the tutorial, which play() clicks away before the round starts.
    const Case cases[] = {{7, 10, 1}, {7, 10, 99}, {2, 12, 5}, {13, 6, 7}, {24, 16, 2024}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.objects) +
                     " objects, seed " + std::to_string(c.seed));
        H h(c.objects);
        // Seeding comes after the harness is built and before the level opens, so that the level's
        // first draw is also the first one in expectedOrder().
        h.engine().random().seed(c.seed);
        ASSERT_TRUE(h.play(c.level));
        std::vector<int> order = expectedOrder(c.seed, c.objects, h.keyIndex(c.level));
        ASSERT_EQ(order.size(), 6u);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 6u);
        EXPECT_NE(std::find(order.begin(), order.end(), h.keyIndex(c.level)), order.end());

        // The first three are listed; each of the first three finds refills its slot with the next one.
        auto names = [&](std::vector<int> idx) {
            std::vector<std::string> out;
            for (int i : idx) out.push_back(shown(H::objectName(i)));
            return out;
        };
        // The finds go to slots 1, 0 and 2, not left to right, so a list that closed up or
        // refilled by position would fail.
        EXPECT_EQ(h.listed(), names({order[0], order[1], order[2]}));
        h.tapListed(1);
        h.seconds(0.3f);
        EXPECT_EQ(h.listed(), names({order[0], order[3], order[2]}));
        h.tapListed(0);
        h.seconds(0.3f);
        EXPECT_EQ(h.listed(), names({order[4], order[3], order[2]}));
        h.tapListed(2);
        h.seconds(0.3f);
        EXPECT_EQ(h.listed(), names({order[4], order[3], order[5]}));
        EXPECT_EQ(h.textOf(H::ui + "BottomPanel/Counter"), "3/6");
        // The three waits use about one second of the 120, while a single wrong-tap charge of 3
        // would already bring the clock below 118.
        EXPECT_EQ(h.timer()->GetSeconds() > 118, true) << "finds cost no time";
    }
}

TEST(HiddenObjectRound, TheLastThreeFindsStrikeTheirSlotsAndTheSixthOpensTheEndScreen) {
    H h;
    ASSERT_TRUE(h.play(2));
    // Three of the six objects are listed and three wait. These finds use up the waiting ones, so
    // from the fourth find on a slot is struck instead of refilled.
    for (int i = 0; i < 3; ++i) {
        h.tapListed(i);
        h.seconds(0.3f);
    }
    EXPECT_FALSE(h.struck(0) || h.struck(1) || h.struck(2));
    std::vector<std::string> before = h.listed();
    h.tapListed(1);
    h.seconds(0.3f);
    EXPECT_TRUE(h.struck(1));
    EXPECT_FALSE(h.struck(0));
    EXPECT_EQ(h.listed(), before) << "a struck slot keeps its name";
    h.tapListed(0);
    h.seconds(0.3f);
    EXPECT_EQ(h.textOf(H::ui + "BottomPanel/Counter"), "5/6");
    EXPECT_EQ(h.engine().activeSceneName(), H::scene);

    // The sixth find asks for the end screen at once.
    h.call([&] {
        // Slot 2 is the one left. The tap is made inside the dispatched call and not through
        // tapListed(), because the load has to be seen while pending: once call() returns, the end
        // scene is already active.
        auto* o = h.level_()->hiddenObject(h.level_()->activeHiddenObjects[2]);
        engine::Vec3 p = o->position();
        engine::TouchCamera::tap(h.engine(), engine::Camera::main(h.engine())->worldToCanvas({p.x, p.y}));
        EXPECT_TRUE(h.engine().isLoadPending("EndScene"));
    });
    EXPECT_EQ(h.engine().activeSceneName(), "EndScene");
}

TEST(HiddenObjectRound, AFoundObjectVanishesAndObjectsNotListedCannotBePicked) {
    H h;
    ASSERT_TRUE(h.play(4));
    HOGameplayScript* level = h.level_();
    std::vector<int> listed(level->activeHiddenObjects.begin(), level->activeHiddenObjects.end());
    int unlisted = -1;
    for (int i = 0; i < 12 && unlisted < 0; ++i)
        if (std::find(listed.begin(), listed.end(), i) == listed.end()) unlisted = i;
    engine::GameObject* other = level->hiddenObject(unlisted);
    float before = h.timer()->GetSeconds();
    h.tapWorld({other->position().x, other->position().y});
    h.seconds(0.3f);
    EXPECT_TRUE(other->activeSelf()) << "its collider is off until it is listed";
    EXPECT_EQ(level->objectsClicked, 0);
    EXPECT_NEAR(h.timer()->GetSeconds(), before - 0.3f - 3, 0.05f) << "so the tap was a wrong one";

    engine::GameObject* first = level->hiddenObject(level->activeHiddenObjects[0]);
    h.tapListed(0);
    // No frame runs between the tap and this check, so the object has to vanish within the tap
    // itself.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(level->objectsClicked, 1);
}

TEST(HiddenObjectRound, AWrongTapCostsThreeSecondsOnlyWhilePlayingAndLeavesAMarker) {
    auto markers = [](H& h) {
        int n = 0;
        for (auto& ch : h.find("Effects")->children())
            if (ch->name() == "WrongMarker" && ch->activeSelf()) ++n;
        return n;
    };
    H h;
    ASSERT_TRUE(h.play(3));
    float before = h.timer()->GetSeconds();
    h.tapWorld(H::emptyPoint());
    h.frames(6);  // the check waits 0.2 seconds
    EXPECT_NEAR(h.timer()->GetSeconds(), before - 0.1f, 0.02f) << "not yet checked";
    // Six frames at 60 a second are 0.1 seconds, too early for the check. Eight more make 14
    // frames, about 0.23 seconds, so the check has run and charged its 3 seconds.
    h.frames(8);
    EXPECT_NEAR(h.timer()->GetSeconds(), before - 14.0f / 60 - 3, 0.02f);
    EXPECT_EQ(markers(h), 1);

    // Paused: the marker shows, the time stays.
    ASSERT_TRUE(h.tap(H::ui + "TopPanel/PauseButton"));
    float paused = h.timer()->GetSeconds();
    // CheckWrong() is called directly, which skips the 0.2 second wait and the tap's way through
    // the camera, disabled while paused. The first marker is less than a second old and still
    // showing, hence a count of 2.
    h.call([&] {
        h.level_()->mainCamera->gameObject()->getComponent<hidden_object::HOColliderScript>()->CheckWrong(
            {540, 960});
    });
    EXPECT_EQ(h.timer()->GetSeconds(), paused);
    EXPECT_EQ(markers(h), 2);
    h.seconds(1.2f);
    EXPECT_EQ(markers(h), 0) << "markers go away after a second";
}

TEST(HiddenObjectRound, AWrongTapWithLessThanThreeSecondsLeftEndsTheTime) {
    H h;
    StoreConstants::totalCoins.set(50);
    ASSERT_TRUE(h.play(5));
    // Sets the clock directly instead of playing two minutes. After the wait about 2.4 seconds are
    // left, and the charge of 3 takes that below zero; the extra frames let the round react to it.
    h.call([&] { h.timer()->timer = 2.6f; });
    h.tapWorld(H::emptyPoint());
    h.seconds(0.2f);  // the check runs with 2.4 seconds left
    h.frames(1);
    h.frames(1);
    EXPECT_EQ(h.timer()->GetSeconds() <= 0, true);
    EXPECT_TRUE(h.active(H::ui + "OutOfTimePopup"));
    EXPECT_EQ(h.level_()->CurState, GameState::TimeOver);
}

TEST(HiddenObjectRound, TheCountdownShowsWholeSecondsAndPausingStopsIt) {
    H h;
    ASSERT_TRUE(h.play(8));
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 02:00");
    // About 118.95 seconds are left by now, and the text says 01:59. Cutting off the fraction
    // would show 01:58, a second too early.
    h.seconds(1.02f);
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 01:59");
    ASSERT_TRUE(h.tap(H::ui + "TopPanel/PauseButton"));
    EXPECT_EQ(h.level_()->CurState, GameState::Paused);
    EXPECT_TRUE(h.active(H::ui + "PauseObject"));
    EXPECT_TRUE(h.active(H::ui + "BugPanel"));
    EXPECT_TRUE(screens::OrriBackButtonHelper::isPauseOn);
    EXPECT_FALSE(h.camera()->enabled());
    float paused = h.timer()->GetSeconds();
    h.seconds(5);
    EXPECT_EQ(h.timer()->GetSeconds(), paused);
    ASSERT_TRUE(h.tap(H::ui + "PauseObject/Window/ButtonGroup/ResumeButton"));
    EXPECT_EQ(h.level_()->CurState, GameState::Playing);
    EXPECT_FALSE(h.active(H::ui + "PauseObject"));
    EXPECT_TRUE(h.active(H::ui + "BugPanel")) << "the input blocker goes half a second later";
    // The wait outlasts the half-second blocker. The clock loses the full 0.55 seconds, so it runs
    // from the moment of resuming and not from when the blocker goes.
    h.seconds(0.55f);
    EXPECT_FALSE(h.active(H::ui + "BugPanel"));
    EXPECT_NEAR(h.timer()->GetSeconds(), paused - 0.55f, 0.03f);
}

TEST(HiddenObjectRound, PauseAndResumeDoNothingDuringTheBriefing) {
    H h;
    ASSERT_TRUE(h.open(2));
    // Pausing is tried by button and by handler. The tap's result is not checked, because either
    // the button may refuse the click or the handler may ignore it.
    h.tap(H::ui + "TopPanel/PauseButton");
    h.call([&] { h.display()->onPauseClicked(); });
    EXPECT_EQ(h.level_()->CurState, GameState::Briefing);
    EXPECT_FALSE(h.active(H::ui + "PauseObject"));
    h.seconds(2);
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 02:00");
    EXPECT_FALSE(h.camera()->enabled()) << "no panning during the briefing";
}

TEST(HiddenObjectRound, TimeOverOffersExtraTimeAndTheClockRunsAgainFrom25SecondsOnResume) {
    H h;
    StoreConstants::totalCoins.set(30);
    ASSERT_TRUE(h.play(9));
    h.seconds(120.1f);
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 00:00");
    EXPECT_EQ(h.level_()->CurState, GameState::TimeOver);
    EXPECT_TRUE(h.active(H::ui + "OutOfTimePopup/Window/CoinsVariant"));
    EXPECT_FALSE(h.active(H::ui + "OutOfTimePopup/Window/NoCoinsVariant"));
    EXPECT_TRUE(h.active(H::ui + "PauseObject"));
    EXPECT_TRUE(h.hasRecord("event out_of_time_popup_hidden_object("));

    // The back key cannot resume while the popup asks for time.
    h.call([&] { h.display()->showPause("Resume"); });
    EXPECT_EQ(h.level_()->CurState, GameState::TimeOver);

    ASSERT_TRUE(h.tap(H::ui + "OutOfTimePopup/Window/CoinsVariant/AddTimeButton"));
    EXPECT_EQ(StoreConstants::totalCoins(), 20);
    EXPECT_EQ(GameConstants::timerUsedInLevel, 1);
    EXPECT_EQ(GameConstants::coinsUsedForTimer, 10);
    EXPECT_FALSE(h.active(H::ui + "OutOfTimePopup"));
    EXPECT_EQ(h.level_()->CurState, GameState::TimeOver) << "the clock waits for the player to resume";
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 00:25");
    h.seconds(2);
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 00:25");

    ASSERT_TRUE(h.tap(H::ui + "PauseObject/Window/ButtonGroup/ResumeButton"));
    h.seconds(1.02f);
    EXPECT_EQ(h.textOf(H::ui + "TopPanel/TimerText"), "TIME: 00:24");
    // With the 1.02 seconds before, this passes the 25 that were bought. The 20 coins left still
    // cover the price of 10, so the coins variant comes up again.
    h.seconds(24.2f);
    EXPECT_EQ(h.level_()->CurState, GameState::TimeOver) << "the extra time runs out too";
    EXPECT_TRUE(h.active(H::ui + "OutOfTimePopup/Window/CoinsVariant"));
}

TEST(HiddenObjectRound, TimeOverWithoutEnoughCoinsOffersAVideoAndTheStoreAndRechecksAfterTheStore) {
    H h;
    StoreConstants::totalCoins.set(9);
    ASSERT_TRUE(h.play(10));
    h.seconds(120.1f);
    EXPECT_TRUE(h.active(H::ui + "OutOfTimePopup/Window/NoCoinsVariant"));
    EXPECT_FALSE(h.active(H::ui + "OutOfTimePopup/Window/CoinsVariant"));
    EXPECT_TRUE(hidden_object::HOUIScript::isTimerNoCoinsPopOn);
    EXPECT_TRUE(screens::OrriBackButtonHelper::timerNoCoinsPopupShowing &&
                screens::OrriBackButtonHelper::timerNoCoinsPopupShowing());

    // Coins bought in the store: backing out of it re-checks.
    StoreConstants::totalCoins.set(40);
    h.call([&] { h.engine().messenger().broadcast("BackFromStore", std::string("NoCoins")); });
    EXPECT_TRUE(h.active(H::ui + "OutOfTimePopup/Window/CoinsVariant"));
    EXPECT_FALSE(h.active(H::ui + "OutOfTimePopup/Window/NoCoinsVariant"));
    EXPECT_FALSE(hidden_object::HOUIScript::isTimerNoCoinsPopOn);
}

TEST(HiddenObjectRound, AWatchedVideoSwitchesTheOutOfTimePopupToExtraTimeAndShowsTheReward) {
    H h;
    StoreConstants::totalCoins.set(9);
    ASSERT_TRUE(h.play(11));
    h.seconds(120.1f);
    ASSERT_TRUE(h.tap(H::ui + "OutOfTimePopup/Window/NoCoinsVariant/WatchVideoButton"));
    EXPECT_TRUE(engine::Log::contains("rewarded video: \"coins_ingame\" asked by Story"));
    EXPECT_TRUE(engine::Log::contains("\"Avid Observer\"")) << "the achievement is asked for";
    // The video pays out: the coins are credited and the live display updates.
    h.call([&] { ads::RewardedVideos::grant("coins_ingame"); });
    // The reward is read from its setting, so the test does not depend on its size, as long as 9
    // coins plus the reward cover the 10 for extra time.
    EXPECT_EQ(StoreConstants::totalCoins(), 9 + StoreConstants::Rewarded_Coins());
    EXPECT_TRUE(h.active(H::ui + "OutOfTimePopup/Window/CoinsVariant"));
    EXPECT_FALSE(h.active(H::ui + "OutOfTimePopup/Window/NoCoinsVariant"));
    EXPECT_TRUE(h.active(H::ui + "RewardPopup"));
}

TEST(HiddenObjectRound, HintsCostTheFirstPriceThenTheLaterPriceAndCountDown) {
    struct Case {
        const char* what;
        std::optional<int> first, later;
        int coins;
        int afterFirst;           // coins after the first hint
        std::string secondLabel;  // price shown after the first hint
        bool secondBought;
        int afterSecond;
    };
    // A hint is refused when the coins do not cover the price on show. In the first case 15 - 10
    // leaves 5, short of the next 10; in the third 45 - 20 leaves 25, short of 30. Without
    // configured prices, 25 - 10 - 10 leaves 5.
    const Case cases[] = {
        {"both prices 10, 15 coins", 10, 10, 15, 5, "10", false, 5},
        {"first 20, later 30, 60 coins: the second needs 30 and deducts 20", 20, 30, 60, 40, "30", true, 20},
        {"first 20, later 30, 45 coins: 25 left is not enough for the second", 20, 30, 45, 25, "30", false,
         25},
        {"never configured: 10 each", std::nullopt, std::nullopt, 25, 15, "10", true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        H h;
        // A price without a value is left unset, not set to 10, so that the default is what gets
        // tested. Prices go in before play(), as the label is checked right after it.
        if (c.first) DynamicConstants::firstTimeHintPrice.set(*c.first);
        if (c.later) DynamicConstants::hintAlreadyUsedPrice.set(*c.later);
        StoreConstants::totalCoins.set(c.coins);
        StoreConstants::totalAvailableHints.set(1);
        ASSERT_TRUE(h.play(12));
        EXPECT_EQ(h.textOf(H::ui + "TopPanel/HintButton/Price/Amount"), std::to_string(c.first.value_or(10)));
        ASSERT_TRUE(h.tap(H::ui + "TopPanel/HintButton"));
        EXPECT_EQ(StoreConstants::totalCoins(), c.afterFirst);
        EXPECT_EQ(StoreConstants::totalAvailableHints(), 0);
        EXPECT_EQ(GameConstants::hintsUsedInLevel, 1);
        EXPECT_EQ(GameConstants::coinsUsedForHints, c.first.value_or(10));
        EXPECT_EQ(h.textOf(H::ui + "TopPanel/HintButton/Price/Amount"), c.secondLabel);
        EXPECT_TRUE(h.level_()->isHintActive);
        EXPECT_TRUE(engine::Log::contains("\"Clue Catcher!\"")) << "the achievement is asked for";

        // A second press while the marker shows does nothing; the next find removes the marker.
        ASSERT_TRUE(h.tap(H::ui + "TopPanel/HintButton"));
        EXPECT_EQ(StoreConstants::totalCoins(), c.afterFirst);
        h.tapListed(0);
        h.seconds(0.3f);
        EXPECT_FALSE(h.level_()->isHintActive);
        EXPECT_EQ(h.level_()->hintGlowEffect, nullptr);

        ASSERT_TRUE(h.tap(H::ui + "TopPanel/HintButton"));
        EXPECT_EQ(StoreConstants::totalCoins(), c.afterSecond);
        EXPECT_EQ(h.active(H::ui + "OutOfCoinsPopup"), !c.secondBought);
        EXPECT_EQ(GameConstants::hintsUsedInLevel, c.secondBought ? 2 : 1);
        EXPECT_EQ(StoreConstants::totalAvailableHints(), c.secondBought ? -1 : 0)
            << "the counter may go below 0";
        if (!c.secondBought) {
            EXPECT_EQ(h.level_()->CurState, GameState::Paused);
            EXPECT_TRUE(h.active(H::ui + "PauseObject"));
            EXPECT_TRUE(h.hasRecord("event out_of_coins_moves_popup_shown(type=s:coins"));
            ASSERT_TRUE(h.tap(H::ui + "OutOfCoinsPopup/CloseButton"));
            EXPECT_FALSE(h.active(H::ui + "OutOfCoinsPopup"));
            EXPECT_EQ(h.level_()->CurState, GameState::Paused) << "closing does not resume";
            EXPECT_TRUE(h.hasRecord("event out_of_coins_moves_popup_action(type=s:coins"));
        }
        EXPECT_TRUE(h.hasRecord("event spend_virtual_currency(item_name=s:hint"));
    }
}

TEST(HiddenObjectRound, TheHintMarkerSitsAtTheObjectPlusItsOffsetMirroredWhereAskedAndTheCameraGlidesToIt) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        H h;
        // The seed decides which object lands in slot 0, and with it whether mirroring is asked
        // for: the harness sets mirrorHint on objects with an odd index.
        h.engine().random().seed(static_cast<uint32_t>(round + 1));
        StoreConstants::totalCoins.set(100);
        ASSERT_TRUE(h.play(14));
        HOGameplayScript* level = h.level_();
        engine::GameObject* target = level->hiddenObject(level->activeHiddenObjects[0]);
        ASSERT_TRUE(h.tap(H::ui + "TopPanel/HintButton"));
        engine::GameObject* marker = level->hintGlowEffect;
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->parent(), target->parent());
        // Marker and object share a parent, so local positions compare directly. The harness
        // writes a hintOffset of 0.5 and 0.25: an object at (-5, 6) gets its marker at (-4.5,
        // 6.25), mirrored or not.
        EXPECT_NEAR(marker->localPosition.x, target->localPosition.x + 0.5f, 1e-4);
        EXPECT_NEAR(marker->localPosition.y, target->localPosition.y + 0.25f, 1e-4);
        bool mirrored = target->getComponent<hidden_object::HiddenObject>()->mirrorHint;
        EXPECT_EQ(marker->localScale.x < 0, mirrored);
        h.seconds(1);
        // The glide is over within the second, and the camera ends centred on the marker, offset
        // included, not on the object.
        engine::Vec2 centre = engine::Camera::main(h.engine())->centre();
        EXPECT_NEAR(centre.x, marker->position().x, 1e-3);
        EXPECT_NEAR(centre.y, marker->position().y, 1e-3);
    }
}

TEST(HiddenObjectRound, TheTutorialOpensOnlyTheFirstLevelOfEachStory) {
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE(level);
        H h(6);
        // The flag is static and outlives the harness, so it is cleared before each level. open()
        // is used here because play() would click the tutorial away before it could be checked.
        screens::OrriBackButtonHelper::isTutorialOn = false;
        ASSERT_TRUE(h.open(level));
        bool tutorial = level == 1 || level == 7 || level == 13 || level == 19;
        EXPECT_EQ(h.active(H::ui + "Tutorial"), tutorial);
        EXPECT_EQ(h.active(H::ui + "PlayPopup"), !tutorial);
        EXPECT_EQ(screens::OrriBackButtonHelper::isTutorialOn, tutorial);
        EXPECT_EQ(h.textOf(H::ui + "PlayPopup/Window/Briefing"),
                  localization::TextLocalization::Get("hiddentext" + std::to_string(level)));
        EXPECT_EQ(h.textOf(H::ui + "TopPanel/Title"),
                  localization::TextLocalization::Get(std::to_string(level)));
        if (tutorial) {
            for (int page = 0; page < 5; ++page)
                ASSERT_TRUE(h.tap(H::ui + "Tutorial/Page" + std::to_string(page) + "/NextButton"));
            EXPECT_FALSE(h.active(H::ui + "Tutorial"));
            EXPECT_TRUE(h.active(H::ui + "PlayPopup"));
            EXPECT_FALSE(screens::OrriBackButtonHelper::isTutorialOn);
        }
    }
}

TEST(HiddenObjectRound, TheBackKeyPausesAndResumesButNotDuringTheBriefing) {
    H h;
    engine::GameObject* back = h.engine().createObject("BackKey");
    back->addComponent<screens::OrriBackButtonHelper>();
    h.frames(1);
    ASSERT_TRUE(h.open(2));
    EXPECT_EQ(GameConstants::currentGameState, state::GameStates::HIDDEN_OBJECT_MODE);
    // Runs a single frame with the back key pressed, which the harness's frames() has no parameter
    // for.
    auto backKey = [&] { h.engine().frame({1.0f / 60.0f, true}); };
    backKey();
    EXPECT_EQ(h.level_()->CurState, GameState::Briefing);
    EXPECT_FALSE(h.active(H::ui + "PauseObject"));
    ASSERT_TRUE(h.tap(H::ui + "PlayPopup/Window/PlayButton"));
    backKey();
    EXPECT_EQ(h.level_()->CurState, GameState::Paused);
    EXPECT_TRUE(h.active(H::ui + "PauseObject"));
    backKey();
    EXPECT_EQ(h.level_()->CurState, GameState::Playing);
    EXPECT_FALSE(h.active(H::ui + "PauseObject"));
}

TEST(HiddenObjectRound, ALevelOpenedAfterAnotherLeavesNoStaleListeners) {
    H h;
    ASSERT_TRUE(h.play(2));
    ASSERT_TRUE(h.open(3));
    ASSERT_TRUE(h.tap(H::ui + "PlayPopup/Window/PlayButton"));
    int live = 0;
    auto listening427 =
        h.engine().messenger().addListener<std::string>("BackFromStore", [&](const std::string&) { ++live; });
    // Level 2 was open before level 3. A display left over from it would make this count 3, and
    // leftover objects would raise the 12 below to 24.
    EXPECT_EQ(h.engine().messenger().listenerCount("BackFromStore"), 2u) << "the live display and this test";
    EXPECT_EQ(h.engine().messenger().listenerCount("OjbectClicked"), 12u) << "the live level's objects";
}

TEST(HiddenObjectRound, StartingALevelResetsItsCountersAndReplayRestartsIt) {
    H h;
    // Values other than 0 go in first, because the checks for 0 could otherwise pass without any
    // reset.
    GameConstants::hintsUsedInLevel = 4;
    GameConstants::timerUsedInLevel = 2;
    ASSERT_TRUE(h.play(6));
    EXPECT_EQ(GameConstants::hintsUsedInLevel, 0);
    EXPECT_EQ(GameConstants::timerUsedInLevel, 0);
    h.tapListed(0);
    h.seconds(0.3f);
    // level_() is asked anew on each use: after reset() the scene is loaded again, and a pointer
    // kept from before would refer to the old level. No finds and a new briefing show the restart.
    h.call([&] { h.level_()->reset(); });
    h.frames(2);
    EXPECT_EQ(h.engine().activeSceneName(), H::scene);
    EXPECT_EQ(h.level_()->objectsClicked, 0);
    EXPECT_EQ(h.level_()->CurState, GameState::Briefing);
    h.call([&] { h.level_()->backToMenu(); });
    EXPECT_TRUE(engine::Log::contains("load scene ChapterSelectionScreen"));
}

}  // namespace
