/*
 * Runs the game as a dialogue on a text stream. run() launches the session, then repeats one
 * cycle: print the screen, read a line, act on it, and let half a second of frames pass so the
 * game can answer. Picture commands go to picture(), numbers to the open alert or to the control
 * with that number. No frame runs between printing and acting, so a fresh snapshot numbers the
 * controls as the player saw them.
 */
#include "app/runner/TextPresenter.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/runner/PictureRegions.h"
#include "app/runner/StageSnapshot.h"
#include "app/runner/TerminalText.h"
#include "app/runner/UiSnapshot.h"
#include "app/window/InputRouter.h"
#include "engine/Camera.h"
#include "engine/Dialogs.h"
#include "engine/Value.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "localization/TextLocalization.h"

namespace app {

TextPresenter::TextPresenter(GameSession& session, std::istream& in, std::ostream& out)
    : session_(session), in_(in), out_(out) {}

void TextPresenter::print() {
    auto snap = UiSnapshot::take(session_.engine());
    out_ << "\n==== " << session_.engine().activeSceneName() << " ====\n";
    // The stage, in words, when it changed since the last print.
    std::string stage = StageSnapshot::take(session_.engine()).describe();
    // The unescaped text is what is compared and kept, so an unchanged stage is printed once and
    // not again after each command.
    if (stage != lastStage_) out_ << TerminalText::escape(stage, "");
    lastStage_ = stage;
    for (auto& t : snap.texts) out_ << "  " << TerminalText::escape(t) << "\n";
    int n = 1;
    // An open alert hides the rest: the last one is printed with a single choice and the function
    // returns. run() likewise sends any number to the alert while one is open.
    if (!snap.alerts.empty()) {
        out_ << "  ! " << TerminalText::escape(snap.alerts.back()) << "\n  [" << n << "] OK\n";
        out_ << "> " << std::flush;
        return;
    }
    for (auto& c : snap.controls) {
        // An unlabelled control is called by the last part of its path: "Canvas/Menu/Play" gives
        // "Play". Without a slash rfind() returns npos, and npos + 1 wraps to 0, which keeps the
        // whole path.
        std::string label = c.label.empty() ? c.path.substr(c.path.rfind('/') + 1) : c.label;
        // Numbering starts at 1 in snapshot order; run() subtracts 1 to index the same list.
        out_ << "  [" << n++ << "] " << TerminalText::escape(label);
        if (c.isToggle) out_ << (c.isOn ? " (on)" : " (off)");
        out_ << "\n";
    }
    PictureRegions picture = PictureRegions::take(session_.engine());
    if (picture.live && !picture.regions.empty()) {
        char zoom[32];
        std::snprintf(zoom, sizeof zoom, "%.1f", picture.zoom);
        using localization::TextLocalization;
        out_ << "  " << TerminalText::escape(TextLocalization::GetWith("HO_PICTURE_HEADING", zoom)) << "\n";
        for (const auto& r : picture.regions)
            out_ << "    [r" << r.number << "] " << TerminalText::escape(r.where) << ": "
                 << TerminalText::escape(r.words.empty() ? TextLocalization::Get("HO_REGION_NOTHING")
                                                         : r.words)
                 << "\n";
        out_ << "  [r N] tap in region N (on the first object named there, else its middle)  [z N] zoom into "
                "region N  [zo] zoom out  "
                "[pl] [pr] [pu] [pd] pan left, right, up, down\n";
    }
    out_ << "  [b] back  [q] quit  [enter] wait\n> " << std::flush;
}

bool TextPresenter::picture(const std::string& line) {
    auto& eng = session_.engine();
    InputRouter router(eng);
    auto region = [&](const std::string& rest) -> const PictureRegions::Region* {
        // Static because the lambda returns a pointer into its regions; the pointer holds until
        // the next lookup replaces them.
        static PictureRegions shown;
        shown = PictureRegions::take(eng);
        auto n = engine::parseIntStrict(rest);
        for (const auto& r : shown.regions)
            if (n && r.number == *n) return &r;
        out_ << "no region " << rest << "\n";
        return nullptr;
    };
    const float half = engine::Camera::kCanvasWidth / 2;
    const engine::Vec2 middle{engine::Camera::kCanvasWidth / 2, engine::Camera::kCanvasHeight / 2};
    if (line.rfind("r ", 0) == 0) {
        if (const auto* r = region(line.substr(2))) router.worldTap(r->target);
    } else if (line.rfind("z ", 0) == 0) {
        if (const auto* r = region(line.substr(2))) PictureRegions::zoomInto(eng, *r);
    } else if (line == "zo") {
        router.zoom(0.5f, middle);
    } else if (line == "pl" || line == "pr" || line == "pu" || line == "pd") {
        // The distance is that of a dragging finger, opposite to the way the view goes: "pl" drags
        // by plus half a canvas width to bring the left side into view.
        engine::Vec2 d = line == "pl"   ? engine::Vec2{half, 0}
                         : line == "pr" ? engine::Vec2{-half, 0}
                         : line == "pu" ? engine::Vec2{0, half}
                                        : engine::Vec2{0, -half};
        router.pan(d);
    } else {
        return false;
    }
    return true;
}

int TextPresenter::run() {
    auto& eng = session_.engine();
    InputRouter router(eng);
    if (!session_.launch()) {
        out_ << "The game could not start (see the log above).\n";
        return 1;
    }
    // A new screen that takes a while to load: say so at once, before the load runs.
    eng.setPresentHook([this] {
        out_ << "  ... " << localization::TextLocalization::Get("LOADING") << "\n" << std::flush;
    });
    // Thirty frames of a sixtieth are half a second, which lets the first screen settle before it
    // is printed.
    for (int i = 0; i < 30; ++i) session_.frame(1.0f / 60.0f);
    std::string line;
    while (!eng.quitRequested()) {
        print();
        // End of input leaves the loop just as "q" does, so piped input ends the game normally.
        if (!std::getline(in_, line)) break;
        if (line == "q") break;
        if (line == "b") {
            session_.frame(1.0f / 60.0f, true);
        } else if (picture(line)) {
            // a tap on the picture, a zoom or a pan
        } else if (auto n = engine::parseIntStrict(line)) {
            // An alert is dismissed whatever the number was, before the controls are considered.
            if (!engine::NativeAlerts::open().empty()) {
                router.dismissTopAlert();
            } else {
                auto snap = UiSnapshot::take(eng);
                if (*n >= 1 && *n <= static_cast<int>(snap.controls.size())) {
                    auto& c = snap.controls[static_cast<size_t>(*n - 1)];
                    // The control is looked up again by path; when that finds nothing the result
                    // becomes NotAControl, so the branches below that use the object are not
                    // entered.
                    engine::GameObject* o = eng.find(c.path, true);
                    // What was tapped, so the player sees the tap was taken even before its screen answers.
                    out_ << "  > " << (c.label.empty() ? c.path.substr(c.path.rfind('/') + 1) : c.label)
                         << "\n";
                    const auto result = o ? router.tap(o) : InputRouter::TapResult::NotAControl;
                    if (result == InputRouter::TapResult::NeedsText) {
                        out_ << "type the text: " << std::flush;
                        std::string text;
                        std::getline(in_, text);
                        if (auto* f = o->getComponent<engine::InputField>()) router.submitText(*f, text);
                    } else if (result == InputRouter::TapResult::NeedsChoice) {
                        auto* list = o->getComponent<engine::Dropdown>();
                        for (size_t k = 0; list && k < list->options.size(); ++k)
                            out_ << "    (" << k + 1 << ") " << list->options[k] << "\n";
                        out_ << "choose: " << std::flush;
                        std::string choice;
                        std::getline(in_, choice);
                        auto k = engine::parseIntStrict(choice);
                        // The list is numbered from 1 for the player, while choose() is given an
                        // index from 0, so 3 selects index 2.
                        if (list && k && *k >= 1 && *k <= static_cast<int>(list->options.size()))
                            router.choose(*list, *k - 1);
                        else
                            out_ << "no option " << choice << "\n";
                    }
                } else {
                    out_ << "no control " << *n << "\n";
                }
            }
        }
        // Runs after each command, the empty line included, and stops early once the game asks to
        // quit.
        for (int i = 0; i < 30 && !eng.quitRequested(); ++i) session_.frame(1.0f / 60.0f);
    }
    // The hook holds this presenter, so it is removed before shutdown and before run() returns.
    eng.setPresentHook(nullptr);
    session_.shutdown();
    return 0;
}

}  // namespace app
