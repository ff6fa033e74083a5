#include "content/ContentSettings.h"

#include "engine/TypeRegistry.h"

namespace content {
namespace {
const std::string kDefaultServer = "http://127.0.0.1:8080";

struct Values {
    std::string contentServer = kDefaultServer;
    std::string backgroundPackServer = kDefaultServer;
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

void ContentSettings::rebaseServers(const std::string& base) {
    setContentServer(base);
    setBackgroundPackServer(base);
}

void ContentSettings::restoreDefaults() { values() = Values{}; }

void ContentSettings::apply(const std::map<std::string, std::string>& settings,
                            const std::string& serverBase) {
    restoreDefaults();
    if (auto it = settings.find("contentServer"); it != settings.end()) setContentServer(it->second);
    if (auto it = settings.find("backgroundPackServer"); it != settings.end())
        setBackgroundPackServer(it->second);
    if (!serverBase.empty()) rebaseServers(serverBase);
}

bool ContentSettings::isSetting(const std::string& name) {
    return name == "contentServer" || name == "backgroundPackServer";
}

void ContentSettings::describe(engine::TypeBuilder<ContentSettings>& t) {
    t.name("ContentSettings")
        .property("contentServer", &contentServer, &setContentServer)
        .property("backgroundPackServer", &backgroundPackServer, &setBackgroundPackServer);
}

static const engine::TypeRegistrar<ContentSettings> registrar;

}  // namespace content
