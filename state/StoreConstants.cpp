#include "state/StoreConstants.h"

#include <climits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"

namespace state {
namespace {
void announce(const std::string& kind, int value) {
    if (!engine::Engine::hasCurrent()) {
        engine::Log::error("wallet: \"" + kind + "\" changed without a running engine; not announced");
        return;
    }
    engine::Engine::current().messenger().broadcast(MessengerConstants::VALUE_UPDATE, kind, value);
}
}  // namespace

int StoreConstants::totalCoins() { return Prefs::getInt("totalCoins", 0); }
void StoreConstants::setTotalCoins(int value) {
    Prefs::setInt("totalCoins", value);
    announce("coins", totalCoins());  // the stored balance: a refused write leaves it unchanged
}

int StoreConstants::totalMoves() { return Prefs::getInt("totalMoves", 0); }
void StoreConstants::setTotalMoves(int value) {
    Prefs::setInt("totalMoves", value);
    if (value <= 0 && totalMoves() == value) {
        int count = GameConstants::MovesExhaustedCount();
        if (count < INT_MAX) ++count;
        GameConstants::MovesExhaustedCount.set(count);
        services::OrriEventLog::UserProperty(services::AnalyticsEvents::UP_MOVES_EXHAUSTED, count);
    }
    announce("passes", totalMoves());
}

int StoreConstants::totalAvailableHints() { return Prefs::getInt("totalAvailableHints", 5); }
void StoreConstants::setTotalAvailableHints(int value) {
    Prefs::setInt("totalAvailableHints", value);
    announce("hints", totalAvailableHints());
}

#define STARLING_WALLET_INT(name, setter, key, def)                \
    int StoreConstants::name() { return Prefs::getInt(key, def); } \
    void StoreConstants::setter(int value) { Prefs::setInt(key, value); }

STARLING_WALLET_INT(earnedCoins, setEarnedCoins, "earnedCoins", 0)
STARLING_WALLET_INT(boughtCoins, setBoughtCoins, "boughtCoins", 0)
STARLING_WALLET_INT(CoinPack_Free, setCoinPack_Free, "CoinPack_Free", 50)
STARLING_WALLET_INT(CoinPack_1, setCoinPack_1, "CoinPack_1", 500)
STARLING_WALLET_INT(CoinPack_2, setCoinPack_2, "CoinPack_2", 2500)
STARLING_WALLET_INT(CoinPack_3, setCoinPack_3, "CoinPack_3", 10000)
STARLING_WALLET_INT(MovePack_Free, setMovePack_Free, "MovePack_Free", 5)
STARLING_WALLET_INT(MovePack_1, setMovePack_1, "MovePack_1", 25)
STARLING_WALLET_INT(MovePack_2, setMovePack_2, "MovePack_2", 100)
STARLING_WALLET_INT(MovePack_3, setMovePack_3, "MovePack_3", 300)
STARLING_WALLET_INT(Rewarded_Moves, setRewarded_Moves, "Rewarded_Moves", 5)
STARLING_WALLET_INT(Rewarded_Coins, setRewarded_Coins, "Rewarded_Coins", 50)
STARLING_WALLET_INT(CoinPack_1_Count, setCoinPack_1_Count, "CoinPack_1_Count", 0)
STARLING_WALLET_INT(CoinPack_2_Count, setCoinPack_2_Count, "CoinPack_2_Count", 0)
STARLING_WALLET_INT(CoinPack_3_Count, setCoinPack_3_Count, "CoinPack_3_Count", 0)
STARLING_WALLET_INT(MovePack_1_Count, setMovePack_1_Count, "MovePack_1_Count", 0)
STARLING_WALLET_INT(MovePack_2_Count, setMovePack_2_Count, "MovePack_2_Count", 0)
STARLING_WALLET_INT(MovePack_3_Count, setMovePack_3_Count, "MovePack_3_Count", 0)

#undef STARLING_WALLET_INT

void StoreConstants::resetSession() {
    showCoinScreen = true;
    purchaseSource.clear();
}

}  // namespace state
