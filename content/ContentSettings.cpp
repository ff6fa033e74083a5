/*
 * Holds the content server addresses and the background pack size limits in one set of values
 * shared by the whole process. The getters and setters work on that set directly, while apply
 * rebuilds it in a fixed order for a run. The address getters return references into it, so a
 * reference that is kept shows later changes.
 */
#include "content/ContentSettings.h"

#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace content {
namespace {
const std::string kDefaultServer = "http://127.0.0.1:8080";

const std::string kPackBytes = "backgroundPackBytes";
constexpr uint64_t kDefaultPackBytes = 32ULL * 1024 * 1024;

struct Values {
    std::string contentServer = kDefaultServer;
    std::string backgroundPackServer = kDefaultServer;
    uint64_t packBytes = kDefaultPackBytes;  // any story's
    std::map<int, uint64_t> storyPackBytes;  // one story's
};

Values& values() {
    static Values v;
    return v;
}

std::string withoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

const std::string& ContentSettings::contentServer() { return values().contentServer; }
void ContentSettings::setContentServer(const std::string& value) {
    values().contentServer = withoutTrailingSlash(value);
}
const std::string& ContentSettings::backgroundPackServer() { return values().backgroundPackServer; }
void ContentSettings::setBackgroundPackServer(const std::string& value) {
    values().backgroundPackServer = withoutTrailingSlash(value);
}

// A story's own limit wins over the general one: with 1000 in general and 5000 for story 4, story
// 4 gets 5000 and story 5 gets 1000.
uint64_t ContentSettings::packExpectedBytes(int story) {
    auto it = values().storyPackBytes.find(story);
    return it != values().storyPackBytes.end() ? it->second : values().packBytes;
}

void ContentSettings::setPackExpectedBytes(int story, uint64_t bytes) {
    values().storyPackBytes[story] = bytes;
}

void ContentSettings::rebaseServers(const std::string& base) {
    setContentServer(base);
    setBackgroundPackServer(base);
}

// Replacing the whole object also drops the limits of single stories.
void ContentSettings::restoreDefaults() { values() = Values{}; }

void ContentSettings::apply(const std::map<std::string, std::string>& settings,
                            const std::string& serverBase) {
    // Starting from the defaults keeps values of an earlier run from carrying over.
    restoreDefaults();
    if (auto it = settings.find("contentServer"); it != settings.end()) setContentServer(it->second);
    if (auto it = settings.find("backgroundPackServer"); it != settings.end())
        setBackgroundPackServer(it->second);
    // Comes after the single addresses, so a base that is given replaces both.
    if (!serverBase.empty()) rebaseServers(serverBase);
    for (const auto& [name, value] : settings) {
        if (name.rfind(kPackBytes, 0) != 0) continue;
        // What follows the prefix is the story number: "backgroundPackBytes7" leaves "7", and the
        // bare name leaves an empty string, which means the general limit.
        const std::string story = name.substr(kPackBytes.size());
        uint64_t bytes = 0;
        try {
            size_t used = 0;
            bytes = std::stoull(value, &used);
            // The whole value must be a number: "64MB" stops after 2 of 4 characters and is
            // rejected, as is 0. Text without a number or too large for the type makes stoull
            // throw, which ends in the same handler.
            if (used != value.size() || bytes == 0) throw std::invalid_argument(value);
            // Tried inside the try block so that the same conversion below cannot throw.
            if (!story.empty()) std::stoi(story);
        } catch (const std::exception&) {
            engine::Log::error("setting " + name + ": \"" + value + "\" is not a size in bytes; ignored");
            continue;
        }
        if (story.empty())
            values().packBytes = bytes;
        else
            values().storyPackBytes[std::stoi(story)] = bytes;
    }
}

bool ContentSettings::isSetting(const std::string& name) {
    return name == "contentServer" || name == "backgroundPackServer" || name.rfind(kPackBytes, 0) == 0;
}

void ContentSettings::describe(engine::TypeBuilder<ContentSettings>& t) {
    // Only the addresses are properties; the pack limits are set through apply or
    // setPackExpectedBytes.
    t.name("ContentSettings")
        .property("contentServer", &contentServer, &setContentServer)
        .property("backgroundPackServer", &backgroundPackServer, &setBackgroundPackServer);
}

static const engine::TypeRegistrar<ContentSettings> registrar;

}  // namespace content
