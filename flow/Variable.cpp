/*
 * Ties each variable kind to the variant alternative that stores it, and converts values to and
 * from JSON and into text. The type and the stored alternative are kept separately, so
 * defaultValue(), fits() and fromJson() each switch on the type and must agree on the alternative.
 * The object kinds share one GameObject pointer through the default branches. toJson() and
 * toText() go the other way and look only at the alternative held, not at the type.
 */
#include "flow/Variable.h"

#include <charconv>
#include <functional>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace flow {

// Starting from the type's default makes a new variable satisfy fits() from the outset.
Variable::Variable(std::string name_, VariableType type_)
    : name(std::move(name_)), type(type_), value(defaultValue(type_)) {}

std::string Variable::typeName(VariableType type) {
    switch (type) {
        case VariableType::Integer:
            return "integer";
        case VariableType::Float:
            return "float";
        case VariableType::String:
            return "string";
        case VariableType::Boolean:
            return "boolean";
        case VariableType::Vector:
            return "vector";
        case VariableType::Object:
            return "object";
        case VariableType::Transform:
            return "transform";
        case VariableType::Animator:
            return "animator";
    }
    // Reached only by a number cast to the enumeration that names none of its kinds.
    return "unknown";
}

// Searches by typeName(), so each spelling is written once. A new kind must also join this list,
// or its name will not parse. Matching is case-sensitive: "Integer" gives nullopt.
std::optional<VariableType> Variable::parseType(const std::string& name) {
    for (auto t :
         {VariableType::Integer, VariableType::Float, VariableType::String, VariableType::Boolean,
          VariableType::Vector, VariableType::Object, VariableType::Transform, VariableType::Animator})
        if (typeName(t) == name) return t;
    return std::nullopt;
}

VariableValue Variable::defaultValue(VariableType type) {
    switch (type) {
        case VariableType::Integer:
            // The literal's own type picks the alternative, here int; 0.0f and false below pick
            // float and bool in the same way.
            return 0;
        case VariableType::Float:
            return 0.0f;
        case VariableType::String:
            return std::string();
        case VariableType::Boolean:
            return false;
        case VariableType::Vector:
            return engine::Vec3{};
        default:
            // The cast selects the pointer alternative explicitly.
            return static_cast<engine::GameObject*>(nullptr);
    }
}

bool Variable::isObjectType(VariableType type) {
    return type == VariableType::Object || type == VariableType::Transform || type == VariableType::Animator;
}

bool Variable::fits(VariableType type, const VariableValue& value) {
    switch (type) {
        case VariableType::Integer:
            return std::holds_alternative<int>(value);
        case VariableType::Float:
            return std::holds_alternative<float>(value);
        case VariableType::String:
            return std::holds_alternative<std::string>(value);
        case VariableType::Boolean:
            return std::holds_alternative<bool>(value);
        case VariableType::Vector:
            return std::holds_alternative<engine::Vec3>(value);
        // Object, transform and animator values cannot be told apart here, and a null pointer fits
        // all three.
        default:
            return std::holds_alternative<engine::GameObject*>(value);
    }
}

// The output is written only on success; after a failure it keeps its earlier value and the reason
// is in error.
bool Variable::fromJson(
    VariableType type, const nlohmann::json& j, VariableValue& out, std::string& error,
    const std::function<engine::GameObject*(const std::string&, std::string&)>* resolveObject) {
    switch (type) {
        case VariableType::Integer: {
            int v;
            // The comma expression stores the message and then returns false; the other cases use
            // the same form.
            if (!engine::fieldio::read(j, v)) return error = "expected an integer", false;
            out = v;
            return true;
        }
        case VariableType::Float: {
            float v;
            if (!engine::fieldio::read(j, v)) return error = "expected a number", false;
            out = v;
            return true;
        }
        case VariableType::String: {
            std::string v;
            if (!engine::fieldio::read(j, v)) return error = "expected a string", false;
            out = v;
            return true;
        }
        case VariableType::Boolean: {
            bool v;
            if (!engine::fieldio::read(j, v)) return error = "expected true or false", false;
            out = v;
            return true;
        }
        case VariableType::Vector: {
            engine::Vec3 v;
            if (!engine::fieldio::read(j, v)) return error = "expected [x, y] or [x, y, z]", false;
            out = v;
            return true;
        }
        default: {
            // Null is a valid value meaning no object, so it succeeds without asking the resolver.
            if (j.is_null()) {
                out = static_cast<engine::GameObject*>(nullptr);
                return true;
            }
            if (!j.is_string()) return error = "expected an object path or null", false;
            engine::GameObject* go = nullptr;
            // Both the pointer and the function behind it may be empty. In that case the path is
            // not looked up and the result is a null object with a true return, so success alone
            // does not prove that the object exists.
            if (resolveObject && *resolveObject) {
                go = (*resolveObject)(j.get<std::string>(), error);
                // The message is the one the resolver left in error.
                if (!go) return false;
            }
            out = go;
            return true;
        }
    }
}

nlohmann::json Variable::toJson(const VariableValue& value) {
    struct Visitor {
        nlohmann::json operator()(int v) const { return v; }
        nlohmann::json operator()(float v) const { return v; }
        nlohmann::json operator()(const std::string& v) const { return v; }
        nlohmann::json operator()(bool v) const { return v; }
        nlohmann::json operator()(const engine::Vec3& v) const {
            return nlohmann::json::array({v.x, v.y, v.z});
        }
        nlohmann::json operator()(engine::GameObject* go) const {
            // The object is dereferenced for its path, so the pointer must be null or still valid.
            return go ? nlohmann::json(go->path()) : nlohmann::json(nullptr);
        }
    };
    return std::visit(Visitor{}, value);
}

static std::string floatText(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::string Variable::toText(const VariableValue& value) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return floatText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const engine::Vec3& v) const {
            return "(" + floatText(v.x) + ", " + floatText(v.y) + ", " + floatText(v.z) + ")";
        }
        // Text uses the object's plain name, whereas toJson() writes its path; the two are not
        // interchangeable.
        std::string operator()(engine::GameObject* go) const { return go ? go->name() : ""; }
    };
    return std::visit(Visitor{}, value);
}

bool Variable::isSaved(VariableType type) { return !isObjectType(type); }

}  // namespace flow
