/*
 * Picks a coin price from the story and chapter numbers and writes it into a label whenever the
 * component is enabled. A price or chapter that changes while the label stays enabled appears at
 * the next enabling.
 */
#include "state/CoinValues.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"

namespace state {

// Story 5 chapter 18 gives the accessory price, while story 7 chapter 18 gives the paid-response
// price, because chapters count only together with their story.
int CoinValues::priceFor(int story, int chapter) {
    bool accessory = (story == 5 && (chapter == 10 || chapter == 18)) || (story == 7 && chapter == 13);
    return accessory ? DynamicConstants::CoinsRequiredForAccessory()
                     : DynamicConstants::CoinsRequiredForDialgoue();
}

void CoinValues::onEnable() {
    engine::Text* text = CoinValue ? CoinValue : gameObject()->getComponent<engine::Text>();
    if (!text) {
        engine::Log::error("CoinValues on " + gameObject()->path() +
                           ": no CoinValue text and no Text on the object");
        return;
    }
    text->text =
        std::to_string(priceFor(GameConstants::currentStoryNumber(), GameConstants::currentChapterNumber()));
}

void CoinValues::describe(engine::TypeBuilder<CoinValues>& t) {
    t.name("CoinValues").field("CoinValue", &CoinValues::CoinValue);
}

static const engine::TypeRegistrar<CoinValues> registrar;

}  // namespace state
