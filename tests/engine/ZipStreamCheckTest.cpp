/*
 * Feeds zip archives to ZipStreamCheck piece by piece and compares two separate answers: whether
 * the bytes were accepted, and whether the whole archive could be followed to its end. The archive
 * is written to disk by writeTestZip and read back into a string, so a test can flip or cut bytes
 * before feeding them. Proven damage ends a run with an error, while input that merely cannot be
 * followed passes with complete left false.
 */
#include "engine/archive/ZipStreamCheck.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/files/Files.h"
#include "tests/engine/ZipTestArchive.h"
#include "tests/support/TestEngine.h"

using engine::Files;
using engine::ZipStreamCheck;
using testing_support::TempDir;
using testing_support::ZipTestEntry;

namespace {

// The same seed gives the same bytes on each run, and they have no pattern, so a short stretch of
// them can be searched for in the archive.
std::string noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(size, '\0');
    for (auto& c : s) c = static_cast<char>(random());
    return s;
}

// EXPECT_TRUE is used because ASSERT_TRUE returns without a value and would not compile in a
// function that returns a string.
std::string archive(const std::vector<ZipTestEntry>& entries) {
    TempDir dir;
    std::string path = dir.path() + "/a.zip";
    EXPECT_TRUE(testing_support::writeTestZip(path, entries));
    return *Files::readAll(path);
}

struct Outcome {
    bool ok = false;
    bool complete = false;
    std::string error;
};

// Feeds the bytes in pieces of the given size, as a download delivers them.
Outcome feed(const std::string& bytes, size_t piece) {
    ZipStreamCheck check;
    Outcome out;
    // The last piece may be shorter: 10 bytes in pieces of 4 go in as 4, 4 and 2. A refused piece
    // returns at once with ok and complete still false, and empty input goes straight to finish.
    // The piece size must be above 0, or the loop never advances.
    for (size_t at = 0; at < bytes.size(); at += piece)
        if (!check.feed(bytes.data() + at, std::min(piece, bytes.size() - at), out.error)) return out;
    out.ok = check.finish(out.error);
    out.complete = check.complete();
    return out;
}

// The damage test takes the stored entry by its position, kEntries[2], and finds others by name,
// so keep the order and the names.
const std::vector<ZipTestEntry> kEntries = {
    {"manifest.json", R"({"name": "story9bundle"})"},
    {"images/", "", ZipTestEntry::Kind::Directory},
    {"images/park.png", noise(200000, 1), ZipTestEntry::Kind::File, true},
    {"flowcharts/Chapter1.json", std::string(50000, 'x')},
    {"empty.txt", ""},
};

TEST(ZipStreamCheckTest, AnArchiveFedInAnyPiecesIsCheckedCompletely) {
    const std::string bytes = archive(kEntries);
    for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, bytes.size()}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        Outcome out = feed(bytes, piece);
        EXPECT_TRUE(out.ok) << out.error;
        EXPECT_TRUE(out.complete);
    }
}

TEST(ZipStreamCheckTest, DamageIsFoundWhileArrivingAndWhatCannotBeFollowedIsLeftOpen) {
    const std::string good = archive(kEntries);
    auto flipped = [&](size_t at) {
        std::string b = good;
        b[at] = static_cast<char>(~b[at]);
        return b;
    };
    // Stored data lies in the archive unchanged, so its own bytes can be found there; the flip
    // hits byte 1010 of the picture.
    const size_t inStored = good.find(kEntries[2].data.substr(1000, 64)) + 10;
    // The first match is the name before the entry's data. The name has 24 characters, so 40 lands
    // 16 bytes behind it.
    const size_t inDeflated = good.find("flowcharts/Chapter1.json") + 40;
    // The central directory comes after all entries, so the last match is its copy of the name;
    // the flip changes the "a" of "images" and leaves the entry itself intact.
    const size_t inCentral = good.rfind("images/park.png") + 2;
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        bool complete;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a byte flipped in stored data", flipped(inStored), false, false, "checksum"},
        {"a byte flipped in deflated data", flipped(inDeflated), false, false, "damaged"},
        {"a name changed in the central directory", flipped(inCentral), true, false, ""},
        {"cut off in the middle", good.substr(0, good.size() / 2), true, false, ""},
        {"cut off before the end record", good.substr(0, good.size() - 10), true, false, ""},
        {"not a zip", "plain text, not an archive", true, false, ""},
        {"nothing", "", true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome out = feed(c.bytes, 1000);
        EXPECT_EQ(out.ok, c.ok) << out.error;
        EXPECT_EQ(out.complete, c.complete);
        // An empty reason is found in any string, so those cases put no demand on the error text.
        EXPECT_NE(out.error.find(c.reason), std::string::npos) << out.error;
    }
}

}  // namespace
