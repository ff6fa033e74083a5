#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/StoryPurchases.h"
#include "tests/support/TestEngine.h"

namespace {
using state::Prefs;
using state::StoreConstants;
using story::StoryPurchases;

constexpr int kStartCoins = 10'000'000;

// Purchase i: an accessory (80 coins) for even i, the dearer outfit of a dress screen (50) for odd i.
int priceOf(int i) { return i % 2 == 0 ? 80 : 50; }
bool owned(int i) {
    return i % 2 == 0 ? Prefs::getBool(StoryPurchases::unlockedKey("item" + std::to_string(i)), false)
                      : Prefs::getInt(StoryPurchases::outfitKey("pair" + std::to_string(i), "right"), 0) == 1;
}
bool buy(int i) {
    return i % 2 == 0 ? StoryPurchases::buyItem("item" + std::to_string(i))
                      : StoryPurchases::buyOutfit("pair" + std::to_string(i), "right",
                                                  [] { state::GameConstants::isCheap.set(false); });
}

// Killed at random moments while it buys one thing after another, the game keeps exactly the purchases
// it completed: the coins taken are the prices of the items owned, and no item is owned without its coins.
TEST(PurchaseKillTest, CoinsAndItemsMatchThePurchasesAfterEveryKill) {
    testing_support::TempDir dir;
    {
        testing_support::TestEngine t(dir.path());
        StoreConstants::totalCoins.set(kStartCoins);
        StoreConstants::earnedCoins.set(kStartCoins);
    }
    std::mt19937 random(20261224);
    int lastReported = -1;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            testing_support::TestEngine t(dir.path());
            for (int i = 0;; ++i) {
                if (owned(i)) continue;
                if (!buy(i)) _exit(2);
                // Reported done only once the purchase returned.
                if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(pipefd[1]);
        const int reports = std::uniform_int_distribution<int>(5, 120)(random);
        int value = 0;
        for (int n = 0; n < reports && read(pipefd[0], &value, sizeof value) == sizeof value; ++n)
            lastReported = value;
        usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        kill(child, SIGKILL);
        while (read(pipefd[0], &value, sizeof value) == sizeof value) lastReported = value;
        close(pipefd[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped by itself with status " << status;

        testing_support::TestEngine t(dir.path());
        int count = 0;
        long long spent = 0;
        while (owned(count)) spent += priceOf(count++);
        // The owned items are the purchases in order, with no gap, and every one reported done is there;
        // at most the one in progress at the kill was completed without being reported.
        EXPECT_GE(count - 1, lastReported);
        EXPECT_LE(count - 1, lastReported + 1);
        for (int i = count; i < count + 5; ++i) EXPECT_FALSE(owned(i)) << "item " << i << " after a gap";
        EXPECT_EQ(StoreConstants::totalCoins(), kStartCoins - spent);
        EXPECT_EQ(StoreConstants::earnedCoins(), kStartCoins - spent);
        lastReported = count - 1;
    }
    EXPECT_GT(lastReported, 50);
}

}  // namespace
