// Scene data (JSON) through the loader with every component type of the game registered: the scene is
// built or refused with an error naming the place, never a crash, a hang or a leak.
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    game::registerGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    bool valid = engine::SceneLoader::validate("FuzzScene", text, "fuzz.json", error);
    std::string buildError;
    std::unique_ptr<engine::Scene> scene =
        engine::SceneLoader::build("FuzzScene", text, "fuzz.json", buildError);
    if (valid != (scene != nullptr)) __builtin_trap();  // the check and the loader must agree
    return 0;
}
