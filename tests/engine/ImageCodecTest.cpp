/*
 * Tests image decoding, PNG encoding and size reading, first on the codec directly and then
 * through the sprite loading of Resources. A small JPEG table and a generated 3 x 2 texture supply
 * the good input, and the damaged cases are derived from those by cutting or overwriting bytes.
 * The Resources tests install the decoder, point the static assets directory at a temporary
 * folder, load sprites by name and put the directory back at the end. Loading needs only a
 * picture's size, and the pixels are decoded at the first call of pixels(), so the order of checks
 * in those tests matters.
 */
#include "engine/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/support/TestEngine.h"

using engine::ImageCodec;
using engine::Texture;

namespace {

// An 8 x 4 JPEG: the left half red, the right half blue.
const unsigned char kJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01,
    0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04, 0x04, 0x03, 0x04,
    0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06, 0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07, 0x06,
    0x06, 0x08, 0x0b, 0x08, 0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a, 0x0c,
    0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x05, 0x03,
    0x03, 0x05, 0x0a, 0x07, 0x06, 0x07, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x04, 0x00, 0x08, 0x03, 0x01, 0x22,
    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x18,
    0x10, 0x01, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x07, 0x45, 0x83, 0xc3, 0xff, 0xc4, 0x00, 0x15, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x08, 0xff, 0xc4, 0x00, 0x1b, 0x11, 0x00,
    0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
    0x05, 0x08, 0x37, 0x83, 0xb4, 0x84, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11,
    0x00, 0x3f, 0x00, 0x86, 0xe7, 0x4a, 0xbd, 0xf9, 0x80, 0xbd, 0xda, 0xfc, 0x16, 0x91, 0xd1, 0xa8, 0xe0,
    0xce, 0x22, 0x62, 0x53, 0xa7, 0x39, 0x43, 0xff, 0xd9,
};

// The length comes from sizeof because the data contains zero bytes, which would end a C string
// early.
std::string jpegBytes() { return std::string(reinterpret_cast<const char*>(kJpeg), sizeof kJpeg); }

// Builds a 3 x 2 picture in which every pixel differs, so swapped rows, columns or channels would
// show in a comparison. Pixel 0 is 0, 7, 14, 121 and pixel 1 is 40, 47, 54, 161. The alpha of the
// last two pixels passes 255 and wraps in the cast: for pixel 5, 200 + 21 + 100 = 321 is stored as
// 65.
Texture testTexture() {
    Texture t;
    t.width = 3;
    t.height = 2;
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < 4; ++c)
            t.rgba.push_back(static_cast<uint8_t>(i * 40 + c * 7 + (c == 3 ? 100 : 0)));
    return t;
}

std::string pngBytes() {
    std::string png, error;
    // EXPECT is used since the ASSERT macros return without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(ImageCodec::encodePng(testTexture(), png, error)) << error;
    return png;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixel) {
    std::string png = pngBytes();
    EXPECT_EQ(ImageCodec::detect(png), ImageCodec::Format::Png);
    std::string error;
    auto texture = ImageCodec::decode(png, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    // The exact comparison is possible because PNG is lossless, and it covers the partly
    // transparent alpha values too.
    EXPECT_EQ(texture->rgba, testTexture().rgba) << "rows top to bottom, RGBA, alpha kept";
}

TEST(ImageCodecTest, JpegDecodesToRgba) {
    std::string error;
    auto texture = ImageCodec::decode(jpegBytes(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 4);
    // The size is asserted first because the lambda below indexes the buffer without a bounds
    // check.
    ASSERT_EQ(texture->rgba.size(), 8u * 4 * 4);
    // Rows are 8 pixels of 4 bytes from the top down: pixel(7, 3, 2) reads byte (3 * 8 + 7) * 4 +
    // 2 = 126 of 128.
    auto pixel = [&](int x, int y, int c) { return static_cast<int>(texture->rgba[(y * 8 + x) * 4 + c]); };
    // Lossy: compare loosely.
    EXPECT_GT(pixel(0, 0, 0), 150);
    EXPECT_LT(pixel(0, 0, 2), 90);
    EXPECT_LT(pixel(7, 3, 0), 90);
    EXPECT_GT(pixel(7, 3, 2), 150);
    // JPEG carries no alpha, so the decoder has to fill the fourth channel with 255 itself.
    EXPECT_EQ(pixel(3, 2, 3), 255) << "opaque";
}

TEST(ImageCodecTest, SpritesAreCentredAtHundredPixelsPerUnit) {
    std::string error;
    auto sprite = ImageCodec::decodeSprite(pngBytes(), "bg_park", error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->name, "bg_park");
    // A pivot of one half on both axes is the middle of the picture whatever its size.
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivot.y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->texture->width, 3);
}

// Every damaged input must come back as a null pointer with a reason, from decode as well as from
// decodeSprite. The cases range from no bytes at all to files whose start is intact and whose
// later data is not.
TEST(ImageCodecTest, DamagedImagesGiveAnErrorNotACrash) {
    std::string png = pngBytes();
    std::string jpg = jpegBytes();
    std::string pngBadData = png;
    // Past the signature and header: the pixel data chunk.
    for (size_t i = 40; i < pngBadData.size() - 12; ++i)
        pngBadData[i] = static_cast<char>(pngBadData[i] ^ 0x5A);
    std::string pngHuge = png;
    // Width field of the header (bytes 16..19) set to 0x7fffffff; its CRC no longer matches either.
    pngHuge[16] = 0x7f;
    // PNG stores numbers with the most significant byte first, so these bytes after 0x7f make the
    // largest width the format permits. The decoder must refuse it rather than try to allocate
    // rows of that length.
    pngHuge[17] = pngHuge[18] = pngHuge[19] = static_cast<char>(0xff);
    std::string jpgBadData = jpg;
    // The final two bytes, the end marker ff d9, are kept, so the file still has a proper start
    // and end around the ruined half.
    for (size_t i = jpg.size() / 2; i < jpg.size() - 2; ++i) jpgBadData[i] = static_cast<char>(0xff);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, not an image"},
        {"png signature only", png.substr(0, 8)},
        {"png truncated", png.substr(0, png.size() / 2)},
        {"png data scrambled", pngBadData},
        {"png header claims a huge width", pngHuge},
        {"jpeg start only", jpg.substr(0, 3)},
        {"jpeg truncated", jpg.substr(0, jpg.size() / 2)},
        {"jpeg data destroyed", jpgBadData},
    };
    for (auto& [what, bytes] : cases) {
        // Adds the name of the case to any failure message, since the loop's expectations all
        // share the same lines.
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_EQ(ImageCodec::decode(bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ImageCodec::decodeSprite(bytes, "x", error), nullptr);
    }
}

TEST(ImageCodecTest, EncodingRefusesInconsistentTextures) {
    Texture t = testTexture();
    // A 3 x 2 texture needs 24 bytes; with 23 an encoder that trusted width and height would read
    // past the end.
    t.rgba.pop_back();
    std::string out, error;
    EXPECT_FALSE(ImageCodec::encodePng(t, out, error));
    EXPECT_FALSE(error.empty());
    // A default-constructed texture has no picture to write and must be refused as well.
    Texture empty;
    EXPECT_FALSE(ImageCodec::encodePng(empty, out, error));
}

TEST(ImageCodecTest, InstalledDecoderServesTheEngineResources) {
    // The decoder is kept statically by Resources rather than by an engine, so it can be installed
    // and called here without one. Each test that loads sprites installs it again and so can run
    // alone.
    engine::installImageDecoder();
    ASSERT_TRUE(engine::Resources::decoder());
    std::string error;
    auto texture = engine::Resources::decoder()(jpegBytes(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(engine::Resources::decoder()("junk", error), nullptr);
}

}  // namespace

namespace {

// Writes a one-row PNG with all channels at 200; the width alone tells one version of a file from
// another. A failed ASSERT leaves only this helper, not the calling test.
void writeImage(const std::string& path, int width) {
    engine::Texture t;
    t.width = width;
    t.height = 1;
    t.rgba.assign(static_cast<size_t>(width) * 4, 200);
    std::string png, error;
    ASSERT_TRUE(engine::ImageCodec::encodePng(t, png, error)) << error;
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be read by the next one.
    std::ofstream(path, std::ios::binary) << png;
}

TEST(ImageCodecTest, EnginesShareADecodedImageUntilItsFileChanges) {
    engine::installImageDecoder();
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/images");
    const std::string file = assets.path() + "/images/badge.png";
    writeImage(file, 3);
    engine::Resources::setAssetsDir(assets.path());
    auto first = engine::Resources::loadSprite("badge");
    ASSERT_TRUE(first && first->texture);
    engine::Resources::setAssetsDir(assets.path());  // what every new engine does
    auto again = engine::Resources::loadSprite("badge");
    ASSERT_TRUE(again && again->texture);
    // The pointers are compared, not the pixels: both sprites must refer to the same Texture
    // object.
    EXPECT_EQ(again->texture, first->texture);  // not decoded a second time
    // A rewritten file is decoded anew.
    writeImage(file, 5);
    // Both versions may be written within one tick of the file system's clock, so the time is
    // pushed two seconds ahead to make the change certain to show.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    engine::Resources::setAssetsDir(assets.path());
    auto changed = engine::Resources::loadSprite("badge");
    ASSERT_TRUE(changed && changed->texture);
    EXPECT_EQ(changed->texture->width, 5);
    // The assets directory is static and outlives the test, so it is set back from the temporary
    // folder for the tests that follow.
    engine::Resources::setAssetsDir(testing_support::TestEngine::assetsDir());
}

}  // namespace

namespace {

// The size comes from the first bytes alone: a PNG's header, a JPEG's frame marker after other segments.
TEST(ImageCodecTest, SizeIsReadFromTheHeaderAlone) {
    std::string png = pngBytes(), jpeg = jpegBytes();
    struct Case {
        const char* what;
        std::string head;
        int width, height;  // 0: no size
    };
    std::string huge = png;
    // This is the highest byte of the width, which turns 3 into 0x7F000003, or 2130706435.
    huge[16] = 0x7F;  // width over two billion
    std::string notIhdr = png;
    // Byte 12 is the first letter of the first chunk's type, after the 8-byte signature and the
    // 4-byte length, so the type no longer reads IHDR.
    notIhdr[12] = 'X';
    // For a PNG 24 bytes are just enough: signature 8, chunk length 4, type 4, width 4, height 4.
    // Cut at 20, the height is gone and there is no size to report.
    const Case cases[] = {
        {"PNG, header only", png.substr(0, 24), 3, 2},
        {"PNG, whole file", png, 3, 2},
        {"JPEG, up to its frame marker", jpeg.substr(0, 170), 8, 4},
        {"JPEG, whole file", jpeg, 8, 4},
        {"PNG cut before the size", png.substr(0, 20), 0, 0},
        {"JPEG cut before the frame marker", jpeg.substr(0, 100), 0, 0},
        {"PNG whose first chunk is not its header", notIhdr, 0, 0},
        {"PNG announcing a picture too large", huge, 0, 0},
        {"not an image", "GIF89a and more", 0, 0},
        {"nothing", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from -1, which no case expects, shows that a successful call really set both
        // values.
        int w = -1, h = -1;
        std::string error;
        bool ok = ImageCodec::readSize(c.head, w, h, error);
        // A width of 0 in the table marks the inputs that have to be refused.
        EXPECT_EQ(ok, c.width > 0);
        if (c.width > 0) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// A built-in image is not decoded when it is loaded: its size is known at once, its pixels when first
// asked for, and they are exactly the file's.
TEST(ImageCodecTest, BuiltInImagesDecodeTheirPixelsWhenFirstAskedFor) {
    engine::installImageDecoder();
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/images");
    std::ofstream(assets.path() + "/images/photo.png", std::ios::binary) << pngBytes();
    engine::Resources::setAssetsDir(assets.path());
    auto sprite = engine::Resources::loadSprite("photo");
    ASSERT_TRUE(sprite && sprite->texture);
    const Texture& texture = *sprite->texture;
    // The size has to be known before any decoding, so these checks come ahead of the call of
    // pixels().
    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    EXPECT_TRUE(texture.deferred());
    // Reading rgba directly does not start the decoding; only pixels() does.
    EXPECT_TRUE(texture.rgba.empty()) << "nothing decoded before the pixels are asked for";
    // Decoding happens inside this call, even though the texture is reached through a const
    // reference. Afterwards deferred() is false.
    EXPECT_EQ(texture.pixels(), testTexture().rgba);
    EXPECT_FALSE(texture.deferred());
    EXPECT_EQ(engine::Resources::loadSprite("photo")->texture, sprite->texture) << "decoded once, shared";

    engine::Resources::setAssetsDir(testing_support::TestEngine::assetsDir());
}

// A file with a good header and damaged pixels still loads (its size is right), logs why its pixels
// cannot be decoded when they are asked for, and has none; so does a file replaced by a picture of another
// size between loading and drawing.
TEST(ImageCodecTest, DamagedPixelsBehindAGoodHeaderAreReportedWhenDecoded) {
    engine::installImageDecoder();
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/images");
    std::string png = pngBytes();
    // The closing chunk is 12 bytes, so a cut of 20 also takes 8 bytes from the chunk before it.
    // The first 24 bytes, which hold the size, stay whole.
    std::ofstream(assets.path() + "/images/broken.png", std::ios::binary) << png.substr(0, png.size() - 20);
    writeImage(assets.path() + "/images/swapped.png", 4);
    engine::Resources::setAssetsDir(assets.path());
    // The log is emptied so that the messages looked for below can only come from this test.
    engine::Log::clear();
    auto broken = engine::Resources::loadSprite("broken");
    ASSERT_TRUE(broken && broken->texture);
    EXPECT_EQ(broken->texture->width, 3);
    // The failure appears as an empty pixel buffer, so whoever draws the texture must be ready for
    // one that has a width but no pixels.
    EXPECT_TRUE(broken->texture->pixels().empty());
    EXPECT_TRUE(engine::Log::contains("broken.png"));

    auto swapped = engine::Resources::loadSprite("swapped");
    ASSERT_TRUE(swapped && swapped->texture);
    // The texture was announced as 4 x 1, or 16 bytes of pixels, and the file now holds 6 x 1, or
    // 24 bytes. Handing those out under the old size would break the match between width and
    // buffer, so none are given.
    writeImage(assets.path() + "/images/swapped.png", 6);
    EXPECT_TRUE(swapped->texture->pixels().empty());
    EXPECT_TRUE(engine::Log::contains("not the 4x1 its header announced"));
    engine::Resources::setAssetsDir(testing_support::TestEngine::assetsDir());
}

}  // namespace
