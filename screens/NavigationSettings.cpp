/*
 * Holds the five addresses in one process-wide record that starts with the built-in defaults. The
 * typed accessors, the lookup by name and the described properties all end in that record, so a
 * change made one way is seen by the others. Nothing checks the text that is stored.
 */
#include "screens/NavigationSettings.h"

#include "engine/TypeRegistry.h"

namespace screens {

namespace {
// A freshly built Values is the full set of defaults, which restoreDefaults() relies on: a new
// address needs its default here.
struct Values {
    std::string privacyPolicyUrl = NavigationSettings::defaultPrivacyPolicyUrl;
    std::string developerPageUrl = NavigationSettings::defaultDeveloperPageUrl;
    std::string storePageUrl = NavigationSettings::defaultStorePageUrl;
    std::string shareSendUrl = NavigationSettings::defaultShareSendUrl;
    std::string shareStoreLink = NavigationSettings::defaultShareStoreLink;
};
// Built on the first call and kept until the program ends.
Values& values() {
    static Values v;
    return v;
}
}  // namespace

// The getters return references into the live record, so a kept reference shows later changes.
// Copy the string to hold on to an old value.
const std::string& NavigationSettings::privacyPolicyUrl() { return values().privacyPolicyUrl; }
void NavigationSettings::setPrivacyPolicyUrl(const std::string& value) { values().privacyPolicyUrl = value; }
const std::string& NavigationSettings::developerPageUrl() { return values().developerPageUrl; }
void NavigationSettings::setDeveloperPageUrl(const std::string& value) { values().developerPageUrl = value; }
const std::string& NavigationSettings::storePageUrl() { return values().storePageUrl; }
void NavigationSettings::setStorePageUrl(const std::string& value) { values().storePageUrl = value; }
const std::string& NavigationSettings::shareSendUrl() { return values().shareSendUrl; }
void NavigationSettings::setShareSendUrl(const std::string& value) { values().shareSendUrl = value; }
const std::string& NavigationSettings::shareStoreLink() { return values().shareStoreLink; }
void NavigationSettings::setShareStoreLink(const std::string& value) { values().shareStoreLink = value; }

// Names must match exactly, including case: "storePageUrl" sets the third entry and returns true,
// while "StorePageUrl" changes nothing and returns false.
bool NavigationSettings::applySetting(const std::string& name, const std::string& value) {
    static const std::pair<const char*, void (*)(const std::string&)> setters[] = {
        {"privacyPolicyUrl", &setPrivacyPolicyUrl}, {"developerPageUrl", &setDeveloperPageUrl},
        {"storePageUrl", &setStorePageUrl},         {"shareSendUrl", &setShareSendUrl},
        {"shareStoreLink", &setShareStoreLink},
    };
    // name is a std::string, so == compares the characters and not the pointer.
    for (const auto& [key, set] : setters)
        if (name == key) {
            set(value);
            return true;
        }
    return false;
}

// Assigns into the existing record, so references from the getters stay valid and now read the
// defaults.
void NavigationSettings::restoreDefaults() { values() = Values{}; }

void NavigationSettings::describe(engine::TypeBuilder<NavigationSettings>& t) {
    t.name("NavigationSettings");
    // The lambdas return and take strings by value, so users of the property never hold a
    // reference into the record.
    t.property(
        "privacyPolicyUrl", [] { return privacyPolicyUrl(); }, [](std::string v) { setPrivacyPolicyUrl(v); });
    t.property(
        "developerPageUrl", [] { return developerPageUrl(); }, [](std::string v) { setDeveloperPageUrl(v); });
    t.property(
        "storePageUrl", [] { return storePageUrl(); }, [](std::string v) { setStorePageUrl(v); });
    t.property(
        "shareSendUrl", [] { return shareSendUrl(); }, [](std::string v) { setShareSendUrl(v); });
    t.property(
        "shareStoreLink", [] { return shareStoreLink(); }, [](std::string v) { setShareStoreLink(v); });
}
static const engine::TypeRegistrar<NavigationSettings> registrar;

}  // namespace screens
