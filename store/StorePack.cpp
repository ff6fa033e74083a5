/*
 * Holds the table of packs on sale and finds one by product identifier or price slot. Both lookups
 * scan the same static vector and return a pointer into it, which stays valid until the program
 * exits. They return nullptr when nothing matches, so callers must test the result.
 */
#include "store/StorePack.h"

#include "state/GameConstants.h"
#include "state/StoreConstants.h"

namespace store {

using state::GameConstants;
using state::StoreConstants;

const std::vector<StorePack>& StorePack::all() {
    // Built on the first call. Rows refer to the wallet's keys instead of copying values, so
    // amounts and counts are read as they stand at the time of use.
    static const std::vector<StorePack> packs = {
        {"coin_pack_1", true, 0, [] { return GameConstants::IAP_COINPACK_1(); }, StoreConstants::CoinPack_1,
         StoreConstants::CoinPack_1_Count},
        {"coin_pack_2", true, 1, [] { return GameConstants::IAP_COINPACK_2(); }, StoreConstants::CoinPack_2,
         StoreConstants::CoinPack_2_Count},
        {"coin_pack_3", true, 2, [] { return GameConstants::IAP_COINPACK_3(); }, StoreConstants::CoinPack_3,
         StoreConstants::CoinPack_3_Count},
        {"move_pack_1", false, 3, [] { return GameConstants::IAP_MOVEPACK_1(); }, StoreConstants::MovePack_1,
         StoreConstants::MovePack_1_Count},
        {"move_pack_2", false, 4, [] { return GameConstants::IAP_MOVEPACK_2(); }, StoreConstants::MovePack_2,
         StoreConstants::MovePack_2_Count},
        {"move_pack_3", false, 5, [] { return GameConstants::IAP_MOVEPACK_3(); }, StoreConstants::MovePack_3,
         StoreConstants::MovePack_3_Count},
    };
    return packs;
}

const StorePack* StorePack::byProduct(const std::string& productId) {
    // Identifiers are fetched again on each lookup; if two packs had the same one, the earlier row
    // would win.
    for (auto& p : all())
        if (p.productId() == productId) return &p;
    return nullptr;
}

const StorePack* StorePack::bySlot(int slot) {
    for (auto& p : all())
        if (p.slot == slot) return &p;
    return nullptr;
}

}  // namespace store
