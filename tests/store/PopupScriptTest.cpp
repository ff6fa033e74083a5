/*
 * Checks the award popup at two levels: the sentence built from popup type, language and wallet
 * amount, and the popup object that shows it inside a scene. When the popup becomes active it
 * writes the sentence for the current language into its message text and raises a shared flag that
 * keeps the back key from pausing; hiding it lowers the flag. The scene tests therefore open the
 * screen with the popup inactive and switch it on afterwards.
 */
#include "store/PopupScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/OrriBackButtonHelper.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"
#include "tests/screens/NavigationTestSupport.h"

namespace {

using screens::OrriBackButtonHelper;
using state::GameConstants;
using state::StoreConstants;
using store::PopupScript;
using testing_support::NavigationHarness;
using VT = PopupScript::ValueType;

TEST(PopupScriptTextTest, AwardTextsOfEveryLanguageWithTheBuiltInAmounts) {
    testing_support::TestEngine game;  // the wallet's built-in amounts: 5 store moves, 50 store coins
    struct Case {
        const char* language;
        VT type;
        const char* expected;
    };
    // Languages without a sentence of their own, here Japanese and the empty name, get the English
    // one. The two spaces in the Portuguese coin text are part of the expected string, so tidying
    // them breaks the comparison.
    const std::vector<Case> cases = {
        {"English", VT::MovesAwardedStore, "Congrats! You've been awarded 5 moves"},
        {"English", VT::CoinsAwarded, "Congrats! You've been awarded 50 coins"},
        {"French", VT::MovesAwarded, "Félicitations ! Il vous a été attribué 5 coups"},
        {"French", VT::CoinsAwardedStore, "Félicitations ! Il vous a été attribué 50 pièces"},
        {"Italian", VT::MovesAwarded, "Congratulazioni! Hai ottenuto 5 mosse"},
        {"Italian", VT::CoinsAwarded, "Congratulazioni! Hai ottenuto 50 monete"},
        {"German", VT::MovesAwarded, "Glückwunsch! Du wurdest mit 5 Zügen belohnt"},
        {"German", VT::CoinsAwarded, "Glückwunsch! Sie wurden mit 50 Münzen belohnt"},
        {"Spanish", VT::MovesAwardedStore, "¡Felicitaciones! Has ganado 5 movimientos"},
        {"Spanish", VT::CoinsAwardedStore, "¡Felicitaciones! Has ganado 50 monedas"},
        {"Portuguese", VT::MovesAwarded, "Parabéns! Recebeste 5 jogadas"},
        {"Portuguese", VT::CoinsAwarded, "Parabéns! Recebeste  50 moedas"},
        {"Russian", VT::MovesAwardedStore, "Поздравляю! Вы были награждены 5 ходов"},
        {"Russian", VT::CoinsAwarded, "Поздравляю! Вы были награждены 50 монеты"},
        {"Japanese", VT::MovesAwarded, "Congrats! You've been awarded 5 moves"},
        {"", VT::CoinsAwardedStore, "Congrats! You've been awarded 50 coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(PopupScript::awardText(c.type, c.language), std::optional<std::string>(c.expected));
    }
    // None gives no text at all rather than an empty string, which lets the popup keep its
    // authored message.
    EXPECT_EQ(PopupScript::awardText(VT::None, "French"), std::nullopt);
}

TEST(PopupScriptTextTest, EachPopupTypeReportsItsOwnWalletAmount) {
    testing_support::TestEngine game;
    // The built-in amounts are 5 and 50 for the store and the rewarded types alike, so a mix-up
    // would go unnoticed with them. Four different values tie each type to its own field:
    // MovesAwardedStore reads MovePack_Free, 6, and MovesAwarded reads Rewarded_Moves, 8.
    StoreConstants::MovePack_Free.set(6);
    StoreConstants::CoinPack_Free.set(70);
    StoreConstants::Rewarded_Moves.set(8);
    StoreConstants::Rewarded_Coins.set(90);
    EXPECT_EQ(PopupScript::awardText(VT::MovesAwardedStore, "English"),
              "Congrats! You've been awarded 6 moves");
    EXPECT_EQ(PopupScript::awardText(VT::CoinsAwardedStore, "English"),
              "Congrats! You've been awarded 70 coins");
    EXPECT_EQ(PopupScript::awardText(VT::MovesAwarded, "English"), "Congrats! You've been awarded 8 moves");
    EXPECT_EQ(PopupScript::awardText(VT::CoinsAwarded, "English"), "Congrats! You've been awarded 90 coins");
}

class RewardPopupTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a harness
    // that did not boot.
    void SetUp() override { ASSERT_TRUE(nav.boot()); }
    // The type goes into the scene JSON as a plain number, so a value outside the enum, such as 9,
    // can be tried as well.
    void openWithPopup(int vtype) {
        nav.addScene("RewardScreen", R"({"objects": [{"name": "Canvas", "children": [
            {"name": "RewardPopup", "active": false,
             "components": [{"type": "PopupScript", "vtype": )" +
                                         std::to_string(vtype) +
                                         R"(, "popupText": "Canvas/RewardPopup/Message"}],
             "children": [{"name": "Message", "components": [{"type": "Text", "text": "authored"}]}]}]}]})");
        ASSERT_TRUE(nav.open("RewardScreen"));
    }
    void showPopup(bool shown) {
        nav.call([&] { nav.find("Canvas/RewardPopup")->setActive(shown); });
        nav.frames(1);
    }
    std::string message() {
        return nav.find("Canvas/RewardPopup/Message")->getComponent<engine::Text>()->text;
    }
    NavigationHarness nav;
};

TEST_F(RewardPopupTest, ShownPopupCarriesTheAwardInThePlayersLanguageAndHoldsTheBackKey) {
    GameConstants::currentLanguage.set("Russian");
    openWithPopup(static_cast<int>(VT::MovesAwardedStore));
    GameConstants::currentGameState = state::GameStates::STORY_MODE;
    showPopup(true);
    EXPECT_EQ(message(), "Поздравляю! Вы были награждены 5 ходов");
    EXPECT_TRUE(OrriBackButtonHelper::ispopupOn);

    nav.back();
    EXPECT_TRUE(nav.broadcasts.empty()) << "no pause while the popup shows";

    showPopup(false);
    EXPECT_FALSE(OrriBackButtonHelper::ispopupOn);
    // The same key press now has an effect. Without this second half, the check above would also
    // pass if the back key did nothing at all.
    nav.back();
    EXPECT_EQ(nav.broadcasts, std::vector<std::string>{"BackButtonReverse Pause"});
}

TEST_F(RewardPopupTest, TheTextFollowsTheLanguageEachTimeThePopupShows) {
    GameConstants::currentLanguage.set("English");
    openWithPopup(static_cast<int>(VT::CoinsAwarded));
    showPopup(true);
    EXPECT_EQ(message(), "Congrats! You've been awarded 50 coins");
    showPopup(false);
    // The language changes while the popup is hidden and the scene is not opened again, so the new
    // sentence has to come from showing the popup, not from loading it.
    GameConstants::currentLanguage.set("Italian");
    showPopup(true);
    EXPECT_EQ(message(), "Congratulazioni! Hai ottenuto 50 monete");
}

TEST_F(RewardPopupTest, NoneAndUnknownTypesLeaveTheAuthoredText) {
    // None is a known type without a text and stays silent, while 9 is logged as unknown. Both
    // still raise the back key flag.
    for (int vtype : {static_cast<int>(VT::None), 9}) {
        SCOPED_TRACE(vtype);
        // Drops earlier messages, so that the log check below speaks for this pass alone.
        engine::Log::clear();
        openWithPopup(vtype);
        showPopup(true);
        EXPECT_EQ(message(), "authored");
        EXPECT_TRUE(OrriBackButtonHelper::ispopupOn);
        EXPECT_EQ(engine::Log::contains("unknown popup type"), vtype == 9);
        // Hiding lowers the shared flag, so the next pass has to raise it anew.
        showPopup(false);
    }
}

}  // namespace
