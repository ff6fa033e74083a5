/*
 * Drives the story through simulated taps and reports what it waits for. The anonymous helpers
 * look up the live dialog, menu and dress screen afresh on each call, and state() ranks what they
 * find into one Wait value. settle() steps the session until that value is no longer Busy, and
 * next(), choose() and dress() settle, tap through InputRouter, then normally settle again.
 * playToEnd() loops over these three according to the current Wait. Failures return false with a
 * reason in error, mostly worded by waitingFor().
 */
#include "app/runner/StagePlayer.h"

#include <chrono>

#include "app/window/InputRouter.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "flow/SayDialog.h"
#include "state/DynamicConstants.h"
#include "state/StoreConstants.h"
#include "story/InGameDressScript.h"

namespace app {
namespace {
// Fixed step of game time, independent of the wall clock: settle(5) runs about 300 frames however
// long they take to compute.
constexpr float kFrame = 1.0f / 60.0f;

flow::SayDialog* dialog() {
    flow::SayDialog* d = flow::SayDialog::activeSayDialog();
    return flow::SayDialog::isLive(d) ? d : nullptr;
}

// Falls back to getMenuDialog() when the active menu is no longer live. A menu without options
// counts as no menu, so callers may rely on at least one option.
flow::MenuDialog* menu() {
    flow::MenuDialog* m = flow::MenuDialog::activeMenuDialog();
    if (!flow::MenuDialog::isLive(m)) m = flow::MenuDialog::getMenuDialog();
    return m && m->isActiveAndEnabled() && m->optionCount() > 0 ? m : nullptr;
}

// Can be null even while the static flag is on, if no live component of that type is registered.
story::InGameDressScript* dressScreen() {
    if (!story::InGameDressScript::isDressScreenOn()) return nullptr;
    return dynamic_cast<story::InGameDressScript*>(engine::ComponentRegistry::findLive("InGameDressScript"));
}

bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

bool anyBlockRunning() {
    for (flow::Flowchart* f : flow::Flowchart::findAll())
        if (f->hasExecutingBlocks()) return true;
    return false;
}

}  // namespace

// The order of the tests decides when several hold: a quit request beats everything, an open dress
// screen hides a line or menu, and a waiting line comes before a menu.
StagePlayer::Wait StagePlayer::state() const {
    if (session_.engine().quitRequested()) return Wait::Ended;
    if (dressScreen()) return Wait::Dress;
    if (flow::SayDialog* d = dialog(); d && d->isActiveAndEnabled() && d->isWaitingForClick())
        return Wait::Line;
    flow::SayDialog* d = dialog();
    // A menu does not count while the line is still being written; with a block running, that
    // moment is Busy.
    if (menu() && !(d && d->isWriting())) return Wait::Menu;
    if (!anyBlockRunning()) return Wait::Ended;
    return Wait::Busy;
}

// The state is tested before each frame, so a story that already waits costs no frames. A scene
// change also returns true, whatever the new scene is doing.
bool StagePlayer::settle(float maxSeconds) {
    std::string scene = session_.engine().activeSceneName();
    for (float t = 0; t < maxSeconds; t += kFrame) {
        Wait w = state();
        if (w != Wait::Busy) return true;
        session_.frame(kFrame);
        if (session_.engine().activeSceneName() != scene) return true;
    }
    return false;
}

std::string StagePlayer::waitingFor() const {
    flow::SayDialog* d = dialog();
    switch (state()) {
        case Wait::Line:
            return "the line \"" + (d ? d->fullText() : std::string()) + "\" waiting for a tap";
        case Wait::Menu: {
            std::string out = "a menu:";
            int i = 1;
            // Numbered from 1 to match the n of choose(), for example "a menu: [1] Yes [2] No".
            for (auto& text : menu()->optionTexts()) out += " [" + std::to_string(i++) + "] " + text;
            return out;
        }
        case Wait::Dress:
            return "the dress screen";
        case Wait::Ended:
            return "nothing: no story block is running";
        case Wait::Busy:
            break;
    }
    // state() has no value of its own for a line being written, so Busy is split here.
    if (d && d->isWriting()) return "the line \"" + d->fullText() + "\" being written";
    return "a story block that is still busy";
}

// A line still being written is accepted at once, without settling first. The returns here use the
// comma operator: error is assigned, then false is returned.
bool StagePlayer::next(std::string& error) {
    flow::SayDialog* d = dialog();
    if (!(d && d->isWriting()) && !settle())
        return error = "the story did not stop for the player: " + waitingFor(), false;
    d = dialog();
    if (!d || !(d->isWriting() || d->isWaitingForClick()))
        return error = "no line waits for a tap; the story waits for " + waitingFor(), false;
    InputRouter router(session_.engine());
    if (d->isWriting() && !router.tapAnywhere())
        return error = "the tap was not taken (is the pause panel open?)", false;
    // The dialog is looked up again because the first tap may have changed it. If that tap
    // finished the writing and the line now waits, a second tap advances it.
    if (dialog() && dialog()->isWaitingForClick() && !router.tapAnywhere())
        return error = "the tap was not taken (is the pause panel open?)", false;
    if (!settle()) return error = "after the tap the story did not stop again: " + waitingFor(), false;
    return true;
}

bool StagePlayer::choose(int n, std::string& error) {
    if (!settle()) return error = "the story did not stop for the player: " + waitingFor(), false;
    flow::MenuDialog* m = menu();
    if (!m) return error = "no menu is shown; the story waits for " + waitingFor(), false;
    if (n < 1 || n > m->optionCount())
        return error = "option " + std::to_string(n) + " is not shown; " + waitingFor(), false;
    // n counts from 1 and buttons from 0. The size is checked separately since optionCount() alone
    // does not bound the vector.
    engine::Button* button =
        m->buttons.size() >= static_cast<size_t>(n) ? m->buttons[static_cast<size_t>(n - 1)] : nullptr;
    if (!button || !button->gameObject() ||
        InputRouter(session_.engine()).tap(button->gameObject()) != InputRouter::TapResult::Acted)
        return error = "option " + std::to_string(n) + " did not respond", false;
    if (!settle()) return error = "after the choice the story did not stop again: " + waitingFor(), false;
    return true;
}

// The limit is real time, tested only between steps, so a step in progress can overrun it. A
// changed scene or a quit request also counts as the end.
bool StagePlayer::playToEnd(bool last, double realSeconds, std::string& error) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    std::string scene = session_.engine().activeSceneName();
    while (std::chrono::steady_clock::now() < deadline) {
        // Short slices of game time bring control back to the deadline test while a block stays
        // busy.
        if (!settle(5)) continue;
        if (session_.engine().activeSceneName() != scene) return true;
        switch (state()) {
            case Wait::Ended:
                return true;
            case Wait::Menu: {
                int n = affordableOption(last);
                if (n == 0) return error = "no option of the menu is affordable: " + waitingFor(), false;
                if (!choose(n, error)) return false;
                break;
            }
            case Wait::Dress: {
                story::InGameDressScript* screen = dressScreen();
                const std::string side = last ? "right" : "left";
                engine::GameObject* wear = last ? screen->rightWearButton : screen->leftWearButton;
                const int price = last ? state::DynamicConstants::CoinsRequiredForRightDress()
                                       : state::DynamicConstants::CoinsRequiredForLeftDress();
                // A shown wear button means no coins are needed. Otherwise the price must be
                // covered, or the screen is skipped.
                bool canTake = shown(wear) || state::StoreConstants::totalCoins() >= price;
                if (!dress(canTake ? side : "skip", error)) return false;
                break;
            }
            case Wait::Line:
                if (!next(error)) return false;
                break;
            case Wait::Busy:
                break;
        }
    }
    error = "the chapter did not end within " + std::to_string(static_cast<int>(realSeconds)) +
            " s; stuck at " + waitingFor();
    return false;
}

// Returns a position from 1, as choose() expects. With prices 0, 30, 50 and 40 coins, last tries
// index 2 (50, too dear), then index 1 (30), and returns 2; first returns 1.
int StagePlayer::affordableOption(bool last) const {
    flow::MenuDialog* m = menu();
    if (!m) return 0;
    const int count = m->optionCount(), coins = state::StoreConstants::totalCoins();
    for (int k = 0; k < count; ++k) {
        int index = last ? count - 1 - k : k;
        if (m->optionPrice(index) <= coins) return index + 1;
    }
    return 0;
}

bool StagePlayer::dress(const std::string& choice, std::string& error) {
    if (!settle()) return error = "the story did not stop for the player: " + waitingFor(), false;
    story::InGameDressScript* screen = dressScreen();
    if (!screen) return error = "no dress screen is open; the story waits for " + waitingFor(), false;
    engine::GameObject* button = nullptr;
    if (choice == "left" || choice == "right") {
        bool left = choice == "left";
        engine::GameObject* wear = left ? screen->leftWearButton : screen->rightWearButton;
        // The wear button wins when shown; the paid one is the fallback.
        button = shown(wear) ? wear : (left ? screen->leftPaidButton : screen->rightPaidButton);
    } else if (choice == "skip") {
        if (screen->dressPanel)
            if (engine::GameObject* skip = screen->dressPanel->findDeep("SkipButton")) button = skip;
    } else {
        return error = "dress left|right|skip", false;
    }
    // Also catches a skip button that was not found, since button is then still null.
    if (!shown(button)) return error = "the dress screen shows no control to " + choice, false;
    if (InputRouter(session_.engine()).tap(button) != InputRouter::TapResult::Acted)
        return error = "the dress screen's " + button->name() + " did not respond", false;
    // True here means only that the tap acted. playToEnd() then meets the screen again on its next
    // turn and decides anew from the current coins.
    if (story::InGameDressScript::isDressScreenOn()) return true;  // still open (out of coins)
    if (!settle())
        return error = "after the dress screen the story did not stop again: " + waitingFor(), false;
    return true;
}

}  // namespace app
