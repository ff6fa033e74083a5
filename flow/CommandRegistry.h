#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "flow/Command.h"
#include "flow/Input.h"
#include "flow/LoadContext.h"
#include "flow/ValueInput.h"

namespace flow {

// Reads one JSON value of a flowchart file into a command field of type M. Inputs take constants or
// variable references; object and component references are object paths resolved once every command
// exists; images are names of built-in images; enumerations are stored by value.
template <class M>
bool readFlowField(const nlohmann::json& j, M& out, LoadContext& ctx, std::string& error) {
    if constexpr (IsInput<M>::value || std::is_same_v<M, ValueInput>) {
        return out.read(j, ctx, error);
    } else if constexpr (std::is_same_v<M, engine::GameObject*>) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return error = "expected an object path", false;
        M* target = &out;
        ctx.deferObject(j.get<std::string>(), [target](engine::GameObject* go, std::string&) {
            *target = go;
            return true;
        });
        return true;
    } else if constexpr (std::is_pointer_v<M> &&
                         std::is_base_of_v<engine::Component, std::remove_pointer_t<M>>) {
        using C = std::remove_pointer_t<M>;
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return error = "expected an object path", false;
        M* target = &out;
        std::string path = j.get<std::string>();
        ctx.deferObject(path, [target, path](engine::GameObject* go, std::string& err) {
            *target = go->getComponent<C>();
            if (!*target) err = "object \"" + path + "\" has no component of the expected type";
            return *target != nullptr;
        });
        return true;
    } else if constexpr (std::is_same_v<M, std::shared_ptr<engine::Sprite>>) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return error = "expected an image name", false;
        std::string name = j.get<std::string>();
        if (ctx.validating) {
            if (!engine::Resources::spriteExists(name))
                return error = "image \"" + name + "\" not found", false;
            return true;
        }
        out = engine::Resources::loadSprite(name);
        if (!out) return error = "image \"" + name + "\" not found", false;
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!engine::fieldio::read(j, out)) return error = "expected a string", false;
        ctx.checkTextVariables(out);
        return true;
    } else if constexpr (engine::IsVector<M>::value) {
        if (!j.is_array()) return error = "expected an array", false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!readFlowField(j[i], out[i], ctx, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        return true;
    } else {
        engine::FieldContext plain;
        return engine::readField(j, out, plain, error);
    }
}

// The reader of a described command's fields (engine::TypeBuilder::field).
template <class M>
bool readTypedField(const nlohmann::json& j, M& out, LoadContext& ctx, std::string& error) {
    return readFlowField(j, out, ctx, error);
}

using CommandType = engine::TypeEntry<Command, LoadContext>;
using CommandFieldReader = CommandType::FieldReader;

// The table of command types that flowchart files may name. Commands describe themselves (see
// engine::TypeBuilder); add() registers one from outside its class.
class CommandRegistry {
  public:
    template <class T>
    class Builder {
      public:
        explicit Builder(CommandType& type) : type_(type) {}
        // A field; the member may belong to a base class of T.
        template <class M, class C>
        Builder& field(const std::string& name, M C::*member) {
            static_assert(std::is_base_of_v<C, T>, "the member must belong to the command or a base of it");
            type_.fields[name] = [member](Command* c, const nlohmann::json& j, LoadContext& ctx,
                                          std::string& error) {
                return readFlowField(j, static_cast<T*>(c)->*member, ctx, error);
            };
            return *this;
        }
        // A field with a reader of its own (a setter, an old layout).
        Builder& custom(const std::string& name,
                        std::function<bool(T*, const nlohmann::json&, LoadContext&, std::string&)> fn) {
            type_.fields[name] = [fn](Command* c, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
                return fn(static_cast<T*>(c), j, ctx, e);
            };
            return *this;
        }

      private:
        CommandType& type_;
    };

    template <class T>
    static Builder<T> add(const std::string& name) {
        static_assert(std::is_base_of_v<Command, T>, "commands derive from flow::Command");
        auto& type = types()[name];
        type.name = name;
        type.create = [] { return std::make_unique<T>(); };
        return Builder<T>(type);
    }
    static const CommandType* find(const std::string& name);
    static std::vector<std::string> names();

  private:
    static std::map<std::string, CommandType>& types() {
        return engine::TypeTable<Command, LoadContext>::entries();
    }
};

}  // namespace flow
