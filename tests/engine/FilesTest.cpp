/*
 * Checks the static file helpers by writing real files and reading them back through the same
 * helpers. The cases about contents work under a temporary folder of their own, while the two
 * about data folders and free space need a running TestEngine. Steps within a case build on each
 * other, so a later expectation often rests on a file written a few lines earlier. Expected
 * failures show as a false return or an empty optional, with the reason in an error string that
 * the caller passes in.
 */
#include "engine/files/Files.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

using engine::Files;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

TEST(FilesTest, DataFoldersComeFromTheRunningEngine) {
    // The static calls below take no engine argument, so the engine has to be constructed before
    // they can answer with its folders.
    TestEngine engine;
    EXPECT_EQ(Files::persistentDataPath(), engine.dataDir());
    EXPECT_EQ(Files::temporaryCachePath(), engine->config().tempDir);
    EXPECT_TRUE(Files::directoryExists(Files::temporaryCachePath()));
}

TEST(FilesTest, WriteReadCopyListAndDelete) {
    TempDir dir;
    std::string base = dir.path();
    std::string file = base + "/a/b/c.bytes";
    // The length is passed because the data begins with a zero byte, where the plain C-string
    // constructor would stop and give an empty string.
    std::string data("\x00\x01binary\xff", 9);

    ASSERT_TRUE(Files::writeAll(file, data));
    EXPECT_TRUE(Files::fileExists(file));
    EXPECT_TRUE(Files::directoryExists(base + "/a/b"));
    EXPECT_FALSE(Files::fileExists(base + "/a/b"));
    EXPECT_EQ(Files::fileSize(file), 9);
    EXPECT_EQ(Files::readAll(file), data);

    std::string error;
    EXPECT_FALSE(Files::copyFile(file, file, false, error)) << "an existing target is kept without overwrite";
    ASSERT_TRUE(Files::copyFile(file, base + "/copy.bytes", false, error)) << error;
    EXPECT_EQ(Files::readAll(base + "/copy.bytes"), data);

    // The lists hold bare names of one level only: b and c.bytes, deeper in the tree, must not
    // show up.
    EXPECT_EQ(Files::list(base), (std::vector<std::string>{"a", "copy.bytes"}));
    EXPECT_EQ(Files::listFiles(base), (std::vector<std::string>{"copy.bytes"}));
    EXPECT_EQ(Files::listDirectories(base), (std::vector<std::string>{"a"}));

    EXPECT_TRUE(Files::deleteFile(base + "/copy.bytes"));
    EXPECT_TRUE(Files::deleteFile(base + "/copy.bytes")) << "deleting a missing file is not an error";
    EXPECT_FALSE(Files::deleteFile(base + "/a")) << "deleteFile leaves folders alone";
    // The folder still holds b/c.bytes at this point, so deleting it has to be recursive.
    EXPECT_TRUE(Files::deleteDirectory(base + "/a"));
    EXPECT_FALSE(Files::exists(base + "/a"));
    EXPECT_TRUE(Files::list(base).empty());
}

TEST(FilesTest, WriteReplacesAtomicallyAndLeavesNoWorkFiles) {
    TempDir dir;
    std::string file = dir.path() + "/prefs.json";
    // The first content is much longer than the second, so a rewrite that failed to cut the old
    // tail would read back as "short" followed by a run of a's.
    ASSERT_TRUE(Files::writeAll(file, std::string(100000, 'a')));
    ASSERT_TRUE(Files::writeAll(file, "short"));
    EXPECT_EQ(Files::readAll(file), "short");
    // A temporary file left over from either write would appear here as a second name.
    EXPECT_EQ(Files::list(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST(FilesTest, FailuresAreReportedNotThrown) {
    TempDir dir;
    std::string error;
    std::string out;
    EXPECT_FALSE(Files::readAll(dir.path() + "/missing", out, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(Files::readAll(dir.path() + "/missing").has_value());
    EXPECT_FALSE(Files::readAll(dir.path(), out, error)) << "a folder is not a file";

    // A folder stands where the file should go: the write fails and the folder is untouched.
    Files::createDirectory(dir.path() + "/taken/inner");
    EXPECT_FALSE(Files::writeAll(dir.path() + "/taken", "x", error));
    EXPECT_TRUE(Files::directoryExists(dir.path() + "/taken/inner"));
    // A file stands where a folder should go.
    Files::writeAll(dir.path() + "/plain", "x");
    EXPECT_FALSE(Files::writeAll(dir.path() + "/plain/child", "y", error));
    EXPECT_EQ(Files::readAll(dir.path() + "/plain"), "x");
    // Overwriting is allowed here, which leaves the absent source as the cause of the failure; no
    // empty target may stay behind.
    EXPECT_FALSE(Files::copyFile(dir.path() + "/missing", dir.path() + "/to", true, error));
    EXPECT_FALSE(Files::exists(dir.path() + "/to"));
}

TEST(FilesTest, CopyDirectoryMergesAndReplacesFiles) {
    TempDir dir;
    std::string src = dir.path() + "/Story9BGs", dst = dir.path() + "/allbackgrounds";
    Files::writeAll(src + "/park.bytes", "new park");
    Files::writeAll(src + "/sub/cafe.bytes", "cafe");
    // The target starts with one name that the source also has and one that it lacks, so the copy
    // must replace the first and leave the second alone.
    Files::writeAll(dst + "/park.bytes", "old park");
    Files::writeAll(dst + "/other.bytes", "other");
    std::string error;
    ASSERT_TRUE(Files::copyDirectory(src, dst, error)) << error;
    EXPECT_EQ(Files::readAll(dst + "/park.bytes"), "new park");
    EXPECT_EQ(Files::readAll(dst + "/sub/cafe.bytes"), "cafe");
    EXPECT_EQ(Files::readAll(dst + "/other.bytes"), "other");
    EXPECT_EQ(Files::readAll(src + "/park.bytes"), "new park") << "the source stays";
    EXPECT_FALSE(Files::copyDirectory(dir.path() + "/none", dst, error));
}

TEST(FilesTest, FreeSpaceFeedsTheDeviceQuery) {
    TestEngine engine;
    EXPECT_GT(Files::freeSpaceMB(engine.dataDir()), 0);
    // A path that does not exist yet is answered by its nearest existing folder.
    EXPECT_EQ(Files::freeSpaceMB(engine.dataDir() + "/not/yet"), Files::freeSpaceMB(engine.dataDir()));
    // The device's disk query is an assignable callable, so the function itself is plugged in and
    // then called through the device.
    engine->device().freeDiskMB = Files::freeDiskMB;
    EXPECT_GT(engine->device().freeDiskMB(), 0);
}

TEST(FilesTest, Crc32OfFileAndBytes) {
    TempDir dir;
    // 0xCBF43926 is the standard check value of CRC-32 for these nine digits. The one-argument
    // form hashes the bytes it is given, the three-argument form below the contents of the file at
    // a path.
    EXPECT_EQ(Files::crc32(std::string("123456789")), 0xCBF43926u);
    // With no input the initial value and the final inversion cancel out, which gives 0.
    EXPECT_EQ(Files::crc32(std::string()), 0u);
    Files::writeAll(dir.path() + "/f", "123456789");
    uint32_t crc = 0;
    std::string error;
    ASSERT_TRUE(Files::crc32(dir.path() + "/f", crc, error));
    EXPECT_EQ(crc, 0xCBF43926u);
    EXPECT_FALSE(Files::crc32(dir.path() + "/none", crc, error));
}

}  // namespace
