/*
 * Stores log lines in one static list and echoes them to stderr by level. info(), warning() and
 * error() all pass through add(), which trims the list, appends the line and then prints it.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<Log::Line>& store() {
    static std::vector<Log::Line> lines;
    return lines;
}
bool echoInfoLines = false;
bool echoErrorLines = true;
constexpr size_t kMaxLines = 20000;
}  // namespace

void Log::info(const std::string& text) { add(Level::Info, text); }
void Log::warning(const std::string& text) { add(Level::Warning, text); }
void Log::error(const std::string& text) { add(Level::Error, text); }

void Log::add(Level level, const std::string& text) {
    auto& l = store();
    // At 20000 lines the oldest 10000 go at once, so the cost of shifting the rest is not paid on
    // every call.
    if (l.size() >= kMaxLines) l.erase(l.begin(), l.begin() + kMaxLines / 2);
    l.push_back({level, text});
    // Warnings follow the error switch; only Info has its own.
    bool echo = level == Level::Info ? echoInfoLines : echoErrorLines;
    if (echo) {
        const char* tag = level == Level::Info ? "info" : level == Level::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
}

const std::vector<Log::Line>& Log::lines() { return store(); }

bool Log::contains(const std::string& fragment) {
    for (const auto& line : store())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() { store().clear(); }

void Log::setEcho(bool echoInfo, bool echoErrors) {
    echoInfoLines = echoInfo;
    echoErrorLines = echoErrors;
}

}  // namespace engine
