#include "app/runner/StagePlayer.h"

#include <chrono>

#include "app/window/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/Flowchart.h"
#include "flow/MenuDialog.h"
#include "flow/SayDialog.h"

namespace app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

flow::SayDialog* dialog() {
    flow::SayDialog* d = flow::SayDialog::activeSayDialog();
    return flow::SayDialog::isLive(d) ? d : nullptr;
}

flow::MenuDialog* menu() {
    flow::MenuDialog* m = flow::MenuDialog::activeMenuDialog();
    if (!flow::MenuDialog::isLive(m)) m = flow::MenuDialog::getMenuDialog();
    return m && m->isActiveAndEnabled() && m->optionCount() > 0 ? m : nullptr;
}

bool anyBlockRunning() {
    for (flow::Flowchart* f : flow::Flowchart::findAll())
        if (f->hasExecutingBlocks()) return true;
    return false;
}

}  // namespace

StagePlayer::Wait StagePlayer::state() const {
    if (session_.engine().quitRequested()) return Wait::Ended;
    if (flow::SayDialog* d = dialog(); d && d->isActiveAndEnabled() && d->isWaitingForClick())
        return Wait::Line;
    flow::SayDialog* d = dialog();
    if (menu() && !(d && d->isWriting())) return Wait::Menu;
    if (!anyBlockRunning()) return Wait::Ended;
    return Wait::Busy;
}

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
            for (auto& text : menu()->optionTexts()) out += " [" + std::to_string(i++) + "] " + text;
            return out;
        }
        case Wait::Ended:
            return "nothing: no story block is running";
        case Wait::Busy:
            break;
    }
    if (d && d->isWriting()) return "the line \"" + d->fullText() + "\" being written";
    return "a story block that is still busy";
}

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
    engine::Button* button =
        m->buttons.size() >= static_cast<size_t>(n) ? m->buttons[static_cast<size_t>(n - 1)] : nullptr;
    if (!button || !button->gameObject() ||
        InputRouter(session_.engine()).tap(button->gameObject()) != InputRouter::TapResult::Acted)
        return error = "option " + std::to_string(n) + " did not respond", false;
    if (!settle()) return error = "after the choice the story did not stop again: " + waitingFor(), false;
    return true;
}

bool StagePlayer::playToEnd(bool last, double realSeconds, std::string& error) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    std::string scene = session_.engine().activeSceneName();
    while (std::chrono::steady_clock::now() < deadline) {
        if (!settle(5)) continue;
        if (session_.engine().activeSceneName() != scene) return true;
        switch (state()) {
            case Wait::Ended:
                return true;
            case Wait::Menu:
                if (!choose(last ? menu()->optionCount() : 1, error)) return false;
                break;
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

}  // namespace app
