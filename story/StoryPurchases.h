#pragma once
#include <functional>
#include <string>

namespace story {

// The progress keys of the choices made and the things bought inside a story, and the purchases
// themselves. A purchase is one unit of the store: the coins are taken and the item is recorded together
// or not at all, so a game killed at any moment never keeps the coins without the item nor the item
// without the coins. A purchase the balance does not cover is refused (logged) and changes nothing.
class StoryPurchases {
  public:
    // "Story" + n + "Chapter" + c + "DialogueUnlock": the paid response of the chapter was bought.
    static std::string dialogueUnlockKey(int story, int chapter);
    // "Story" + n + "Chapter" + c + "storyBranch": the branch option chosen in the chapter.
    static std::string storyBranchKey(int story, int chapter);
    // n, c and v written one after the other: option v of the chapter's branch was taken at least once.
    static std::string branchTakenKey(int story, int chapter, int option);
    // "Story" + n + "Chapter" + c + "selectedDressNum": the dress option chosen in the chapter's dialogue.
    static std::string selectedDressNumKey(int story, int chapter);
    // item + "Unlocked" (bought) and item + "Wear" (worn) of an accessory or a dialogue dress.
    static std::string unlockedKey(const std::string& item);
    static std::string wearKey(const std::string& item);
    // dressCode + side ("left" or "right"): 1 once that outfit of a dress screen was bought.
    static std::string outfitKey(const std::string& dressCode, const std::string& side);
    // (The last outfit worn from a dress screen was the left, cheaper, one: GameConstants::isCheap.)

    // The paid response of the chapter: the price "CoinsRequiredForDialgoue" ("response"), one more
    // UnlockResponseCount and the chapter's DialogueUnlock flag.
    static bool buyResponse(int story, int chapter);
    // An accessory or a dialogue dress: the price "CoinsRequiredForAccessory" ("accessories") and
    // item + "Unlocked".
    static bool buyItem(const std::string& item);
    // An outfit of a dress screen: its side's price ("CoinsRequiredForLeftDress" / "cheap_dress" or
    // "CoinsRequiredForRightDress" / "expensive_dress"), dressCode + side = 1, one more DressPurchaseCount
    // for the left side, and the writes of wearing it (wearWrites, run inside the same unit).
    static bool buyOutfit(const std::string& dressCode, const std::string& side,
                          const std::function<void()>& wearWrites);
    // The price key and analytics name of a dress screen side.
    static std::string outfitPriceKey(const std::string& side);
    static std::string outfitItemName(const std::string& side);

  private:
    static bool purchase(const std::string& priceKey, const std::string& itemName,
                         const std::function<void()>& effect);
};

}  // namespace story
