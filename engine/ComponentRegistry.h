#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Invoker.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace engine {

class Scene;

// What the scene loader needs while it fills fields: the scene for resolving object paths, and the
// references to resolve once every object exists.
struct FieldContext {
    Scene* scene = nullptr;
    std::vector<std::function<bool(std::string& error)>> deferred;
    GameObject* resolve(const std::string& path, std::string& error) const;
};

using ComponentType = TypeEntry<Component, FieldContext>;
using FieldSetter = ComponentType::FieldReader;
using MemberCall = ComponentType::MemberCall;

namespace fieldio {
bool read(const nlohmann::json& j, int& out);
bool read(const nlohmann::json& j, float& out);
bool read(const nlohmann::json& j, bool& out);
bool read(const nlohmann::json& j, std::string& out);
bool read(const nlohmann::json& j, Vec2& out);
bool read(const nlohmann::json& j, Vec3& out);
bool read(const nlohmann::json& j, Color& out);
}  // namespace fieldio

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// Reads one JSON value into a field of type M; references are queued on the context.
template <class M>
bool readField(const nlohmann::json& j, M& out, FieldContext& ctx, std::string& error) {
    if constexpr (std::is_same_v<M, GameObject*>) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return error = "expected an object path", false;
        std::string path = j.get<std::string>();
        M* target = &out;
        ctx.deferred.push_back([target, path, &ctx](std::string& err) {
            *target = ctx.resolve(path, err);
            return *target != nullptr;
        });
        return true;
    } else if constexpr (std::is_pointer_v<M> && std::is_base_of_v<Component, std::remove_pointer_t<M>>) {
        using C = std::remove_pointer_t<M>;
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return error = "expected an object path", false;
        std::string path = j.get<std::string>();
        M* target = &out;
        ctx.deferred.push_back([target, path, &ctx](std::string& err) {
            GameObject* go = ctx.resolve(path, err);
            if (!go) return false;
            *target = go->getComponent<C>();
            if (!*target) err = "object " + path + " has no component of the expected type";
            return *target != nullptr;
        });
        return true;
    } else if constexpr (std::is_same_v<M, std::shared_ptr<Sprite>>) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return error = "expected an image name", false;
        out = Resources::loadSprite(j.get<std::string>());
        if (!out) error = "image \"" + j.get<std::string>() + "\" not found";
        return out != nullptr;
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array()) return error = "expected an array", false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!readField(j[i], out[i], ctx, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        int v;
        if (!fieldio::read(j, v)) return error = "expected an enumeration value (integer)", false;
        out = static_cast<M>(v);
        return true;
    } else {
        if (!fieldio::read(j, out)) return error = "wrong type", false;
        return true;
    }
}

// The reader of a described component's fields (TypeBuilder::field).
template <class M>
bool readTypedField(const nlohmann::json& j, M& out, FieldContext& ctx, std::string& error) {
    return readField(j, out, ctx, error);
}

// The table of component types that scene data may name. Components describe themselves (see
// TypeBuilder); add() registers one from outside its class.
class ComponentRegistry {
  public:
    template <class T>
    class Builder {
      public:
        explicit Builder(ComponentType& type) : type_(type) {}
        template <class M>
        Builder& field(const std::string& name, M T::*member) {
            type_.fields[name] = [member](Component* c, const nlohmann::json& j, FieldContext& ctx,
                                          std::string& error) {
                return readField(j, static_cast<T*>(c)->*member, ctx, error);
            };
            return *this;
        }
        // A field with a custom reader (for fields behind a setter).
        Builder& custom(const std::string& name,
                        std::function<bool(T*, const nlohmann::json&, FieldContext&, std::string&)> fn) {
            type_.fields[name] = [fn](Component* c, const nlohmann::json& j, FieldContext& ctx,
                                      std::string& e) { return fn(static_cast<T*>(c), j, ctx, e); };
            return *this;
        }
        template <class R, class... A>
        Builder& op(const std::string& name, R (T::*fn)(A...)) {
            type_.operations[name] = [fn](Component* c, const std::vector<std::string>& args, Value& result,
                                          std::string& error) {
                T* self = static_cast<T*>(c);
                auto call = makeTextCall<R, A...>([self, fn](auto&&... a) { return (self->*fn)(a...); });
                return call(args, result, error);
            };
            return *this;
        }
        template <class R, class... A>
        Builder& op(const std::string& name, R (T::*fn)(A...) const) {
            type_.operations[name] = [fn](Component* c, const std::vector<std::string>& args, Value& result,
                                          std::string& error) {
                T* self = static_cast<T*>(c);
                auto call = makeTextCall<R, A...>([self, fn](auto&&... a) { return (self->*fn)(a...); });
                return call(args, result, error);
            };
            return *this;
        }

      private:
        ComponentType& type_;
    };

    // Registers T under name (fields and operations of its base types can be added the same way).
    template <class T>
    static Builder<T> add(const std::string& name) {
        auto& type = types()[name];
        type.name = name;
        if constexpr (std::is_default_constructible_v<T>) type.create = [] { return std::make_unique<T>(); };
        type.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        type.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        type.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        return Builder<T>(type);
    }
    static const ComponentType* find(const std::string& name);
    static std::vector<std::string> names();

    // Calls operation op of the component registered as typeName on object go; false with an error when
    // the object has no such component or the operation does not exist or its arguments do not fit.
    static bool call(GameObject* go, const std::string& typeName, const std::string& op,
                     const std::vector<std::string>& args, Value& result, std::string& error);
    // The live component of a registered type anywhere in the loaded scenes.
    static Component* findLive(const std::string& typeName);

  private:
    static std::map<std::string, ComponentType>& types() {
        return TypeTable<Component, FieldContext>::entries();
    }
};

}  // namespace engine
