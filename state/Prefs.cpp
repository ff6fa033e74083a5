/*
 * Forwards typed reads and writes to the persistent store of the current engine. The store is
 * looked up again on each call, so no pointer to it outlives the engine here. One helper does the
 * lookup and logs when no engine runs; its callers then return the default or drop the write. The
 * end of the file describes some of the methods as operations that can be called by name.
 */
#include "state/Prefs.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace state {
namespace {
// The result is borrowed from the engine and may be null, so callers test it before use. The word
// in what only shapes the log line, as in: read of "coins" without a running engine.
engine::PersistentStore* storeFor(const std::string& key, const char* what) {
    if (engine::Engine::hasCurrent()) return &engine::Engine::current().store();
    engine::Log::error(std::string("prefs: ") + what + " of \"" + key + "\" without a running engine");
    return nullptr;
}
}  // namespace

int Prefs::getInt(const std::string& key, int defaultValue) {
    auto* s = storeFor(key, "read");
    return s ? s->getInt(key, defaultValue) : defaultValue;
}

void Prefs::setInt(const std::string& key, int value) {
    if (auto* s = storeFor(key, "write")) s->setInt(key, value);
}

float Prefs::getFloat(const std::string& key, float defaultValue) {
    auto* s = storeFor(key, "read");
    return s ? s->getFloat(key, defaultValue) : defaultValue;
}

void Prefs::setFloat(const std::string& key, float value) {
    if (auto* s = storeFor(key, "write")) s->setFloat(key, value);
}

std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
    auto* s = storeFor(key, "read");
    return s ? s->getString(key, defaultValue) : defaultValue;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    if (auto* s = storeFor(key, "write")) s->setString(key, value);
}

bool Prefs::getBool(const std::string& key, bool defaultValue) {
    auto* s = storeFor(key, "read");
    // A missing key is tested first, since getInt(key, 0) cannot tell it from a stored 0. A stored
    // 2 reads as false even when the default is true.
    if (!s || !s->hasKey(key)) return defaultValue;
    return s->getInt(key, 0) == 1;
}

void Prefs::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

std::vector<int> Prefs::getIntArray(const std::string& key) {
    auto* s = storeFor(key, "read");
    return s ? s->getIntArray(key) : std::vector<int>{};
}

void Prefs::setIntArray(const std::string& key, const std::vector<int>& value) {
    if (auto* s = storeFor(key, "write")) s->setIntArray(key, value);
}

bool Prefs::hasKey(const std::string& key) {
    auto* s = storeFor(key, "read");
    return s && s->hasKey(key);
}

void Prefs::deleteKey(const std::string& key) {
    if (auto* s = storeFor(key, "delete")) s->deleteKey(key);
}

void Prefs::flush() {
    if (auto* s = storeFor("", "flush")) s->flush();
}

bool Prefs::transaction(const std::function<void()>& writes) {
    auto* s = storeFor("(transaction)", "transaction");
    if (!s) {
        // The callback still runs, so its other side effects happen; each write inside it logs its
        // own error after the one logged above.
        writes();
        return false;
    }
    return s->transaction(writes);
}

bool Prefs::writesFailing() {
    // Skips storeFor, so polling this without an engine logs nothing and gives false.
    return engine::Engine::hasCurrent() && engine::Engine::current().store().writesFailing();
}

}  // namespace state

namespace state {

void Prefs::describe(engine::TypeBuilder<Prefs>& t) {
    t.name("Prefs");
    // The lambdas pass only the key, so a missing int reads as 0 and a missing boolean as false.
    t.op("getInt", [](std::string k) { return getInt(k); });
    t.op("setInt", [](std::string k, int v) { setInt(k, v); });
    t.op("getString", [](std::string k) { return getString(k); });
    t.op("setString", [](std::string k, std::string v) { setString(k, v); });
    t.op("getBool", [](std::string k) { return getBool(k); });
    t.op("setBool", [](std::string k, bool v) { setBool(k, v); });
    t.op("hasKey", [](std::string k) { return hasKey(k); });
    t.op("deleteKey", [](std::string k) { deleteKey(k); });
    t.op("flush", &flush);
}
static const engine::TypeRegistrar<Prefs> registrar;

}  // namespace state
