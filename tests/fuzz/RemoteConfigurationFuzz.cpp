// The remote configuration's answer as the launch reads it: parsed within bounds, and its "result"
// applied to a real store field by field. Balances and counters stay in range whatever the numbers say.
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/Engine.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "launch/OrriDynamic.h"
#include "state/StoreConstants.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
std::unique_ptr<engine::Engine> running;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    game::registerGame();
    engine::EngineConfig config;
    config.assetsDir = STARLING_SOURCE_DIR "/assets";
    config.dataDir = fuzzing::FuzzScratch::dir();
    running = std::make_unique<engine::Engine>(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    nlohmann::json doc =
        engine::JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("result") || !doc["result"].is_object())
        return 0;
    launch::OrriDynamic::applyResult(doc["result"]);
    launch::OrriDynamic::grantFirstTimeGift();
    if (state::StoreConstants::totalCoins() < 0 || state::StoreConstants::totalMoves() < 0) __builtin_trap();
    running->store().deleteAll();
    return 0;
}
