#include "content/ContentRegistration.h"

#include <chrono>
#include <functional>
#include <string>

#include "content/AssetBundleLoader.h"
#include "content/BGDownloadHelper.h"
#include "content/BundleFlowcharts.h"
#include "content/ContentSettings.h"
#include "content/StoryContentRules.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
#include "engine/web/WebRequest.h"
#include "launch/OrriDynamic.h"

namespace content {

namespace {
// Lets the running transfers advance for up to the given real time without running frames (the scenario
// runner's frames take no real time); true when none is left running.
bool waitForTransfers(float seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::WebRequest::runningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        engine::WebRequest::waitForActivity(10);
        engine::WebRequest::pollAll();
    }
    engine::WebRequest::pollAll();
    return engine::WebRequest::runningCount() == 0;
}

// Creates the long-lived downloaders the way a first scene holding them does, when none is running yet;
// lets a scenario reach them before the first scenes carry them. True when both are live afterwards.
bool startServices() {
    auto& eng = engine::Engine::current();
    if (!BGDownloadHelper::instance()) eng.createObject("BGDownloadHelper")->addComponent<BGDownloadHelper>();
    if (!AssetBundleLoader::Instance())
        eng.createObject("AssetBundleLoader")->addComponent<AssetBundleLoader>();
    return BGDownloadHelper::instance() != nullptr && AssetBundleLoader::Instance() != nullptr;
}

// Loads the scene of a story ("Story" + n + "Scene"); false when no such scene can be loaded now.
bool loadStoryScene(int story) {
    auto& eng = engine::Engine::current();
    std::string scene = "Story" + std::to_string(story) + "Scene";
    if (!eng.sceneExists(scene)) return false;
    eng.loadScene(scene);
    return true;
}
}  // namespace

void registerContent() {
    StoryContentRules::install();
    BundleFlowcharts::install();
    using engine::OperationRegistry;

    engine::StaticReset::add(&AssetBundleLoader::resetStatics);
    engine::StaticReset::add(&BGDownloadHelper::resetStatics);

    OperationRegistry::add("AssetBundleLoader.waitForTransfers", &waitForTransfers);
    OperationRegistry::add("AssetBundleLoader.loadStoryScene", &loadStoryScene);
    OperationRegistry::add("AssetBundleLoader.startServices", &startServices);
    OperationRegistry::add("ContentSettings.contentServer",
                           std::function<std::string()>([] { return ContentSettings::contentServer(); }));
    OperationRegistry::add(
        "ContentSettings.contentServer =",
        std::function<void(std::string)>([](std::string v) { ContentSettings::setContentServer(v); }));
    OperationRegistry::add("ContentSettings.backgroundPackServer", std::function<std::string()>([] {
                               return ContentSettings::backgroundPackServer();
                           }));
    OperationRegistry::add(
        "ContentSettings.backgroundPackServer =",
        std::function<void(std::string)>([](std::string v) { ContentSettings::setBackgroundPackServer(v); }));

    // The remote configuration lives with the launch sequence; its type is registered here until the launch
    // registration takes it over (registering twice is harmless).
    launch::OrriDynamic::registerComponent();
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerContent), true);

}  // namespace content
