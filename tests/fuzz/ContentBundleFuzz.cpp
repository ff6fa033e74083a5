// Any bytes as a downloaded story bundle: opened or refused with a reason; what opens has scenes and
// flowcharts that the loaders accept or refuse cleanly.
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/bundle/ContentBundle.h"
#include "flow/ContentValidator.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    game::registerGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::FuzzScratch::write("story6bundle", data, size);
    std::string error;
    std::shared_ptr<engine::ContentBundle> bundle = engine::ContentBundle::open(path, error);
    if (!bundle) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const std::string& scene : bundle->sceneNames()) {
        auto text = bundle->sceneText(scene);
        std::string sceneError;
        if (text) engine::SceneLoader::validate(scene, *text, "bundle:" + scene, sceneError);
    }
    for (const std::string& name : bundle->flowchartNames())
        if (auto text = bundle->flowchartText(name)) flow::ContentValidator::validateFlowchart(*text, name);
    for (const std::string& name : bundle->imageNames()) bundle->loadSprite(name);
    return 0;
}
