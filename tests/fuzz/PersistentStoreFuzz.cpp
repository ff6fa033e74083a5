// Any bytes as the store's file (a damaged or foreign database): the store opens, moving a damaged file
// aside and keeping what reads; it then takes writes and reads them back.
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/PersistentStore.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzScratch::clear("store");
    const std::string path = fuzzing::FuzzScratch::write("store/prefs.sqlite", data, size);
    std::unique_ptr<engine::PersistentStore> store = engine::PersistentStore::open(path, "20270101");
    if (!store) __builtin_trap();
    store->getInt("totalCoins");
    store->getString("PlayerName");
    if (!store->setInt("fuzzProbe", 7) || store->getInt("fuzzProbe") != 7) __builtin_trap();
    store.reset();
    store = engine::PersistentStore::open(path, "20270101");
    if (!store || store->getInt("fuzzProbe") != 7) __builtin_trap();  // an acknowledged write survives
    return 0;
}
