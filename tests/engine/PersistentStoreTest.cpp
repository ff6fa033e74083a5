/*
 * Tests the key-value store by writing to it, ending the writer in some way and opening the same
 * path again, which shows what really reached the file. Two tests fork a child that reports its
 * progress through a pipe until the parent kills it. Others plant a damaged file first and then
 * look at the quarantine path, the number of recovered values and the log. The last one makes
 * writes fail by limiting the file size. The log is shared, so several tests clear it just before
 * the open whose messages they check.
 */
#include "engine/PersistentStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEngine.h"

using engine::PersistentStore;
using testing_support::TempDir;

namespace {

TEST(PersistentStoreTest, TypedValuesRoundTripAndMismatchedReadsGiveTheDefault) {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    {
        // The inner block closes this store at its end, so the reads further down come from the
        // file and not from its memory.
        auto store = PersistentStore::open(path, "stamp");
        store->setInt("coins", 40);
        store->setFloat("volume", 0.25f);
        store->setString("PlayerName", "Zoë");
        store->setIntArray("order", {3, 1, 2});
        store->setInt("Coins", -7);  // keys are case-sensitive
        store->setInt("gone", 1);
        store->deleteKey("gone");
    }
    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->getInt("coins"), 40);
    EXPECT_EQ(store->getInt("Coins"), -7);
    EXPECT_FLOAT_EQ(store->getFloat("volume"), 0.25f);
    EXPECT_EQ(store->getString("PlayerName"), "Zoë");
    EXPECT_EQ(store->getIntArray("order"), (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getInt("missing", 9), 9);
    // A value read as another type than it was written reads as the default.
    EXPECT_EQ(store->getInt("PlayerName", 5), 5);
    EXPECT_EQ(store->getString("coins", "dflt"), "dflt");
    EXPECT_TRUE(store->getIntArray("coins").empty());
    EXPECT_FLOAT_EQ(store->getFloat("coins", 1.5f), 1.5f);
    // textOf gives the stored text whatever the type of the value; an array is joined with commas.
    EXPECT_EQ(store->textOf("order"), "3,1,2");
    // An empty path means that the file was accepted as sound and not moved aside.
    EXPECT_EQ(store->quarantinedPath(), "");
}

TEST(PersistentStoreTest, EveryWriteReportedDoneSurvivesAKill) {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child loops here until it is killed and must not get past this block, or it would go on
    // running the tests beside the parent.
    if (child == 0) {
        close(pipefd[0]);
        auto store = PersistentStore::open(path, "stamp");
        for (int i = 0;; ++i) {
            // The keys repeat after 500 writes, so the file sees both new keys and overwritten
            // ones.
            store->setInt("k" + std::to_string(i % 500), i);
            store->setString("last", std::to_string(i));
            // Reported only after both writes returned.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // While the parent held its own copy of the write end, the pipe would never report end of file
    // and the draining loop below would wait forever.
    close(pipefd[1]);
    int last = -1, value;
    while (last < 3000 && read(pipefd[0], &value, sizeof value) == sizeof value) last = value;
    // SIGKILL cannot be caught, so the store gets no chance to flush or close. Only what each call
    // had already handed to the system survives.
    kill(child, SIGKILL);
    // Drain what the child reported before it died.
    while (read(pipefd[0], &value, sizeof value) == sizeof value) last = value;
    close(pipefd[0]);
    int status;
    // Waits until the child is gone, so that it no longer has the file open when the store is
    // opened again.
    waitpid(child, &status, 0);
    ASSERT_GE(last, 3000);

    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->quarantinedPath(), "");
    int stored = std::stoi(store->getString("last", "-1"));
    // The stored number may be higher than the reported one, since the child can die between
    // finishing a write and reporting it.
    EXPECT_GE(stored, last);
    // The last 500 writes cover each key once: with last = 3000 they run from 2501 (k1) to 3000
    // (k0). A key may already hold a later, unreported value, hence "at least".
    for (int i = std::max(0, last - 499); i <= last; ++i) {
        int key = i % 500;
        EXPECT_GE(store->getInt("k" + std::to_string(key), -1), i) << "write " << i << " lost";
    }
}

TEST(PersistentStoreTest, TransactionWritesTogetherAndAThrowUndoesThemInMemoryAndOnDisk) {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    {
        auto store = PersistentStore::open(path, "stamp");
        store->setInt("coins", 10);
        store->setString("name", "Ana");
        EXPECT_TRUE(store->transaction([&] {
            store->setInt("coins", 20);
            store->setInt("Story2Chapter1", 2);
            EXPECT_EQ(store->getInt("coins"), 20);  // reads inside see the new values
            EXPECT_TRUE(store->transaction([&] { store->setInt("inner", 1); }));  // joins the outer unit
        }));
        // The unit overwrites one key, deletes another and adds a third before it fails, so each
        // kind of change has to be undone. The exception still reaches the caller afterwards.
        EXPECT_THROW(store->transaction([&] {
            store->setInt("coins", 999);
            store->deleteKey("name");
            store->setInt("fresh", 5);
            throw std::runtime_error("interrupted");
        }),
                     std::runtime_error);
        EXPECT_FALSE(store->inTransaction());
        EXPECT_EQ(store->getInt("coins"), 20);
        EXPECT_EQ(store->getString("name"), "Ana");
        EXPECT_FALSE(store->hasKey("fresh"));
        // deleteAll has to be undone like the single changes, together with the writes before and
        // after it.
        EXPECT_THROW(store->transaction([&] {
            store->setInt("coins", 1);
            store->deleteAll();
            store->setInt("other", 3);
            throw std::runtime_error("interrupted");
        }),
                     std::runtime_error);
        EXPECT_EQ(store->getInt("coins"), 20);
        EXPECT_FALSE(store->hasKey("other"));
    }
    // The same values are checked once more from the file, as undoing the changes in memory alone
    // would satisfy the checks above.
    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->getInt("coins"), 20);
    EXPECT_EQ(store->getInt("Story2Chapter1"), 2);
    EXPECT_EQ(store->getInt("inner"), 1);
    EXPECT_EQ(store->getString("name"), "Ana");
    EXPECT_FALSE(store->hasKey("fresh"));
    EXPECT_FALSE(store->hasKey("other"));
}

// A child process credits coins and marks a counter in one transaction each, and is killed at a moment
// of the parent's choosing; the reopened store always holds both or neither of every unit.
TEST(PersistentStoreTest, AKillNeverSplitsATransaction) {
    for (int round = 0; round < 4; ++round) {
        TempDir dir;
        std::string path = dir.path() + "/prefs.db";
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            auto store = PersistentStore::open(path, "stamp");
            for (int i = 1;; ++i) {
                store->transaction([&] {
                    // The sums are read and written back inside the unit and start from the
                    // default 0, so after unit i both are i * 10 and "collected" is i.
                    store->setInt("totalCoins", store->getInt("totalCoins") + 10);
                    store->setInt("earnedCoins", store->getInt("earnedCoins") + 10);
                    store->setInt("collected", i);
                });
                if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(pipefd[1]);
        // The four rounds read on to unit 200, 337, 474 and 611 before they kill.
        int last = 0, value;
        // Kill at different depths so that the kill lands between, and inside, units.
        while (last < 200 + round * 137 && read(pipefd[0], &value, sizeof value) == sizeof value)
            last = value;
        kill(child, SIGKILL);
        while (read(pipefd[0], &value, sizeof value) == sizeof value) last = value;
        close(pipefd[0]);
        int status;
        waitpid(child, &status, 0);

        auto store = PersistentStore::open(path, "stamp");
        int collected = store->getInt("collected");
        EXPECT_GE(collected, last) << "a reported unit was lost";
        // This is where a split unit would show: with collected at 340, both sums must be exactly
        // 3400.
        EXPECT_EQ(store->getInt("totalCoins"), collected * 10);
        EXPECT_EQ(store->getInt("earnedCoins"), collected * 10);
    }
}

TEST(PersistentStoreTest, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    // One input has no database header at all; the other starts with the genuine SQLite header and
    // continues with junk. The length 23 is given because that header contains a zero byte.
    for (const std::string& garbage :
         {std::string("this is not a database at all, just some text......"),
          std::string("SQLite format 3\0garbage", 23) + std::string(5000, '\x7f')}) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << garbage;
        }
        engine::Log::clear();
        auto store = PersistentStore::open(path, "20270101-000000");
        ASSERT_NE(store->quarantinedPath(), "");
        // The damaged file is kept under the new name, not deleted.
        EXPECT_TRUE(std::filesystem::exists(store->quarantinedPath()));
        EXPECT_TRUE(engine::Log::contains(path));
        EXPECT_TRUE(engine::Log::contains(store->quarantinedPath()));
        EXPECT_EQ(store->getInt("anything", 3), 3);
        store->setInt("fresh", 1);
        EXPECT_EQ(store->getInt("fresh"), 1);
        // The store is closed before its file is removed, so that the second round starts without
        // an open database at this path.
        store.reset();
        std::filesystem::remove(path);
    }
}

// A bad page loses the values on it, not the whole store: what still reads is carried into the fresh
// store, and the log says how much.
TEST(PersistentStoreTest, ADamagedStoreKeepsEveryValueThatStillReads) {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    const int total = 400;
    // Each value can be rebuilt from its index, which lets the test tell a correctly recovered
    // value from an altered one. None is empty, so an empty read can stand for a lost value.
    auto valueOf = [](int i) {
        return "chapter notes " + std::to_string(i) + std::string(120, 'a' + i % 26);
    };
    {
        auto store = PersistentStore::open(path, "stamp");
        store->transaction([&] {
            for (int i = 0; i < total; ++i) store->setString("note" + std::to_string(1000 + i), valueOf(i));
        });
    }
    ASSERT_GT(std::filesystem::file_size(path), 8u * 4096) << "the rows span several pages";
    {
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // Half the size is rounded down to the start of a 4096-byte page and 100 is added. With
        // 61440 bytes that is 7 * 4096 + 100 = 28772, and the 400 bytes written there stay within
        // one page.
        f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2 / 4096 * 4096 + 100));
        f << std::string(400, '\xA5');
    }
    engine::Log::clear();
    auto store = PersistentStore::open(path, "20270101-000000");
    ASSERT_NE(store->quarantinedPath(), "") << "the damage was found";
    // More than half of the values must survive, but not all of them, or the damage would have hit
    // nothing.
    EXPECT_GT(store->recoveredCount(), static_cast<size_t>(total) / 2);
    EXPECT_LT(store->recoveredCount(), static_cast<size_t>(total));
    EXPECT_TRUE(engine::Log::contains("recovered " + std::to_string(store->recoveredCount()) + " values"));
    size_t same = 0;
    for (int i = 0; i < total; ++i) {
        std::string v = store->getString("note" + std::to_string(1000 + i), "");
        if (v.empty()) continue;
        EXPECT_EQ(v, valueOf(i)) << "a recovered value is the stored one";
        ++same;
    }
    EXPECT_EQ(same, store->recoveredCount());
    store.reset();
    // Opening once more shows that the recovered values were written to the new file and that it
    // is not taken for damaged again.
    auto reopened = PersistentStore::open(path, "stamp");
    EXPECT_EQ(reopened->quarantinedPath(), "") << "the fresh store is sound";
    EXPECT_EQ(reopened->size(), same);
}

// Text written by an older version (or damaged) with broken bytes reads back as valid UTF-8; an empty
// file is reported instead of silently becoming a new store.
TEST(PersistentStoreTest, BrokenTextIsRepairedAndAnEmptyFileIsReported) {
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    {
        auto store = PersistentStore::open(path, "stamp");
        // The bytes ff and fe never occur in UTF-8, and c3 announces a second byte that does not
        // follow. Each of the three is read back as one replacement character.
        store->setString("PlayerName", std::string("Zo\xff\xfe\xc3"));
    }
    engine::Log::clear();
    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->getString("PlayerName"), "Zo\uFFFD\uFFFD\uFFFD");
    EXPECT_TRUE(engine::Log::contains("PlayerName is not valid UTF-8"));
    store.reset();

    std::string empty = dir.path() + "/empty.db";
    // SQLite accepts a zero-byte file as a new database without complaint, so the report has to
    // come from the store itself.
    std::ofstream(empty).close();
    engine::Log::clear();
    auto fresh = PersistentStore::open(empty, "stamp");
    EXPECT_TRUE(engine::Log::contains("is empty (0 bytes)"));
    fresh->setInt("coins", 3);
    EXPECT_EQ(fresh->getInt("coins"), 3);
}

TEST(PersistentStoreTest, GameStartsOnADamagedStore) {
    TempDir dir;
    {
        std::ofstream out(dir.path() + "/prefs.db", std::ios::binary);
        out << std::string(8192, 'x');
    }
    // The damaged file is in place before the engine starts on this folder, so the start itself
    // has to cope with it.
    testing_support::TestEngine game(dir.path());
    game.frames(2);
    EXPECT_TRUE(engine::Log::contains("damaged"));
    game->store().setInt("sessionCount", 1);
    // The value must survive a restart, which shows that the replacement store writes to a file.
    game.restart();
    EXPECT_EQ(game->store().getInt("sessionCount"), 1);
}

// What a reader of the store sees under the keys of the test.
std::string visible(const PersistentStore& store) {
    std::string out;
    std::vector<std::string> keys = {"coins", "name", "retry"};
    for (int i = 0; i < 20; ++i) keys.push_back("k" + std::to_string(i));
    for (const auto& key : keys) out += key + "=" + store.textOf(key).value_or("(none)") + "\n";
    return out;
}

// The file refuses writes once it may not grow any more (a write-ahead log frame is 4 KB): every value
// the game read while it ran is exactly what the next launch reads, and writing works again once there
// is room.
TEST(PersistentStoreTest, ARefusedWriteChangesNothingTheGameReadsAndARestartShowsTheCommittedValues) {
    TempDir dir;
    const std::string path = dir.path() + "/prefs.db";
    // The writing runs in a child process, so the size limit does not bind the test itself. Its
    // findings come back as one string, which is why they are spelled out as text and searched for
    // below.
    std::string seen = testing_support::inChildProcess([&] {
        auto store = PersistentStore::open(path, "stamp");
        store->setInt("coins", 100);
        store->setString("name", "Ada");
        std::vector<std::string> reported;
        // The listener receives the key of each refused change; the keys are collected and
        // compared with the refusals the return values show.
        store->setFailureListener(
            [&](const std::string& key, const std::string&) { reported.push_back(key); });
        // The limit is put on the write-ahead log, where SQLite appends commits first, so the
        // early writes still fit and the later ones are refused.
        testing_support::limitFileSize(path + "-wal", 3 * 4096);
        std::string committed;
        // Each call adds a "y" or "n" by its return value; with the two changes below that makes
        // 22 letters.
        for (int i = 0; i < 20; ++i) committed += store->setInt("k" + std::to_string(i), i) ? "y" : "n";
        committed += store->setInt("coins", 50) ? "y" : "n";
        committed += store->deleteKey("name") ? "y" : "n";
        // Taken while writes are still failing, so it records what the game would read in that
        // state.
        std::string out = visible(*store);
        out += "committed " + committed + "\n";
        out += std::string("failing ") + (store->writesFailing() ? "yes" : "no") + ", " +
               (store->lastWriteError().empty() ? "no reason" : "a reason") + "\n";
        out += "reported " + std::to_string(reported.size()) + " last " + reported.back() + "\n";
        testing_support::liftFileSizeLimit();
        // The same open store must recover by itself once there is room, without being reopened.
        const bool retried = store->setInt("retry", 7);
        out += std::string("retry ") + (retried ? "committed" : "refused") + ", failing " +
               (store->writesFailing() ? "yes" : "no") + "\n";
        return out;
    });
    // Each call told whether its change was committed: the first writes were, then none.
    const auto firstRefused = seen.find("committed yy");
    ASSERT_NE(firstRefused, std::string::npos) << seen;
    // Skips the ten characters of "committed " and takes the 22 letters behind them.
    const std::string committed = seen.substr(firstRefused + 10, 22);
    const auto refusedFrom = committed.find('n');
    ASSERT_NE(refusedFrom, std::string::npos) << seen;
    // After the first refusal no later change may succeed: if the first "n" stands at position 5,
    // the other 17 letters have to follow it as "n", and 17 reports are expected below.
    EXPECT_EQ(committed.substr(refusedFrom), std::string(22 - refusedFrom, 'n'));
    EXPECT_NE(seen.find("failing yes, a reason"), std::string::npos) << seen;
    EXPECT_NE(seen.find("reported " + std::to_string(22 - refusedFrom) + " last name"), std::string::npos)
        << seen;
    EXPECT_NE(seen.find("retry committed, failing no"), std::string::npos) << seen;
    // Cuts off the status lines and keeps the list of keys for the comparison with the reopened
    // store.
    seen = seen.substr(0, seen.find("committed "));
    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->quarantinedPath(), "");
    EXPECT_EQ(store->getInt("retry"), 7) << "the write after the limit was lifted is committed";
    // The list was taken before "retry" was written, so the key has to go for the two states to
    // match.
    store->deleteKey("retry");
    EXPECT_EQ(seen, visible(*store));
    // The limit did refuse writes, after letting the first ones through.
    EXPECT_EQ(store->getInt("k0", -1), 0);
    EXPECT_FALSE(store->hasKey("k19"));
    EXPECT_EQ(store->getInt("coins"), 100);
    EXPECT_EQ(store->getString("name"), "Ada");
}

}  // namespace
