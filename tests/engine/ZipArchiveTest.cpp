/*
 * Writes small archives into a temporary folder and checks that they are extracted, read or
 * refused as they should be. A shared set of good entries is the base, and the tests add a bad
 * entry, lower a limit or damage the bytes. The rule behind the refusals is all or nothing:
 * extraction returns false with a reason, and the destination and the folder around it stay as
 * they were. Those tests therefore put known files in place first and compare whole folder
 * listings afterwards.
 */
#include "engine/archive/ZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/Files.h"
#include "tests/engine/ZipTestArchive.h"
#include "tests/support/TestEngine.h"

using engine::Files;
using engine::ZipArchive;
using engine::ZipLimits;
using testing_support::TempDir;
using testing_support::writeTestZip;
using testing_support::ZipTestEntry;
using Kind = ZipTestEntry::Kind;

namespace {

// Four entries, of which three are files. The night folder has no entry of its own, so extraction
// has to create it from the path of the file inside.
std::vector<ZipTestEntry> packEntries() {
    return {{"Story9BGs/", "", Kind::Directory},
            {"Story9BGs/park.bytes", std::string(5000, 'p')},
            {"Story9BGs/cafe.bytes", "cafe", Kind::File, true},
            {"Story9BGs/night/sky.bytes", "sky"}};
}

// Everything below a folder, as relative paths.
std::vector<std::string> tree(const std::string& dir) {
    // Lists folders as well as files, and gives an empty list when the folder doesn't exist. The
    // directory iterator promises no order, so the result is sorted to make it comparable.
    std::vector<std::string> out;
    std::error_code ec;
    if (!std::filesystem::exists(dir)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        out.push_back(std::filesystem::relative(e.path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ZipArchiveTest, ExtractsAGoodArchive) {
    TempDir dir;
    std::string zip = dir.path() + "/Story9BGs.zip";
    ASSERT_TRUE(writeTestZip(zip, packEntries()));
    std::string dest = dir.path() + "/allbackgrounds";
    std::string error;
    ASSERT_TRUE(ZipArchive::extract(zip, dest, ZipLimits{}, error)) << error;
    EXPECT_EQ(Files::readAll(dest + "/Story9BGs/park.bytes"), std::string(5000, 'p'));
    EXPECT_EQ(Files::readAll(dest + "/Story9BGs/cafe.bytes"), "cafe");
    EXPECT_EQ(Files::readAll(dest + "/Story9BGs/night/sky.bytes"), "sky");
    // Nothing is left beside the destination (no staging folder).
    EXPECT_EQ(Files::list(dir.path()), (std::vector<std::string>{"Story9BGs.zip", "allbackgrounds"}));
}

TEST(ZipArchiveTest, ExtractingIntoAnExistingFolderReplacesOnlyTheArchivesFiles) {
    TempDir dir;
    std::string zip = dir.path() + "/p.zip";
    ASSERT_TRUE(writeTestZip(zip, packEntries()));
    std::string dest = dir.path() + "/allbackgrounds";
    // One existing file shares its path with an entry and must be replaced. The other isn't in the
    // archive and must survive, which rules out swapping the whole folder for the new one.
    Files::writeAll(dest + "/Story9BGs/park.bytes", "old");
    Files::writeAll(dest + "/Story8BGs/lake.bytes", "lake");
    std::string error;
    ASSERT_TRUE(ZipArchive::extract(zip, dest, ZipLimits{}, error)) << error;
    EXPECT_EQ(Files::readAll(dest + "/Story9BGs/park.bytes"), std::string(5000, 'p'));
    EXPECT_EQ(Files::readAll(dest + "/Story8BGs/lake.bytes"), "lake");
    EXPECT_EQ(Files::list(dir.path()), (std::vector<std::string>{"allbackgrounds", "p.zip"}));
}

TEST(ZipArchiveTest, ReadAllGivesEveryFileByName) {
    TempDir dir;
    std::string zip = dir.path() + "/p.zip";
    ASSERT_TRUE(writeTestZip(zip, packEntries()));
    std::map<std::string, std::string> files;
    std::string error;
    ASSERT_TRUE(ZipArchive::readAll(zip, ZipLimits{}, files, error)) << error;
    // Folders are left out of the map, so there are three files here against the four entries that
    // check lists. The size is tested before the lookup below because operator[] would add a
    // missing name.
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(files["Story9BGs/night/sky.bytes"], "sky");
    std::vector<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::check(zip, ZipLimits{}, error, &entries));
    EXPECT_EQ(entries.size(), 4u);
}

// The reason is a piece of text that the error must contain, so a case can't pass by being refused
// for something else.
struct HostileCase {
    const char* what;
    ZipTestEntry entry;
    const char* reason;
};

TEST(ZipArchiveTest, HostileEntriesAreRefusedAndNothingIsWritten) {
    const HostileCase cases[] = {
        {"traversal", {"../evil.txt", "x"}, ".."},
        {"traversal inside", {"Story9BGs/../../evil.txt", "x"}, ".."},
        {"absolute path", {"/tmp/evil.txt", "x"}, "absolute"},
        {"drive letter", {"C:/evil.txt", "x"}, "absolute"},
        {"backslash", {"Story9BGs\\..\\evil.txt", "x"}, "backslash"},
        {"symlink", {"Story9BGs/link", "/etc/passwd", Kind::Symlink}, "symbolic link"},
        {"empty component", {"Story9BGs//x", "x"}, "empty"},
        // Names without the UTF-8 flag are decoded as code page 437, where control bytes become pictographs.
        {"control byte in an old-style name",
         {"Story9BGs/\x01\xff.bytes", "x", Kind::File, false, true},
         "control character"},
        {"escape sequence in an old-style name",
         {"Story9BGs/\x1b]0;owned\x07\xe9.bytes", "x", Kind::File, false, true},
         "control character"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string zip = dir.path() + "/hostile.zip";
        auto entries = packEntries();  // good entries first: they must not be written either
        entries.push_back(c.entry);
        ASSERT_TRUE(writeTestZip(zip, entries));
        // The destination sits one level down, so both traversal names would resolve to
        // out/evil.txt, still within the temporary folder. The checks below look there and one
        // level higher.
        std::string dest = dir.path() + "/out/allbackgrounds";
        Files::writeAll(dest + "/keep.bytes", "keep");
        std::string error;
        EXPECT_FALSE(ZipArchive::extract(zip, dest, ZipLimits{}, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The listing starts at the parent of the destination, so a staging folder left beside it
        // would show up as well.
        EXPECT_EQ(tree(dir.path() + "/out"),
                  (std::vector<std::string>{"allbackgrounds", "allbackgrounds/keep.bytes"}));
        EXPECT_FALSE(Files::exists(dir.path() + "/evil.txt"));
        EXPECT_FALSE(Files::exists(dir.path() + "/out/evil.txt"));
        // The check alone must refuse the archive too, so a caller can learn this without
        // extracting.
        EXPECT_FALSE(ZipArchive::check(zip, ZipLimits{}, error));
    }
}

TEST(ZipArchiveTest, CapsRejectZipBombs) {
    TempDir dir;
    std::string bomb = dir.path() + "/bomb.zip";
    // 8 MB of zeros compress to a few kilobytes.
    ASSERT_TRUE(writeTestZip(bomb, {{"zeros.bytes", std::string(8 * 1024 * 1024, '\0')}}));
    // Proves that the archive itself is small, so the refusals below can only come from the
    // unpacked size.
    ASSERT_LT(Files::fileSize(bomb), 100 * 1024);
    ZipLimits small;
    // 8 MB unpacked against a cap of 1 MB for the whole archive.
    small.maxTotalBytes = 1024 * 1024;
    std::string error;
    EXPECT_FALSE(ZipArchive::extract(bomb, dir.path() + "/out", small, error));
    EXPECT_NE(error.find("too many bytes"), std::string::npos) << error;
    EXPECT_FALSE(Files::exists(dir.path() + "/out"));

    // Only the cap for a single entry is lowered and the total keeps its default, so this refusal
    // doesn't lean on the one before.
    ZipLimits perEntry;
    perEntry.maxEntryBytes = 1024 * 1024;
    EXPECT_FALSE(ZipArchive::extract(bomb, dir.path() + "/out", perEntry, error));
    // The same archive passes with the default limits, which shows that the lowered caps, and not
    // the file, caused both refusals.
    EXPECT_TRUE(ZipArchive::extract(bomb, dir.path() + "/out", ZipLimits{}, error))
        << "within the default caps";

    std::string many = dir.path() + "/many.zip";
    std::vector<ZipTestEntry> entries;
    // 20 entries of one byte each stay far below the byte caps, so only their number, against a
    // cap of 10, can be the reason.
    for (int i = 0; i < 20; ++i) entries.push_back({"f" + std::to_string(i), "x"});
    ASSERT_TRUE(writeTestZip(many, entries));
    ZipLimits few;
    few.maxEntries = 10;
    EXPECT_FALSE(ZipArchive::extract(many, dir.path() + "/many", few, error));
    EXPECT_NE(error.find("too many entries"), std::string::npos) << error;
    EXPECT_FALSE(Files::exists(dir.path() + "/many"));
}

TEST(ZipArchiveTest, DamagedArchivesLeaveNothingBehind) {
    TempDir dir;
    std::string good = dir.path() + "/good.zip";
    std::vector<ZipTestEntry> entries = packEntries();
    std::string big;
    // The numbers repeat only after 10007 steps, about 49 kB of text, so this file doesn't shrink
    // to almost nothing as a run of one letter does. Its data makes up the bulk of the archive,
    // and the bytes flipped in the middle fall inside it.
    for (int i = 0; i < 40000; ++i) big += std::to_string(i * 7919 % 10007) + ",";
    entries.push_back({"Story9BGs/big.bytes", big});
    ASSERT_TRUE(writeTestZip(good, entries));
    std::string bytes = *Files::readAll(good);

    std::string flipped = bytes;
    for (size_t i = flipped.size() / 2; i < flipped.size() / 2 + 64; ++i)
        flipped[i] = static_cast<char>(~flipped[i]);
    // A ZIP file ends with a record of at least 22 bytes that leads to its directory, so cutting
    // off 10 bytes already makes it unreadable although the file data is whole.
    const std::pair<const char*, std::string> cases[] = {
        {"bytes flipped in the middle", flipped},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"cut before the end record", bytes.substr(0, bytes.size() - 10)},
        {"not a zip", "PK but not really a zip file at all"},
        {"empty", ""},
    };
    for (auto& [what, data] : cases) {
        SCOPED_TRACE(what);
        std::string zip = dir.path() + "/damaged.zip";
        Files::writeAll(zip, data);
        std::string dest = dir.path() + "/dest";
        // Each case starts from the same destination, holding one old file at a path the archive
        // also contains. If extraction wrote files before the damage was noticed, that file would
        // change.
        Files::deleteDirectory(dest);
        Files::writeAll(dest + "/Story9BGs/park.bytes", "old");
        std::string error;
        EXPECT_FALSE(ZipArchive::extract(zip, dest, ZipLimits{}, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(tree(dest), (std::vector<std::string>{"Story9BGs", "Story9BGs/park.bytes"}));
        EXPECT_EQ(Files::readAll(dest + "/Story9BGs/park.bytes"), "old");
        EXPECT_EQ(Files::list(dir.path()), (std::vector<std::string>{"damaged.zip", "dest", "good.zip"}));
    }
    std::string error;
    // An archive that doesn't exist fails in the same way and must not create the destination.
    EXPECT_FALSE(ZipArchive::extract(dir.path() + "/missing.zip", dir.path() + "/x", ZipLimits{}, error));
    EXPECT_FALSE(Files::exists(dir.path() + "/x"));
}

TEST(ZipArchiveTest, EntryNamesAreNormalised) {
    struct Case {
        const char* raw;
        bool ok;
        const char* name;
        bool dir;
    };
    // Single dots are dropped, so "./" becomes an empty name marked as a folder, while an empty
    // raw name is refused. Two dots are refused only as a whole component: "a/../b" fails even
    // though it stays inside, but "..a/b.." is an ordinary name.
    const Case cases[] = {
        {"a/b.txt", true, "a/b.txt", false},
        {"a/", true, "a", true},
        {"./a/./b", true, "a/b", false},
        {"./", true, "", true},
        {"..", false, "", false},
        {"a/..", false, "", false},
        {"a/../b", false, "", false},
        {"/a", false, "", false},
        {"a\\b", false, "", false},
        {"", false, "", false},
        {"a\nb", false, "", false},
        {"a//b", false, "", false},
        {"..a/b..", true, "..a/b..", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.raw);
        std::string name, error;
        bool dir = false;
        EXPECT_EQ(ZipArchive::normaliseName(c.raw, name, dir, error), c.ok) << error;
        // Name and folder flag are compared only for accepted names; for refused ones the test
        // makes no demand on them.
        if (c.ok) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(dir, c.dir);
        }
    }
}

}  // namespace
