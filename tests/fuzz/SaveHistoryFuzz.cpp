// A saved game's history as stored: read back or refused, and what is read writes out and reads again
// the same.
#include <string>

#include "engine/Log.h"
#include "flow/SaveHistory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    flow::SaveHistory history;
    std::string error;
    if (!flow::SaveHistory::fromJson(text, history, error)) return 0;
    flow::SaveHistory again;
    std::string written = history.toJson();
    if (!flow::SaveHistory::fromJson(written, again, error) || again.toJson() != written) __builtin_trap();
    return 0;
}
