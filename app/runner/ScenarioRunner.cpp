#include "app/runner/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/runner/UiSnapshot.h"
#include "app/window/InputRouter.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Invoker.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/LocalAdSdk.h"
#include "platform/Platform.h"

namespace app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::string paramText(const platform::AnalyticsParameter& p) {
    if (auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    std::ostringstream os;
    os << std::get<double>(p.value);
    return os.str();
}

std::string describe(const platform::LocalAnalyticsSdk::Record& r) {
    std::string s = r.name;
    for (auto& p : r.parameters) s += " " + p.name + "=" + paramText(p);
    return s;
}

std::string storedValue(engine::PersistentStore& store, const std::string& key, bool& found) {
    auto text = store.textOf(key);
    found = text.has_value();
    return text.value_or("");
}
}  // namespace

ScenarioRunner::ScenarioRunner(SessionOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
    startSession();
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::startSession() {
    session_.reset();
    session_ = std::make_unique<GameSession>(options_, &device_);
    applyAdSdk();
    eventCursor_ = 0;
    alertCursor_ = 0;
    urlCursor_ = 0;
}

const char* ScenarioRunner::help() {
    return R"(Scenario commands (one per line, # starts a comment, "double quotes" group words):
  frames N                 run N frames of 1/60 s
  wait SECONDS             run frames for that much game time
  tap PATH                 tap the button or toggle at an object path (must be active and interactable)
  type PATH TEXT           enter TEXT into the input field at PATH
  back                     press the back key for one frame
  call Type.op [ARG ...]   call an operation on the live component of that type, or a static operation;
                           call Class.property reads it, call Class.property = VALUE writes it
  expect result VALUE      the last call returned VALUE (booleans as true/false)
  net on|off               network reachability of the device
  disk MB                  free disk space of the device
  clock +Nd|+Nh|+Ns        move the device clock forward
  lang NAME                system language of the device (takes effect at the next launch)
  sdk consent-applies yes|no|unknown    the ad SDK's answer: do consent rules apply to this player
  sdk consent-status unknown|granted|denied   the ad SDK's consent status (both kept across restarts)
  pause | resume           the app goes to the background / comes back
  load SCENE               load a scene in place of the loaded ones (as the game's own scene loads do)
  restart                  quit and start a new game process on the same data folder
  set KEY int|string VALUE write a persistent key;  get KEY  print it
  expect scene NAME        the active scene
  expect active PATH | expect inactive PATH
  expect text PATH TEXT    the text shown by the label at PATH
  expect key KEY VALUE | expect nokey KEY
  expect event NAME [param=value ...]   an analytics event sent since the last expect event
  expect alert TITLE       a native alert shown since the last expect alert
  expect url PREFIX        a URL opened since the last expect url
  expect log TEXT          a debug log line containing TEXT written since the last expect log
  await key KEY VALUE [S]  run frames until the key holds VALUE (at most S real seconds, default 30)
  await log TEXT           run frames until a debug log line containing TEXT is written (at most 30 real
                           seconds), like expect log
  server fault PATH MODE   the local server (--server-root) answers PATH with a fault ("500", "404", ...)
  server healthy           the local server answers every path normally again
  await post FORM [field=value ...]   run frames until the local server stored a post of the form
                           ("surveys" or "feedback") with these fields (at most 30 real seconds); each
                           post matches once
  expect noposts FORM      the local server stored no post of the form since the last one matched
  dump                     print the visible UI tree
  screenshot FILE          draw the current screen (1080x1920, off-screen) into a PNG file
The game launches (its first scene loads) at the first command that needs it running.
When the game quits by itself (its exit control), the run ends after that line and passes.)";
}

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

int ScenarioRunner::runText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
        if (session_ && session_->engine().quitRequested()) {
            out_ << name << ":" << number << ": the game quit; the run ends here\n";
            break;
        }
    }
    bool captured = captureFinalScreenshot();
    if (session_) session_->shutdown();
    if (!captured) return 1;
    out_ << name << ": all " << number << " lines passed\n";
    return 0;
}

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

// The local ad SDK answers consent questions as the script chose.
void ScenarioRunner::applyAdSdk() {
    if (auto* ads = dynamic_cast<platform::LocalAdSdk*>(&platform::Platform::ads())) {
        ads->applies = adApplies_;
        ads->status = adStatus_;
    }
}

void ScenarioRunner::ensureLaunched() {
    if (!session_->launched()) session_->launch();
}

void ScenarioRunner::runFrames(int n, bool backFirst) {
    for (int i = 0; i < n && !session_->engine().quitRequested(); ++i)
        session_->frame(kFrame, backFirst && i == 0);
}

// The text after the first `count` tokens of the line, as written (for free text arguments).
static std::string restAfter(const std::string& line, size_t count) {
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
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

bool ScenarioRunner::execute(const std::vector<std::string>& t, const std::string& line, std::string& error) {
    const std::string& cmd = t[0];
    auto& eng = session_->engine();
    auto need = [&](size_t n) {
        if (t.size() < n + 1) {
            error = cmd + " needs " + std::to_string(n) + " argument(s)";
            return false;
        }
        return true;
    };
    if (cmd == "frames") {
        if (!need(1)) return false;
        auto n = engine::parseIntStrict(t[1]);
        if (!n || *n < 0) return error = "frames needs a frame count", false;
        ensureLaunched();
        runFrames(*n);
        return true;
    }
    if (cmd == "wait") {
        if (!need(1)) return false;
        auto s = engine::parseFloatStrict(t[1]);
        if (!s || *s < 0) return error = "wait needs seconds", false;
        ensureLaunched();
        runFrames(static_cast<int>(std::ceil(*s / kFrame - 1e-4)));
        return true;
    }
    if (cmd == "tap") {
        if (!need(1)) return false;
        ensureLaunched();
        engine::GameObject* o = eng.find(t[1], true);
        if (!o) return error = "no object at " + t[1], false;
        if (!o->activeInHierarchy()) return error = t[1] + " is not active", false;
        auto* b = o->getComponent<engine::Button>();
        auto* tg = o->getComponent<engine::Toggle>();
        if (!b && !tg) return error = t[1] + " is neither a button nor a toggle", false;
        if (b ? (!b->interactable || !b->enabled()) : (!tg->interactable || !tg->enabled()))
            return error = t[1] + " is not interactable", false;
        if (InputRouter(eng).tap(o) != InputRouter::TapResult::Acted)
            return error = t[1] + " did not respond", false;
        return true;
    }
    if (cmd == "type") {
        if (!need(1)) return false;
        ensureLaunched();
        engine::GameObject* o = eng.find(t[1], true);
        auto* field = o ? o->getComponent<engine::InputField>() : nullptr;
        if (!field) return error = "no input field at " + t[1], false;
        if (!o->activeInHierarchy() || !field->interactable)
            return error = t[1] + " is not active and interactable", false;
        InputRouter(eng).submitText(*field, restAfter(line, 2));
        return true;
    }
    if (cmd == "screenshot") {
        if (!need(1)) return false;
        ensureLaunched();
        std::string path = restAfter(line, 1);
        if (!OffscreenRenderer::capture(eng, path, error)) return error = "screenshot: " + error, false;
        out_ << "screenshot " << path << "\n";
        return true;
    }
    if (cmd == "back") {
        ensureLaunched();
        runFrames(1, true);
        return true;
    }
    if (cmd == "call") return call(t, error);
    if (cmd == "net") {
        if (!need(1) || (t[1] != "on" && t[1] != "off")) return error = "net on|off", false;
        device_.networkReachable = t[1] == "on";
        eng.device().networkReachable = device_.networkReachable;
        return true;
    }
    if (cmd == "disk") {
        if (!need(1)) return false;
        auto mb = engine::parseIntStrict(t[1]);
        if (!mb || *mb < 0) return error = "disk needs megabytes", false;
        long long v = *mb;
        device_.freeDiskMB = [v] { return v; };
        eng.device().freeDiskMB = device_.freeDiskMB;
        return true;
    }
    if (cmd == "clock") {
        if (!need(1) || t[1].size() < 3 || t[1][0] != '+') return error = "clock +Nd|+Nh|+Ns", false;
        char unit = t[1].back();
        auto n = engine::parseIntStrict(t[1].substr(1, t[1].size() - 2));
        if (!n || (unit != 'd' && unit != 'h' && unit != 's' && unit != 'm'))
            return error = "clock +Nd|+Nh|+Ns", false;
        int64_t mult = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : 1;
        eng.clock().advance(static_cast<double>(*n * mult));
        options_.clockStart = eng.clock().now();
        return true;
    }
    if (cmd == "sdk") {
        if (!need(2)) return false;
        if (t[1] == "consent-applies" && (t[2] == "yes" || t[2] == "no" || t[2] == "unknown")) {
            adApplies_ = platform::LocalAdSdk::parseApplies(t[2]);
        } else if (t[1] == "consent-status" && (t[2] == "unknown" || t[2] == "granted" || t[2] == "denied")) {
            adStatus_ = t[2] == "granted"  ? platform::AdSdk::ConsentStatus::Granted
                        : t[2] == "denied" ? platform::AdSdk::ConsentStatus::Denied
                                           : platform::AdSdk::ConsentStatus::Unknown;
        } else {
            return error = "sdk consent-applies yes|no|unknown, or sdk consent-status unknown|granted|denied",
                   false;
        }
        applyAdSdk();
        return true;
    }
    if (cmd == "lang") {
        if (!need(1)) return false;
        device_.systemLanguage = t[1];
        eng.device().systemLanguage = t[1];
        return true;
    }
    if (cmd == "pause" || cmd == "resume") {
        ensureLaunched();
        bool paused = cmd == "pause";
        eng.dispatch([&] {
            eng.setPaused(paused);
            eng.setFocus(!paused);
        });
        return true;
    }
    if (cmd == "load") {
        if (!need(1)) return false;
        ensureLaunched();
        if (!eng.sceneExists(t[1])) return error = "no scene " + t[1], false;
        eng.dispatch([&] { eng.loadScene(t[1]); });
        return true;
    }
    if (cmd == "restart") {
        session_->shutdown();
        options_.clockStart = eng.clock().now();
        options_.dataDir = eng.config().dataDir;
        startSession();
        return true;
    }
    if (cmd == "set") {
        if (!need(3)) return false;
        if (t[2] == "int") {
            auto v = engine::parseIntStrict(t[3]);
            if (!v) return error = "not an integer: " + t[3], false;
            eng.store().setInt(t[1], *v);
        } else if (t[2] == "string") {
            eng.store().setString(t[1], restAfter(line, 3));
        } else {
            return error = "set KEY int|string VALUE", false;
        }
        return true;
    }
    if (cmd == "get") {
        if (!need(1)) return false;
        bool found;
        std::string v = storedValue(eng.store(), t[1], found);
        out_ << t[1] << " = " << (found ? v : "(absent)") << "\n";
        return true;
    }
    if (cmd == "await" && !(t.size() >= 2 && (t[1] == "post" || t[1] == "log"))) {
        // await key KEY VALUE [SECONDS]: frames run (with real time for the network to answer) until the
        // stored value is VALUE; an error when it is not so within SECONDS of real time (default 30).
        if (t.size() < 4 || t[1] != "key") return error = "await key KEY VALUE [SECONDS]", false;
        float limit = 30;
        if (t.size() >= 5) {
            auto v = engine::parseFloatStrict(t[4]);
            if (!v || *v <= 0) return error = "await key: seconds must be a positive number", false;
            limit = *v;
        }
        ensureLaunched();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        for (;;) {
            bool found;
            std::string v = storedValue(eng.store(), t[2], found);
            if (found && v == t[3]) return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return error = "expected key " + t[2] + " = " + t[3] + " within " + t.back() + " s, found " +
                               (found ? v : "no such key"),
                       false;
            session_->frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (cmd == "server") return serverCommand(t, error);
    if (cmd == "await" && t.size() >= 2 && t[1] == "post") return awaitPost(t, error);
    if (cmd == "await" && t.size() >= 2 && t[1] == "log") return awaitLog(t, error);
    if (cmd == "dump") {
        ensureLaunched();
        out_ << UiSnapshot::dumpTree(eng);
        return true;
    }
    if (cmd == "expect") return expect(t, line, error);
    error = "unknown command \"" + cmd + "\"";
    return false;
}

bool ScenarioRunner::call(const std::vector<std::string>& t, std::string& error) {
    if (t.size() < 2) return error = "call Type.operation [ARG ...]", false;
    auto& eng = session_->engine();
    const std::string& target = t[1];
    size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return error = "call Type.operation", false;
    std::string type = target.substr(0, dot), op = target.substr(dot + 1);
    std::vector<std::string> args(t.begin() + 2, t.end());
    engine::Value result;
    bool ok = false;
    bool handled = false;
    if (const auto* ct = engine::ComponentRegistry::find(type); ct && ct->operations.count(op)) {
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
    if (!std::holds_alternative<std::monostate>(result)) {
        out_ << target << " -> " << engine::valueToString(result) << "\n";
        lastResult_ = result;
    } else {
        lastResult_.reset();
    }
    return true;
}

bool ScenarioRunner::expect(const std::vector<std::string>& t, const std::string& line, std::string& error) {
    if (t.size() < 2) return error = "expect what?", false;
    auto& eng = session_->engine();
    const std::string& what = t[1];
    auto need = [&](size_t n) {
        if (t.size() < n + 2) {
            error = "expect " + what + " needs " + std::to_string(n) + " argument(s)";
            return false;
        }
        return true;
    };
    if (what == "result") {
        if (!need(1)) return false;
        std::string expected = restAfter(line, 2);
        if (!lastResult_) return error = "expected result " + expected + ", found no result", false;
        std::string found = engine::valueToString(*lastResult_);
        if (found != expected) return error = "expected result " + expected + ", found " + found, false;
        return true;
    }
    if (what == "scene") {
        if (!need(1)) return false;
        ensureLaunched();
        std::string found = eng.activeSceneName();
        if (found != t[2])
            return error = "expected scene " + t[2] + ", found " + (found.empty() ? "(none)" : found), false;
        return true;
    }
    if (what == "active" || what == "inactive") {
        if (!need(1)) return false;
        ensureLaunched();
        engine::GameObject* o = eng.find(t[2], true);
        if (!o) return error = "expected " + what + " " + t[2] + ", found no such object", false;
        bool active = o->activeInHierarchy();
        if (active != (what == "active"))
            return error = "expected " + t[2] + " " + what + ", found it " + (active ? "active" : "inactive"),
                   false;
        return true;
    }
    if (what == "text") {
        if (!need(2)) return false;
        ensureLaunched();
        engine::GameObject* o = eng.find(t[2], true);
        if (!o) return error = "no object at " + t[2], false;
        auto* text = o->getComponent<engine::Text>();
        if (!text) text = o->getComponentInChildren<engine::Text>(true);
        if (!text) return error = t[2] + " shows no text", false;
        std::string expected = restAfter(line, 3);
        if (text->text != expected)
            return error = "expected text \"" + expected + "\", found \"" + text->text + "\"", false;
        return true;
    }
    if (what == "key" || what == "nokey") {
        if (!need(what == "key" ? 2 : 1)) return false;
        bool found;
        std::string v = storedValue(eng.store(), t[2], found);
        if (what == "nokey") {
            if (found) return error = "expected no key " + t[2] + ", found " + v, false;
            return true;
        }
        std::string expected = restAfter(line, 3);
        if (!found) return error = "expected key " + t[2] + " = " + expected + ", found no such key", false;
        if (v != expected) return error = "expected key " + t[2] + " = " + expected + ", found " + v, false;
        return true;
    }
    if (what == "event") {
        if (!need(1)) return false;
        const auto& records = session_->analytics().records();
        std::vector<std::pair<std::string, std::string>> wanted;
        for (size_t i = 3; i < t.size(); ++i) {
            size_t eq = t[i].find('=');
            if (eq == std::string::npos) return error = "expected param=value, got " + t[i], false;
            wanted.emplace_back(t[i].substr(0, eq), t[i].substr(eq + 1));
        }
        std::string seen;
        for (size_t i = eventCursor_; i < records.size(); ++i) {
            const auto& r = records[i];
            if (!r.isEvent || r.name != t[2]) continue;
            bool match = true;
            for (auto& [k, v] : wanted) {
                bool has = false;
                for (auto& p : r.parameters)
                    if (p.name == k && paramText(p) == v) has = true;
                if (!has) match = false;
            }
            if (match) {
                eventCursor_ = i + 1;
                return true;
            }
            seen += "\n    " + describe(r);
        }
        error = "expected event " + restAfter(line, 2) + ", found " +
                (seen.empty() ? std::string("no such event since the last check") : "only:" + seen);
        return false;
    }
    if (what == "alert") {
        if (!need(1)) return false;
        std::string title = restAfter(line, 2);
        const auto& h = engine::NativeAlerts::history();
        for (size_t i = alertCursor_; i < h.size(); ++i)
            if (h[i].title == title) {
                alertCursor_ = i + 1;
                return true;
            }
        return error = "expected alert \"" + title + "\", found " +
                       std::to_string(h.size() - std::min(h.size(), alertCursor_)) + " other alert(s)",
               false;
    }
    if (what == "url") {
        if (!need(1)) return false;
        const auto& h = engine::UrlOpener::history();
        for (size_t i = urlCursor_; i < h.size(); ++i)
            if (h[i].rfind(t[2], 0) == 0) {
                urlCursor_ = i + 1;
                return true;
            }
        std::string seen;
        for (size_t i = urlCursor_; i < h.size(); ++i) seen += " " + h[i];
        return error = "expected url " + t[2] + "..., found" + (seen.empty() ? " none" : seen), false;
    }
    if (what == "noposts") {
        if (!need(1)) return false;
        std::vector<std::string> lines;
        if (!serverPosts(t[2], lines, error)) return false;
        size_t seen = postCursor_[t[2]];
        if (lines.size() > seen) return error = "expected no " + t[2] + " post, found " + lines[seen], false;
        return true;
    }
    if (what == "log") {
        if (!need(1)) return false;
        std::string fragment;
        for (size_t i = 2; i < t.size(); ++i) fragment += (i > 2 ? " " : "") + t[i];
        const auto& lines = engine::Log::lines();
        if (logCursor_ > lines.size()) logCursor_ = 0;  // the log dropped its oldest lines
        for (size_t i = logCursor_; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) {
                logCursor_ = i + 1;
                return true;
            }
        return error = "expected a log line containing \"" + fragment + "\", found none since the last check",
               false;
    }
    error = "unknown expectation \"" + what + "\"";
    return false;
}

// ---------------------------------------------------------------- the local server

bool ScenarioRunner::serverPosts(const std::string& form, std::vector<std::string>& lines,
                                 std::string& error) {
    if (options_.serverRoot.empty())
        return error = "no --server-root: the local server's folder is unknown", false;
    if (form != "surveys" && form != "feedback")
        return error = "the forms are \"surveys\" and \"feedback\"", false;
    std::ifstream in(options_.serverRoot + "/posts/" + form + ".jsonl");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return true;
}

bool ScenarioRunner::serverCommand(const std::vector<std::string>& t, std::string& error) {
    if (options_.serverRoot.empty())
        return error = "no --server-root: the local server's folder is unknown", false;
    const std::string faults = options_.serverRoot + "/faults.json";
    if (t.size() == 2 && t[1] == "healthy") {
        std::remove(faults.c_str());
        return true;
    }
    if (t.size() != 4 || t[1] != "fault") return error = "server fault PATH MODE | server healthy", false;
    nlohmann::json doc = nlohmann::json::object();
    if (std::ifstream in(faults); in) {
        doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) doc = nlohmann::json::object();
    }
    doc[t[2]] = {{"mode", t[3]}};
    std::ofstream out(faults + ".tmp", std::ios::trunc);
    out << doc.dump();
    out.close();
    if (!out || std::rename((faults + ".tmp").c_str(), faults.c_str()) != 0)
        return error = "cannot write " + faults, false;
    return true;
}

bool ScenarioRunner::awaitPost(const std::vector<std::string>& t, std::string& error) {
    if (t.size() < 3) return error = "await post FORM [field=value ...]", false;
    const std::string& form = t[2];
    std::vector<std::pair<std::string, std::string>> wanted;
    for (size_t i = 3; i < t.size(); ++i) {
        size_t eq = t[i].find('=');
        if (eq == std::string::npos) return error = "expected field=value, got " + t[i], false;
        wanted.emplace_back(t[i].substr(0, eq), t[i].substr(eq + 1));
    }
    ensureLaunched();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        std::vector<std::string> lines;
        if (!serverPosts(form, lines, error)) return false;
        size_t& cursor = postCursor_[form];
        for (size_t i = cursor; i < lines.size(); ++i) {
            auto post = nlohmann::json::parse(lines[i], nullptr, false);
            if (!post.is_object()) continue;
            bool match = true;
            for (const auto& [k, v] : wanted)
                if (!post.contains(k) || !post[k].is_string() || post[k].get<std::string>() != v)
                    match = false;
            if (match) {
                cursor = i + 1;
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            std::string seen;
            for (size_t i = cursor; i < lines.size(); ++i) seen += "\n    " + lines[i];
            return error = "expected a " + form + " post within 30 s, found " +
                           (seen.empty() ? std::string("none") : "only:" + seen),
                   false;
        }
        session_->frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ScenarioRunner::awaitLog(const std::vector<std::string>& t, std::string& error) {
    if (t.size() < 3) return error = "await log TEXT", false;
    std::string fragment;
    for (size_t i = 2; i < t.size(); ++i) fragment += (i > 2 ? " " : "") + t[i];
    ensureLaunched();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const auto& lines = engine::Log::lines();
        if (logCursor_ > lines.size()) logCursor_ = 0;  // the log dropped its oldest lines
        for (size_t i = logCursor_; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) {
                logCursor_ = i + 1;
                return true;
            }
        if (std::chrono::steady_clock::now() >= deadline)
            return error = "expected a log line containing \"" + fragment + "\" within 30 s, found none",
                   false;
        session_->frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace app
