#pragma once
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

// First-use events ("ftue_..."), each sent once per install: a persistent int under the event's own name
// is 0 until the event was sent and 1 afterwards.
class FtueEvents {
  public:
    static void describe(engine::TypeBuilder<FtueEvents>& t);
    static bool wasSent(const std::string& event);
    // Sends the event with "tap" = "tap" unless it was sent before; true when it was sent now.
    static bool sendOnce(const std::string& event);
    // Same with one text parameter of the caller's choice.
    static bool sendOnce(const std::string& event, const std::string& parameter, const std::string& value);
    // "ftue_chapter_name" with "chapter_name" = the analytics name of the chosen story.
    static bool sendChapterNameOnce(const std::string& storyAnalyticsName);
};

}  // namespace services
