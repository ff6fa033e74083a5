#pragma once
#include <string>
#include <vector>

#include "state/ProgressKey.h"

namespace store {

// One of the six packs the store sells: its analytics name, product identifier, amount and purchase
// count, and its slot in the price list (0 to 5: coin packs 1 to 3, then move packs 1 to 3).
struct StorePack {
    std::string analyticsName;  // "coin_pack_1" ... "move_pack_3"
    bool coins = true;
    int slot = 0;
    std::string (*productId)() = nullptr;
    const state::Key<int>& amount;
    const state::Key<int>& count;

    static const std::vector<StorePack>& all();
    static const StorePack* byProduct(const std::string& productId);
    static const StorePack* bySlot(int slot);
};

}  // namespace store
