/*
 * Charges a coin purchase to the wallet and reports it to analytics. SpendCoinsFunction looks up
 * the price, refuses a missing, negative or unaffordable one, and only then changes anything.
 * fundingSource picks the tally that pays; that tally and the total are lowered together. A
 * general spend event follows, and for story unlocks, responses and dresses a second, more
 * detailed one.
 */
#include "services/MiscEconomyScript.h"

#include <climits>
#include <cstdint>

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"

namespace services {
namespace {
using state::DynamicConstants;
using state::GameConstants;
using state::StoreConstants;

// a - b, held to the int range.
int minus(int a, int b) {
    // Subtracting in 64 bits keeps the step from overflowing, which is undefined for int. INT_MIN
    // minus 1 is computed exactly here and then held at INT_MIN.
    int64_t r = static_cast<int64_t>(a) - b;
    if (r < INT_MIN) return INT_MIN;
    if (r > INT_MAX) return INT_MAX;
    return static_cast<int>(r);
}
}  // namespace

// The boundary counts as bought. With 100 bought coins, a price of 80 compares 400 with 400 and
// gives "bought"; a price of 81 compares 400 with 405 and gives "earned". The products are 64-bit
// because five times a large int price would not fit an int.
std::string MiscEconomyScript::fundingSource(int boughtCoins, int price) {
    // bought x 0.8 < price, compared exactly: 4 x bought < 5 x price.
    return 4 * static_cast<int64_t>(boughtCoins) < 5 * static_cast<int64_t>(price) ? "earned" : "bought";
}

bool MiscEconomyScript::SpendCoinsFunction(const std::string& priceKey, const std::string& itemName,
                                           int storyNumber) {
    std::optional<int> stored = DynamicConstants::valueForKey(priceKey);
    if (!stored) {
        engine::Log::error("spend: \"" + priceKey + "\" is not a price key and was never stored; \"" +
                           itemName + "\" not charged");
        return false;
    }
    int price = *stored;
    // Subtracting a negative price would add coins to the wallet. Zero passes, and the purchase is
    // still reported.
    if (price < 0) {
        engine::Log::error("spend: the price under \"" + priceKey + "\" is negative (" +
                           std::to_string(price) + "); \"" + itemName + "\" not charged");
        return false;
    }

    // The callers check the balance before they spend; a spend that would still take the balance below
    // zero is a content or code fault and is refused rather than leaving a debt in the wallet.
    if (const int balance = StoreConstants::totalCoins(); balance < price) {
        engine::Log::error("spend: \"" + itemName + "\" costs " + std::to_string(price) +
                           " coins but the balance is " + std::to_string(balance) +
                           "; refused, the wallet is unchanged");
        return false;
    }

    // Decided before either tally changes, and reused below so that the log and the events name
    // the tally that was charged.
    std::string source = fundingSource(StoreConstants::boughtCoins(), price);
    if (source == "earned")
        StoreConstants::earnedCoins.set(minus(StoreConstants::earnedCoins(), price));
    else
        StoreConstants::boughtCoins.set(minus(StoreConstants::boughtCoins(), price));
    // The total is stored separately from the two tallies, so it has to drop by the same price.
    // With 100 bought and 60 earned coins, a price of 50 leaves 50 bought, 60 earned and a total
    // of 110.
    StoreConstants::totalCoins.set(minus(StoreConstants::totalCoins(), price));
    engine::Log::info("spend: " + std::to_string(price) + " coins for \"" + itemName + "\" from the " +
                      source + " coins");

    // Read once so that the general event and the response or dress event carry the same story and
    // chapter.
    const std::string storyCode = GameConstants::getStoryName(0);
    const int chapter = GameConstants::currentChapterNumber();
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SPEND_VIRTUAL_CURRENCY,
                                    AnalyticsParams()
                                        .text("item_name", itemName)
                                        .text("virtual_currency_name", "coins")
                                        .integer("value", price)
                                        .text("coin_source", source)
                                        .text("story_name", storyCode)
                                        .integer("level", chapter));
    // The item name selects the second event. "unlock_story" and "response" must match exactly,
    // while a dress only needs "dress" somewhere in its name; other items send just the general
    // event. Renaming an item at a call site can therefore silently drop its detailed event.
    if (itemName == "unlock_story") {
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::UNLOCK_CHAPTER,
                                        AnalyticsParams()
                                            .text("chapter_name", GameConstants::getStoryName(storyNumber))
                                            .integer("current_level_played", chapter)
                                            .integer("coins", price)
                                            .text("coin_used", source));
    } else if (itemName == "response") {
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::UNLOCK_RESPONSE,
                                        AnalyticsParams()
                                            .text("story_name", storyCode)
                                            .integer("level", chapter)
                                            .integer("cost", DynamicConstants::CoinsRequiredForDialgoue())
                                            .text("coin_source", source));
    } else if (itemName.find("dress") != std::string::npos) {
        // The search result is compared with npos because a name that starts with "dress" is found
        // at position 0, which would count as false in a plain test.
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::DRESS_SELECTION, AnalyticsParams()
                                                                              .text("story_name", storyCode)
                                                                              .integer("level", chapter)
                                                                              .text("dress", itemName)
                                                                              .integer("coins", price)
                                                                              .text("coin_source", source));
    }
    // Reached only after the wallet was charged, so a caller can hand over the item on true.
    return true;
}

void MiscEconomyScript::describe(engine::TypeBuilder<MiscEconomyScript>& t) {
    t.name("MiscEconomyScript");
    t.op("SpendCoinsFunction",
         [](std::string key, std::string item, int story) { return SpendCoinsFunction(key, item, story); });
}
static const engine::TypeRegistrar<MiscEconomyScript> registrar;

}  // namespace services
