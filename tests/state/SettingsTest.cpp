/*
 * Checks the configurable ids and links that GameConstants hands out: the form of the built-in
 * values, how JSON replaces them, and how unusable input is reported. The tests write through
 * GameSettings and mostly read back through GameConstants, so both must look at the same state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/Log.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "tests/support/TestEngine.h"

namespace {
using state::GameConstants;
using state::GameSettings;

class Settings : public testing::Test {
  protected:
    // Settings are static and outlive a test, so an override left in place would change what the
    // next test reads.
    void TearDown() override { GameSettings::restoreDefaults(); }
};

TEST_F(Settings, TheBuiltInValuesHaveTheirDeploymentForms) {
    const std::regex unit("[0-9a-f]{32}"), key("[0-9a-f]{8}");
    for (const std::string& id :
         {GameConstants::bannerPhoneUnitID(), GameConstants::bannerTabletUnitID(),
          GameConstants::interstitialPhoneUnitID(), GameConstants::interstitialTabletUnitID()})
        EXPECT_TRUE(std::regex_match(id, unit)) << id;
    EXPECT_TRUE(std::regex_match(GameConstants::REWARDED_VIDEO_APPLICATION_KEY(), key));
    const std::vector<std::pair<std::string, std::string>> products = {
        {GameConstants::IAP_COINPACK_1(), "coinpack_1"}, {GameConstants::IAP_COINPACK_2(), "coinpack_2"},
        {GameConstants::IAP_COINPACK_3(), "coinpack_3"}, {GameConstants::IAP_MOVEPACK_1(), "movepack_1"},
        {GameConstants::IAP_MOVEPACK_2(), "movepack_2"}, {GameConstants::IAP_MOVEPACK_3(), "movepack_3"},
    };
    // Only the ending is compared, so the prefix of a product id can change without touching this
    // test.
    for (const auto& [id, suffix] : products) EXPECT_TRUE(id.ends_with(suffix)) << id;
    EXPECT_NE(GameConstants::dynamicDataLink().find("/games/init?game_id="), std::string::npos);
    EXPECT_EQ(GameConstants::RVP_EndScreenDouble, "endscreen_doublecoins");
}

TEST_F(Settings, ASettingsFileOverridesTheValuesItNames) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/settings.json";
    std::ofstream(path) << R"({"dynamicDataLink": "http://127.0.0.1:9000/games/init?game_id=x",
                               "IAP_MOVEPACK_2": "com.example.movepack_2"})";
    EXPECT_TRUE(GameSettings::loadFile(path));
    EXPECT_EQ(GameConstants::dynamicDataLink(), "http://127.0.0.1:9000/games/init?game_id=x");
    EXPECT_EQ(GameConstants::IAP_MOVEPACK_2(), "com.example.movepack_2");
    // The file does not name this pack, so it must keep its default: loading merges into the
    // settings instead of replacing them.
    EXPECT_EQ(GameConstants::IAP_MOVEPACK_1(), GameSettings::defaults().IAP_MOVEPACK_1);
}

TEST_F(Settings, BadSettingsAreReportedAndKeepTheBuiltInValues) {
    EXPECT_FALSE(GameSettings::applyJson("not json"));
    EXPECT_FALSE(GameSettings::applyJson("[1, 2]"));
    // A number is the wrong type for a product id, so the call returns false, yet the valid entry
    // beside it is applied. A false result therefore does not mean that nothing changed.
    EXPECT_FALSE(GameSettings::applyJson(R"({"IAP_COINPACK_1": 5, "IAP_COINPACK_2": "ok.coinpack_2"})"));
    EXPECT_EQ(GameConstants::IAP_COINPACK_1(), GameSettings::defaults().IAP_COINPACK_1);
    EXPECT_EQ(GameConstants::IAP_COINPACK_2(), "ok.coinpack_2");
    // An unknown name is no error: the call succeeds and only leaves the name in the log.
    EXPECT_TRUE(GameSettings::applyJson(R"({"someFutureSetting": "x"})"));
    EXPECT_TRUE(engine::Log::contains("someFutureSetting"));
    EXPECT_FALSE(GameSettings::loadFile("/nonexistent/settings.json"));
    EXPECT_EQ(GameSettings::current().dynamicDataLink, GameSettings::defaults().dynamicDataLink);
}

}  // namespace
