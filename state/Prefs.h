#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace state {

// The game's access to the persistent store of the running engine, in the three forms the game uses:
// plain ints, strings and floats with a default; booleans stored as 1 or 0 (true only for a stored 1, the
// default when the key is missing); and int arrays. Without a running engine every read returns its
// default and every write is dropped, each with a logged error.
class Prefs {
  public:
    static void describe(engine::TypeBuilder<Prefs>& t);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static void setFloat(const std::string& key, float value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setString(const std::string& key, const std::string& value);
    static bool getBool(const std::string& key, bool defaultValue = false);
    static void setBool(const std::string& key, bool value);
    static std::vector<int> getIntArray(const std::string& key);
    static void setIntArray(const std::string& key, const std::vector<int>& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void flush();
    // Runs writes as one unit of the store (all reach the file or none; see PersistentStore::transaction).
    // Without a running engine the writes run (and are dropped like every write) and false is returned.
    static bool transaction(const std::function<void()>& writes);
    // True while the store refuses writes (from a refused write until the next committed one): the
    // values read are then the last committed ones.
    static bool writesFailing();
};

}  // namespace state
