/*
 * Keeps alerts in two lists within one static state: show() appends to both, while dismissTop()
 * takes the newest from the open list only, so the history stays until reset().
 */
#include "engine/NativeAlerts.h"

#include "engine/Log.h"

namespace engine {
namespace {
struct AlertState {
    std::vector<NativeAlert> open;
    std::vector<NativeAlert> history;
};
AlertState& alerts() {
    static AlertState s;
    return s;
}
}  // namespace
void NativeAlerts::show(const std::string& title, const std::string& message, const std::string& button) {
    Log::info("alert: " + title + " / " + message);
    alerts().open.push_back({title, message, button});
    alerts().history.push_back({title, message, button});
}
const std::vector<NativeAlert>& NativeAlerts::open() { return alerts().open; }
const std::vector<NativeAlert>& NativeAlerts::history() { return alerts().history; }
void NativeAlerts::dismissTop() {
    // pop_back() on an empty vector is undefined, so a dismissal with nothing open does nothing.
    if (!alerts().open.empty()) alerts().open.pop_back();
}
void NativeAlerts::reset() { alerts() = AlertState{}; }

}  // namespace engine
