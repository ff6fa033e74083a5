#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace flow {

// The kinds of flowchart variables. Scene object, transform and animator variables all hold a scene
// object: for a transform the object itself, for an animator the object that carries the animator.
enum class VariableType { Integer = 0, Float, String, Boolean, Vector, Object, Transform, Animator };

using VariableValue = std::variant<int, float, std::string, bool, engine::Vec3, engine::GameObject*>;

// A named, typed value of a flowchart.
class Variable {
  public:
    std::string name;
    VariableType type = VariableType::Integer;
    VariableValue value{0};

    Variable() = default;
    Variable(std::string name, VariableType type);

    // Name of a type as written in flowchart files ("integer", "float", "string", "boolean", "vector",
    // "object", "transform", "animator").
    static std::string typeName(VariableType type);
    static std::optional<VariableType> parseType(const std::string& name);
    // The value a new variable of this type starts with.
    static VariableValue defaultValue(VariableType type);
    static bool isObjectType(VariableType type);
    // Whether the value holds the alternative that belongs to the type.
    static bool fits(VariableType type, const VariableValue& value);
    // Reads a constant of the type from JSON. Object kinds take an object path, which is resolved by
    // resolveObject (nullptr result with an error when it cannot be); without a resolver only the form is
    // checked.
    static bool fromJson(
        VariableType type, const nlohmann::json& j, VariableValue& out, std::string& error,
        const std::function<engine::GameObject*(const std::string&, std::string&)>* resolveObject = nullptr);
    // JSON form of a value (object kinds as their object path, or null).
    static nlohmann::json toJson(const VariableValue& value);
    // The value as text, as variable substitution writes it.
    static std::string toText(const VariableValue& value);
    // Whether the type keeps its value across a save and a load (everything but scene references).
    static bool isSaved(VariableType type);
};

}  // namespace flow
