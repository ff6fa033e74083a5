#include "app/runner/TextPresenter.h"

#include <iostream>
#include <string>

#include "app/runner/StageSnapshot.h"
#include "app/runner/UiSnapshot.h"
#include "app/window/InputRouter.h"
#include "engine/Dialogs.h"
#include "engine/Value.h"
#include "engine/ui/InputField.h"

namespace app {

TextPresenter::TextPresenter(GameSession& session, std::istream& in, std::ostream& out)
    : session_(session), in_(in), out_(out) {}

void TextPresenter::print() {
    auto snap = UiSnapshot::take(session_.engine());
    out_ << "\n==== " << session_.engine().activeSceneName() << " ====\n";
    // The stage, in words, when it changed since the last print.
    std::string stage = StageSnapshot::take(session_.engine()).describe();
    if (stage != lastStage_) out_ << stage;
    lastStage_ = stage;
    for (auto& t : snap.texts) out_ << "  " << t << "\n";
    int n = 1;
    if (!snap.alerts.empty()) {
        out_ << "  ! " << snap.alerts.back() << "\n  [" << n << "] OK\n";
        out_ << "> " << std::flush;
        return;
    }
    for (auto& c : snap.controls) {
        std::string label = c.label.empty() ? c.path.substr(c.path.rfind('/') + 1) : c.label;
        out_ << "  [" << n++ << "] " << label;
        if (c.isToggle) out_ << (c.isOn ? " (on)" : " (off)");
        out_ << "\n";
    }
    out_ << "  [b] back  [q] quit  [enter] wait\n> " << std::flush;
}

int TextPresenter::run() {
    auto& eng = session_.engine();
    InputRouter router(eng);
    if (!session_.launch()) {
        out_ << "The game could not start (see the log above).\n";
        return 1;
    }
    for (int i = 0; i < 30; ++i) session_.frame(1.0f / 60.0f);
    std::string line;
    while (!eng.quitRequested()) {
        print();
        if (!std::getline(in_, line)) break;
        if (line == "q") break;
        if (line == "b") {
            session_.frame(1.0f / 60.0f, true);
        } else if (auto n = engine::parseIntStrict(line)) {
            if (!engine::NativeAlerts::open().empty()) {
                router.dismissTopAlert();
            } else {
                auto snap = UiSnapshot::take(eng);
                if (*n >= 1 && *n <= static_cast<int>(snap.controls.size())) {
                    auto& c = snap.controls[static_cast<size_t>(*n - 1)];
                    engine::GameObject* o = eng.find(c.path, true);
                    if (o && router.tap(o) == InputRouter::TapResult::NeedsText) {
                        out_ << "type the text: " << std::flush;
                        std::string text;
                        std::getline(in_, text);
                        if (auto* f = o->getComponent<engine::InputField>()) router.submitText(*f, text);
                    }
                } else {
                    out_ << "no control " << *n << "\n";
                }
            }
        }
        for (int i = 0; i < 30 && !eng.quitRequested(); ++i) session_.frame(1.0f / 60.0f);
    }
    session_.shutdown();
    return 0;
}

}  // namespace app
