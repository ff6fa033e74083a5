/*
 * Walks the registered key tables and checks that each key can be read and written by name, so new
 * keys are covered without a list to maintain. Reads must give the key's default and store
 * nothing; writes must land under the key's stored name. A small table declared here shows how a
 * per-story key follows the story number its table supplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Invoker.h"
#include "state/GameConstants.h"
#include "state/ProgressKey.h"
#include "tests/support/TestEngine.h"

namespace {
using testing_support::TestEngine;

// Calls an operation by name as the scenario runner and flowcharts do; "missing" when there is none.
std::string run(const std::string& name, const std::vector<std::string>& args = {}) {
    const engine::TextCall* fn = engine::OperationRegistry::find(name);
    if (!fn) return "missing";
    engine::Value result;
    std::string error;
    if (!(*fn)(args, result, error)) return "error: " + error;
    return engine::valueToString(result);
}

// A value of the key's type that differs from its default, as text.
std::string otherValue(const state::ProgressKeyBase& key) {
    // The type is inferred from the default's text. Integers are tried before floats, because a
    // whole number could pass as either: "60" becomes "67", a fractional default becomes "2.5",
    // and other text gets an "x" appended, so an empty default becomes "x".
    const std::string d = key.defaultText();
    if (d == "true" || d == "false") return d == "true" ? "false" : "true";
    if (engine::parseIntStrict(d)) return std::to_string(*engine::parseIntStrict(d) + 7);
    if (engine::parseFloatStrict(d)) return "2.5";
    return d + "x";
}

TEST(ProgressKeys, EveryKeyReadsItsDefaultByNameOnAFreshInstallWithoutWriting) {
    TestEngine t;
    size_t seen = 0;
    for (const state::KeyTable* table : state::KeyTable::all())
        for (const state::ProgressKeyBase* key : table->keys()) {
            SCOPED_TRACE(table->className() + "." + key->name());
            EXPECT_EQ(run(table->className() + "." + key->name()), key->defaultText());
            if (key->perStory()) {
                EXPECT_EQ(run(table->className() + "." + key->name() + "ForStory", {"5"}),
                          key->defaultText());
            }
            ++seen;
        }
    // Guards against passing without checking anything if no tables were registered.
    EXPECT_GT(seen, 0u);
    // Reading a default must not turn it into a stored value.
    EXPECT_EQ(t->store().size(), 0u);
}

TEST(ProgressKeys, WritingByNameStoresUnderTheKeyAndReadsBack) {
    TestEngine t;
    for (const state::KeyTable* table : state::KeyTable::all())
        for (const state::ProgressKeyBase* key : table->keys()) {
            const std::string name = table->className() + "." + key->name();
            SCOPED_TRACE(name);
            const std::string value = otherValue(*key);
            if (key->perStory()) {
                // Story 5's value leaves the current story's untouched.
                ASSERT_EQ(run(name + "ForStory =", {"5", value}), "");
                EXPECT_TRUE(t->store().textOf(key->storedKey(5)).has_value()) << key->storedKey(5);
                EXPECT_EQ(run(name + "ForStory", {"5"}), value);
                // Some keys may use the same stored name for both stories; then the write to story
                // 5 is also visible in the current one, and the default can't be expected.
                if (key->storedKey(5) != key->storedKey(0)) {
                    EXPECT_EQ(run(name), key->defaultText());
                }
            } else {
                ASSERT_EQ(run(name + " =", {value}), "");
                EXPECT_TRUE(t->store().textOf(key->storedKey()).has_value()) << key->storedKey();
                EXPECT_EQ(run(name), value);
            }
        }
}

int testStory = 3;
// The table asks the lambda for the story at each use, so changing `testStory` redirects its
// per-story keys at once. The table is defined before its keys because they register with it
// during construction.
state::KeyTable testKeys{"TestKeys", [] { return testStory; }};
// The property name and the stored name differ on purpose, to show that the store uses the latter.
const state::Key<int> testCounter{testKeys, "counter", 4, "stored_counter"};
const state::StoryKey<std::string> testTitle{testKeys, "title", "none",
                                             [](int s) { return "title_of_" + std::to_string(s); }};

TEST(ProgressKeys, APerStoryKeyFollowsTheCurrentStoryOfItsTable) {
    TestEngine t;
    EXPECT_EQ(testCounter(), 4);
    testCounter.set(9);
    EXPECT_EQ(t->store().getInt("stored_counter", 0), 9);
    // The variable is global and outlives the engine, so the test sets it itself instead of
    // relying on its initial value.
    testStory = 3;
    testTitle.set("Night");
    testStory = 6;
    // Story 6 has no title yet, so it gives the default and not story 3's "Night".
    EXPECT_EQ(testTitle(), "none");
    testTitle.set("Day");
    EXPECT_EQ(testTitle(3), "Night");
    EXPECT_EQ(testTitle(6), "Day");
    EXPECT_EQ(t->store().getString("title_of_3", ""), "Night");
    EXPECT_EQ(testTitle.key(), "title_of_6");
}

TEST(ProgressKeys, GameConstantsStoryKeysMeanTheCurrentStoryByStoryZero) {
    TestEngine t;
    state::GameConstants::currentStoryNumber.set(4);
    state::GameConstants::currentChapterNumber.set(12);
    // The write names no story, so it goes to story 4, the current one; story 1 keeps its default
    // chapter of 1.
    EXPECT_EQ(t->store().getInt("Story4currentChapterNumber", 0), 12);
    EXPECT_EQ(state::GameConstants::currentChapterNumber(4), 12);
    EXPECT_EQ(state::GameConstants::currentChapterNumber(1), 1);
}

}  // namespace
