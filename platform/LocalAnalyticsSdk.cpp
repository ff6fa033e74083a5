/*
 * Turns each event or user property into a Record, which append writes as one JSON line and then
 * keeps in memory. The readiness check waits on a frame hook, and logging does not depend on its
 * answer: records are accepted before, during and after the check.
 */
#include "platform/LocalAnalyticsSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace platform {

LocalAnalyticsSdk::LocalAnalyticsSdk(std::string logPath, Readiness readiness, float lateSeconds)
    : logPath_(std::move(logPath)), readiness_(readiness), lateSeconds_(lateSeconds) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    // The hook captures this, so one still waiting must not outlive the object. Zero means that no
    // hook is set.
    if (hook_ && engine::Engine::hasCurrent()) engine::Engine::current().removeFrameHook(hook_);
}

LocalAnalyticsSdk::Readiness LocalAnalyticsSdk::parseReadiness(const std::string& text) {
    if (text == "fail") return Readiness::Fail;
    if (text == "late") return Readiness::Late;
    return Readiness::Succeed;
}

void LocalAnalyticsSdk::checkAndFixDependencies(std::function<void(const std::string& status)> done) {
    auto& eng = engine::Engine::current();
    // A new check replaces one still waiting, whose done is then not called.
    if (hook_) eng.removeFrameHook(hook_);
    double due = engine::Time::state().unscaledTime + (readiness_ == Readiness::Late ? lateSeconds_ : 0);
    std::string status = readiness_ == Readiness::Fail ? "unavailable" : "available";
    hook_ = eng.addFrameHook([this, due, status, done] {
        // The small tolerance absorbs rounding: with a start at 10 and a delay of 3, a frame at
        // 12.9999999999 already counts as due.
        if (engine::Time::state().unscaledTime + 1e-9 < due) return;
        engine::Engine::current().removeFrameHook(hook_);
        // Cleared before done runs, so a check started from inside done keeps its own hook number.
        hook_ = 0;
        done(status);
    });
}

void LocalAnalyticsSdk::logEvent(const std::string& name) { append({true, name, {}}); }

void LocalAnalyticsSdk::logEvent(const std::string& name, const AnalyticsParameter& parameter) {
    append({true, name, {parameter}});
}

void LocalAnalyticsSdk::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    append({true, name, parameters});
}

void LocalAnalyticsSdk::setUserProperty(const std::string& name, const std::string& value) {
    append({false, name, {{"value", value}}});
}

// The type is written beside each value so that a reader can tell the text "5" from the integer 5.
// An empty path keeps records in memory only, and a file that cannot be opened costs a warning
// while the record is still kept.
void LocalAnalyticsSdk::append(Record record) {
    nlohmann::json line;
    line["kind"] = record.isEvent ? "event" : "user_property";
    line["name"] = record.name;
    auto params = nlohmann::json::array();
    for (auto& p : record.parameters) {
        nlohmann::json pj;
        pj["name"] = p.name;
        if (auto* s = std::get_if<std::string>(&p.value)) {
            pj["type"] = "text";
            pj["value"] = *s;
        } else if (auto* i = std::get_if<int64_t>(&p.value)) {
            pj["type"] = "int";
            pj["value"] = *i;
        } else {
            pj["type"] = "double";
            pj["value"] = std::get<double>(p.value);
        }
        params.push_back(pj);
    }
    line["params"] = params;
    if (!logPath_.empty()) {
        std::ofstream out(logPath_, std::ios::app);
        if (out)
            out << line.dump() << '\n';
        else
            engine::Log::warning("analytics: cannot append to " + logPath_);
    }
    records_.push_back(std::move(record));
}

}  // namespace platform
