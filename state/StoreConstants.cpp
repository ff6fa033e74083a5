/*
 * Reacts to writes of the three wallet balances: each hook reads the balance back and broadcasts
 * it under a kind string that listeners can filter on. The hook for moves first keeps a tally of
 * how often they ran out. Without a running engine, an error in the log takes the place of the
 * broadcast.
 */
#include "state/StoreConstants.h"

#include <climits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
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

void StoreConstants::announceCoins(const int&) {
    announce("coins", totalCoins());  // the stored balance: a refused write leaves it unchanged
}

void StoreConstants::movesWritten(const int& value) {
    // Comparing the stored balance with the written value keeps a refused write of 0 from counting
    // as an exhaustion.
    if (value <= 0 && totalMoves() == value) {
        int count = GameConstants::MovesExhaustedCount();
        // At INT_MAX the count stays put, as one more increment would overflow.
        if (count < INT_MAX) ++count;
        GameConstants::MovesExhaustedCount.set(count);
        services::OrriEventLog::UserProperty(services::AnalyticsEvents::UP_MOVES_EXHAUSTED, count);
    }
    announce("passes", totalMoves());
}

void StoreConstants::announceHints(const int&) { announce("hints", totalAvailableHints()); }

void StoreConstants::describe(engine::TypeBuilder<StoreConstants>& t) {
    t.name("StoreConstants").property("showCoinScreen", &showCoinScreen);
}
static const engine::TypeRegistrar<StoreConstants> registrar;

}  // namespace state
