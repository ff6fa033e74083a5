#pragma once
#include <string>

namespace state {

// The wallet: balances, the earned/bought tallies of the coin balance, pack sizes and purchase counts,
// all plain int keys of the persistent store. Writing a balance announces it with "ValueUpdate"
// (kind "coins", "passes" or "hints", new value).
class StoreConstants {
  public:
    static int totalCoins();
    static void setTotalCoins(int value);
    // A stored value of 0 or less also counts one more exhaustion of the moves (user property
    // "moves_exhausted").
    static int totalMoves();
    static void setTotalMoves(int value);
    static int totalAvailableHints();
    static void setTotalAvailableHints(int value);
    static int earnedCoins();
    static void setEarnedCoins(int value);
    static int boughtCoins();
    static void setBoughtCoins(int value);

    static int CoinPack_Free();
    static void setCoinPack_Free(int value);
    static int CoinPack_1();
    static void setCoinPack_1(int value);
    static int CoinPack_2();
    static void setCoinPack_2(int value);
    static int CoinPack_3();
    static void setCoinPack_3(int value);
    static int MovePack_Free();
    static void setMovePack_Free(int value);
    static int MovePack_1();
    static void setMovePack_1(int value);
    static int MovePack_2();
    static void setMovePack_2(int value);
    static int MovePack_3();
    static void setMovePack_3(int value);
    static int Rewarded_Moves();
    static void setRewarded_Moves(int value);
    static int Rewarded_Coins();
    static void setRewarded_Coins(int value);

    static int CoinPack_1_Count();
    static void setCoinPack_1_Count(int value);
    static int CoinPack_2_Count();
    static void setCoinPack_2_Count(int value);
    static int CoinPack_3_Count();
    static void setCoinPack_3_Count(int value);
    static int MovePack_1_Count();
    static void setMovePack_1_Count(int value);
    static int MovePack_2_Count();
    static void setMovePack_2_Count(int value);
    static int MovePack_3_Count();
    static void setMovePack_3_Count(int value);

    // Which panel the store opens on: true for coins. Set by every screen right before it opens the store.
    static inline bool showCoinScreen = true;
    // Where the store was last opened from (StoreScript.IAP_Source); empty for every new engine.
    static inline std::string purchaseSource;
    static void resetSession();
};

}  // namespace state
