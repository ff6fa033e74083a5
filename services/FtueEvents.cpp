/*
 * Sends first-use analytics events and keeps them from being sent twice. The public senders end in
 * the three-argument sendOnce, which asks wasSent, logs the event and then sets the flag that
 * wasSent reads.
 */
#include "services/FtueEvents.h"

#include "engine/TypeRegistry.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/Prefs.h"

namespace services {

bool FtueEvents::wasSent(const std::string& event) { return state::Prefs::getInt(event, 0) != 0; }

bool FtueEvents::sendOnce(const std::string& event) { return sendOnce(event, "tap", "tap"); }

bool FtueEvents::sendOnce(const std::string& event, const std::string& parameter, const std::string& value) {
    if (wasSent(event)) return false;
    // Logged before it is marked: if the program stops between the two steps, the event is sent
    // again later instead of being lost.
    OrriEventLog::LogAnalyticsEvent(event, parameter, value);
    state::Prefs::setInt(event, 1);
    return true;
}

bool FtueEvents::sendChapterNameOnce(const std::string& storyAnalyticsName) {
    // The flag belongs to the event, not the story: after a first call with one story, a call with
    // another sends nothing.
    return sendOnce(AnalyticsEvents::FTUE_CHAPTER_NAME, "chapter_name", storyAnalyticsName);
}

void FtueEvents::describe(engine::TypeBuilder<FtueEvents>& t) {
    t.name("FtueEvents");
    t.op("sendOnce", [](std::string e) { return sendOnce(e); });
    t.op("wasSent", [](std::string e) { return wasSent(e); });
}
static const engine::TypeRegistrar<FtueEvents> registrar;

}  // namespace services
