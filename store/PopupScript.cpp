/*
 * Fills a reward popup with its award sentence on enabling. The popup type selects an amount from
 * the wallet's keys, the stored language selects a row of phrases, and the sentence is prefix,
 * number and suffix joined. The functions that build the text are static and touch no popup, so
 * they can be called without one. The popup also sets a flag shared with the back button helper
 * while it is enabled.
 */
#include "store/PopupScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "screens/OrriBackButtonHelper.h"
#include "state/GameConstants.h"
#include "state/StoreConstants.h"

namespace store {

namespace {
// One language's phrases around the number. The spaces next to the number belong to the phrases,
// because nothing is inserted when they are joined. Moves and coins have their own pairs, as the
// words after the number differ.
struct AwardWords {
    const char* language;
    const char* movesPrefix;
    const char* movesSuffix;
    const char* coinsPrefix;
    const char* coinsSuffix;
};

// The first row is English, the texts of every language without its own row.
constexpr AwardWords awardWords[] = {
    {"English", "Congrats! You've been awarded ", " moves", "Congrats! You've been awarded ", " coins"},
    {"French", "Félicitations ! Il vous a été attribué ", " coups", "Félicitations ! Il vous a été attribué ",
     " pièces"},
    {"Italian", "Congratulazioni! Hai ottenuto ", " mosse", "Congratulazioni! Hai ottenuto ", " monete"},
    {"German", "Glückwunsch! Du wurdest mit ", " Zügen belohnt", "Glückwunsch! Sie wurden mit ",
     " Münzen belohnt"},
    {"Spanish", "¡Felicitaciones! Has ganado ", " movimientos", "¡Felicitaciones! Has ganado ", " monedas"},
    {"Portuguese", "Parabéns! Recebeste ", " jogadas", "Parabéns! Recebeste  ", " moedas"},
    {"Russian", "Поздравляю! Вы были награждены ", " ходов", "Поздравляю! Вы были награждены ", " монеты"},
};

// The match is exact and case-sensitive, so "french" falls through to row 0. That row must
// therefore stay the English one.
const AwardWords& wordsFor(const std::string& language) {
    for (const AwardWords& w : awardWords)
        if (language == w.language) return w;
    return awardWords[0];
}
}  // namespace

std::optional<int> PopupScript::awardAmount(ValueType type) {
    using state::StoreConstants;
    switch (type) {
        case ValueType::MovesAwardedStore:
            return StoreConstants::MovePack_Free();
        case ValueType::CoinsAwardedStore:
            return StoreConstants::CoinPack_Free();
        case ValueType::MovesAwarded:
            return StoreConstants::Rewarded_Moves();
        case ValueType::CoinsAwarded:
            return StoreConstants::Rewarded_Coins();
        // With each enumerator listed and no default, a compiler can warn when a new popup type
        // has no amount. A number outside the enum also ends at the nullopt below.
        case ValueType::None:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> PopupScript::awardText(ValueType type, const std::string& language) {
    const std::optional<int> amount = awardAmount(type);
    if (!amount) return std::nullopt;
    const AwardWords& w = wordsFor(language);
    const bool moves = type == ValueType::MovesAwardedStore || type == ValueType::MovesAwarded;
    // With the default CoinPack_Free of 50, CoinsAwardedStore in Italian gives "Congratulazioni!
    // Hai ottenuto 50 monete".
    return std::string(moves ? w.movesPrefix : w.coinsPrefix) + std::to_string(*amount) +
           (moves ? w.movesSuffix : w.coinsSuffix);
}

void PopupScript::onEnable() {
    // Set before the early returns, so the back key is held off even when the popup's text cannot
    // be filled.
    screens::OrriBackButtonHelper::ispopupOn = true;
    const int kind = static_cast<int>(vtype);
    // vtype is filled from scene data, so it may hold a number without an enumerator. The test
    // relies on None being the highest value; a new type has to go before it.
    if (kind < 0 || kind > static_cast<int>(ValueType::None)) {
        engine::Log::error("reward popup: " + gameObject()->path() + " has an unknown popup type " +
                           std::to_string(kind) + "; its text is left as it is");
        return;
    }
    const std::optional<std::string> text = awardText(vtype, state::GameConstants::currentLanguage());
    // None is a valid type without an award, so the text set in the scene stays and nothing is
    // logged.
    if (!text) return;
    if (!popupText) {
        engine::Log::error("reward popup: " + gameObject()->path() + " has no text to fill");
        return;
    }
    popupText->text = *text;
}

void PopupScript::onDisable() { screens::OrriBackButtonHelper::ispopupOn = false; }

void PopupScript::describe(engine::TypeBuilder<PopupScript>& t) {
    t.name("PopupScript").field("vtype", &PopupScript::vtype).field("popupText", &PopupScript::popupText);
}

static const engine::TypeRegistrar<PopupScript> registrar;

}  // namespace store
