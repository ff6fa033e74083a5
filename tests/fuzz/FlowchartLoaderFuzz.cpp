// Flowchart files through the content validator (which loads them with every command type of the game):
// problems are listed, never a crash, a hang or a deep recursion.
#include <string>

#include "app/GameRegistration.h"
#include "engine/Log.h"
#include "flow/ContentValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    game::registerGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    flow::ContentValidator::validateFlowchart(text, "flowcharts/fuzz.json");
    flow::ContentValidator::paidOptionProblems(text, "flowcharts/fuzz.json");
    return 0;
}
