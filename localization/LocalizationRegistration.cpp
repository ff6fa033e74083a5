/*
 * Publishes the localization table's functions under text names and ties the table to the engine's
 * static reset. Nothing calls registerLocalization directly here: a static initializer puts it in
 * the type registry's queue, using a comma expression so that the call can initialize a constant.
 * The functions are static and share one table, so callers by name and callers in C++ see the same
 * selected language.
 */
#include "localization/LocalizationRegistration.h"

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Toggle.h"
#include "localization/LanguageSelectionScript.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"

namespace localization {

void registerLocalization() {
    // Drops the table, the selected language and the listeners, so a later session starts without
    // any of them and has to call Init again.
    engine::StaticReset::add([] { TextLocalization::reset(); });

    // The string is what callers use to find the operation, so it has to stay the same when the
    // C++ function is renamed.
    engine::OperationRegistry::add("TextLocalization.Init", &TextLocalization::Init);
    engine::OperationRegistry::add("TextLocalization.Reload", &TextLocalization::Reload);
    engine::OperationRegistry::add("TextLocalization.SelectLanguage", &TextLocalization::SelectLanguage);
    engine::OperationRegistry::add("TextLocalization.SelectStoredLanguage",
                                   &TextLocalization::SelectStoredLanguage);
    engine::OperationRegistry::add("TextLocalization.Get", &TextLocalization::Get);
    engine::OperationRegistry::add("TextLocalization.Exists", &TextLocalization::Exists);
    engine::OperationRegistry::add("TextLocalization.CurrentLanguage", &TextLocalization::CurrentLanguage);
    engine::OperationRegistry::add("TextLocalization.currentLanguageIndex",
                                   &TextLocalization::currentLanguageIndex);
    engine::OperationRegistry::add("TextLocalization.nbLocaFiles", &TextLocalization::nbLocaFiles);
    // Keys() returns a list of strings, so just its size is handed out, as a plain int.
    engine::OperationRegistry::add("TextLocalization.KeyCount", std::function<int()>([] {
                                       return static_cast<int>(TextLocalization::Keys().size());
                                   }));
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerLocalization), true);

}  // namespace localization
