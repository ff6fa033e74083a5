/*
 * Builds the store keys for a story's choices and carries out its coin purchases. The three buy
 * methods differ only in price, item name and what they record; each passes its writes as a
 * callback to purchase(), which runs them in the same Prefs transaction as the spending. Their
 * result is true only when the coins were taken and the transaction was saved.
 */
#include "story/StoryPurchases.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/MiscEconomyScript.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"

namespace story {
namespace {
using state::GameConstants;
using state::Prefs;
std::string num(int n) { return std::to_string(n); }
}  // namespace

std::string StoryPurchases::dialogueUnlockKey(int story, int chapter) {
    return "Story" + num(story) + "Chapter" + num(chapter) + "DialogueUnlock";
}
std::string StoryPurchases::storyBranchKey(int story, int chapter) {
    return "Story" + num(story) + "Chapter" + num(chapter) + "storyBranch";
}
std::string StoryPurchases::branchTakenKey(int story, int chapter, int option) {
    return num(story) + num(chapter) + num(option);
}
std::string StoryPurchases::selectedDressNumKey(int story, int chapter) {
    return "Story" + num(story) + "Chapter" + num(chapter) + "selectedDressNum";
}
std::string StoryPurchases::unlockedKey(const std::string& item) { return item + "Unlocked"; }
std::string StoryPurchases::wearKey(const std::string& item) { return item + "Wear"; }
std::string StoryPurchases::outfitKey(const std::string& dressCode, const std::string& side) {
    return dressCode + side;
}

// Any side other than "left" is treated as the right one, here and in outfitItemName(), so price
// and item name stay paired.
std::string StoryPurchases::outfitPriceKey(const std::string& side) {
    return side == "left" ? "CoinsRequiredForLeftDress" : "CoinsRequiredForRightDress";
}
std::string StoryPurchases::outfitItemName(const std::string& side) {
    return side == "left" ? "cheap_dress" : "expensive_dress";
}

bool StoryPurchases::purchase(const std::string& priceKey, const std::string& itemName,
                              const std::function<void()>& effect) {
    // Lives outside the transaction so that a refused spend (false) can be told apart afterwards
    // from a spend that was not saved (true, with committed false).
    bool charged = false;
    const bool committed = Prefs::transaction([&] {
        charged = services::MiscEconomyScript::SpendCoinsFunction(priceKey, itemName, 0);
        // A refused spend leaves the effect unrun, so nothing is recorded for it.
        if (charged) effect();
    });
    if (charged && committed) return true;
    if (charged) {
        // The unit was undone: the labels that followed the spend show the balance that is kept.
        engine::Log::error("purchase of \"" + itemName + "\" could not be saved; nothing was bought");
        // The balance is read after the transaction has ended, and is sent only if an engine
        // exists to carry the message.
        if (engine::Engine::hasCurrent())
            engine::Engine::current().messenger().broadcast(state::MessengerConstants::VALUE_UPDATE,
                                                            std::string("coins"),
                                                            state::StoreConstants::totalCoins());
    }
    return false;
}

bool StoryPurchases::buyResponse(int story, int chapter) {
    // Capturing by reference works because purchase() runs the callback before it returns; it must
    // not be stored for later.
    return purchase("CoinsRequiredForDialgoue", "response", [&] {
        GameConstants::UnlockResponseCount.set(GameConstants::UnlockResponseCount() + 1);
        Prefs::setBool(dialogueUnlockKey(story, chapter), true);
    });
}

bool StoryPurchases::buyItem(const std::string& item) {
    return purchase("CoinsRequiredForAccessory", "accessories",
                    [&] { Prefs::setBool(unlockedKey(item), true); });
}

bool StoryPurchases::buyOutfit(const std::string& dressCode, const std::string& side,
                               const std::function<void()>& wearWrites) {
    return purchase(outfitPriceKey(side), outfitItemName(side), [&] {
        Prefs::setInt(outfitKey(dressCode, side), 1);
        if (side == "left") GameConstants::DressPurchaseCount.set(GameConstants::DressPurchaseCount() + 1);
        // Runs last and inside the transaction, so an outfit that could not be saved is not left
        // worn. An empty function is allowed and means there is nothing more to write.
        if (wearWrites) wearWrites();
    });
}

}  // namespace story
