/*
 * Builds a playable process around the engine and takes it apart again. The constructor registers
 * types, creates the engine, installs local SDKs in the global platform layer and applies
 * settings; launch() then loads the first scene and frame() drives it. Because the platform layer
 * and the pointer hooks are global, one session has to be gone before the next is built.
 */
#include "app/runner/GameSession.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "app/audio/SdlMixerOutput.h"
#include "app/window/InputRouter.h"
#include "app/window/Picker.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "platform/LocalPushSdk.h"
#include "platform/Platform.h"
#include "screens/MiscHelper.h"

namespace app {

GameSession::GameSession(SessionOptions options, const engine::DeviceInfo* device)
    : options_(std::move(options)) {
    game::registerGame();
    engine::EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.dataDir = options_.dataDir;
    config.clockStart = options_.clockStart;
    engine::installImageDecoder();
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->device().freeDiskMB = engine::Files::freeDiskMB;
    if (device) engine_->device() = *device;
    auto sdk = std::make_unique<platform::LocalAnalyticsSdk>(
        engine_->config().dataDir + "/analytics.jsonl",
        platform::LocalAnalyticsSdk::parseReadiness(options_.analyticsReadiness));
    // The platform layer takes ownership, so this plain pointer stays valid until the destructor
    // resets that layer.
    analytics_ = sdk.get();
    platform::Platform::setAnalytics(std::move(sdk));
    applySettings(options_);
    // The device is the process's: a restart keeps the one that is open.
    if (options_.audio && !engine::Audio::hasDevice())
        if (auto output = SdlMixerOutput::open()) engine::Audio::setOutput(std::move(output));
    if (!options_.pushLinks.empty()) {
        auto push = std::make_unique<platform::LocalPushSdk>();
        for (const auto& link : options_.pushLinks) push->post({{{"open_url", link}}, true});
        platform::Platform::setPush(std::move(push));
    }
    // The game's pointer tests see what every presenter's taps see.
    engine::Engine* eng = engine_.get();
    screens::MiscHelper::setRaycaster([eng](engine::Vec2 p) { return Picker::uiUnder(*eng, p); });
    InputRouter::setPointerListener([](engine::Vec2 p) { screens::MiscHelper::setPointerPosition(p); });
}

GameSession::~GameSession() {
    // The raycaster holds a plain engine pointer, so the hooks go before the engine; the platform
    // layer goes last, leaving the SDKs in place while the engine is torn down.
    screens::MiscHelper::setRaycaster(nullptr);
    InputRouter::setPointerListener(nullptr);
    engine_.reset();
    platform::Platform::reset();
}

bool GameSession::launch() {
    if (launched_) return true;
    // Marks the attempt, not its success: a failed load is not tried again.
    launched_ = true;
    if (!engine_->sceneExists(options_.firstScene)) {
        engine::Log::warning("no first scene \"" + options_.firstScene + "\" in " + options_.assetsDir);
        return false;
    }
    return engine_->loadSceneNow(options_.firstScene);
}

void GameSession::frame(float dt, bool back) { engine_->frame({dt, back}); }

void GameSession::shutdown() {
    // Pausing and losing focus come before the flush, so that what the game stores in response is
    // written too.
    engine_->dispatch([&] {
        engine_->setPaused(true);
        engine_->setFocus(false);
    });
    engine_->store().flush();
}

void applySettings(const SessionOptions& options) {
    std::map<std::string, std::string> settings;
    std::ifstream in(options.assetsDir + "/settings.json");
    if (in) {
        try {
            auto j = nlohmann::json::parse(in);
            // Strings are taken without quotes and other values as JSON text: true becomes "true",
            // 5 becomes "5".
            for (auto& [k, v] : j.items()) settings[k] = v.is_string() ? v.get<std::string>() : v.dump();
        } catch (const std::exception& e) {
            engine::Log::error(options.assetsDir + "/settings.json: " + e.what());
        }
    }
    // Overrides come after the file and win over it; they still apply when the file is absent or
    // unreadable.
    for (auto& [k, v] : options.settingOverrides) settings[k] = v;
    game::applySettings(settings, options.serverBase);
}

}  // namespace app
