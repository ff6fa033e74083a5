/*
 * Checks that RGBA pixels written to a PNG file come back byte for byte, and that requests which
 * cannot be met return false with a reason and create no file. Files go into a temporary folder
 * made for each test, and reading back is done by the libpng reader in the test support, not by
 * the writer's own class.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/window/PngWriter.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(PngWriterTest, WrittenPixelsReadBackExactly) {
    testing_support::TempDir dir;
    std::vector<uint8_t> rgba;
    // Red follows the column, green the row and alpha runs from 255 down to 251, so swapped
    // channels, swapped rows or a lost alpha would each show. The largest products are 200 and fit
    // a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 50), uint8_t(y * 100), 7, uint8_t(255 - x)});
    std::string path = dir.path() + "/p.png", error;
    ASSERT_TRUE(app::PngWriter::write(path, 5, 3, rgba, error)) << error;
    auto p = testing_support::readPng(path);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 5);
    EXPECT_EQ(p->height, 3);
    EXPECT_EQ(p->rgba, rgba);
}

TEST(PngWriterTest, BadRequestsFailWithAReasonAndLeaveNoFile) {
    testing_support::TempDir dir;
    std::string path = dir.path() + "/bad.png";
    struct Case {
        const char* what;
        std::string path;
        int w, h;
        size_t bytes;
    };
    // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes, so 60 is one pixel short. The last case has a
    // matching size and fails by its path alone.
    for (const auto& c : std::vector<Case>{{"too few pixels", path, 4, 4, 60},
                                           {"no size", path, 0, 4, 0},
                                           {"negative size", path, -1, 4, 16},
                                           {"no such folder", dir.path() + "/missing/x.png", 1, 1, 4}}) {
        std::string error;
        EXPECT_FALSE(app::PngWriter::write(c.path, c.w, c.h, std::vector<uint8_t>(c.bytes), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
    }
}

}  // namespace
