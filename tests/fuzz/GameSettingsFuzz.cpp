// The settings file's JSON applied over the defaults: fitting members applied, the rest logged.
#include <string>

#include "engine/Log.h"
#include "state/GameSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    state::GameSettings::restoreDefaults();
    state::GameSettings::applyJson(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
