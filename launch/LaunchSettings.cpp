/*
 * Holds the two page addresses in one process-wide object that starts with the built-in defaults.
 * Accessors, applySetting and the described properties all go through values(), so a change made
 * by one route is seen by the others.
 */
#include "launch/LaunchSettings.h"

#include "engine/TypeRegistry.h"

namespace launch {
namespace {
struct Values {
    std::string termsOfServiceUrl = LaunchSettings::defaultTermsOfServiceUrl;
    std::string privacyPolicyUrl = LaunchSettings::defaultPrivacyPolicyUrl;
};
// Built on the first call, which must come after the static default strings are initialised.
Values& values() {
    static Values v;
    return v;
}
}  // namespace

// Returns a reference to the live value: a later set or restoreDefaults changes what the caller
// sees.
const std::string& LaunchSettings::termsOfServiceUrl() { return values().termsOfServiceUrl; }
void LaunchSettings::setTermsOfServiceUrl(const std::string& value) { values().termsOfServiceUrl = value; }
const std::string& LaunchSettings::privacyPolicyUrl() { return values().privacyPolicyUrl; }
void LaunchSettings::setPrivacyPolicyUrl(const std::string& value) { values().privacyPolicyUrl = value; }

// Names must match exactly, including case; an empty value is accepted.
bool LaunchSettings::applySetting(const std::string& name, const std::string& value) {
    if (name == "termsOfServiceUrl") {
        setTermsOfServiceUrl(value);
        return true;
    }
    if (name == "privacyPolicyUrl") {
        setPrivacyPolicyUrl(value);
        return true;
    }
    return false;
}

void LaunchSettings::restoreDefaults() { values() = Values{}; }

void LaunchSettings::describe(engine::TypeBuilder<LaunchSettings>& t) {
    t.name("LaunchSettings");
    t.property(
        "termsOfServiceUrl", [] { return termsOfServiceUrl(); },
        [](std::string v) { setTermsOfServiceUrl(v); });
    t.property(
        "privacyPolicyUrl", [] { return privacyPolicyUrl(); }, [](std::string v) { setPrivacyPolicyUrl(v); });
}
static const engine::TypeRegistrar<LaunchSettings> registrar;

}  // namespace launch
