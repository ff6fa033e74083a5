/*
 * Publishes the navigation code's static flags, pointer tests and address settings as named
 * operations, and queues resets for its session state. The function is enqueued with the type
 * registry by a static initializer, so no other code here calls it. Values are reached through
 * pointers or getter functions, which means an operation works on the live state and not on a
 * snapshot.
 */
#include "screens/NavigationRegistration.h"

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/ui/AudioSource.h"
#include "screens/MiscHelper.h"
#include "screens/NavigationSettings.h"
#include "screens/OrriBackButtonHelper.h"
#include "screens/OrriMusicManager.h"
#include "screens/PauseScript.h"
#include "screens/PopupDisabler.h"
#include "screens/ScreenMusic.h"
#include "screens/SettingsScript.h"
#include "screens/TutorialScript.h"
#include "screens/UpdatePopupScript.h"

namespace screens {
namespace {
// Adds a reader under the name and a writer under the name plus " =", for example
// "OrriBackButtonHelper.isPauseOn" and "OrriBackButtonHelper.isPauseOn =". The space belongs to
// the key. The pointer is kept inside both lambdas, so it must refer to a variable that outlives
// the registry entries, such as a static member.
void flag(const std::string& name, bool* value) {
    engine::OperationRegistry::add(name, std::function<bool()>([value] { return *value; }));
    engine::OperationRegistry::add(name + " =", std::function<void(bool)>([value](bool v) { *value = v; }));
}

// Same pair of names as flag(), but through functions. The reader hands out a copy of the string,
// so a caller's text does not change when the setting is written later.
void setting(const std::string& name, const std::string& (*getter)(), void (*setter)(const std::string&)) {
    engine::OperationRegistry::add(name, std::function<std::string()>([getter] { return getter(); }));
    engine::OperationRegistry::add(name + " =",
                                   std::function<void(std::string)>([setter](std::string v) { setter(v); }));
}
}  // namespace

void registerNavigation() {
    using engine::OperationRegistry;

    // These are the same variables the back key handler tests, so a write through an operation
    // changes what the next back press does.
    flag("OrriBackButtonHelper.isSettingsOn", &OrriBackButtonHelper::isSettingsOn);
    flag("OrriBackButtonHelper.isFeedBackOn", &OrriBackButtonHelper::isFeedBackOn);
    flag("OrriBackButtonHelper.isPauseOn", &OrriBackButtonHelper::isPauseOn);
    flag("OrriBackButtonHelper.isTutorialOn", &OrriBackButtonHelper::isTutorialOn);
    flag("OrriBackButtonHelper.ispopupOn", &OrriBackButtonHelper::ispopupOn);
    OperationRegistry::add("MiscHelper.IsPointerOverUIObject", &MiscHelper::IsPointerOverUIObject);
    OperationRegistry::add("MiscHelper.isPointerOverPauseItems", &MiscHelper::isPointerOverPauseItems);
    OperationRegistry::add("SettingsScript.shareUrl", &SettingsScript::shareUrl);
    // What the sound switch does to the scene (0 is muted), for scripts that check it.
    OperationRegistry::add("AudioSource.listenerVolume", &engine::AudioSource::listenerVolume);
    OperationRegistry::add("Audio.currentMusic",
                           std::function<std::string()>([] { return engine::Audio::currentMusic(); }));
    setting("NavigationSettings.privacyPolicyUrl", &NavigationSettings::privacyPolicyUrl,
            &NavigationSettings::setPrivacyPolicyUrl);
    setting("NavigationSettings.developerPageUrl", &NavigationSettings::developerPageUrl,
            &NavigationSettings::setDeveloperPageUrl);
    setting("NavigationSettings.storePageUrl", &NavigationSettings::storePageUrl,
            &NavigationSettings::setStorePageUrl);
    setting("NavigationSettings.shareSendUrl", &NavigationSettings::shareSendUrl,
            &NavigationSettings::setShareSendUrl);
    setting("NavigationSettings.shareStoreLink", &NavigationSettings::shareStoreLink,
            &NavigationSettings::setShareStoreLink);

    // The NavigationSettings addresses are not in this list, so values set by the app are not
    // cleared by these resets.
    engine::StaticReset::add(&ScreenMusic::resetStatics);
    engine::StaticReset::add(&OrriBackButtonHelper::resetStatics);
    engine::StaticReset::add(&MiscHelper::resetStatics);
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerNavigation), true);

}  // namespace screens
