/*
 * Holds the shipped pictures against the things that depend on them: the size their name promises,
 * the names the game looks up, the way layers stack, and the catalog of the generator that draws
 * them. Most tests read one shared map of decoded pictures, filled on first use, so a picture is
 * decoded once however many tests look at it. The later tests render pieces directly through the
 * catalog, or run the built command line tool as a separate process and judge its exit status,
 * output and files. Adding a picture therefore means keeping the catalog, the assets folder and
 * the size table here in step.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/ArtCatalog.h"
#include "app/tools/StoryManifest.h"
#include "app/tools/TextPainter.h"
#include "engine/Resources.h"
#include "engine/image/ImageCodec.h"
#include "state/GameConstants.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::Texture;

std::string imagesDir() { return testing_support::TestEngine::assetsDir() + "/images"; }
std::string packsDir() { return testing_support::TestEngine::assetsDir() + "/packs"; }

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<Texture> decodeFile(const fs::path& path, std::string& error) {
    return engine::ImageCodec::decode(readFile(path), error);
}

// Every shipped picture, built in (images/NAME.png) or in a background pack (packs/Story<n>/NAME.bytes),
// decoded once for the whole suite.
const std::map<std::string, std::shared_ptr<Texture>>& shipped() {
    // A function-local static: the lambda runs on the first call only, and later calls return the
    // same map.
    static const std::map<std::string, std::shared_ptr<Texture>> images = [] {
        std::map<std::string, std::shared_ptr<Texture>> all;
        // With an error code, a folder that cannot be opened gives an empty iteration instead of
        // an exception. The count check in the first test then reports it in words.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(imagesDir(), ec)) {
            if (entry.path().extension() != ".png") continue;
            std::string error;
            // The key is the name without folder and extension, so images/Logo.png is stored as
            // "Logo". The entry is kept even when decoding gives no texture, which lets the test
            // name the picture that failed.
            all[entry.path().stem().string()] = decodeFile(entry.path(), error);
        }
        for (const auto& entry : fs::recursive_directory_iterator(packsDir(), ec)) {
            if (entry.path().extension() != ".bytes") continue;
            std::string error;
            all[entry.path().stem().string()] = decodeFile(entry.path(), error);
        }
        return all;
    }();
    return images;
}

// The pack each shipped pack picture is in ("Story7"), by name.
std::map<std::string, std::string> shippedPacks() {
    // The folder directly above the file is taken as the pack: packs/Story7/X.bytes gives X the
    // value "Story7".
    std::map<std::string, std::string> packs;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(packsDir(), ec))
        if (entry.path().extension() == ".bytes")
            packs[entry.path().stem().string()] = entry.path().parent_path().filename().string();
    return packs;
}

// Four bytes per pixel, row after row. In a picture 512 wide, pixel (3, 2) starts at byte (2 * 512
// + 3) * 4 = 4108. The caller must keep x and y inside the picture, as nothing is checked here.
const uint8_t* px(const Texture& t, int x, int y) {
    return &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
}

// Packs red, green, blue and alpha into one number, so opaque red is 0xFF0000FF. Alpha takes part,
// which makes a transparent pixel differ from an opaque one of the same colour.
uint32_t colourAt(const Texture& t, size_t pixel) {
    const uint8_t* p = &t.rgba[pixel * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Pixels that differ from the picture's main colour (the most common one in a sample): a flat fill has
// none, a flat fill with a stray dot almost none.
size_t pixelsOffTheMainColour(const Texture& t) {
    size_t pixels = static_cast<size_t>(t.width) * t.height;
    std::map<uint32_t, size_t> sample;
    // Looking at one pixel in 97 keeps the map of colours small: a 512 x 512 picture gives 2703
    // samples. Only the choice of the main colour rests on the sample; the count below visits all
    // pixels.
    for (size_t i = 0; i < pixels; i += 97) ++sample[colourAt(t, i)];
    uint32_t main = 0;
    size_t most = 0;
    // On a tie the lower colour value wins, because the map is sorted and only a larger count
    // replaces the current one. The result is thus the same on each run.
    for (const auto& [c, n] : sample)
        if (n > most) most = n, main = c;
    size_t off = 0;
    for (size_t i = 0; i < pixels; ++i) off += colourAt(t, i) != main;
    return off;
}

// The size each kind of picture must have, by name.
struct SizeRule {
    // A regular expression that has to match the whole name, not just a part of it.
    const char* pattern;
    int width;
    int height;
};

// The first matching row decides, so narrow patterns must stand above broad ones. HO_HintMarker
// also fits HO_[A-Za-z]+, and below that row it would be expected at 200 x 200 instead of 260 x
// 260. The group ([1-9]|1[0-4]) accepts the story numbers 1 to 14.
const SizeRule kSizeRules[] = {
    {R"(Story([1-9]|1[0-4])Thumb)", 512, 512},
    {R"(S([1-9]|1[0-4])_You[123]Dress_Default)", 600, 1400},
    {R"(S1[2-4]_You_(Skin|Face|Eye|EyeLine|Lip|EyeClosed|Hair[0-3]|Hair[0-3]Back))", 600, 1400},
    {R"(S1[2-4]PhoneYou[1-6])", 400, 400},
    {R"(S1[2-4]_(DressIcon[1-3]|HairIcon[0-3]))", 160, 160},
    {R"(S([1-9]|1[0-4])_BG_[A-Za-z0-9]+)", 1080, 1920},
    {R"((Face|Mouth)_[A-Za-z0-9]+|S([1-9]|1[01])_You[123]_Head)", 300, 320},
    {R"(S([1-9]|1[0-4])_[A-Za-z0-9]+_Body)", 600, 1400},
    {R"(S2_You[123]_Base|S2_YouGallery(left|right)|S2_You_Pin)", 600, 1400},
    {R"(DressScreenBackdrop)", 1080, 1920},
    {R"(S([1-9]|1[0-4])_Prop_[A-Za-z0-9]+)", 240, 240},
    {R"(HO_Level([1-9]|1[0-9]|2[0-4]))", 2160, 3840},
    {R"(HO_HintMarker)", 260, 260},
    {R"(HO_FoundEffect)", 240, 240},
    {R"(HO_WrongMarker)", 120, 120},
    {R"(HO_[A-Za-z]+)", 200, 200},
    {R"(ButtonPrimary|ButtonSecondary)", 480, 140},
    {R"(PanelBackground)", 900, 1200},
    {R"(ProgressRing|ProgressRingFill)", 256, 256},
    {R"(SelectionOutline)", 160, 160},
    {R"(ChristmasDecoration)", 1080, 360},
    {R"(ChristmasBackground|LoadingBackground|IntroBackground)", 1080, 1920},
    {R"(Logo)", 1024, 512},
    {R"(CoinIcon|MoveIcon|HintIcon|LockBadge|DownloadBadge|QueuedBadge|DownloadedBadge|HeartIcon|BackArrow|PauseIcon|SettingsIcon|SoundOn|SoundOff|StoreIcon|VideoIcon|AchievementsIcon|CloseIcon|ColorSwatch)",
     128, 128},
};

// Compiles the patterns once, in table order, so that index i means the same row in both lists.
// Returns null for a name that fits no row, which the caller must check.
const SizeRule* ruleFor(const std::string& name) {
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> list;
        for (const SizeRule& r : kSizeRules) list.emplace_back(r.pattern);
        return list;
    }();
    for (size_t i = 0; i < patterns.size(); ++i)
        if (std::regex_match(name, patterns[i])) return &kSizeRules[i];
    return nullptr;
}

// The loop would pass on an empty map, so the number of pictures is checked first. Decoding and
// the size rule are asserted, not just expected, because the lines after them use both pointers.
TEST(GeneratedArtTest, EveryShippedImageDecodesAtItsSizeAndIsARealPicture) {
    ASSERT_GE(shipped().size(), 200u) << "the generated pictures are missing from " << imagesDir();
    for (const auto& [name, texture] : shipped()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(texture) << "does not decode";
        const SizeRule* rule = ruleFor(name);
        ASSERT_NE(rule, nullptr) << "a picture no convention names (add it to docs/art.md and to this test)";
        EXPECT_EQ(texture->width, rule->width);
        EXPECT_EQ(texture->height, rule->height);
        // For a picture with a transparent surround the main colour is usually that surround, so
        // the drawn figure is what gets counted.
        EXPECT_GE(pixelsOffTheMainColour(*texture), 200u) << "one flat colour";
    }
}

// Looks the thumbnails up by the name built from the story number, through the engine's own
// resource lookup and not by opening the file, so a picture the engine cannot find fails here even
// if it lies in the folder.
TEST(GeneratedArtTest, EveryStoryButtonFindsItsThumbnailThroughTheEngine) {
    testing_support::TestEngine engine;
    for (int n = 1; n <= state::GameConstants::totalNumberOfStories; ++n) {
        std::string name = "Story" + std::to_string(n) + "Thumb";
        SCOPED_TRACE(name);
        std::shared_ptr<engine::Sprite> sprite = engine::Resources::loadSprite(name);
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->texture);
        EXPECT_EQ(sprite->texture->width, 512);
        EXPECT_EQ(sprite->texture->height, 512);
    }
    // Two stories of the same genre still get different thumbnails (their titles differ).
    EXPECT_NE(shipped().at("Story7Thumb")->rgba, shipped().at("Story13Thumb")->rgba);
}

// Rebuilds the names from their parts, such as S12_You_Hair0Back, and asks the engine for each
// one. The size test starts from the files and cannot notice an absent picture; this one starts
// from the names and can.
TEST(GeneratedArtTest, EveryImageNameTheGameLooksUpIsShipped) {
    std::vector<std::string> names;
    for (int n = 1; n <= 14; ++n)
        for (int k = 1; k <= 3; ++k)
            names.push_back("S" + std::to_string(n) + "_You" + std::to_string(k) + "Dress_Default");
    for (int n = 12; n <= 14; ++n) {
        for (int skin = 1; skin <= 6; ++skin)
            names.push_back("S" + std::to_string(n) + "PhoneYou" + std::to_string(skin));
        for (int style = 0; style <= 3; ++style) {
            names.push_back("S" + std::to_string(n) + "_You_Hair" + std::to_string(style));
            names.push_back("S" + std::to_string(n) + "_You_Hair" + std::to_string(style) + "Back");
            names.push_back("S" + std::to_string(n) + "_HairIcon" + std::to_string(style));
        }
        for (const char* piece : {"Skin", "Face", "Eye", "EyeLine", "Lip", "EyeClosed"})
            names.push_back("S" + std::to_string(n) + "_You_" + piece);
    }
    // The places of a story with a manifest are those it names; the others have the five generic ones.
    std::vector<std::string> errors;
    auto manifests =
        art::StoryManifest::readAll(testing_support::TestEngine::assetsDir() + "/stories", errors);
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (int n : {1, 2, 3, 4, 5, 12, 13, 14}) {
        // With a manifest, a place Gates, a prop Key and a cast member Radu of story 3 would add
        // S3_BG_Gates, S3_Prop_Key and S3_Radu_Body. Without one, only the five generic places are
        // asked for, and no props or bodies.
        if (auto it = manifests.find(n); it != manifests.end()) {
            for (const auto& place : it->second.places)
                names.push_back("S" + std::to_string(n) + "_BG_" + place.id);
            for (const auto& prop : it->second.props)
                names.push_back("S" + std::to_string(n) + "_Prop_" + prop.id);
            for (const auto& member : it->second.cast)
                names.push_back("S" + std::to_string(n) + "_" + member.id + "_Body");
        } else {
            for (const char* place : {"Cafe", "Street", "Home", "School", "Park"})
                names.push_back("S" + std::to_string(n) + "_BG_" + place);
        }
    }
    for (const char* ui : {"ButtonPrimary",
                           "ButtonSecondary",
                           "PanelBackground",
                           "CoinIcon",
                           "MoveIcon",
                           "HintIcon",
                           "LockBadge",
                           "DownloadBadge",
                           "ProgressRing",
                           "HeartIcon",
                           "BackArrow",
                           "PauseIcon",
                           "SettingsIcon",
                           "SoundOn",
                           "SoundOff",
                           "StoreIcon",
                           "VideoIcon",
                           "AchievementsIcon",
                           "CloseIcon",
                           "ChristmasDecoration",
                           "LoadingBackground",
                           "IntroBackground",
                           "Logo"})
        names.emplace_back(ui);
    testing_support::TestEngine engine;
    // Expects instead of asserting, so one run lists all the names that are not found.
    for (const std::string& name : names) EXPECT_TRUE(engine::Resources::spriteExists(name)) << name;
}

// The look pieces of stories 12 to 14 are drawn on one canvas so that they line up when stacked, and the
// pieces the game tints are light and colourless, so that the tint gives their colour.
TEST(GeneratedArtTest, LookPiecesLineUpAndTintedPiecesCarryNoColourOfTheirOwn) {
    // True for the faintest trace of alpha, so soft edges count as part of a piece too.
    auto opaque = [](const Texture& t, int x, int y) { return px(t, x, y)[3] > 0; };
    // The distance between the strongest and the weakest colour channel, 0 for a pure grey. A warm
    // white of (250, 240, 225) gives 25: within the 30 allowed for skin, far beyond the 1 allowed
    // for tinted greys.
    auto spread = [](const uint8_t* p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    };
    for (int n = 12; n <= 14; ++n) {
        const std::string you = "S" + std::to_string(n) + "_You_";
        SCOPED_TRACE(you);
        const Texture& face = *shipped().at(you + "Face");
        const Texture& eye = *shipped().at(you + "Eye");
        const Texture& closed = *shipped().at(you + "EyeClosed");
        const Texture& skin = *shipped().at(you + "Skin");
        const Texture& lip = *shipped().at(you + "Lip");
        size_t irisPixels = 0, lipPixels = 0;
        // Walks the eye picture and reads the other pieces at the same coordinates. This relies on
        // all of them sharing one canvas size, which the size table sets at 600 x 1400.
        for (int y = 0; y < eye.height; ++y) {
            for (int x = 0; x < eye.width; ++x) {
                if (opaque(eye, x, y)) {
                    ++irisPixels;
                    // Each iris pixel needs something under it in the face piece and something
                    // over it in the closed eyelids. Otherwise colour would spill outside the eye,
                    // or a blink would leave part of the iris showing.
                    ASSERT_TRUE(opaque(face, x, y)) << "iris outside the eye whites at " << x << "," << y;
                    ASSERT_TRUE(opaque(closed, x, y))
                        << "closed eyelids leave the iris visible at " << x << "," << y;
                }
                if (opaque(lip, x, y)) {
                    ++lipPixels;
                    ASSERT_TRUE(opaque(skin, x, y)) << "lips off the face at " << x << "," << y;
                }
            }
        }
        // Keeps the checks above from passing on an empty layer, where no pixel would ever be
        // compared.
        EXPECT_GT(irisPixels, 500u);
        EXPECT_GT(lipPixels, 300u);

        // Ends up with ten pieces: eye, lip, and a front and a back for each of the four hair
        // styles.
        std::vector<std::string> greys{"Eye", "Lip"};
        for (int style = 0; style <= 3; ++style) {
            greys.push_back("Hair" + std::to_string(style));
            greys.push_back("Hair" + std::to_string(style) + "Back");
        }
        for (const std::string& piece : greys) {
            const Texture& t = *shipped().at(you + piece);
            for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
                // The colour stored under a fully transparent pixel is never seen, so it is not
                // held to the rule.
                if (t.rgba[i + 3] > 0) {
                    ASSERT_LE(spread(&t.rgba[i]), 1) << piece << " is not grey";
                }
            }
        }
        // The skin pieces are a faintly warm white, still close to colourless and light.
        for (const std::string& piece : {std::string("Skin"), std::string("EyeClosed")}) {
            const Texture& t = *shipped().at(you + piece);
            int brightest = 0;
            for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
                // Only fully opaque pixels are judged here, leaving out blended edges.
                if (t.rgba[i + 3] < 255) continue;
                ASSERT_LE(spread(&t.rgba[i]), 30) << piece << " carries a colour";
                // Red alone serves as the brightness. With the spread held to 30, a red of 250
                // means that green and blue are at least 220.
                brightest = std::max<int>(brightest, t.rgba[i]);
            }
            EXPECT_GE(brightest, 250) << piece;
        }
        // Dresses are not tinted: they carry their own colours.
        for (int k = 1; k <= 3; ++k) {
            const Texture& dress =
                *shipped().at("S" + std::to_string(n) + "_You" + std::to_string(k) + "Dress_Default");
            size_t coloured = 0;
            // Counts opaque pixels whose channels lie more than 60 apart. The 10000 asked for are
            // about 1.2 percent of the 840000 pixels of a 600 x 1400 canvas, so a few coloured
            // trimmings on a grey dress would not do.
            for (size_t i = 0; i + 3 < dress.rgba.size(); i += 4)
                if (dress.rgba[i + 3] == 255 && spread(&dress.rgba[i]) > 60) ++coloured;
            EXPECT_GT(coloured, 10000u) << "dress " << k;
        }
    }
}

// Figures and icons are laid over something else and need corners with alpha 0, while backgrounds
// and thumbnails fill their area and need alpha 255. The four corners stand in for the whole
// border, and values in between fail in both cases.
TEST(GeneratedArtTest, FiguresAndBackgroundsHaveTransparentOrOpaqueBackgroundsAsTheyAreUsed) {
    struct Case {
        std::string name;
        bool opaqueCorners;
    };
    const Case cases[] = {{"S1_You1Dress_Default", false},
                          {"S12_You_Skin", false},
                          {"S13PhoneYou4", false},
                          {"Logo", false},
                          {"CoinIcon", false},
                          {"S3_BG_Gates", true},
                          {"S14_BG_House", true},
                          {"Story9Thumb", true},
                          {"IntroBackground", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture& t = *shipped().at(c.name);
        for (auto [x, y] :
             {std::pair{0, 0}, {t.width - 1, 0}, {0, t.height - 1}, {t.width - 1, t.height - 1}})
            EXPECT_EQ(px(t, x, y)[3], c.opaqueCorners ? 255 : 0) << x << "," << y;
    }
}

TEST(GeneratedArtTest, ShippedImagesStaySmall) {
    uintmax_t total = 0;
    // No error code is passed here, so an absent folder throws and fails the test instead of
    // adding up to 0 bytes and passing.
    for (const auto& entry : fs::directory_iterator(imagesDir())) total += entry.file_size();
    // Every place, figure and prop of the stories' manifests is a picture (about 60 to 150 KB for a
    // background): the cap leaves room for the remaining stories' manifests.
    EXPECT_LT(total, 26u * 1024 * 1024);
    uintmax_t packs = 0;
    // The packs lie in subfolders, so the walk is recursive and has to pass over the folders
    // themselves.
    for (const auto& entry : fs::recursive_directory_iterator(packsDir()))
        if (entry.is_regular_file()) packs += entry.file_size();
    EXPECT_LT(packs, 4u * 1024 * 1024) << "the background packs' sources";
}

// Compares catalog and assets in both directions: a picture without a catalog entry fails just
// like an entry without a picture. Names come first, then the packs, then the raw copies, and last
// the pixels of a few pieces rendered afresh.
TEST(GeneratedArtTest, ShippedImagesAreExactlyWhatTheGeneratorMakes) {
    art::ArtCatalog catalog =
        art::ArtCatalog::standard(testing_support::TestEngine::assetsDir() + "/stories");
    std::set<std::string> generated, files;
    // insert() reports false in second when the name is already there, which catches two pieces
    // that would write the same file.
    for (const art::ArtPiece& p : catalog.pieces())
        EXPECT_TRUE(generated.insert(p.name).second) << "twice: " << p.name;
    for (const auto& [name, texture] : shipped()) files.insert(name);
    EXPECT_EQ(generated, files) << "regenerate with starling-generate-art (and remove stale files)";
    std::map<std::string, std::string> packs;
    for (const art::ArtPiece& p : catalog.pieces())
        if (!p.pack.empty()) packs[p.name] = p.pack;
    EXPECT_EQ(packs, shippedPacks()) << "pack pictures belong in packs/<pack>/NAME.bytes";

    // The pictures the game reads as raw data resources ship as resources/NAME.bytes too, with the same bytes
    // as images/NAME.png; no other raw resource is a picture of the generator's.
    std::set<std::string> raw, rawFiles;
    for (const art::ArtPiece& p : catalog.pieces())
        if (p.rawResource) raw.insert(p.name);
    std::error_code ec;
    // Other .bytes files may live in this folder. Only those that bear the name of a generated
    // picture are collected, so a leftover copy of a picture no longer marked as raw is found
    // without tripping over unrelated data.
    for (const auto& entry :
         fs::directory_iterator(testing_support::TestEngine::assetsDir() + "/resources", ec))
        if (entry.path().extension() == ".bytes" && generated.count(entry.path().stem().string()))
            rawFiles.insert(entry.path().stem().string());
    EXPECT_EQ(raw, rawFiles) << "regenerate with starling-generate-art";
    // Names one piece that has to be raw. If the mark were lost on all pieces and their files were
    // gone too, both sets would be empty and equal, and the loop below would compare nothing.
    EXPECT_TRUE(raw.count("S14_You2Dress_Default"));
    for (const std::string& name : raw)
        EXPECT_EQ(readFile(testing_support::TestEngine::assetsDir() + "/resources/" + name + ".bytes"),
                  readFile(imagesDir() + "/" + name + ".png"))
            << name;

    // Same pictures, run after run; pieces without text also match the shipped pixels exactly.
    art::TextPainter text;
    ASSERT_TRUE(text.ready()) << text.error();
    for (const char* name : {"CoinIcon", "S12_You_Lip", "S2_You3Dress_Default", "Story3Thumb"}) {
        SCOPED_TRACE(name);
        const art::ArtPiece* piece = catalog.find(name);
        ASSERT_NE(piece, nullptr);
        std::string first, second, error;
        ASSERT_TRUE(art::ArtCatalog::render(*piece, text, first, error)) << error;
        ASSERT_TRUE(art::ArtCatalog::render(*piece, text, second, error)) << error;
        // Two renders in a row must agree byte for byte, thumbnails included, since both use the
        // same fonts.
        EXPECT_EQ(first, second);
        if (std::string(name).find("Thumb") != std::string::npos)
            continue;  // glyphs depend on the font version
        std::shared_ptr<Texture> made = engine::ImageCodec::decode(first, error);
        ASSERT_TRUE(made) << error;
        // Compares decoded pixels, not the PNG bytes, so a different compression of the same
        // picture would still pass.
        EXPECT_EQ(made->rgba, shipped().at(name)->rgba);
    }
}

// Points the painter at an empty folder. It must name the font file it looked for, and rendering a
// piece with text must return false with a reason instead of producing a picture without its
// title.
TEST(GeneratedArtTest, MissingFontsAreReportedAndNothingIsRendered) {
    testing_support::TempDir empty;
    art::TextPainter text(empty.path());
    EXPECT_FALSE(text.ready());
    EXPECT_NE(text.error().find("DejaVuSans.ttf"), std::string::npos);
    art::ArtCatalog catalog =
        art::ArtCatalog::standard(testing_support::TestEngine::assetsDir() + "/stories");
    const art::ArtPiece* thumb = catalog.find("Story1Thumb");
    ASSERT_NE(thumb, nullptr);
    std::string png, error;
    EXPECT_FALSE(art::ArtCatalog::render(*thumb, text, png, error));
    EXPECT_NE(error.find("font not found"), std::string::npos);
}

// ------------------------------------------------------------------ the command line tool

struct RunResult {
    // Stays -1 when the tool could not be started, and is also -1 when it did not exit normally,
    // so neither case can be mistaken for a real exit status.
    int status = -1;
    std::string output;
};

// Runs the built tool through the shell, which splits the arguments at spaces. Error output is
// merged into the normal output, so the tests can look for messages in one string.
RunResult runGenerator(const std::string& arguments) {
    std::string cmd =
        std::string(STARLING_BINARY_DIR) + "/app/tools/starling-generate-art " + arguments + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    // Comes after the output is read to its end, as pclose() waits for the tool to finish. The
    // exit code may be taken from the result only when WIFEXITED says that the process ended by
    // itself.
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(GeneratedArtTest, ToolWritesTheSelectedPicturesIntoTheOutputFolder) {
    testing_support::TempDir dir;
    // Neither folder exists yet, so the tool has to create both levels.
    std::string out = dir.path() + "/nested/images";
    RunResult r = runGenerator("--out " + out + " --only CoinIcon --only S12_You_Eye --jobs 2");
    ASSERT_EQ(r.status, 0) << r.output;
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out)) written.insert(entry.path().filename().string());
    // --only picks longer names that begin with its value as well: S12_You_Eye also brings
    // EyeClosed and EyeLine. The exact set shows that nothing else was written.
    EXPECT_EQ(written, (std::set<std::string>{"CoinIcon.png", "S12_You_Eye.png", "S12_You_EyeClosed.png",
                                              "S12_You_EyeLine.png"}));
    std::string error;
    std::shared_ptr<Texture> coin = decodeFile(out + "/CoinIcon.png", error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(coin->rgba, shipped().at("CoinIcon")->rgba);
}

TEST(GeneratedArtTest, ToolRejectsBadInvocationsWithAMessage) {
    testing_support::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // tool runs. A plain file where a folder is needed makes the output path below it impossible
    // to create.
    std::ofstream(dir.path() + "/file") << "x";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 2 goes with arguments the tool cannot accept, status 1 with a valid request that
    // fails while it is carried out. The message is searched for within the output, so other text
    // around it does no harm.
    const Case cases[] = {
        {"--bogus", 2, "unknown argument: --bogus"},
        {"--out", 2, "--out needs a value"},
        {"--jobs 0 --list", 2, "--jobs needs a whole number"},
        {"--jobs many --list", 2, "--jobs needs a whole number"},
        {"--only NoSuchPicture", 2, "no picture matches"},
        {"--out " + dir.path() + "/file/below --only CoinIcon", 1, "cannot create the output folder"},
        {"--out " + dir.path() + "/out --fonts " + dir.path() + " --only CoinIcon", 1, "font not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        RunResult r = runGenerator(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    RunResult list = runGenerator("--list --only Story1");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("Story1Thumb 512x512"), std::string::npos) << list.output;
    // The filter Story1 also takes in Story14Thumb, which begins the same way.
    EXPECT_NE(list.output.find("Story14Thumb 512x512"), std::string::npos) << list.output;
}

// A manifest names what exists; a cast member, place or prop the art code has no drawing for makes the
// catalog incomplete with a message that names the picture and where its look belongs.
TEST(GeneratedArtTest, AManifestNamingWhatTheArtCodeCannotDrawIsReported) {
    testing_support::TempDir stories;
    // Must come before the file is written, because an output stream does not create folders.
    fs::create_directories(fs::path(stories.path()) / "Story3");
    std::ofstream(fs::path(stories.path()) / "Story3" / "story.txt")
        << "story 3\ncast Radu \"Radu\" #5E35B1 | tall\n  fr: Radu\ncast Stranger \"A stranger\" #000000 | "
           "cloak\n"
           "place Gates \"the gates\" | iron\nplace Moon \"the far side of the moon\" | grey dust\n"
           "prop Key | iron key\nprop Kite | a red kite\n";
    art::ArtCatalog catalog = art::ArtCatalog::standard(stories.path());
    // The order counts, as whole lists are compared: place, cast member, prop, although the
    // manifest above names its cast first. Radu, Gates and Key can be drawn and so do not appear.
    const std::vector<std::string> expected = {
        "S3_BG_Moon: story 3's manifest names the place Moon, which the art code cannot draw (add it to the "
        "places of app/tools/BackgroundArt.cpp)",
        "S3_Stranger_Body: story 3's manifest names the cast member Stranger, who has no look in the art "
        "code "
        "(add one to app/tools/CastArt.cpp)",
        "S3_Prop_Kite: story 3's manifest names the prop Kite, which the art code cannot draw (add it to "
        "app/tools/PropArt.cpp)"};
    EXPECT_EQ(catalog.missing(), expected);
    EXPECT_NE(catalog.find("S3_Radu_Body"), nullptr);
    EXPECT_NE(catalog.find("S3_BG_Gates"), nullptr);
    EXPECT_NE(catalog.find("S3_Prop_Key"), nullptr);
    EXPECT_EQ(catalog.find("S3_BG_Park"), nullptr) << "a story with a manifest has only the places it names";
    // The counterpart: in the shipped catalog a generic place name such as Street is found for
    // story 6.
    EXPECT_NE(
        art::ArtCatalog::standard(testing_support::TestEngine::assetsDir() + "/stories").find("S6_BG_Street"),
        nullptr);
}

// The shipped manifests name nothing the art code cannot draw.
TEST(GeneratedArtTest, EveryPictureTheShippedManifestsNameCanBeDrawn) {
    art::ArtCatalog catalog =
        art::ArtCatalog::standard(testing_support::TestEngine::assetsDir() + "/stories");
    // Adds one failure per message, so a single run shows all the pictures that still need a
    // drawing.
    for (const std::string& m : catalog.missing()) ADD_FAILURE() << m;
}

}  // namespace
