/*
 * Shows a modal purchase sheet and reports the player's choice through a callback. The one open
 * sheet lives in a static State, filled by open and emptied by answer or reset. The Buy and Cancel
 * buttons and the back key all end in answer, which takes the sheet down before it runs the
 * callback. A sheet belongs to the engine that was current when it opened and counts as closed
 * under another one.
 */
#include "platform/PurchaseSheet.h"

#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "platform/OverlayUi.h"

namespace platform {
namespace {
// Default values mean that no sheet is open. The root and hook are usable only with the engine
// stored beside them, which is why isOpen compares it with the current one.
struct State {
    engine::GameObject* root = nullptr;
    engine::Engine* engine = nullptr;
    int hook = 0;
    std::function<void(bool)> onAnswer;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::string PurchaseSheet::word(const std::string& language, const std::string& english) {
    // The outer key is the exact English text that open passes in. Rewording a label there without
    // changing its key here silently leaves it in English for every language.
    static const std::map<std::string, std::map<std::string, std::string>> words = {
        {"Buy",
         {{"French", "Acheter"},
          {"Italian", "Acquista"},
          {"German", "Kaufen"},
          {"Spanish", "Comprar"},
          {"Portuguese", "Comprar"},
          {"Russian", "Купить"}}},
        {"Cancel",
         {{"French", "Annuler"},
          {"Italian", "Annulla"},
          {"German", "Abbrechen"},
          {"Spanish", "Cancelar"},
          {"Portuguese", "Cancelar"},
          {"Russian", "Отмена"}}},
        {"One-time purchase",
         {{"French", "Achat unique"},
          {"Italian", "Acquisto singolo"},
          {"German", "Einmaliger Kauf"},
          {"Spanish", "Compra única"},
          {"Portuguese", "Compra única"},
          {"Russian", "Разовая покупка"}}},
        {"Test card, always approves",
         {{"French", "Carte de test, toujours acceptée"},
          {"Italian", "Carta di prova, sempre approvata"},
          {"German", "Testkarte, wird immer akzeptiert"},
          {"Spanish", "Tarjeta de prueba, siempre aprobada"},
          {"Portuguese", "Cartão de teste, sempre aprovado"},
          {"Russian", "Тестовая карта, всегда одобряется"}}},
    };
    auto w = words.find(english);
    // Both lookups fall back to the English text: Italian with "Buy" gives "Acquista", while a
    // language absent from the table gives "Buy".
    if (w == words.end()) return english;
    auto l = w->second.find(language);
    return l == w->second.end() ? english : l->second;
}

void PurchaseSheet::open(const std::string& title, const std::string& price,
                         std::function<void(bool)> onAnswer) {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // Registered once per process, on the first open. It only clears the record and touches no
        // object of the engine the sheet was built in.
        engine::StaticReset::add([] { state() = State{}; });
    }
    // The earlier sheet is answered as cancelled, so its caller still hears back. This has to come
    // before the new state is written, because answer clears the state.
    if (isOpen()) answer(false);
    auto& eng = engine::Engine::current();
    const std::string language = eng.device().systemLanguage;
    State& s = state();
    s.engine = &eng;
    s.onAnswer = std::move(onAnswer);
    s.root = OverlayUi::root(objectName);
    // Dims the game and, as blocksTaps defaults to true, also keeps taps from reaching it.
    OverlayUi::image(s.root, {0, 0, 0, 0.55f});
    // A centre of -660 and a height of 600 span -960 to -360, so the panel sits flush with the
    // edge of the 1920-high canvas, half of which is 960.
    engine::GameObject* panel = OverlayUi::rect(s.root, "Panel", {0, -660}, {1080, 600});
    OverlayUi::image(panel, {1, 1, 1, 1});
    const engine::Color ink{0.13f, 0.13f, 0.16f, 1}, grey{0.4f, 0.4f, 0.45f, 1};
    OverlayUi::text(OverlayUi::rect(panel, "Product", {0, 210}, {960, 80}), title, 48, ink, true);
    OverlayUi::text(OverlayUi::rect(panel, "Kind", {0, 140}, {960, 60}), word(language, "One-time purchase"),
                    34, grey);
    OverlayUi::text(OverlayUi::rect(panel, "Price", {0, 60}, {960, 90}), price, 60, ink, true);
    OverlayUi::text(OverlayUi::rect(panel, "Card", {0, -20}, {960, 60}),
                    word(language, "Test card, always approves"), 32, grey);
    OverlayUi::button(panel, "Cancel", {-250, -170}, {420, 130}, word(language, "Cancel"),
                      {0.55f, 0.55f, 0.6f, 1}, [] { PurchaseSheet::answer(false); });
    OverlayUi::button(panel, "Buy", {250, -170}, {420, 130}, word(language, "Buy"), {0.1f, 0.55f, 0.35f, 1},
                      [] { PurchaseSheet::answer(true); });
    // The back key cancels the purchase, as on the platform's own sheet.
    s.hook = eng.addFrameHook([] {
        if (isOpen() && engine::Engine::current().backPressedThisFrame()) answer(false);
    });
    engine::Log::info("billing: purchase sheet for " + title + " at " + price);
}

bool PurchaseSheet::isOpen() {
    const State& s = state();
    return s.root && engine::Engine::hasCurrent() && s.engine == &engine::Engine::current();
}

void PurchaseSheet::answer(bool buy) {
    State& s = state();
    // Makes a second answer harmless, such as Buy and the back key in the same frame: the first
    // one has already cleared the state.
    if (!isOpen()) return;
    s.engine->removeFrameHook(s.hook);
    OverlayUi::destroy(s.root);
    // The callback is moved out and the state cleared before it runs, so it sees no open sheet and
    // may open another. Clearing afterwards would wipe the record of that new sheet.
    auto done = std::move(s.onAnswer);
    s = State{};
    engine::Log::info(std::string("billing: purchase sheet answered ") + (buy ? "Buy" : "Cancel"));
    if (done) done(buy);
}

void PurchaseSheet::reset() {
    // Unlike answer, this drops the callback without calling it. Objects are removed only under
    // the engine that owns them; otherwise just the record is cleared.
    if (isOpen()) {
        state().engine->removeFrameHook(state().hook);
        OverlayUi::destroy(state().root);
    }
    state() = State{};
}

}  // namespace platform
