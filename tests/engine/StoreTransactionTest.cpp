/*
 * Checks that a transaction on the key-value store is all or nothing, both in memory and in the
 * file. Each test writes through one store, lets it go at the end of a block, and opens the same
 * path again to see what was saved.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/PersistentStore.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::PersistentStore;
using testing_support::TempDir;

TEST(StoreTransactionTest, AUnitReachesTheFileWhole) {
    TempDir dir;
    const std::string path = dir.path() + "/prefs.db";
    {
        auto store = PersistentStore::open(path, "stamp");
        store->setInt("coins", 100);
        // Stored beforehand so that the unit has a key to delete as well as values to write.
        store->setInt("gone", 1);
        EXPECT_TRUE(store->transaction([&] {
            store->setInt("coins", 50);
            store->setInt("dressright", 1);
            store->deleteKey("gone");
            EXPECT_EQ(store->getInt("coins"), 50) << "reads inside see the unit's writes";
            EXPECT_TRUE(store->inTransaction());
        }));
        EXPECT_FALSE(store->inTransaction());
    }
    // The first store is out of scope by now, so these values come from the file.
    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->getInt("coins"), 50);
    EXPECT_EQ(store->getInt("dressright"), 1);
    EXPECT_FALSE(store->hasKey("gone"));
}

TEST(StoreTransactionTest, AUnitThatFailsLeavesMemoryAndFileAsTheyWere) {
    TempDir dir;
    const std::string path = dir.path() + "/prefs.db";
    {
        auto store = PersistentStore::open(path, "stamp");
        store->setInt("coins", 100);
        store->setString("name", "Mia");
        // The exception undoes the unit and still reaches the caller, which has to be ready to
        // catch it.
        EXPECT_THROW(store->transaction([&] {
            store->setInt("coins", 50);
            store->setInt("dressright", 1);
            store->deleteKey("name");
            // A unit inside another joins it and is undone with it.
            store->transaction([&] { store->setInt("count", 3); });
            throw std::runtime_error("interrupted");
        }),
                     std::runtime_error);
        // These reads use the same open store, so they prove that the values in memory went back
        // too: an overwrite, two new keys and a deletion.
        EXPECT_EQ(store->getInt("coins"), 100);
        EXPECT_FALSE(store->hasKey("dressright"));
        EXPECT_FALSE(store->hasKey("count"));
        EXPECT_EQ(store->getString("name"), "Mia");
        // The store goes on working after the undone unit.
        store->setInt("after", 1);
    }
    auto store = PersistentStore::open(path, "stamp");
    EXPECT_EQ(store->getInt("coins"), 100);
    EXPECT_FALSE(store->hasKey("dressright"));
    EXPECT_FALSE(store->hasKey("count"));
    EXPECT_EQ(store->getString("name"), "Mia");
    EXPECT_EQ(store->getInt("after"), 1);
}

}  // namespace
