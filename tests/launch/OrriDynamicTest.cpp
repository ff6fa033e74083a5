/*
 * Launches the configuration object against a local HTTP server and checks what ends up in the
 * stored constants, the promotion slots and the first-start gift. A test edits a copy of the
 * shipped document, serves it and launches; launching loads a scene that holds an OrriDynamic and
 * steps frames until it reports that it has finished. The engine's store carries values from one
 * launch to the next, so a relaunch keeps them while a fresh install starts without them. The
 * document has to be served before the launch, because that is when it is fetched.
 */
#include "launch/OrriDynamic.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/files/Files.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/StoreConstants.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestEngine.h"

using launch::OrriDynamic;
using nlohmann::json;
using state::DynamicConstants;
using state::GameConstants;
using state::StoreConstants;

namespace {

const std::string kConfigPath = "config/starling_diaries_android_2_9.json";
// The story order expected in the store when a launch gets no usable document. It holds 1 to 14
// once each and is compared element by element, so the sequence matters as much as the contents.
const std::vector<int> kOfflineOrder = {2, 1, 12, 13, 4, 3, 5, 14, 10, 11, 8, 7, 9, 6};

// Every integer field of "extras" with the value the game reads back for it.
struct Field {
    std::string name;
    // A function instead of a value, because the table is built before the launch and the result
    // has to be read after it.
    std::function<int()> read;
};
// Builds 24 single fields plus two for each of 14 stories, 52 in all. The position in the list
// gives a field its test value, so the order must be the same when the document is written and
// when it is checked.
std::vector<Field> integerFields() {
    std::vector<Field> f = {
        {"coinpack_free", [] { return StoreConstants::CoinPack_Free(); }},
        {"coinpack_1", [] { return StoreConstants::CoinPack_1(); }},
        {"coinpack_2", [] { return StoreConstants::CoinPack_2(); }},
        {"coinpack_3", [] { return StoreConstants::CoinPack_3(); }},
        {"movepack_free", [] { return StoreConstants::MovePack_Free(); }},
        {"movepack_1", [] { return StoreConstants::MovePack_1(); }},
        {"movepack_2", [] { return StoreConstants::MovePack_2(); }},
        {"movepack_3", [] { return StoreConstants::MovePack_3(); }},
        {"rewarded_moves", [] { return StoreConstants::Rewarded_Moves(); }},
        {"rewarded_coins", [] { return StoreConstants::Rewarded_Coins(); }},
        {"first_time_hint_price", [] { return DynamicConstants::firstTimeHintPrice(); }},
        {"hint_already_used_price", [] { return DynamicConstants::hintAlreadyUsedPrice(); }},
        {"level_end_coins_awarded", [] { return DynamicConstants::levelEndCoinsAwarded(); }},
        {"coins_awarded_at_start", [] { return DynamicConstants::CoinsAwardedAtStart(); }},
        {"moves_awarded_at_start", [] { return DynamicConstants::MovesAwardedAtStart(); }},
        {"coins_required_for_dialogue", [] { return DynamicConstants::CoinsRequiredForDialgoue(); }},
        {"coins_required_for_accessory", [] { return DynamicConstants::CoinsRequiredForAccessory(); }},
        {"coins_required_for_left_dress", [] { return DynamicConstants::CoinsRequiredForLeftDress(); }},
        {"coins_required_for_right_dress", [] { return DynamicConstants::CoinsRequiredForRightDress(); }},
        {"free_moves_timer", [] { return DynamicConstants::freeMovesTime(); }},
        {"timer_moves_awarded", [] { return DynamicConstants::timerMovesAward(); }},
        {"game_version", [] { return DynamicConstants::UpdatedGameVersion(); }},
        {"christmas_start", [] { return DynamicConstants::ChristmasStart(); }},
        {"offline_plays_allowed", [] { return DynamicConstants::offlinePlaysAllowed(); }},
    };
    // n is captured by value because the readers run long after this loop has ended.
    for (int n = 1; n <= 14; ++n) {
        f.push_back({"coins_for_unlocking_story" + std::to_string(n),
                     [n] { return DynamicConstants::CoinsForUnlockingStory(n); }});
        f.push_back({"moves_given_for_unlocking_story" + std::to_string(n),
                     [n] { return DynamicConstants::MovesGivenForUnlockingStory(n); }});
    }
    return f;
}

class OrriDynamicTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp skips the test body, so no test runs without a server or a shipped
    // document.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        auto shipped =
            engine::Files::readAll(testing_support::TestEngine::assetsDir() + "/server/" + kConfigPath);
        ASSERT_TRUE(shipped);
        std::string text = *shipped;
        // The placeholder is 9 characters long, hence the 9 in replace. The search restarts at the
        // beginning after every replacement, so the loop ends only because the server's address
        // does not contain the placeholder itself.
        for (size_t at; (at = text.find("${SERVER}")) != std::string::npos;)
            text.replace(at, 9, server.baseUrl());
        // Parsed after the replacement, so the links in it already point at the local server.
        // Tests change copies and leave this one as it is.
        shippedDocument = json::parse(text);
        for (const char* slot : {"one", "two", "three"})
            server.writeFile("static/promo/" + std::string(slot) + ".png",
                             *engine::Files::readAll(testing_support::TestEngine::assetsDir() +
                                                     "/server/static/promo/" + slot + ".png"));
        // The game id in the query is the file name of kConfigPath without its extension; both
        // have to change together.
        state::GameSettings::current().dynamicDataLink =
            server.url("/games/init?game_id=starling_diaries_android_2_9");
        addScene();
    }
    // The settings are shared by the whole process, so without this the link to a stopped server
    // would reach later tests.
    void TearDown() override { state::GameSettings::restoreDefaults(); }

    // Supplies a scene with nothing but the configuration object in it, so no other launch step
    // takes part. The source belongs to the engine it was added to, which is why relaunch and
    // freshInstall call this again.
    void addScene() {
        game()->addSceneSource([](const std::string& name) -> std::optional<std::string> {
            // Other scene names are left to whatever other sources the engine has.
            if (name != "ConfigurationScene") return std::nullopt;
            return R"({"objects": [{"name": "OrriDynamic", "components": [{"type": "OrriDynamic"}]}]})";
        });
    }
    // Replaces the served file as a whole; a running game sees the change only if it fetches
    // again.
    void serve(const json& doc) { server.writeFile(kConfigPath, doc.dump()); }
    // Starts the configuration object as a first scene does and runs the launch until the fetch has ended.
    void launchGame(bool online = true) {
        // Set before the scene is loaded, so that the object already finds the right network state
        // when it starts.
        game()->device().networkReachable = online;
        ASSERT_TRUE(game()->loadSceneNow("ConfigurationScene"));
        // The wait covers offline and failed launches too: finished() has to become true there as
        // well, or this assertion fails. The null check comes first because there may be no
        // instance in the early frames.
        ASSERT_TRUE(testing_support::runFramesUntil(
            game(), [] { return OrriDynamic::instance() && OrriDynamic::instance()->finished(); }));
    }
    // Keeps the data folder, so values stored by the earlier launch are still there. Tests about
    // kept values need this and not freshInstall.
    void relaunch(bool online = true) {
        game().restart();
        addScene();
        launchGame(online);
    }
    // Reads the store directly, so it shows what was saved and not a default that a getter might
    // put in its place.
    std::vector<int> storedOrder() { return game()->store().getIntArray("story_order"); }

    // A new install: a fresh data folder and engine.
    void freshInstall() {
        // The old engine is destroyed before the new one is built. With the assignment alone, the
        // new one would be constructed while the old one still existed.
        engine_.reset();
        engine_ = std::make_unique<testing_support::TestEngine>();
        addScene();
    }
    testing_support::TestEngine& game() { return *engine_; }

    // Declared before the engine and so destroyed after it: the server outlives any request the
    // engine may still have open.
    testing_support::LocalServer server;
    std::unique_ptr<testing_support::TestEngine> engine_ = std::make_unique<testing_support::TestEngine>();
    json shippedDocument;
};

// Gives each field a value of its own, from 1000 to 1051, so that two fields stored under each
// other's name would show.
TEST_F(OrriDynamicTest, GoodDocumentIsAppliedFieldByField) {
    json doc = shippedDocument;
    json& extras = doc["result"]["extras"];
    auto fields = integerFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // Even positions are sent as numbers and odd ones as padded text: field 0 gets 1000, field
        // 1 gets "  1001 ".
        int value = 1000 + static_cast<int>(i);
        // Numbers and numeric texts both count.
        if (i % 2)
            extras[fields[i].name] = "  " + std::to_string(value) + " ";
        else
            extras[fields[i].name] = value;
    }
    // The 15 is expected to be dropped and the 0 to stay, which leaves 3, 1, 2, 0 in their given
    // sequence.
    extras["story_order"] = {3, 15, 1, 2, 0};
    // The timer sits directly under "result", not under "extras", and is sent as text to show that
    // it is parsed the same way.
    doc["result"]["interstitial_timer"] = "45";
    // No picture is written under this name, so the download for slot three fails while the other
    // two succeed.
    doc["result"]["more_games"]["three"]["image_url"] = server.url("/static/promo/missing.png");
    serve(doc);

    launchGame();
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].read(), 1000 + static_cast<int>(i)) << fields[i].name;
    EXPECT_EQ(storedOrder(), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_TRUE(GameConstants::isStoryOrderFetched());
    EXPECT_EQ(GameConstants::InterstitialTimer(), 45);
    EXPECT_TRUE(DynamicConstants::OnlineValuesFetched());

    // The gift uses the fetched amounts.
    int coins = DynamicConstants::CoinsAwardedAtStart(), moves = DynamicConstants::MovesAwardedAtStart();
    // The start amounts are entries 13 and 14 of the field table, counted from 0, so the gift is
    // 1013 coins and 1014 moves. This holds only if the gift is made after the document has been
    // applied.
    EXPECT_EQ(StoreConstants::totalCoins(), coins);
    EXPECT_EQ(StoreConstants::earnedCoins(), coins);
    EXPECT_EQ(StoreConstants::totalMoves(), moves);
    // The stored mark that the gift step is done; later launches look at it and not at the
    // balance.
    EXPECT_EQ(game()->store().getInt("isFirstTimeCoins"), 1);

    // Promotion slots; the picture that is missing leaves its slot without one.
    EXPECT_EQ(OrriDynamic::clickURL1, "https://play.google.com/store/apps/details?id=com.orri.promo1");
    EXPECT_EQ(OrriDynamic::imageURL2, server.url("/static/promo/two.png"));
    EXPECT_EQ(OrriDynamic::promoCampaign3, "starling_mysteries_promo");
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(OrriDynamic::promoTex1, nullptr);
    EXPECT_EQ(OrriDynamic::promoTex1->width, 256);
    ASSERT_NE(OrriDynamic::promoTex2, nullptr);
    // The failed picture costs the slot its texture only: its link is still set and bUrlLoad still
    // becomes true.
    EXPECT_EQ(OrriDynamic::promoTex3, nullptr);
    EXPECT_EQ(OrriDynamic::clickURL3, "https://play.google.com/store/apps/details?id=com.orri.promo3");
    EXPECT_TRUE(OrriDynamic::bUrlLoad);
}

// Uses two launches. The first stores the shipped values, the second sends unusable ones, so a
// field that was skipped still shows the value of the first.
TEST_F(OrriDynamicTest, FieldsThatDoNotParseKeepTheirStoredValue) {
    serve(shippedDocument);
    launchGame();
    // Makes sure the shipped value really arrived; otherwise the later check for 2500 would prove
    // nothing.
    ASSERT_EQ(StoreConstants::CoinPack_2(), 2500);

    json doc = shippedDocument;
    json& extras = doc["result"]["extras"];
    struct Case {
        std::string field;
        json value;
        std::function<int()> read;
        // The new number where the value parses, or the value of the first launch where it does
        // not.
        int expected;
    };
    // "600 " is trimmed and replaces the earlier value, and signs are accepted, so "-5" gives -5
    // and "+7" gives 7. Fractions are refused both as number and as text. 3000000000 is refused
    // because it is above the int limit of 2147483647, and "+-3" because only one sign may lead.
    const std::vector<Case> cases = {
        {"coinpack_1", "600 ", [] { return StoreConstants::CoinPack_1(); }, 600},
        {"coinpack_2", "abc", [] { return StoreConstants::CoinPack_2(); }, 2500},
        {"coinpack_3", 12.5, [] { return StoreConstants::CoinPack_3(); }, 10000},
        {"movepack_1", "12.5", [] { return StoreConstants::MovePack_1(); }, 25},
        {"movepack_2", 3000000000LL, [] { return StoreConstants::MovePack_2(); }, 100},
        {"movepack_3", true, [] { return StoreConstants::MovePack_3(); }, 300},
        {"rewarded_moves", nullptr, [] { return StoreConstants::Rewarded_Moves(); }, 5},
        {"rewarded_coins", "-5", [] { return StoreConstants::Rewarded_Coins(); }, -5},
        {"first_time_hint_price", "+7", [] { return DynamicConstants::firstTimeHintPrice(); }, 7},
        {"hint_already_used_price", json::object(), [] { return DynamicConstants::hintAlreadyUsedPrice(); },
         10},
        {"level_end_coins_awarded", "", [] { return DynamicConstants::levelEndCoinsAwarded(); }, 10},
        {"free_moves_timer", "+-3", [] { return DynamicConstants::freeMovesTime(); }, 1},
    };
    for (auto& c : cases) extras[c.field] = c.value;
    extras.erase("coins_for_unlocking_story9");  // missing: kept as well
    // A good value right after the missing one, to show that a gap does not stop the fields that
    // follow.
    extras["coins_for_unlocking_story10"] = 7;
    // Not a number, so the timer stays at the 60 of the first launch.
    doc["result"]["interstitial_timer"] = "soon";
    serve(doc);
    relaunch();

    for (auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.field << " = " << c.value.dump();
    EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(9), 50);
    EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(10), 7);
    EXPECT_EQ(GameConstants::InterstitialTimer(), 60);
}

// Runs every kind of failed fetch on a new install, where nothing fetched earlier could hide a
// value that was wrongly applied.
TEST_F(OrriDynamicTest, FailedFetchAppliesNothingButTheGiftStillComes) {
    struct Case {
        std::string name;
        std::optional<std::string> body;  // served as the document; nullopt: no document (404)
        // The JSON for the fault on the fetch path; empty means that the server answers normally.
        std::string fault;
    };
    // The two fault cases serve a valid document, so only the fault can make them fail. The case
    // with "result": 5 carries extras at the top level, which must not be picked up: coinpack_1
    // has to stay 500 and not become 1. The padding of the oversized case is 1126400 bytes on its
    // own.
    const std::vector<Case> cases = {
        {"server error", shippedDocument.dump(), R"({"mode": "500"})"},
        {"malformed", shippedDocument.dump(), R"({"mode": "malformed"})"},
        {"no document", std::nullopt, ""},
        {"array", std::string("[1, 2]"), ""},
        {"result not an object", std::string(R"({"result": 5, "extras": {"coinpack_1": 1}})"), ""},
        {"empty body", std::string(""), ""},
        // A valid document padded past the 1 MB cap, and one nested far deeper than any real document.
        {"over 1 MB", shippedDocument.dump(1) + std::string(1100 * 1024, ' '), ""},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshInstall();
        // The engine is new for each case but the server is not, so the previous case's fault and
        // document have to be removed first.
        server.clearFaults();
        engine::Files::deleteFile(server.root() + "/" + kConfigPath);
        if (c.body) server.writeFile(kConfigPath, *c.body);
        // Wraps the fault under the request path, giving for example {"/games/init": {"mode":
        // "500"}}.
        if (!c.fault.empty()) server.setFaults(R"({"/games/init": )" + c.fault + "}");

        launchGame();
        EXPECT_FALSE(DynamicConstants::OnlineValuesFetched());
        EXPECT_FALSE(GameConstants::isStoryOrderFetched());
        EXPECT_EQ(storedOrder(), kOfflineOrder) << "the offline values of a first start";
        EXPECT_EQ(StoreConstants::CoinPack_1(), 500);
        // Together with the line above this shows that 500 is the built-in default and was not
        // written to the store.
        EXPECT_FALSE(game()->store().hasKey("CoinPack_1"));
        EXPECT_EQ(StoreConstants::totalCoins(), 25);
        EXPECT_EQ(StoreConstants::earnedCoins(), 25);
        EXPECT_EQ(StoreConstants::totalMoves(), 30);
        EXPECT_FALSE(OrriDynamic::bUrlLoad);
        EXPECT_EQ(OrriDynamic::promoTex1, nullptr);
    }
}

// A failed fetch with the network up differs from an offline launch: it does not put the offline
// values back, so the story price stays 99 where an offline launch would give 50.
TEST_F(OrriDynamicTest, FailedFetchAfterAnEarlierOneKeepsTheFetchedValues) {
    json doc = shippedDocument;
    doc["result"]["extras"]["coins_for_unlocking_story7"] = 99;
    doc["result"]["extras"]["coinpack_1"] = 777;
    serve(doc);
    launchGame();
    ASSERT_EQ(DynamicConstants::CoinsForUnlockingStory(7), 99);

    server.setFaults(R"({"/games/init": {"mode": "500"}})");
    relaunch();
    // Still true from the first launch, as the failed one does not clear it.
    EXPECT_TRUE(DynamicConstants::OnlineValuesFetched());
    EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(7), 99);
    EXPECT_EQ(StoreConstants::CoinPack_1(), 777);
}

TEST_F(OrriDynamicTest, FirstLaunchOfflineStoresTheOfflineValuesAndTheBuiltInGift) {
    launchGame(false);
    // The offline values cover the coins and the moves of all 14 stories, each compared with its
    // own default.
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(n),
                  DynamicConstants::defaultCoinsForUnlockingStory(n))
            << n;
        EXPECT_EQ(DynamicConstants::MovesGivenForUnlockingStory(n),
                  DynamicConstants::defaultMovesGivenForUnlockingStory(n))
            << n;
    }
    EXPECT_EQ(storedOrder(), kOfflineOrder);
    EXPECT_EQ(DynamicConstants::CoinsRequiredForLeftDress(), 25);
    EXPECT_EQ(DynamicConstants::CoinsRequiredForRightDress(), 50);
    // Not part of the offline values: they read their built-in defaults.
    EXPECT_FALSE(game()->store().hasKey("CoinsRequiredForDialgoue"));
    EXPECT_FALSE(game()->store().hasKey("firstTimeHintPrice"));
    EXPECT_FALSE(DynamicConstants::OnlineValuesFetched());
    EXPECT_EQ(StoreConstants::totalCoins(), 25);
    EXPECT_EQ(StoreConstants::totalMoves(), 30);
    EXPECT_FALSE(OrriDynamic::bUrlLoad);
    EXPECT_TRUE(OrriDynamic::clickURL1.empty());
}

// An offline launch overwrites one group of fetched values and leaves the rest. Story 7 goes from
// 99 coins to 50 and from 40 moves to 15, the left dress from 60 to 25, and the order is reset;
// the coin pack (777) and the dialogue price (21) stay.
TEST_F(OrriDynamicTest, OfflineLaunchAfterAnOnlineOneRestoresOnlyTheOfflineValues) {
    json doc = shippedDocument;
    auto& extras = doc["result"]["extras"];
    extras["coins_for_unlocking_story7"] = 99;
    extras["moves_given_for_unlocking_story7"] = 40;
    extras["coins_required_for_left_dress"] = 60;
    extras["story_order"] = {7, 6, 5, 4, 3, 2, 1, 8, 9, 10, 11, 12, 13, 14};
    extras["coinpack_1"] = 777;
    extras["coins_required_for_dialogue"] = 21;
    extras["coins_awarded_at_start"] = 100;
    serve(doc);
    launchGame();
    // The fetched start amount, given at the first launch. It has to be there so that the last
    // check can show it is not given again.
    ASSERT_EQ(StoreConstants::totalCoins(), 100);

    relaunch(false);
    EXPECT_EQ(DynamicConstants::CoinsForUnlockingStory(7), 50);
    EXPECT_EQ(DynamicConstants::MovesGivenForUnlockingStory(7), 15);
    EXPECT_EQ(DynamicConstants::CoinsRequiredForLeftDress(), 25);
    EXPECT_EQ(storedOrder(), kOfflineOrder);
    EXPECT_EQ(StoreConstants::CoinPack_1(), 777);
    EXPECT_EQ(DynamicConstants::CoinsRequiredForDialgoue(), 21);
    EXPECT_EQ(StoreConstants::totalCoins(), 100) << "the gift is given once per install";
}

// Coins and moves are judged separately: the 40 coins block the coin gift, while the empty moves
// balance still gets its 30.
TEST_F(OrriDynamicTest, PlayerWithCoinsKeepsTheBalanceButTheGiftStepIsDone) {
    serve(shippedDocument);
    // Written straight to the store before the launch, so that the gift step already finds a
    // balance.
    game()->store().setInt("totalCoins", 40);
    game()->store().setInt("earnedCoins", 10);
    launchGame();
    EXPECT_EQ(StoreConstants::totalCoins(), 40);
    EXPECT_EQ(StoreConstants::earnedCoins(), 10);
    EXPECT_EQ(StoreConstants::totalMoves(), 30) << "the moves were 0";
    EXPECT_EQ(game()->store().getInt("isFirstTimeCoins"), 1);

    // With both balances at 0, only the stored mark can keep the second launch from giving the
    // gift again.
    StoreConstants::totalCoins.set(0);
    StoreConstants::totalMoves.set(0);
    relaunch();
    EXPECT_EQ(StoreConstants::totalCoins(), 0);
    EXPECT_EQ(StoreConstants::totalMoves(), 0);
}

// Calls the parser directly, with no fetch and no engine state involved.
TEST_F(OrriDynamicTest, IntegerFieldsAreParsedFromTheirTrimmedText) {
    struct Case {
        json value;
        std::optional<int> expected;
    };
    // Both int limits are accepted and 2147483648, one above, is not. 30.0 is refused although it
    // is whole, because its text has a decimal point. Space is trimmed at the ends only, so "3 0"
    // fails, and a sign without digits is no number.
    const std::vector<Case> cases = {
        {30, 30},
        {"30", 30},
        {" 30\t", 30},
        {"-12", -12},
        {"+4", 4},
        {-2147483648LL, std::numeric_limits<int>::min()},
        {2147483647, 2147483647},
        {2147483648LL, std::nullopt},
        {12.5, std::nullopt},
        {"12.5", std::nullopt},
        {30.0, std::nullopt},
        {"abc", std::nullopt},
        {"3 0", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array({1}), std::nullopt},
        {json::object(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OrriDynamic::parseInteger(c.value), c.expected) << c.value.dump();
}

// Loads the scene twice in one run. The document changes in between, so a second fetch would show
// as coinpack_1 becoming 1.
TEST_F(OrriDynamicTest, SecondCopyRemovesItselfAndFetchesNothing) {
    serve(shippedDocument);
    launchGame();
    // Compared by address later on; the first object has to survive the next scene load.
    OrriDynamic* first = OrriDynamic::instance();
    json doc = shippedDocument;
    doc["result"]["extras"]["coinpack_1"] = 1;
    serve(doc);
    ASSERT_TRUE(game()->loadSceneNow("ConfigurationScene"));
    // Gives a second fetch, if one were started, time to arrive, and lets the surplus copy be
    // removed.
    game().frames(30);
    EXPECT_EQ(OrriDynamic::instance(), first);
    EXPECT_EQ(StoreConstants::CoinPack_1(), 500) << "the configuration is fetched once per launch";
    // Counts over every loaded scene, because the surviving copy need not be in the one just
    // loaded. Objects already marked for destruction are left out.
    int copies = 0;
    for (engine::Scene* scene : game()->scenes())
        for (auto& root : scene->roots())
            if (!root->pendingDestroy() && root->getComponent<OrriDynamic>()) ++copies;
    EXPECT_EQ(copies, 1);
}

}  // namespace
