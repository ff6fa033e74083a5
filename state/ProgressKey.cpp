/*
 * Links the declared progress keys to Prefs and to the registry of named operations. Building a
 * KeyTable records it in a program-wide list and queues its registration, while the keys add
 * themselves to it afterwards. When the queue runs, each key passes its accessors to the add
 * functions below as plain function pointers with an untyped pointer to itself. The keyio
 * overloads keep Prefs and the operation registry out of the header.
 */
#include "state/ProgressKey.h"

#include <functional>

#include "engine/Invoker.h"
#include "engine/TypeRegistry.h"
#include "state/Prefs.h"

namespace state {

// The list is a local static, built on first use, because tables may be constructed during static
// initialisation in an order that differs between source files. It does not own the tables and
// never drops one, so a table must live as long as the program.
static std::vector<const KeyTable*>& tables() {
    static std::vector<const KeyTable*> all;
    return all;
}

KeyTable::KeyTable(std::string className, int (*currentStory)())
    : className_(std::move(className)), currentStory_(currentStory) {
    tables().push_back(this);
    // The keys of the table are declared after it; their operations are registered before the first lookup.
    engine::TypeRegistry::enqueue([this] { registerOperations(); });
}

const std::vector<const KeyTable*>& KeyTable::all() { return tables(); }

void KeyTable::registerOperations() const {
    for (const ProgressKeyBase* key : keys_) key->registerOperations();
}

namespace keyio {
// The type of the default picks the overload. A string literal would pick bool, not std::string,
// so text defaults must be real strings.
int read(const std::string& key, int defaultValue) { return Prefs::getInt(key, defaultValue); }
bool read(const std::string& key, bool defaultValue) { return Prefs::getBool(key, defaultValue); }
float read(const std::string& key, float defaultValue) { return Prefs::getFloat(key, defaultValue); }
std::string read(const std::string& key, const std::string& defaultValue) {
    return Prefs::getString(key, defaultValue);
}
void write(const std::string& key, int value) { Prefs::setInt(key, value); }
void write(const std::string& key, bool value) { Prefs::setBool(key, value); }
void write(const std::string& key, float value) { Prefs::setFloat(key, value); }
void write(const std::string& key, const std::string& value) { Prefs::setString(key, value); }

template <class T>
void addProperty(const std::string& name, T (*get)(const void*), void (*set)(const void*, T),
                 const void* key) {
    engine::OperationRegistry::add(name, std::function<T()>([get, key] { return get(key); }));
    engine::OperationRegistry::add(name + " =", std::function<void(T)>([set, key](T v) { set(key, v); }));
}
template <class T>
void addStoryProperty(const std::string& name, T (*get)(const void*, int), void (*set)(const void*, int, T),
                      const void* key) {
    engine::OperationRegistry::add(name,
                                   std::function<T(int)>([get, key](int story) { return get(key, story); }));
    engine::OperationRegistry::add(
        name + " =", std::function<void(int, T)>([set, key](int story, T v) { set(key, story, v); }));
}

#define STARLING_KEY_TYPE(T)                                                                       \
    template void addProperty<T>(const std::string&, T (*)(const void*), void (*)(const void*, T), \
                                 const void*);                                                     \
    template void addStoryProperty<T>(const std::string&, T (*)(const void*, int),                 \
                                      void (*)(const void*, int, T), const void*);
// The templates are defined only here, so a type missing from this list fails to link. The list
// matches the static_assert in Key.
STARLING_KEY_TYPE(int)
STARLING_KEY_TYPE(bool)
STARLING_KEY_TYPE(float)
STARLING_KEY_TYPE(std::string)
#undef STARLING_KEY_TYPE
}  // namespace keyio

}  // namespace state
