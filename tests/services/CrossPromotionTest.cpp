/*
 * Checks two kinds of house advertising from download or configuration through to the picture
 * shown, the link opened and the event reported. The first fixture serves a configuration and
 * pictures from a local web server, lets KiteCaching store them, then builds end screens whose
 * KiteHeadImage shows one stored picture per visit. The second fills OrriDynamic directly and
 * checks three PromoImageHead tiles. Pictures are recognised by their red value, with 0 kept for
 * hidden or missing, so test pictures need a red value above 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/NativeAlerts.h"
#include "engine/UrlOpener.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/RawImage.h"
#include "launch/OrriDynamic.h"
#include "services/promo/KiteCaching.h"
#include "services/promo/KiteHeadImage.h"
#include "services/promo/PromoImageHead.h"
#include "state/GameSettings.h"
#include "state/Prefs.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestEngine.h"

namespace {

using launch::OrriDynamic;
using nlohmann::json;
using services::KiteCaching;
using services::KiteHeadImage;
using services::PromoImageHead;
using state::Prefs;
using testing_support::TestEngine;

// The file name repeats the game_id in the link that SetUp puts into the settings; the two have to
// change together.
const std::string kConfigPath = "config/starling_diaries_android_2_9.json";

bool hasRecord(const platform::LocalAnalyticsSdk& sdk, const std::string& record) {
    // Compares the whole description, so a parameter with another name, type, value or position
    // makes the record count as absent.
    for (const auto& r : testing_support::describeRecords(sdk))
        if (r == record) return true;
    return false;
}

// A small picture of one colour, as PNG bytes.
std::string png(uint8_t red) {
    engine::Texture t;
    t.width = t.height = 4;
    // 4 x 4 pixels of 4 bytes each, 64 bytes in all. Everything starts at 255, then the first byte
    // of each pixel takes the given red.
    t.rgba.assign(4 * 4 * 4, 255);
    for (size_t i = 0; i < t.rgba.size(); i += 4) t.rgba[i] = red;
    std::string out, error;
    engine::ImageCodec::encodePng(t, out, error);
    return out;
}
// One byte is enough because each test picture has a single colour. A missing sprite, a missing
// texture or empty pixel data all give 0.
uint8_t redOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite && sprite->texture && !sprite->texture->rgba.empty() ? sprite->texture->rgba[0] : 0;
}
// The red value of the picture stored for an index (0 when there is none).
uint8_t storedRed(int index) {
    // Reads the file back from storage and decodes it, so the result shows what was really kept on
    // disk, apart from what an end screen displays.
    std::string bytes, error;
    if (!engine::Files::readAll(KiteCaching::kiteFile(index), bytes, error)) return 0;
    auto texture = engine::ImageCodec::decode(bytes, error);
    return texture ? texture->rgba[0] : 0;
}

class KiteCachingTest : public ::testing::Test {
  protected:
    // Without a running server no download could work, and a failed assertion here keeps the test
    // body from running.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        state::GameSettings::current().dynamicDataLink =
            server.url("/games/init?game_id=starling_diaries_android_2_9");
        sdk = testing_support::readyAnalytics(game);
        engine::UrlOpener::reset();
    }
    // The link set in SetUp points at this fixture's own server, so it must not stay in the
    // settings for later tests.
    void TearDown() override { state::GameSettings::restoreDefaults(); }

    // Serves a configuration whose house ads are the given picture names (served under /kite/NAME).
    void serve(const std::vector<std::string>& pictures) {
        // Keys count from 1 while stored pictures count from 0: the second name gets key "2" and
        // the link game2, and ends up as picture 1.
        json promos = json::object();
        for (size_t i = 0; i < pictures.size(); ++i)
            promos[std::to_string(i + 1)] = {
                {"image_url", server.url("/static/kite/" + pictures[i])},
                {"click_url", "https://example.org/game" + std::to_string(i + 1)}};
        server.writeFile(kConfigPath, json{{"result", {{"ingame_multi_promo", promos}}}}.dump());
    }
    // One download pass to its end.
    void pass(bool online = true) {
        game->device().networkReachable = online;
        // The component is created only when there is none, so a second pass in the same engine
        // reuses it, and a pass after a restart can start with a new one.
        if (!KiteCaching::kite) game->createObject("KiteCaching")->addComponent<KiteCaching>();
        game.frames(1);
        KiteCaching::kite->CheckForKite();
        // The download spans several frames, so frames run until the pass reports its end. An
        // assertion in a helper leaves only the helper; the calling test goes on after a failure.
        ASSERT_TRUE(testing_support::runFramesUntil(game, [] { return !KiteCaching::kite->passRunning(); }));
    }
    // An end screen visit: the house ad starts; returns the red value of the picture shown (0: hidden).
    uint8_t visit() {
        // Each visit builds new objects, as the ad chooses its picture when it starts. The earlier
        // ones are left in place.
        auto* box = game->createObject("HouseAd");
        auto* picture = game->createObject("Picture", box);
        auto* image = picture->addComponent<engine::RawImage>();
        auto* ad = picture->addComponent<KiteHeadImage>();
        // The ad hides or shows this outer box, which is why the box's active state is read below.
        ad->kiteObject = box;
        game.frames(1);
        // Lets a test tap the ad of the latest visit. The engine owns the component, so the
        // pointer is of no use after a restart.
        last = ad;
        const uint8_t red = box->activeSelf() ? redOf(image->texture) : 0;
        return red;
    }
    // Stored files and preferences outlive the restart, but analytics has to be made ready again.
    // The new SDK starts with an empty record list.
    void restart() {
        game.restart();
        sdk = testing_support::readyAnalytics(game);
    }

    // Members are destroyed in reverse order, so the engine goes first and the server it may be
    // talking to goes last.
    testing_support::LocalServer server;
    TestEngine game;
    platform::LocalAnalyticsSdk* sdk = nullptr;
    KiteHeadImage* last = nullptr;
};

TEST_F(KiteCachingTest, ThreePicturesAreStoredAndShownInTurnOnePerVisit) {
    server.writeFile("static/kite/a.png", png(10));
    server.writeFile("static/kite/b.png", png(20));
    server.writeFile("static/kite/c.png", png(30));
    serve({"a.png", "b.png", "c.png"});
    pass();
    EXPECT_EQ(Prefs::getInt("kiteCount"), 3);
    EXPECT_EQ((std::vector<int>{storedRed(0), storedRed(1), storedRed(2)}), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Prefs::getString("kite_click_url1"), "https://example.org/game2");

    // The visit shows picture 0 and moves the stored counter on to 1, ready for the next visit.
    // The report counts slots from 1, so picture 0 appears as slot 1.
    EXPECT_EQ(visit(), 10);
    EXPECT_EQ(Prefs::getInt("currentkitecount"), 1);
    EXPECT_TRUE(hasRecord(*sdk,
                          "event kite_endscreen(chapter_name=s:CTL, current_level_played=i:1, "
                          "slot=i:1, image_url=s:" +
                              server.url("/static/kite/a.png") +
                              ", session=i:0, days_since_install=d:1.000000, action=s:shown)"));
    game->dispatch([&] { last->OpenURL(); });
    game->dispatch([&] { last->OpenURL(); });  // one tap report per visit to the link
    EXPECT_EQ(engine::UrlOpener::history(),
              (std::vector<std::string>{"https://example.org/game1", "https://example.org/game1"}));
    // The name is compared first because std::get throws when the parameter holds a number; action
    // values are text. Each match adds 1.
    int taps = 0;
    for (const auto& r : sdk->records())
        for (const auto& p : r.parameters)
            taps += p.name == "action" && std::get<std::string>(p.value) == "tap";
    EXPECT_EQ(taps, 1);

    EXPECT_EQ(visit(), 20);
    EXPECT_EQ(visit(), 30);
    EXPECT_EQ(visit(), 10);  // the fourth end screen starts over
}

// The stored address decides whether to download, not the content. The first entry keeps its
// address and so stays at 10 although the server now holds 99; the second has a new address and
// changes from 20 to 40.
TEST_F(KiteCachingTest, OnlyAChangedPictureIsFetchedAgain) {
    server.writeFile("static/kite/a.png", png(10));
    server.writeFile("static/kite/b.png", png(20));
    serve({"a.png", "b.png"});
    pass();
    // Same address with new bytes, and a new address for the second entry.
    server.writeFile("static/kite/a.png", png(99));
    server.writeFile("static/kite/b2.png", png(40));
    serve({"a.png", "b2.png"});
    restart();
    pass();
    EXPECT_EQ(storedRed(0), 10);
    EXPECT_EQ(storedRed(1), 40);
    EXPECT_EQ(Prefs::getString("kite_image_url1"), server.url("/static/kite/b2.png"));
}

TEST_F(KiteCachingTest, BadPicturesAreDroppedAndUnlistedOnesDeleted) {
    server.writeFile("static/kite/a.png", png(10));
    server.writeFile("static/kite/b.png", png(20));
    server.writeFile("static/kite/c.png", png(30));
    serve({"a.png", "b.png", "c.png"});
    pass();
    // Now: a picture too large, one that is not a picture, one missing; then the list shrinks to one.
    server.writeFile("static/kite/huge.png", std::string(KiteCaching::maxKiteBytes + 1, 'x'));
    server.writeFile("static/kite/text.png", "this is not a picture");
    serve({"huge.png", "text.png", "missing.png"});
    restart();
    pass();
    // A rejected download must leave the older picture and its address untouched. The huge file is
    // just one byte over the limit.
    EXPECT_EQ((std::vector<int>{storedRed(0), storedRed(1), storedRed(2)}), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Prefs::getString("kite_image_url0"), server.url("/static/kite/a.png"));

    // Shrinking the list to one entry removes the files and address keys of the others, so the end
    // screen cannot reach pictures that are no longer listed.
    serve({"a.png"});
    restart();
    pass();
    EXPECT_EQ(Prefs::getInt("kiteCount"), 1);
    EXPECT_FALSE(engine::Files::fileExists(KiteCaching::kiteFile(1)));
    EXPECT_FALSE(engine::Files::fileExists(KiteCaching::kiteFile(2)));
    EXPECT_FALSE(Prefs::hasKey("kite_image_url1"));
    // With one picture the counter wraps straight back, so both visits show the same one.
    EXPECT_EQ(visit(), 10);
    EXPECT_EQ(visit(), 10);
}

TEST_F(KiteCachingTest, OfflineFirstRunShowsNothingAndLaterRunsShowTheStoredPictures) {
    server.writeFile("static/kite/a.png", png(10));
    serve({"a.png"});
    pass(false);
    EXPECT_FALSE(KiteCaching::kiteLoaded);
    EXPECT_EQ(visit(), 0);
    EXPECT_TRUE(engine::UrlOpener::history().empty());

    // An online pass fills the storage; the offline pass after the restart then has to work from
    // that storage alone.
    pass(true);
    restart();
    pass(false);
    EXPECT_TRUE(KiteCaching::kiteLoaded);
    EXPECT_EQ(visit(), 10);
}

TEST_F(KiteCachingTest, AMissingFileHidesTheAdWithoutMovingOn) {
    server.writeFile("static/kite/a.png", png(10));
    server.writeFile("static/kite/b.png", png(20));
    serve({"a.png", "b.png"});
    pass();
    engine::Files::deleteFile(KiteCaching::kiteFile(0));
    EXPECT_EQ(visit(), 0);
    // The counter stays at 0, so the failed visit does not use up the picture's turn.
    EXPECT_EQ(Prefs::getInt("currentkitecount"), 0);
    // The next pass fetches the lost picture again.
    pass();
    // The address is unchanged, so the new download happens because the file is gone.
    EXPECT_EQ(visit(), 10);
}

class PromoTilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdk = testing_support::readyAnalytics(game);
        engine::UrlOpener::reset();
        engine::NativeAlerts::reset();
    }
    // Three tiles as the story list holds them: the tile watches, its picture is inside its container.
    void openList() {
        // Slots run from 1 to 3 and the arrays from 0, so heads[1] is the tile for slot 2. Each
        // tile gets exactly one of the three flags.
        for (int slot = 1; slot <= 3; ++slot) {
            auto* tile = game->createObject("Tile" + std::to_string(slot));
            auto* picture = game->createObject("Picture", tile);
            images[slot - 1] = picture->addComponent<engine::RawImage>();
            auto* head = tile->addComponent<PromoImageHead>();
            head->isPromo1 = slot == 1;
            head->isPromo2 = slot == 2;
            head->isPromo3 = slot == 3;
            head->kiteObject = picture;
            heads[slot - 1] = head;
        }
        // Gives the new tiles time to start and to take up a configuration that is already there.
        game.frames(2);
    }
    void deliverConfiguration() {
        // PNG keeps colours exactly, so red values as close as 1, 2 and 3 still tell the slots
        // apart.
        auto texture = [](uint8_t red) {
            std::string error;
            return engine::ImageCodec::decode(png(red), error);
        };
        OrriDynamic::promoTex1 = texture(1);
        OrriDynamic::promoTex2 = texture(2);
        OrriDynamic::promoTex3 = texture(3);
        OrriDynamic::clickURL2 = "https://example.org/two";
        OrriDynamic::promoCampaign2 = "spring_two";
        // Set last, once the pictures, link and campaign are in place, since it announces that the
        // configuration has arrived.
        OrriDynamic::bUrlLoad = true;
    }
    std::vector<int> shown() {
        std::vector<int> out;
        // Asks for activity in the hierarchy, so a picture inside an inactive container also
        // counts as hidden.
        for (auto* image : images)
            out.push_back(image->gameObject()->activeInHierarchy() ? redOf(image->texture) : 0);
        return out;
    }

    TestEngine game;
    platform::LocalAnalyticsSdk* sdk = nullptr;
    std::array<engine::RawImage*, 3> images{};
    std::array<PromoImageHead*, 3> heads{};
};

TEST_F(PromoTilesTest, ConfigurationBeforeTheListShowsEveryPictureAtOnce) {
    deliverConfiguration();
    openList();
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
}

// The tiles stay hidden while they wait, then pick up the configuration within one frame without
// being opened again.
TEST_F(PromoTilesTest, ConfigurationWhileTheListIsOpenUpdatesTheTilesOnce) {
    openList();
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0}));
    deliverConfiguration();
    game.frames(1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
}

// Only slot 2 is given a link and a campaign, so the expected values also prove that the tile
// reads its own slot's data.
TEST_F(PromoTilesTest, ATapOpensTheSlotsLinkAndReportsItsCampaign) {
    deliverConfiguration();
    openList();
    game->dispatch([&] { heads[1]->OpenURL(); });
    EXPECT_EQ(engine::UrlOpener::history(), std::vector<std::string>{"https://example.org/two"});
    EXPECT_TRUE(hasRecord(*sdk,
                          "event also_play_homescreen(chapter_name=s:CTL, "
                          "current_level_played=i:1, slot=i:2, session=i:0, "
                          "days_since_install=d:1.000000, campaign_id=s:spring_two)"));
}

TEST_F(PromoTilesTest, WithoutConfigurationATapOpensTheBuiltInStorePage) {
    openList();
    for (int slot = 1; slot <= 3; ++slot) game->dispatch([&] { heads[slot - 1]->OpenURL(); });
    EXPECT_EQ(engine::UrlOpener::history(),
              (std::vector<std::string>{PromoImageHead::storePage(1), PromoImageHead::storePage(2),
                                        PromoImageHead::storePage(3)}));
    // A tap that falls back to the built-in page opens the store but sends no campaign report.
    for (const auto& r : sdk->records()) EXPECT_NE(r.name, "also_play_homescreen");
}

TEST_F(PromoTilesTest, NoNetworkOrALinkThatIsNotAWebAddressOpensNothing) {
    deliverConfiguration();
    OrriDynamic::clickURL2 = "market://details?id=other";
    openList();
    game->dispatch([&] { heads[1]->OpenURL(); });
    EXPECT_TRUE(engine::UrlOpener::history().empty());
    // The tap on the unsuitable link is over; from here the device is offline, and a different
    // tile is tapped.
    game->device().networkReachable = false;
    game->dispatch([&] { heads[0]->OpenURL(); });
    EXPECT_TRUE(engine::UrlOpener::history().empty());
    // Two taps leave a single alert, the one about the connection: the unsuitable link was dropped
    // without a message.
    ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::history()[0].title, "NO INTERNET CONNECTION.");
}

}  // namespace
