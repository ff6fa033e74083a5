#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"

namespace tween {

using Callback = std::function<void()>;
using UpdateCallback = std::function<void(float)>;

// Named tween arguments, as story content and screens pass them:
//   tween::Args().set("x", 2.0f).set("time", 0.5f).set("easetype", "easeInOutSine")
// Keys are matched without regard to case ("isLocal" and "islocal" are the same key); setting a key again
// replaces its value. What each tween reads is listed in Tween.h.
class Args {
  public:
    using Value = std::variant<bool, int, float, std::string, engine::Vec3, engine::GameObject*, EaseType,
                               LoopType, Callback, UpdateCallback>;

    template <class T>
    Args& set(const std::string& key, T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>)
            put(key, Value(std::in_place_type<bool>, value));
        else if constexpr (std::is_same_v<D, EaseType>)
            put(key, Value(value));
        else if constexpr (std::is_same_v<D, LoopType>)
            put(key, Value(value));
        else if constexpr (std::is_enum_v<D>)
            put(key, Value(static_cast<int>(value)));
        else if constexpr (std::is_integral_v<D>)
            put(key, Value(static_cast<int>(value)));
        else if constexpr (std::is_floating_point_v<D>)
            put(key, Value(static_cast<float>(value)));
        else if constexpr (std::is_same_v<D, engine::Vec3>)
            put(key, Value(value));
        else if constexpr (std::is_same_v<D, engine::Vec2>)
            put(key, Value(engine::Vec3{value.x, value.y, 0}));
        else if constexpr (std::is_pointer_v<D> &&
                           std::is_base_of_v<engine::GameObject, std::remove_pointer_t<D>>)
            put(key, Value(static_cast<engine::GameObject*>(value)));
        else if constexpr (std::is_null_pointer_v<D>)
            put(key, Value(static_cast<engine::GameObject*>(nullptr)));
        else if constexpr (std::is_pointer_v<std::remove_reference_t<T>> &&
                           (std::is_same_v<D, const char*> || std::is_same_v<D, char*>))
            put(key, Value(std::string(value ? value : "")));
        else if constexpr (std::is_convertible_v<T, std::string>)
            put(key, Value(std::string(value)));
        else if constexpr (std::is_invocable_v<D>)
            put(key, Value(Callback(std::forward<T>(value))));
        else if constexpr (std::is_invocable_v<D, float>)
            put(key, Value(UpdateCallback(std::forward<T>(value))));
        else
            static_assert(!sizeof(D), "unsupported tween argument type");
        return *this;
    }
    Args& remove(const std::string& key);

    bool has(const std::string& key) const;
    // nullptr when the key is not set.
    const Value* get(const std::string& key) const;
    // Keys in lower case, sorted.
    std::vector<std::string> keys() const;
    bool empty() const { return values_.empty(); }

    // Every entry of other replaces the one of the same key here.
    Args& merge(const Args& other);

  private:
    void put(const std::string& key, Value value);
    std::map<std::string, Value> values_;
};

}  // namespace tween
