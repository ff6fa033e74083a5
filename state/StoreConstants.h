#pragma once
#include <string>

#include "engine/SessionValues.h"
#include "state/ProgressKey.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace state {

// The wallet: balances, the earned/bought tallies of the coin balance, pack sizes and purchase counts,
// all plain int keys of the persistent store (see KeyTable: `totalCoins()` reads, `totalCoins.set(v)`
// writes). Writing a balance announces it with "ValueUpdate" (kind "coins", "passes" or "hints", the
// stored value).
class StoreConstants {
    static void announceCoins(const int& written);
    // A value of 0 or less also counts one more exhaustion of the moves (user property "moves_exhausted").
    static void movesWritten(const int& written);
    static void announceHints(const int& written);

  public:
    static void describe(engine::TypeBuilder<StoreConstants>& t);

    // ---- wallet keys: name, type, default (see KeyTable) ----
    static inline KeyTable keys{"StoreConstants"};
    static inline const Key<int> totalCoins{keys, "totalCoins", 0, &StoreConstants::announceCoins};
    static inline const Key<int> totalMoves{keys, "totalMoves", 0, &StoreConstants::movesWritten};
    static inline const Key<int> totalAvailableHints{keys, "totalAvailableHints", 5,
                                                     &StoreConstants::announceHints};
    static inline const Key<int> earnedCoins{keys, "earnedCoins", 0};
    static inline const Key<int> boughtCoins{keys, "boughtCoins", 0};

    static inline const Key<int> CoinPack_Free{keys, "CoinPack_Free", 50};
    static inline const Key<int> CoinPack_1{keys, "CoinPack_1", 500};
    static inline const Key<int> CoinPack_2{keys, "CoinPack_2", 2500};
    static inline const Key<int> CoinPack_3{keys, "CoinPack_3", 10000};
    static inline const Key<int> MovePack_Free{keys, "MovePack_Free", 5};
    static inline const Key<int> MovePack_1{keys, "MovePack_1", 25};
    static inline const Key<int> MovePack_2{keys, "MovePack_2", 100};
    static inline const Key<int> MovePack_3{keys, "MovePack_3", 300};
    static inline const Key<int> Rewarded_Moves{keys, "Rewarded_Moves", 5};
    static inline const Key<int> Rewarded_Coins{keys, "Rewarded_Coins", 50};

    static inline const Key<int> CoinPack_1_Count{keys, "CoinPack_1_Count", 0};
    static inline const Key<int> CoinPack_2_Count{keys, "CoinPack_2_Count", 0};
    static inline const Key<int> CoinPack_3_Count{keys, "CoinPack_3_Count", 0};
    static inline const Key<int> MovePack_1_Count{keys, "MovePack_1_Count", 0};
    static inline const Key<int> MovePack_2_Count{keys, "MovePack_2_Count", 0};
    static inline const Key<int> MovePack_3_Count{keys, "MovePack_3_Count", 0};

    // ---- session values (back to these for every new engine) ----
    struct Session {
        // Which panel the store opens on: true for coins. Set by every screen right before it opens the
        // store.
        bool showCoinScreen = true;
        // Where the store was last opened from (StoreScript.IAP_Source).
        std::string purchaseSource;
    };
    static engine::SessionValues<Session> session;
    static inline bool& showCoinScreen = session.showCoinScreen;
    static inline std::string& purchaseSource = session.purchaseSource;
};

inline engine::SessionValues<StoreConstants::Session> StoreConstants::session;

}  // namespace state
