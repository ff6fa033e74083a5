#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Value.h"

namespace state {

class ProgressKeyBase;

// The progress keys of one class, in declaration order. Each key is one line of its class,
//   static inline const Key<int> sessionCount{keys, "sessionCount", 0};
//   static inline const StoryKey<int> currentChapterNumber{keys, "currentChapterNumber", 1,
//       [](int story) { return "Story" + std::to_string(story) + "currentChapterNumber"; }};
// and from that line follow its accessors (`sessionCount()`, `sessionCount.set(v)`, `key()`), its default
// and its operations by name: "Class.name" and "Class.name =", plus "Class.nameForStory" (story) and
// "Class.nameForStory =" (story, value) for a per-story key.
class KeyTable {
  public:
    // currentStory gives the story a per-story key means when it is given story 0.
    explicit KeyTable(std::string className, int (*currentStory)() = nullptr);
    KeyTable(const KeyTable&) = delete;
    KeyTable& operator=(const KeyTable&) = delete;

    const std::string& className() const { return className_; }
    const std::vector<const ProgressKeyBase*>& keys() const { return keys_; }
    int resolveStory(int story) const { return story == 0 && currentStory_ ? currentStory_() : story; }
    // Registers the operations of every key of the table (done by itself before the first lookup).
    void registerOperations() const;
    // Every table of the program.
    static const std::vector<const KeyTable*>& all();

  private:
    friend class ProgressKeyBase;
    std::string className_;
    int (*currentStory_)();
    std::vector<const ProgressKeyBase*> keys_;
};

// What every key says about itself, whatever its type.
class ProgressKeyBase {
  public:
    ProgressKeyBase(const ProgressKeyBase&) = delete;
    ProgressKeyBase& operator=(const ProgressKeyBase&) = delete;
    virtual ~ProgressKeyBase() = default;

    // The name of its accessor and operations.
    const std::string& name() const { return name_; }
    const KeyTable& table() const { return table_; }
    virtual bool perStory() const = 0;
    // The stored key (of the story, 0 = the current one, for a per-story key).
    virtual std::string storedKey(int story = 0) const = 0;
    // Its default as the operations print it.
    virtual std::string defaultText() const = 0;
    virtual void registerOperations() const = 0;

  protected:
    ProgressKeyBase(KeyTable& table, std::string name) : table_(table), name_(std::move(name)) {
        table.keys_.push_back(this);
    }
    std::string qualified(const std::string& suffix = "") const {
        return table_.className() + "." + name_ + suffix;
    }

    const KeyTable& table_;
    std::string name_;
};

namespace keyio {
int read(const std::string& key, int defaultValue);
bool read(const std::string& key, bool defaultValue);
float read(const std::string& key, float defaultValue);
std::string read(const std::string& key, const std::string& defaultValue);
void write(const std::string& key, int value);
void write(const std::string& key, bool value);
void write(const std::string& key, float value);
void write(const std::string& key, const std::string& value);
template <class T>
void addProperty(const std::string& name, T (*get)(const void*), void (*set)(const void*, T),
                 const void* key);
template <class T>
void addStoryProperty(const std::string& name, T (*get)(const void*, int), void (*set)(const void*, int, T),
                      const void* key);
}  // namespace keyio

// A key of the player's progress stored under one name: ints, booleans (stored as 1 or 0), floats, texts.
template <class T>
class Key : public ProgressKeyBase {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>,
                  "a progress key holds an int, a bool, a float or a string");

  public:
    // Runs after every write, with the value written (announcing a balance, counting an event).
    using AfterSet = void (*)(const T& written);
    // The key is stored as `stored` (the name when none is given).
    Key(KeyTable& table, const char* name, T defaultValue, const char* stored = nullptr)
        : ProgressKeyBase(table, name), default_(std::move(defaultValue)), key_(stored ? stored : name) {}
    Key(KeyTable& table, const char* name, T defaultValue, AfterSet afterSet)
        : ProgressKeyBase(table, name), default_(std::move(defaultValue)), key_(name), afterSet_(afterSet) {}

    T operator()() const { return keyio::read(key_, default_); }
    void set(const T& value) const {
        keyio::write(key_, value);
        if (afterSet_) afterSet_(value);
    }
    const std::string& key() const { return key_; }
    const T& defaultValue() const { return default_; }

    bool perStory() const override { return false; }
    std::string storedKey(int) const override { return key_; }
    std::string defaultText() const override { return engine::valueToString(engine::Value(default_)); }
    void registerOperations() const override {
        keyio::addProperty<T>(
            qualified(), [](const void* k) { return (*static_cast<const Key*>(k))(); },
            [](const void* k, T v) { static_cast<const Key*>(k)->set(v); }, this);
    }

  private:
    T default_;
    std::string key_;
    AfterSet afterSet_ = nullptr;
};

// A key stored once per story; keyOf names the stored key of a story (1..). Story 0 means the current
// story of the key's table.
template <class T>
class StoryKey : public ProgressKeyBase {
  public:
    using KeyOf = std::string (*)(int story);
    StoryKey(KeyTable& table, const char* name, T defaultValue, KeyOf keyOf)
        : ProgressKeyBase(table, name), default_(std::move(defaultValue)), keyOf_(keyOf) {}

    T operator()(int story = 0) const { return keyio::read(key(story), default_); }
    void set(const T& value) const { set(0, value); }
    void set(int story, const T& value) const { keyio::write(key(story), value); }
    std::string key(int story = 0) const { return keyOf_(table_.resolveStory(story)); }
    const T& defaultValue() const { return default_; }

    bool perStory() const override { return true; }
    std::string storedKey(int story) const override { return key(story); }
    std::string defaultText() const override { return engine::valueToString(engine::Value(default_)); }
    void registerOperations() const override {
        keyio::addProperty<T>(
            qualified(), [](const void* k) { return (*static_cast<const StoryKey*>(k))(); },
            [](const void* k, T v) { static_cast<const StoryKey*>(k)->set(v); }, this);
        keyio::addStoryProperty<T>(
            qualified("ForStory"),
            [](const void* k, int story) { return (*static_cast<const StoryKey*>(k))(story); },
            [](const void* k, int story, T v) { static_cast<const StoryKey*>(k)->set(story, v); }, this);
    }

  private:
    T default_;
    KeyOf keyOf_;
};

}  // namespace state
