/*
 * Interprets scenario scripts against a live game session. runText() splits a script into lines,
 * tokenize() splits a line into words, and execute() picks a row of the commands() table and runs
 * its action with the words left over. Checks that look back at logs, events, alerts, URLs, sounds
 * or posts keep a cursor, so that the next check starts after the entry just matched. The device,
 * the SDK outcomes and the options live in the runner, which lets them carry over when
 * startSession() replaces the session. The run stops at the first line that fails.
 */
#include "app/runner/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/runner/StagePlayer.h"
#include "app/runner/StageSnapshot.h"
#include "app/runner/UiSnapshot.h"
#include "app/window/InputRouter.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Invoker.h"
#include "engine/Log.h"
#include "engine/TouchCamera.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/LocalAdSdk.h"
#include "platform/LocalBillingService.h"
#include "platform/LocalMediationSdk.h"
#include "platform/LocalPushSdk.h"
#include "platform/Platform.h"
#include "platform/SdkCallbacks.h"
#include "platform/VideoOverlay.h"

namespace app {
namespace {
// The fixed step makes game time depend on the number of frames alone: 60 frames are one second
// however fast the machine runs them.
constexpr float kFrame = 1.0f / 60.0f;

// Gives a parameter as the text a script compares with. Doubles go through a stream with its
// default six digits, so 2.0 reads "2" and 0.25 reads "0.25"; std::to_string would give
// "2.000000".
std::string paramText(const platform::AnalyticsParameter& p) {
    if (auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    std::ostringstream os;
    os << std::get<double>(p.value);
    return os.str();
}

// Joins a record's name and parameters in the NAME param=value form that expect event takes, so a
// failure shows what was sent in the script's own notation.
std::string describe(const platform::LocalAnalyticsSdk::Record& r) {
    std::string s = r.name;
    for (auto& p : r.parameters) s += " " + p.name + "=" + paramText(p);
    return s;
}

// found separates a key that is absent from one that holds an empty string, since both come back
// as "".
std::string storedValue(engine::PersistentStore& store, const std::string& key, bool& found) {
    auto text = store.textOf(key);
    found = text.has_value();
    return text.value_or("");
}
}  // namespace

ScenarioRunner::ScenarioRunner(SessionOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
    // The session exists from here on, but its first scene is loaded later by ensureLaunched(), so
    // a script can change the device or the store before the launch.
    startSession();
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::startSession() {
    // The old session must be gone before the new one is built. Plain assignment would build first
    // and destroy afterwards, and the old destructor would then clear the pointer hooks and the
    // platform SDKs that the new session has just installed.
    session_.reset();
    session_ = std::make_unique<GameSession>(options_, &device_);
    // The notification the game was opened from belongs to the first run only.
    options_.pushLinks.clear();
    // A session's destructor resets the platform layer, so the outcomes the script chose have to
    // be set again on the new SDKs.
    applyAdSdk();
    // These cursors restart with the session. The cursors for the log, errors and posts are left
    // alone and go on from where they were.
    eventCursor_ = 0;
    alertCursor_ = 0;
    urlCursor_ = 0;
    soundCursor_ = 0;
}

// Prints the command table in two columns. The heading and the closing notes are fixed text; what
// stands between comes from commands(), so a new row shows up here without further work.
std::string ScenarioRunner::help() {
    constexpr size_t column = 27;
    std::string out =
        "Scenario commands (one per line, # starts a comment, \"double quotes\" group words):\n";
    for (const Command& c : commands()) {
        std::string line = "  " + c.words + (c.arguments.empty() ? "" : " " + c.arguments);
        // Help text starts after 27 characters. A shorter command is padded up to that width; a
        // command of 27 characters or more pushes its help to the next line, which is indented by
        // the same amount.
        if (line.size() < column)
            line.resize(column, ' ');
        else
            line += "\n" + std::string(column, ' ');
        std::string text = c.help;
        // Indents the continuation lines. After an insert at i + 1 the search skips the newline
        // and the 27 added spaces, so the same newline is not found again.
        for (size_t i = 0; (i = text.find('\n', i)) != std::string::npos; i += column + 1)
            text.insert(i + 1, column, ' ');
        out += line + text + "\n";
    }
    out +=
        "The game launches (its first scene loads) at the first command that needs it running.\n"
        "When the game quits by itself (its exit control), the run ends after that line and passes.";
    return out;
}

// Splits on white space, with double quotes holding words together. Quotes count at the start of a
// word only: a"b c" becomes the two words a"b and c", while "a b" c becomes a b and c. An empty
// pair of quotes gives an empty word.
std::vector<std::string> ScenarioRunner::tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash inside quotes takes the next character as it is, so \" puts a quote
                // into the word without closing it.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    tok += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                tok += line[i++];
            }
            // The empty list together with the error text is how runText() recognises a malformed
            // line.
            if (!closed) {
                error = "unterminated quote";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

// Reads the whole script before the first command runs, so an edit to the file during the run has
// no effect. The path serves as the name in messages; a file that cannot be opened counts as a
// failed run.
int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << path << ": cannot open the scenario file\n";
        return 1;
    }
    std::ostringstream os;
    os << in.rdbuf();
    return runText(os.str(), path);
}

// Runs the script line by line and returns 0 or 1 as the exit code. Blank lines and comments are
// skipped but counted, so the number in a message is the line's position in the script.
int ScenarioRunner::runText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF file in the line, where it would end up in
        // free text taken with rest().
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        auto tokens = tokenize(line, error);
        if (tokens.empty()) {
            out_ << name << ":" << number << ": malformed line: " << error << "\n";
            captureFinalScreenshot();
            return 1;
        }
        bool ok = false;
        // An exception thrown by a command is turned into an ordinary failure of that line, with
        // its place in the script reported.
        try {
            ok = execute(tokens, line, error);
        } catch (const std::exception& e) {
            error = std::string("exception: ") + e.what();
        }
        if (!ok) {
            out_ << name << ":" << number << ": " << line.substr(first) << "\n  " << error << "\n";
            captureFinalScreenshot();
            return 1;
        }
        // Tested after the line has passed, so a failing line is reported as a failure even if the
        // game has quit.
        if (session_ && session_->engine().quitRequested()) {
            out_ << name << ":" << number << ": the game quit; the run ends here\n";
            break;
        }
    }
    // The picture is taken before the shutdown, which sends the game to the background. A failed
    // capture fails the run even when the script's lines passed.
    bool captured = captureFinalScreenshot();
    if (session_) session_->shutdown();
    if (!captured) return 1;
    out_ << name << ": all " << number << " lines passed\n";
    return 0;
}

// Returns true when no picture was asked for. A script that has not needed the game running gets
// it launched here, so that there is a screen to draw. After a failed line the result is ignored,
// as the run fails anyway.
bool ScenarioRunner::captureFinalScreenshot() {
    if (finalScreenshot_.empty() || !session_) return true;
    ensureLaunched();
    std::string error;
    if (!OffscreenRenderer::capture(session_->engine(), finalScreenshot_, error)) {
        out_ << "screenshot: " << error << "\n";
        return false;
    }
    out_ << "screenshot " << finalScreenshot_ << "\n";
    return true;
}

// The local SDKs answer as the script chose.
void ScenarioRunner::applyAdSdk() {
    // The cast gives null when another ad SDK is installed, and the choices then have nothing to
    // act on.
    if (auto* ads = dynamic_cast<platform::LocalAdSdk*>(&platform::Platform::ads())) {
        ads->applies = adApplies_;
        ads->status = adStatus_;
    }
    // Values reach sdkOutcomes_ after applySdkOutcome() has accepted them once, so the error text
    // here has no reader.
    for (auto& [what, value] : sdkOutcomes_) {
        std::string error;
        applySdkOutcome(what, value, error);
    }
}

// One outcome of the local billing, ad or rewarded-video SDK; false with the usage when it does not fit.
bool ScenarioRunner::applySdkOutcome(const std::string& what, const std::string& v, std::string& error) {
    using platform::LocalAdSdk;
    using platform::LocalMediationSdk;
    using platform::VideoOverlay;
    // Each of the three is null when the platform holds another implementation. The value is still
    // checked in that case, so a misspelt script fails whichever SDKs are in use.
    auto* billing = dynamic_cast<platform::LocalBillingService*>(&platform::Platform::billing());
    auto* ads = dynamic_cast<LocalAdSdk*>(&platform::Platform::ads());
    auto* video = dynamic_cast<LocalMediationSdk*>(&platform::Platform::mediation());
    auto ending = [](const std::string& e) -> std::optional<VideoOverlay::Ending> {
        if (e == "ask") return VideoOverlay::Ending::Player;
        if (e == "complete") return VideoOverlay::Ending::WatchToEnd;
        if (e == "skip") return VideoOverlay::Ending::CloseEarly;
        return std::nullopt;
    };
    // Both helpers answer nullopt for an unknown word and leave the error text to the branch that
    // knows its own usage line.
    auto fill = [](const std::string& f) -> std::optional<LocalAdSdk::Fill> {
        if (f == "fill") return LocalAdSdk::Fill::Fill;
        if (f == "nofill") return LocalAdSdk::Fill::NoFill;
        if (f == "error") return LocalAdSdk::Fill::Error;
        if (f == "expire") return LocalAdSdk::Fill::Expire;
        return std::nullopt;
    };
    if (what == "purchase") {
        auto o = platform::LocalBillingService::parseOutcome(v);
        // The comma form sets error first and then returns false; many failures below are written
        // this way.
        if (!o) return error = "sdk purchase ask|purchased|cancelled|failed|pending|owned", false;
        if (billing) billing->outcome = *o;
    } else if (what == "billing") {
        if (v != "supported" && v != "unsupported") return error = "sdk billing supported|unsupported", false;
        if (billing) billing->supported = v == "supported";
    } else if (what == "products") {
        if (v != "answer" && v != "none") return error = "sdk products answer|none", false;
        if (billing) billing->productsAnswer = v == "answer";
    } else if (what == "consume") {
        if (v != "ok" && v != "fail") return error = "sdk consume ok|fail", false;
        if (billing) billing->consumeFails = v == "fail";
    } else if (what == "video") {
        // An ending also sets the fill back to Fill, so "sdk video complete" undoes an earlier
        // "nofill" or "fail". Those two leave the ending as it was.
        if (auto e = ending(v)) {
            if (video) {
                video->ending = *e;
                video->fill = LocalMediationSdk::Fill::Fill;
            }
        } else if (v == "nofill" || v == "fail") {
            if (video)
                video->fill =
                    v == "nofill" ? LocalMediationSdk::Fill::NoFill : LocalMediationSdk::Fill::ShowError;
        } else {
            return error = "sdk video ask|complete|skip|nofill|fail", false;
        }
    } else if (what == "interstitial") {
        auto f = fill(v);
        if (!f) return error = "sdk interstitial fill|nofill|error|expire", false;
        if (ads) ads->interstitialFill = *f;
    } else if (what == "interstitial-ending") {
        auto e = ending(v);
        if (!e) return error = "sdk interstitial-ending ask|complete|skip", false;
        if (ads) ads->interstitialEnding = *e;
    } else if (what == "banner") {
        auto f = fill(v);
        // Banners share the fill words with interstitials but do not accept "expire", so that one
        // is refused after parsing.
        if (!f || *f == LocalAdSdk::Fill::Expire) return error = "sdk banner fill|nofill|error", false;
        if (ads) ads->bannerFill = *f;
    } else {
        return error = "unknown sdk setting " + what, false;
    }
    return true;
}

// Launches at most once in a session, since launched() is true after the first attempt. Commands
// that need a running game call this themselves, so settings made earlier in the script are in
// place when the first scene loads.
void ScenarioRunner::ensureLaunched() {
    if (!session_->launched()) session_->launch();
}

// Stops early once the game asks to quit. The back key is passed to the first frame only, so
// "back" is one press and not a repeated one.
void ScenarioRunner::runFrames(int n, bool backFirst) {
    for (int i = 0; i < n && !session_->engine().quitRequested(); ++i)
        session_->frame(kFrame, backFirst && i == 0);
}

// The text after the first `count` tokens of the line, as written (for free text arguments).
static std::string restAfter(const std::string& line, size_t count) {
    // Walks over count words by the same rules as tokenize(), including quotes and escapes, to
    // find where the free text begins in the untouched line. Taking the text from the line keeps
    // the spacing between its words, which a list of tokens has lost.
    size_t i = 0;
    for (size_t t = 0; t < count; ++t) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') i += (line[i] == '\\') ? 2 : 1;
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        }
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::string rest = i < line.size() ? line.substr(i) : "";
    // One pair of quotes around the text is dropped: "Hello there" compares as Hello there. The
    // length test keeps a lone quote character from being read as both ends.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Skips the command's own words as well as i arguments. For expect text PATH TEXT the command has
// two words, so rest(1) skips three and returns TEXT.
std::string ScenarioRunner::Args::rest(size_t i) const { return restAfter(line, words + i); }

// Runs frames with real time passing until done() holds or seconds of real time are over.
bool ScenarioRunner::runUntil(double seconds, const std::function<bool()>& done) {
    ensureLaunched();
    // The limit is real time, so it is taken from the steady clock, which changes to the system
    // clock do not move.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Tested before a frame is run, so a condition that already holds returns at once and
        // costs no game time.
        if (done()) return true;
        // One last test at the limit, or when the game quits, decides the result.
        if (std::chrono::steady_clock::now() >= deadline || session_->engine().quitRequested()) return done();
        session_->frame(kFrame);
        // The pause lets other threads and processes work. With 2 ms per round at most about 500
        // frames fit in a second, so game time may run some eight times faster than real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Reads an optional limit in real seconds; false with an error when it is not a positive number.
static bool readLimit(const std::vector<std::string>& a, size_t index, double& limit, std::string& error) {
    // A limit that is not given leaves the caller's default in place.
    if (a.size() <= index) return true;
    auto v = engine::parseFloatStrict(a[index]);
    if (!v || *v <= 0) return error = "the time limit must be a positive number of seconds", false;
    limit = *v;
    return true;
}

// Writes 30 as "30" and 0.5 as "0.5"; std::to_string would put six decimals into the message.
static std::string secondsText(double s) {
    std::ostringstream os;
    os << s;
    return os.str();
}

// The scenario language. A line is matched against the words of each command (the longest match wins);
// the rest of the line are its arguments. The help text (`starling --help`) is printed from this table.
bool ScenarioRunner::world(const std::string& command, const std::vector<std::string>& t,
                           std::string& error) {
    // Serves tap-world, tap-world-at, pan-to and zoom, which share the need for a live touch
    // camera. execute() has checked the number of arguments, so t[0], and t[1] for tap-world-at,
    // exist.
    ensureLaunched();
    auto& eng = session_->engine();
    engine::TouchCamera* touch = engine::TouchCamera::live(eng);
    if (!touch || !touch->camera()) return error = "no picture with a touch camera on screen", false;
    const engine::Camera& camera = *touch->camera();
    InputRouter router(eng);
    // Finds where an object stands on the canvas under the present pan and zoom. Absent and
    // inactive objects get separate messages, and the world depth plays no part.
    auto objectPoint = [&](const std::string& path, engine::Vec2& out) {
        engine::GameObject* o = eng.find(path, true);
        if (!o) return error = "no object at " + path, false;
        if (!o->activeInHierarchy()) return error = path + " is not active", false;
        engine::Vec3 p = o->position();
        out = camera.worldToCanvas({p.x, p.y});
        return true;
    };
    // Points on the border count as in view: 0 to 1080 across and 0 to 1920 down. A tap that the
    // router does not pass to the picture is reported as covered by the interface.
    auto tapAt = [&](engine::Vec2 p, const std::string& what) {
        if (p.x < 0 || p.y < 0 || p.x > engine::Camera::kCanvasWidth || p.y > engine::Camera::kCanvasHeight)
            return error = what + " is out of view (pan-to it first)", false;
        if (!router.worldTap(p)) return error = what + " is under the interface", false;
        return true;
    };
    if (command == "tap-world") {
        engine::Vec2 p;
        return objectPoint(t[0], p) && tapAt(p, t[0]);
    }
    if (command == "tap-world-at") {
        auto x = engine::parseFloatStrict(t[0]);
        auto y = engine::parseFloatStrict(t[1]);
        if (!x || !y) return error = "tap-world-at X Y", false;
        return tapAt({*x, *y}, "the point " + t[0] + " " + t[1]);
    }
    if (command == "pan-to") {
        engine::Vec2 p;
        if (!objectPoint(t[0], p)) return false;
        // The drag is the way from the object to the middle: an object at 300, 700 needs 240, 260
        // to reach 540, 960.
        return router.pan({engine::Camera::kCanvasWidth / 2 - p.x, engine::Camera::kCanvasHeight / 2 - p.y});
    }
    // The command left over is zoom. Factors between 0 and 1 zoom out, and the middle of the
    // canvas is passed as the point to zoom at.
    auto f = engine::parseFloatStrict(t[0]);
    if (!f || *f <= 0) return error = "zoom needs a factor above 0", false;
    return router.zoom(*f, {engine::Camera::kCanvasWidth / 2, engine::Camera::kCanvasHeight / 2});
}

const std::vector<ScenarioRunner::Command>& ScenarioRunner::commands() {
    using A = const Args&;
    using R = ScenarioRunner&;
    // Built once, on first use. A row holds the command words, the argument form, the help, the
    // least number of arguments and the action. The actions capture nothing and get the runner as
    // r, so one table serves any runner. A limit on extra arguments has to be checked by the
    // action itself.
    static const std::vector<Command> table =
        {
            {"frames", "N", "run N frames of 1/60 s", 1,
             [](R r, A a, std::string& error) {
                 auto n = engine::parseIntStrict(a[0]);
                 // Zero is allowed: "frames 0" runs no frame but still launches the game.
                 if (!n || *n < 0) return error = "frames needs a frame count", false;
                 r.ensureLaunched();
                 r.runFrames(*n);
                 return true;
             }},
            {"wait", "SECONDS", "run frames for that much game time (no real time passes)", 1,
             [](R r, A a, std::string& error) {
                 auto s = engine::parseFloatStrict(a[0]);
                 if (!s || *s < 0) return error = "wait needs seconds", false;
                 r.ensureLaunched();
                 // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. The small
                 // deduction absorbs float error, so that 0.5 s, which may come out slightly above
                 // 30, stays at 30 and does not become 31.
                 r.runFrames(static_cast<int>(std::ceil(*s / kFrame - 1e-4)));
                 return true;
             }},
            {"sleep", "SECONDS",
             "run frames while that much real time passes\n(for network answers that leave no key to await)",
             1,
             [](R r, A a, std::string& error) {
                 auto s = engine::parseFloatStrict(a[0]);
                 if (!s || *s < 0) return error = "sleep needs seconds", false;
                 r.ensureLaunched();
                 auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(*s);
                 while (std::chrono::steady_clock::now() < end && !r.session_->engine().quitRequested()) {
                     // Frames are paced at 1/60 s of real time, so game time and real time stay
                     // close together here, unlike in runUntil(). The wake-up is capped at the end
                     // of the sleep.
                     auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFrame);
                     r.session_->frame(kFrame);
                     std::this_thread::sleep_until(std::min(next, end));
                 }
                 return true;
             }},
            {"tap", "PATH", "tap the button or toggle at an object path (must be active and interactable)", 1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 auto& eng = r.session_->engine();
                 engine::GameObject* o = eng.find(a[0], true);
                 if (!o) return error = "no object at " + a[0], false;
                 if (!o->activeInHierarchy()) return error = a[0] + " is not active", false;
                 auto* b = o->getComponent<engine::Button>();
                 auto* tg = o->getComponent<engine::Toggle>();
                 if (!b && !tg) return error = a[0] + " is neither a button nor a toggle", false;
                 // When an object carries both parts, the button's state decides. A disabled
                 // component counts as not interactable.
                 if (b ? (!b->interactable || !b->enabled()) : (!tg->interactable || !tg->enabled()))
                     return error = a[0] + " is not interactable", false;
                 // The checks above explain the usual refusals; the router may still refuse, and
                 // then the line fails rather than passing without effect.
                 if (InputRouter(eng).tap(o) != InputRouter::TapResult::Acted)
                     return error = a[0] + " did not respond", false;
                 return true;
             }},
            {"type", "PATH TEXT", "enter TEXT into the input field at PATH", 1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 auto& eng = r.session_->engine();
                 engine::GameObject* o = eng.find(a[0], true);
                 // An absent object and an object without an input field give the same message.
                 auto* field = o ? o->getComponent<engine::InputField>() : nullptr;
                 if (!field) return error = "no input field at " + a[0], false;
                 if (!o->activeInHierarchy() || !field->interactable)
                     return error = a[0] + " is not active and interactable", false;
                 // rest(1) takes the text as written after the path, so several words need no
                 // quotes.
                 InputRouter(eng).submitText(*field, a.rest(1));
                 return true;
             }},
            {"tap-world", "PATH",
             "tap the picture of a touch camera where the object at PATH is (it must be in view and\n"
             "not under the interface)",
             1, [](R r, A a, std::string& error) { return r.world("tap-world", a.args, error); }},
            {"tap-world-at", "X Y", "tap the picture at a canvas point (0 0 top left, 1080 1920 bottom right)", 2,
             [](R r, A a, std::string& error) { return r.world("tap-world-at", a.args, error); }},
            {"pan-to", "PATH", "drag the picture so that the object at PATH comes to the middle of the view", 1,
             [](R r, A a, std::string& error) { return r.world("pan-to", a.args, error); }},
            {"zoom", "FACTOR", "pinch the picture (above 1 zooms in)", 1,
             [](R r, A a, std::string& error) { return r.world("zoom", a.args, error); }},
            {"back", "", "press the back key for one frame", 0,
             [](R r, A, std::string&) {
                 r.ensureLaunched();
                 r.runFrames(1, true);
                 return true;
             }},
            {"call", "Type.op [ARG ...]",
             "call an operation on the live component of that type, or a static operation;\n"
             "call Class.property reads it, call Class.property = VALUE writes it",
             1, [](R r, A a, std::string& error) { return r.call(a.args, error); }},
            {"net", "on|off", "network reachability of the device", 1,
             [](R r, A a, std::string& error) {
                 if (a[0] != "on" && a[0] != "off") return error = "net on|off", false;
                 // The value is stored twice: in device_ for sessions started later, and in the
                 // running engine so that it counts at once.
                 r.device_.networkReachable = a[0] == "on";
                 r.session_->engine().device().networkReachable = r.device_.networkReachable;
                 return true;
             }},
            {"disk", "MB", "free disk space of the device", 1,
             [](R r, A a, std::string& error) {
                 auto mb = engine::parseIntStrict(a[0]);
                 if (!mb || *mb < 0) return error = "disk needs megabytes", false;
                 long long v = *mb;
                 // The lambda keeps its own copy of the number, since it is called after this
                 // command has returned.
                 r.device_.freeDiskMB = [v] { return v; };
                 r.session_->engine().device().freeDiskMB = r.device_.freeDiskMB;
                 return true;
             }},
            {"clock", "+N(d|h|m|s)", "move the device clock forward by N days, hours, minutes or seconds", 1,
             [](R r, A a, std::string& error) {
                 const std::string& v = a[0];
                 char unit = v.empty() ? ' ' : v.back();
                 // The shortest valid form has three characters, such as +1d. The middle part is
                 // the number: "+36h" gives 36 and the unit h.
                 auto n = v.size() >= 3 && v[0] == '+' ? engine::parseIntStrict(v.substr(1, v.size() - 2))
                                                       : std::nullopt;
                 if (!n || *n < 0 || (unit != 'd' && unit != 'h' && unit != 's' && unit != 'm'))
                     return error = "clock +N followed by d, h, m or s", false;
                 // "+2h" becomes 2 * 3600 = 7200 seconds. The 64-bit factor makes the product
                 // 64-bit too.
                 int64_t mult = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : 1;
                 auto& eng = r.session_->engine();
                 eng.clock().advance(static_cast<double>(*n * mult));
                 r.options_.clockStart = eng.clock().now();
                 return true;
             }},
            {"lang", "NAME", "system language of the device (takes effect at the next launch)", 1,
             [](R r, A a, std::string&) {
                 r.device_.systemLanguage = a[0];
                 r.session_->engine().device().systemLanguage = a[0];
                 return true;
             }},
            {"sdk consent-applies", "yes|no|unknown",
             "the ad SDK's answer: do consent rules apply to this player\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (a[0] != "yes" && a[0] != "no" && a[0] != "unknown")
                     return error = "sdk consent-applies yes|no|unknown", false;
                 // Stored in the runner and then applied, so the running SDK and those of later
                 // sessions give the same answer.
                 r.adApplies_ = platform::LocalAdSdk::parseApplies(a[0]);
                 r.applyAdSdk();
                 return true;
             }},
            {"sdk consent-status", "unknown|granted|denied",
             "the ad SDK's consent status (kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (a[0] != "unknown" && a[0] != "granted" && a[0] != "denied")
                     return error = "sdk consent-status unknown|granted|denied", false;
                 r.adStatus_ = a[0] == "granted"  ? platform::AdSdk::ConsentStatus::Granted
                               : a[0] == "denied" ? platform::AdSdk::ConsentStatus::Denied
                                                  : platform::AdSdk::ConsentStatus::Unknown;
                 r.applyAdSdk();
                 return true;
             }},
            {"sdk purchase", "ask|purchased|cancelled|failed|pending|owned",
             "how the purchase sheet is answered: ask waits for a tap on\nSdkPurchaseSheet/Panel/Buy or "
             ".../Cancel; the others answer it on the next frame (pending: paid\n3 s later; owned: an "
             "earlier unconsumed purchase of the product turns up)\n(kept across restarts)",
             1,
             [](R r, A a, std::string& error) {
                 // Checked and applied first, remembered second: a refused value does not reach
                 // sdkOutcomes_, which startSession() replays through applyAdSdk().
                 if (!applySdkOutcome("purchase", a[0], error)) return false;
                 r.sdkOutcomes_["purchase"] = a[0];
                 return true;
             }},
            {"sdk billing", "supported|unsupported",
             "the billing service's answer at start-up\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("billing", a[0], error)) return false;
                 r.sdkOutcomes_["billing"] = a[0];
                 return true;
             }},
            {"sdk products", "answer|none",
             "the product request is answered, or answered with no list\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("products", a[0], error)) return false;
                 r.sdkOutcomes_["products"] = a[0];
                 return true;
             }},
            {"sdk consume", "ok|fail",
             "consuming a credited purchase succeeds or fails\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("consume", a[0], error)) return false;
                 r.sdkOutcomes_["consume"] = a[0];
                 return true;
             }},
            {"sdk video", "ask|complete|skip|nofill|fail",
             "rewarded videos: ask waits for a tap on SdkVideoOverlay/Close; complete plays\nto the end (5 "
             "s) and closes; skip closes after 1 s (no reward); nofill: no video is available;\nfail: the "
             "SDK reports a show failure\n(kept across restarts)",
             1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("video", a[0], error)) return false;
                 r.sdkOutcomes_["video"] = a[0];
                 return true;
             }},
            {"sdk interstitial", "fill|nofill|error|expire",
             "what an interstitial request brings\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("interstitial", a[0], error)) return false;
                 r.sdkOutcomes_["interstitial"] = a[0];
                 return true;
             }},
            {"sdk interstitial-ending", "ask|complete|skip",
             "how a shown interstitial is closed (as for videos)\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("interstitial-ending", a[0], error)) return false;
                 r.sdkOutcomes_["interstitial-ending"] = a[0];
                 return true;
             }},
            {"sdk banner", "fill|nofill|error", "what a banner request brings\n(kept across restarts)", 1,
             [](R r, A a, std::string& error) {
                 if (!applySdkOutcome("banner", a[0], error)) return false;
                 r.sdkOutcomes_["banner"] = a[0];
                 return true;
             }},
            {"sdk callbacks", "hold|release",
             "the SDKs' answers wait (hold) or are delivered (release); a restart while answers wait "
             "drops\nthem, as a kill does (paid purchases stay with the billing service)",
             1,
             [](R r, A a, std::string& error) {
                 if (a[0] != "hold" && a[0] != "release") return error = "sdk callbacks hold|release", false;
                 r.ensureLaunched();
                 platform::SdkCallbacks::setHeld(a[0] == "hold");
                 return true;
             }},
            {"push", "opened|foreground [KEY=VALUE ...]",
             "a push message arrives with those data entries, opened from its\nnotification by the player or "
             "received while the game is in front",
             1,
             [](R, A a, std::string& error) {
                 if (a[0] != "opened" && a[0] != "foreground")
                     return error = "push opened|foreground [KEY=VALUE ...]", false;
                 platform::PushMessage message;
                 message.notificationOpened = a[0] == "opened";
                 // The entries begin after the opened or foreground word. The first = ends the
                 // key, so a link with its own = signs stays whole as a value.
                 for (size_t i = 1; i < a.args.size(); ++i) {
                     auto eq = a[i].find('=');
                     if (eq == std::string::npos)
                         return error = "push data entries are KEY=VALUE: " + a[i], false;
                     message.data.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
                 }
                 // Delivery needs the local push SDK, whose post() is used here; with another one
                 // installed the line fails.
                 auto* push = dynamic_cast<platform::LocalPushSdk*>(&platform::Platform::push());
                 if (!push) return error = "the push SDK of this run takes no messages", false;
                 push->post(std::move(message));
                 return true;
             }},
            {"pause", "", "the app goes to the background", 0,
             [](R r, A, std::string&) {
                 r.setBackground(true);
                 return true;
             }},
            {"resume", "", "the app comes back from the background", 0,
             [](R r, A, std::string&) {
                 r.setBackground(false);
                 return true;
             }},
            {"load", "SCENE", "load a scene in place of the loaded ones (as the game's own scene loads do)",
             1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 auto& eng = r.session_->engine();
                 if (!eng.sceneExists(a[0])) return error = "no scene " + a[0], false;
                 eng.dispatch([&] { eng.loadScene(a[0]); });
                 return true;
             }},
            {"restart", "", "quit and start a new game process on the same data folder", 0,
             [](R r, A, std::string&) {
                 auto& eng = r.session_->engine();
                 // The store is flushed first, then the clock and the folder are read from the old
                 // engine; startSession() destroys it, and eng must not be used after that. The
                 // new session thus goes on from the same data and time.
                 r.session_->shutdown();
                 r.options_.clockStart = eng.clock().now();
                 r.options_.dataDir = eng.config().dataDir;
                 r.startSession();
                 return true;
             }},
            {"set", "KEY int|string VALUE", "write a persistent key", 3,
             [](R r, A a, std::string& error) {
                 auto& store = r.session_->engine().store();
                 if (a[1] == "int") {
                     auto v = engine::parseIntStrict(a[2]);
                     if (!v) return error = "not an integer: " + a[2], false;
                     store.setInt(a[0], *v);
                 } else if (a[1] == "string") {
                     // Takes the rest of the line, so a value may contain spaces. An empty string
                     // is written as "", which still counts as the third argument.
                     store.setString(a[0], a.rest(2));
                 } else {
                     return error = "set KEY int|string VALUE", false;
                 }
                 return true;
             }},
            {"get", "KEY", "print a persistent key", 1,
             [](R r, A a, std::string&) {
                 // Reading does not launch the game, so a script can look at the store before the
                 // first scene changes it.
                 bool found;
                 std::string v = storedValue(r.session_->engine().store(), a[0], found);
                 r.out_ << a[0] << " = " << (found ? v : "(absent)") << "\n";
                 return true;
             }},
            {"await key", "KEY VALUE [S]",
             "run frames (real time passing) until the key holds VALUE;\n"
             "fails after S real seconds (default 30)",
             2,
             [](R r, A a, std::string& error) {
                 double limit = 30;
                 if (!readLimit(a.args, 2, limit, error)) return false;
                 bool found = false;
                 std::string v;
                 // found and v are refreshed at each test and keep the last values seen, which the
                 // failure message shows.
                 bool ok = r.runUntil(limit, [&] {
                     v = storedValue(r.session_->engine().store(), a[0], found);
                     return found && v == a[1];
                 });
                 if (!ok)
                     error = "expected key " + a[0] + " = " + a[1] + " within " + secondsText(limit) +
                             " s, found " + (found ? v : "no such key");
                 return ok;
             }},
            {"await log", "TEXT [S]",
             "run frames (real time passing) until a debug log line containing TEXT\n"
             "is written (since the last expect log); fails after S real seconds\n"
             "(default 30); quote TEXT with spaces",
             1,
             [](R r, A a, std::string& error) {
                 double limit = 30;
                 if (!readLimit(a.args, 1, limit, error)) return false;
                 // The text is a single word or a quoted one, because the next argument is the
                 // limit. A hit moves the log cursor, which this command shares with expect log.
                 bool ok = r.runUntil(limit, [&] { return r.takeLogLine(a[0]); });
                 if (!ok)
                     error = "expected a log line containing \"" + a[0] + "\" within " + secondsText(limit) +
                             " s, found none";
                 return ok;
             }},
            {"server fault", "PATH MODE [BYTES_PER_SECOND]",
             "the local server (--server-root) answers PATH with a fault (\"500\", \"404\", ...);\n"
             "\"trickle\" sends at BYTES_PER_SECOND (default 1024)",
             2,
             [](R r, A a, std::string& error) {
                 return r.serverFault(a[0], a[1], a.args.size() > 2 ? a[2] : "", error);
             }},
            {"server healthy", "", "the local server answers every path normally again", 0,
             [](R r, A, std::string& error) { return r.serverFault("", "", "", error); }},
            {"await post", "FORM [field=value ...]",
             "run frames until the local server stored a post of the form (\"surveys\" or\n"
             "\"feedback\") with these fields (at most 30 real seconds); each post matches once",
             1, [](R r, A a, std::string& error) { return r.awaitPost(a, error); }},
            {"dump", "", "print the story stage (if one is loaded) and the visible UI tree", 0,
             [](R r, A, std::string&) {
                 r.ensureLaunched();
                 r.out_ << StageSnapshot::take(r.session_->engine()).describe();
                 r.out_ << UiSnapshot::dumpTree(r.session_->engine());
                 return true;
             }},
            {"next", "",
             "advance the story's current line as a tap does (completing the typewriter first),\n"
             "then run until the story waits for the player again",
             0,
             [](R r, A, std::string& error) {
                 r.ensureLaunched();
                 return StagePlayer(*r.session_).next(error);
             }},
            {"choose", "N", "pick the Nth option of the menu shown", 1,
             [](R r, A a, std::string& error) {
                 auto n = engine::parseIntStrict(a[0]);
                 if (!n) return error = "choose N (the option's number, from 1)", false;
                 r.ensureLaunched();
                 return StagePlayer(*r.session_).choose(*n, error);
             }},
            {"dress", "left|right|skip",
             "on the dress screen: wear the outfit of a side (buy it when it is not owned), or skip",
             1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 return StagePlayer(*r.session_).dress(a[0], error);
             }},
            {"play-to-end", "first|last [S]",
             "play the running chapter to its end, picking the first (last) option of every menu\n"
             "that the coins cover, and on a dress screen the left (right) outfit when owned or\n"
             "affordable, else skipping; within S real seconds (default 60); fails with the line\n"
             "it is stuck on",
             1,
             [](R r, A a, std::string& error) {
                 // The upper bound is checked here because the table holds a minimum only.
                 if ((a[0] != "first" && a[0] != "last") || a.args.size() > 2)
                     return error = "play-to-end first|last [SECONDS]", false;
                 double limit = 60;
                 if (a.args.size() == 2) {
                     auto v = engine::parseFloatStrict(a[1]);
                     if (!v || *v <= 0)
                         return error = "play-to-end: seconds must be a positive number", false;
                     limit = *v;
                 }
                 r.ensureLaunched();
                 return StagePlayer(*r.session_).playToEnd(a[0] == "last", limit, error);
             }},
            {"expect stage", "TEXT", "the stage description (as dump prints it) contains TEXT", 1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 std::string expected = a.rest(0);
                 std::string found = StageSnapshot::take(r.session_->engine()).describe();
                 // An empty description means no stage is loaded, which gets its own message
                 // rather than an empty listing.
                 if (found.empty())
                     return error = "expected stage \"" + expected + "\", found no stage", false;
                 if (found.find(expected) == std::string::npos)
                     return error = "expected the stage to show \"" + expected + "\", found:\n" + found,
                            false;
                 return true;
             }},
            {"screenshot", "FILE", "draw the current screen (1080x1920, off-screen) into a PNG file", 1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 std::string path = a.rest(0);
                 if (!OffscreenRenderer::capture(r.session_->engine(), path, error))
                     return error = "screenshot: " + error, false;
                 r.out_ << "screenshot " << path << "\n";
                 return true;
             }},
            {"expect result", "VALUE", "the last call returned VALUE (booleans as true/false)", 1,
             [](R r, A a, std::string& error) {
                 std::string expected = a.rest(0);
                 // There is no result before the first call, or after one whose operation returned
                 // nothing.
                 if (!r.lastResult_)
                     return error = "expected result " + expected + ", found no result", false;
                 std::string found = engine::valueToString(*r.lastResult_);
                 if (found != expected)
                     return error = "expected result " + expected + ", found " + found, false;
                 return true;
             }},
            {"expect scene", "NAME", "the active scene", 1,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 std::string found = r.session_->engine().activeSceneName();
                 if (found != a[0])
                     return error =
                                "expected scene " + a[0] + ", found " + (found.empty() ? "(none)" : found),
                            false;
                 return true;
             }},
            {"expect active", "PATH", "the object at PATH is active in the hierarchy", 1,
             [](R r, A a, std::string& error) { return r.expectActive(a[0], true, error); }},
            {"expect inactive", "PATH", "the object at PATH is inactive", 1,
             [](R r, A a, std::string& error) { return r.expectActive(a[0], false, error); }},
            {"expect text", "PATH TEXT", "the text shown by the label at PATH (or its first child label)", 2,
             [](R r, A a, std::string& error) {
                 r.ensureLaunched();
                 engine::GameObject* o = r.session_->engine().find(a[0], true);
                 if (!o) return error = "no object at " + a[0], false;
                 auto* text = o->getComponent<engine::Text>();
                 // The object's own label wins; a child's is the fallback, so the path of a button
                 // can be given for its caption.
                 if (!text) text = o->getComponentInChildren<engine::Text>(true);
                 if (!text) return error = a[0] + " shows no text", false;
                 std::string expected = a.rest(1);
                 if (text->text != expected)
                     return error = "expected text \"" + expected + "\", found \"" + text->text + "\"", false;
                 return true;
             }},
            {"expect key", "KEY VALUE", "the persistent key holds VALUE", 2,
             [](R r, A a, std::string& error) {
                 bool found;
                 std::string v = storedValue(r.session_->engine().store(), a[0], found);
                 std::string expected = a.rest(1);
                 if (!found)
                     return error = "expected key " + a[0] + " = " + expected + ", found no such key", false;
                 if (v != expected)
                     return error = "expected key " + a[0] + " = " + expected + ", found " + v, false;
                 return true;
             }},
            {"expect nokey", "KEY", "the persistent key does not exist", 1,
             [](R r, A a, std::string& error) {
                 bool found;
                 std::string v = storedValue(r.session_->engine().store(), a[0], found);
                 if (found) return error = "expected no key " + a[0] + ", found " + v, false;
                 return true;
             }},
            {"expect event", "NAME [param=value ...]", "an analytics event sent since the last expect event",
             1, [](R r, A a, std::string& error) { return r.expectEvent(a, error); }},
            {"expect alert", "TITLE", "a native alert shown since the last expect alert", 1,
             [](R r, A a, std::string& error) {
                 std::string title = a.rest(0);
                 const auto& h = engine::NativeAlerts::history();
                 // Starts after the last alert matched. A hit moves the cursor past it and past
                 // the alerts before it, so alerts have to be expected in the order they appear.
                 for (size_t i = r.alertCursor_; i < h.size(); ++i)
                     if (h[i].title == title) {
                         r.alertCursor_ = i + 1;
                         return true;
                     }
                 // The min keeps the subtraction from wrapping when the cursor is beyond the
                 // history: with 2 alerts and a cursor of 5 the count is 0.
                 return error = "expected alert \"" + title + "\", found " +
                                std::to_string(h.size() - std::min(h.size(), r.alertCursor_)) +
                                " other alert(s)",
                        false;
             }},
            {"expect url", "PREFIX", "a URL opened since the last expect url", 1,
             [](R r, A a, std::string& error) {
                 const auto& h = engine::UrlOpener::history();
                 // rfind with position 0 tests the start of the address alone, so a script can
                 // leave out a query that varies.
                 for (size_t i = r.urlCursor_; i < h.size(); ++i)
                     if (h[i].rfind(a[0], 0) == 0) {
                         r.urlCursor_ = i + 1;
                         return true;
                     }
                 std::string seen;
                 for (size_t i = r.urlCursor_; i < h.size(); ++i) seen += " " + h[i];
                 return error = "expected url " + a[0] + "..., found" + (seen.empty() ? " none" : seen),
                        false;
             }},
            {"expect nourl", "", "no URL opened since the last expect url", 0,
             [](R r, A, std::string& error) {
                 const auto& h = engine::UrlOpener::history();
                 std::string seen;
                 for (size_t i = r.urlCursor_; i < h.size(); ++i) seen += " " + h[i];
                 if (seen.empty()) return true;
                 return error = "expected no url opened since the last expect url, found" + seen, false;
             }},
            {"expect sound", "music|effect|stop CLIP",
         "the game asked for that sound since the last expect sound (music: a track started,\nstop: the "
         "track ended)",
         2,
         [](R r, A a, std::string& error) {
             using Kind = engine::Audio::CueKind;
             if (a[0] != "music" && a[0] != "effect" && a[0] != "stop")
                 return error = "expect sound music|effect|stop CLIP", false;
             const Kind kind = a[0] == "music" ? Kind::Music : a[0] == "effect" ? Kind::Effect : Kind::StopMusic;
             const auto& h = engine::Audio::history();
             // A cursor beyond the end means the history is shorter than at the last match, so the
             // search starts again at its beginning.
             if (r.soundCursor_ > h.size()) r.soundCursor_ = 0;
             std::string seen;
             for (size_t i = r.soundCursor_; i < h.size(); ++i) {
                 // Kind and clip must both fit. Sounds passed over on the way to a hit are
                 // consumed with it.
                 if (h[i].kind == kind && h[i].clip == a[1]) {
                     r.soundCursor_ = i + 1;
                     return true;
                 }
                 seen += " " + h[i].clip;
             }
             return error = "expected sound " + a[0] + " " + a[1] + ", found" + (seen.empty() ? " none" : seen),
                    false;
         }},
        {"expect nosound", "", "the game asked for no sound since the last expect sound", 0,
         [](R r, A, std::string& error) {
             const auto& h = engine::Audio::history();
             std::string seen;
             for (size_t i = r.soundCursor_; i < h.size(); ++i) seen += " " + h[i].clip;
             if (seen.empty()) return true;
             return error = "expected no sound since the last expect sound, found" + seen, false;
         }},
        {"expect log", "TEXT", "a debug log line containing TEXT written since the last expect log", 1,
             [](R r, A a, std::string& error) {
                 std::string fragment;
                 // The words are joined with single spaces, so text without quotes works as long
                 // as the log has single spaces there.
                 for (size_t i = 0; i < a.args.size(); ++i) fragment += (i > 0 ? " " : "") + a[i];
                 if (r.takeLogLine(fragment)) return true;
                 return error = "expected a log line containing \"" + fragment +
                                "\", found none since the last check",
                        false;
             }},
            {"seed", "N",
         "seed the game's random numbers: what the game draws from now on follows from N (for example the\n"
         "objects a hidden-object round lists, drawn when the round starts)",
         1,
         [](R r, A a, std::string& error) {
             auto n = engine::parseIntStrict(a[0]);
             if (!n || *n < 0) return error = "seed N (a whole number, 0 or more)", false;
             // The launch comes before the seeding, so numbers the first scene may draw while
             // loading do not use up part of the seeded sequence.
             r.ensureLaunched();
             r.session_->engine().random().seed(static_cast<uint32_t>(*n));
             return true;
         }},
        {"expect noerror", "",
         "no error was written to the debug log since the last expect noerror (or the start)", 0,
         [](R r, A, std::string& error) {
             const auto& lines = engine::Log::lines();
             // As in takeLogLine(), a cursor past the end means the log is shorter than it was,
             // and the check covers what is left of it.
             if (r.errorCursor_ > lines.size()) r.errorCursor_ = 0;
             std::string found;
             for (size_t i = r.errorCursor_; i < lines.size(); ++i)
                 if (lines[i].level == engine::Log::Level::Error) found += "\n  " + lines[i].text;
             // Moved whether or not errors were found, so the next check judges the lines written
             // after this one.
             r.errorCursor_ = lines.size();
             if (found.empty()) return true;
             return error = "expected no error in the log, found:" + found, false;
         }},
        {"expect noposts", "FORM",
             "the local server stored no post of the form since the last one matched", 1,
             [](R r, A a, std::string& error) {
                 std::vector<std::string> lines;
                 if (!r.serverPosts(a[0], lines, error)) return false;
                 // A form not matched before gets 0 here, so a post of it stored at any time
                 // counts as unexpected.
                 size_t seen = r.postCursor_[a[0]];
                 if (lines.size() > seen)
                     return error = "expected no " + a[0] + " post, found " + lines[seen], false;
                 return true;
             }},
        };
    return table;
}

// Finds the table row whose words open the line and runs it with the remaining words. "expect key
// gold 5" selects the row "expect key", leaving gold and 5 as arguments and 2 as the number of
// words that rest() must skip.
bool ScenarioRunner::execute(const std::vector<std::string>& t, const std::string& line, std::string& error) {
    const Command* best = nullptr;
    size_t bestWords = 0;
    for (const Command& c : commands()) {
        std::string error;
        auto words = tokenize(c.words, error);
        // Rows that cannot beat the present best, or have more words than the line, are passed
        // over. The length test also keeps std::equal from reading beyond t.
        if (words.size() <= bestWords || words.size() > t.size()) continue;
        // Whole words are compared, so "sdk interstitial-ending" is not mistaken for "sdk
        // interstitial".
        if (std::equal(words.begin(), words.end(), t.begin())) {
            best = &c;
            bestWords = words.size();
        }
    }
    if (!best) {
        // A known first word with a wrong second one gets the list of valid forms; "await foo"
        // names await key, await log and await post.
        std::string forms;
        for (const Command& c : commands())
            if (c.words.rfind(t[0] + " ", 0) == 0) forms += (forms.empty() ? "" : ", ") + c.words;
        if (!forms.empty()) return error = t[0] + " takes one of: " + forms, false;
        return error = "unknown command \"" + t[0] + "\"", false;
    }
    Args args{std::vector<std::string>(t.begin() + static_cast<long>(bestWords), t.end()), line, bestWords};
    // Checked centrally, which lets the actions index their required arguments without testing the
    // size.
    if (args.args.size() < best->minArguments)
        return error = best->words + " needs " + std::to_string(best->minArguments) +
                       " argument(s): " + best->words + " " + best->arguments,
               false;
    return best->run(*this, args, error);
}

void ScenarioRunner::setBackground(bool paused) {
    ensureLaunched();
    auto& eng = session_->engine();
    // Pausing takes the focus away and resuming gives it back. The two change together in one
    // dispatch, in the same order as in GameSession::shutdown().
    eng.dispatch([&] {
        eng.setPaused(paused);
        eng.setFocus(!paused);
    });
}

// Searches the lines after the last match and remembers the one it finds. expect log and await log
// share this cursor, so text has to be expected in the order it was logged.
bool ScenarioRunner::takeLogLine(const std::string& fragment) {
    const auto& lines = engine::Log::lines();
    if (logCursor_ > lines.size()) logCursor_ = 0;  // the log dropped its oldest lines
    for (size_t i = logCursor_; i < lines.size(); ++i)
        if (lines[i].text.find(fragment) != std::string::npos) {
            logCursor_ = i + 1;
            return true;
        }
    return false;
}

// An object that does not exist fails both forms, so expect inactive cannot pass on a misspelt
// path.
bool ScenarioRunner::expectActive(const std::string& path, bool active, std::string& error) {
    ensureLaunched();
    engine::GameObject* o = session_->engine().find(path, true);
    const char* what = active ? "active" : "inactive";
    if (!o) return error = std::string("expected ") + what + " " + path + ", found no such object", false;
    bool is = o->activeInHierarchy();
    if (is != active)
        return error = "expected " + path + " " + what + ", found it " + (is ? "active" : "inactive"), false;
    return true;
}

// Looks for an event with the given name that carries the wanted parameters; other parameters on
// it are ignored. A hit moves the cursor past it, so events are to be expected in the order they
// were sent.
bool ScenarioRunner::expectEvent(const Args& a, std::string& error) {
    const auto& records = session_->analytics().records();
    std::vector<std::pair<std::string, std::string>> wanted;
    for (size_t i = 1; i < a.args.size(); ++i) {
        size_t eq = a[i].find('=');
        if (eq == std::string::npos) return error = "expected param=value, got " + a[i], false;
        wanted.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
    }
    std::string seen;
    for (size_t i = eventCursor_; i < records.size(); ++i) {
        const auto& r = records[i];
        // Records that are not events share the list and are skipped.
        if (!r.isEvent || r.name != a[0]) continue;
        bool match = true;
        for (auto& [k, v] : wanted) {
            bool has = false;
            // Values are compared as text, so a count sent as the integer 3 matches count=3.
            for (auto& p : r.parameters)
                if (p.name == k && paramText(p) == v) has = true;
            if (!has) match = false;
        }
        if (match) {
            eventCursor_ = i + 1;
            return true;
        }
        // Events with the right name but other values are gathered for the message, which lets the
        // reader see which parameter differed.
        seen += "\n    " + describe(r);
    }
    error = "expected event " + a.rest(0) + ", found " +
            (seen.empty() ? std::string("no such event since the last check") : "only:" + seen);
    return false;
}

// Runs an operation by name. An operation of a component type goes to the live instance; if there
// is none, or the type has no such operation, the static table is tried. A returned value is
// printed and kept for expect result.
bool ScenarioRunner::call(const std::vector<std::string>& t, std::string& error) {
    if (t.empty()) return error = "call Type.operation [ARG ...]", false;
    auto& eng = session_->engine();
    const std::string& target = t[0];
    size_t dot = target.find('.');
    // Both halves must be present: "Type." and ".op" are refused. The first dot splits, so later
    // dots belong to the operation's name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return error = "call Type.operation", false;
    std::string type = target.substr(0, dot), op = target.substr(dot + 1);
    std::vector<std::string> args(t.begin() + 1, t.end());
    engine::Value result;
    bool ok = false;
    bool handled = false;
    if (const auto* ct = engine::ComponentRegistry::find(type); ct && ct->operations.count(op)) {
        // Launched before the search, because the live instances come from loaded scenes. A call
        // that goes straight to the static table works without a launch.
        ensureLaunched();
        if (engine::Component* c = engine::ComponentRegistry::findLive(type)) {
            handled = true;
            eng.dispatch([&] {
                ok = engine::ComponentRegistry::call(c->gameObject(), type, op, args, result, error);
            });
        } else if (!engine::OperationRegistry::find(target)) {
            return error = "no live " + type + " in the loaded scenes", false;
        }
    }
    if (!handled) {
        std::string name = target;
        // A property write is looked up under the name with " =" at its end, so the sign must
        // stand as a word of its own: "Shop.price = 5" looks up "Shop.price =" with the argument
        // 5.
        if (!args.empty() && args[0] == "=") {
            name += " =";
            args.erase(args.begin());
        }
        const engine::TextCall* fn = engine::OperationRegistry::find(name);
        if (!fn) return error = "unknown operation " + name, false;
        eng.dispatch([&] { ok = (*fn)(args, result, error); });
        if (!ok) error = name + ": " + error;
    }
    if (!ok) return false;
    // An operation without a return value clears the last result, so expect result cannot pass on
    // the value of an earlier call.
    if (!std::holds_alternative<std::monostate>(result)) {
        out_ << target << " -> " << engine::valueToString(result) << "\n";
        lastResult_ = result;
    } else {
        lastResult_.reset();
    }
    return true;
}

// ---------------------------------------------------------------- the local server

bool ScenarioRunner::serverPosts(const std::string& form, std::vector<std::string>& lines,
                                 std::string& error) {
    if (options_.serverRoot.empty())
        return error = "no --server-root: the local server's folder is unknown", false;
    // The form becomes part of a file name, so names outside the two are refused before a path is
    // built.
    if (form != "surveys" && form != "feedback")
        return error = "the forms are \"surveys\" and \"feedback\"", false;
    // A file that does not exist yields no lines and no error, which reads as no posts yet. Lines
    // are appended to the list, so a caller that reads again empties it first.
    std::ifstream in(options_.serverRoot + "/posts/" + form + ".jsonl");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return true;
}

// An empty path makes the server healthy again.
bool ScenarioRunner::serverFault(const std::string& path, const std::string& mode, const std::string& rate,
                                 std::string& error) {
    if (options_.serverRoot.empty())
        return error = "no --server-root: the local server's folder is unknown", false;
    const std::string faults = options_.serverRoot + "/faults.json";
    if (path.empty()) {
        // Removing the file drops the faults of every path together; it is no error if there was
        // no file.
        std::remove(faults.c_str());
        return true;
    }
    nlohmann::json doc = nlohmann::json::object();
    if (std::ifstream in(faults); in) {
        // Parsing without exceptions gives a discarded value for a damaged file, and the faults
        // then start again from an empty object. A readable file is kept and added to, so faults
        // on other paths stay.
        doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) doc = nlohmann::json::object();
    }
    // Replaces an earlier fault on the same path: PATH /a with MODE 500 gives
    // {"/a":{"mode":"500"}}.
    doc[path] = {{"mode", mode}};
    if (!rate.empty()) {
        char* end = nullptr;
        long bytesPerSecond = std::strtol(rate.c_str(), &end, 10);
        // Refuses "12k", where parsing stops before the end, and "0". This happens before the file
        // is written, so a refused command changes nothing.
        if (mode != "trickle" || *end != '\0' || bytesPerSecond < 1)
            return error = "a rate is a positive number of bytes per second, for \"trickle\" only: " + rate,
                   false;
        doc[path]["bytesPerSecond"] = bytesPerSecond;
    }
    // Written beside the real file and renamed over it, so a server reading at that moment finds
    // the old faults or the new ones and not a half-written document.
    std::ofstream out(faults + ".tmp", std::ios::trunc);
    out << doc.dump();
    out.close();
    // Closing has flushed the stream, so a failed write shows in its state here and the old file
    // is left in place.
    if (!out || std::rename((faults + ".tmp").c_str(), faults.c_str()) != 0)
        return error = "cannot write " + faults, false;
    return true;
}

// Waits for a stored post whose fields match, checking the server's file between frames. Fields
// not named in the script are ignored, and posts passed over by a match are not looked at again.
bool ScenarioRunner::awaitPost(const Args& a, std::string& error) {
    const std::string& form = a[0];
    std::vector<std::pair<std::string, std::string>> wanted;
    for (size_t i = 1; i < a.args.size(); ++i) {
        size_t eq = a[i].find('=');
        if (eq == std::string::npos) return error = "expected field=value, got " + a[i], false;
        wanted.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
    }
    std::vector<std::string> lines;
    // A trial read before the wait reports an unknown server folder or a wrong form name at once,
    // without launching the game.
    if (!serverPosts(form, lines, error)) return false;
    // The reference lets the condition below move the position that expect noposts reads as well.
    size_t& cursor = postCursor_[form];
    bool readable = true;
    bool ok = runUntil(30, [&] {
        lines.clear();
        // A read that fails ends the wait by returning true; readable then tells this apart from a
        // match.
        if (!serverPosts(form, lines, error)) return !(readable = false);
        for (size_t i = cursor; i < lines.size(); ++i) {
            auto post = nlohmann::json::parse(lines[i], nullptr, false);
            // A line that is not complete JSON yet is skipped and read again on the next round.
            if (!post.is_object()) continue;
            bool match = true;
            // Fields match as JSON strings only: a number 5 in the post does not fit field=5.
            for (const auto& [k, v] : wanted)
                if (!post.contains(k) || !post[k].is_string() || post[k].get<std::string>() != v)
                    match = false;
            if (match) {
                cursor = i + 1;
                return true;
            }
        }
        return false;
    });
    if (!readable) return false;
    if (!ok) {
        std::string seen;
        // lines still holds the last read, so the message lists the posts stored since the cursor.
        for (size_t i = cursor; i < lines.size(); ++i) seen += "\n    " + lines[i];
        error = "expected a " + form + " post within 30 s, found " +
                (seen.empty() ? std::string("none") : "only:" + seen);
    }
    return ok;
}

}  // namespace app
