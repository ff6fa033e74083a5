#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "flow/LoadContext.h"
#include "flow/Variable.h"

namespace flow {

class Flowchart;

// The flowchart's variable of that name, or nullptr (defined with Flowchart).
Variable* findFlowchartVariable(Flowchart* flowchart, const std::string& name);

template <VariableType K>
struct VariableTraits {
    using Type = engine::GameObject*;
};
template <>
struct VariableTraits<VariableType::Integer> {
    using Type = int;
};
template <>
struct VariableTraits<VariableType::Float> {
    using Type = float;
};
template <>
struct VariableTraits<VariableType::String> {
    using Type = std::string;
};
template <>
struct VariableTraits<VariableType::Boolean> {
    using Type = bool;
};
template <>
struct VariableTraits<VariableType::Vector> {
    using Type = engine::Vec3;
};

// A command input: a constant, or a reference to a flowchart variable of the same kind whose value is
// read when the command runs. In a flowchart file a constant is written as the plain value and a
// reference as {"var": "name"}.
template <VariableType K>
class Input {
  public:
    using Type = typename VariableTraits<K>::Type;
    static constexpr VariableType kind = K;

    Type constant{};
    std::string variable;  // empty: the constant is used

    Input() = default;
    Input(Type c) : constant(std::move(c)) {}

    bool isVariable() const { return !variable.empty(); }

    // The current value: the referenced variable's, or the constant.
    Type value(Flowchart* flowchart) const {
        if (variable.empty()) return constant;
        Variable* v = findFlowchartVariable(flowchart, variable);
        if (!v || v->type != K) {
            engine::Log::error("flowchart input refers to a missing " + Variable::typeName(K) +
                               " variable \"" + variable + "\"; the constant is used");
            return constant;
        }
        return std::get<Type>(v->value);
    }

    // Writes a value: into the referenced variable when there is one, else into the constant.
    void setValue(Flowchart* flowchart, const Type& v) {
        if (variable.empty()) {
            constant = v;
            return;
        }
        if (Variable* var = findFlowchartVariable(flowchart, variable); var && var->type == K)
            var->value = v;
        else
            engine::Log::error("flowchart input refers to a missing variable \"" + variable + "\"");
    }

    bool read(const nlohmann::json& j, LoadContext& ctx, std::string& error) {
        if (j.is_object()) {
            if (j.size() != 1 || !j.contains("var") || !j["var"].is_string())
                return error = "a variable reference is written {\"var\": \"name\"}", false;
            std::string name = j["var"].get<std::string>();
            if (!ctx.checkVariable(name, K, error)) return false;
            variable = name;
            return true;
        }
        variable.clear();
        if constexpr (std::is_same_v<Type, engine::GameObject*>) {
            if (j.is_null()) {
                constant = nullptr;
                return true;
            }
            if (!j.is_string()) return error = "expected an object path, null or {\"var\": \"name\"}", false;
            Type* target = &constant;
            ctx.deferObject(j.get<std::string>(), [target](engine::GameObject* go, std::string&) {
                *target = go;
                return true;
            });
            return true;
        } else {
            VariableValue v;
            if (!Variable::fromJson(K, j, v, error)) {
                error += " or {\"var\": \"name\"}";
                return false;
            }
            constant = std::get<Type>(v);
            if constexpr (std::is_same_v<Type, std::string>) ctx.checkTextVariables(constant);
            return true;
        }
    }
};

using IntegerInput = Input<VariableType::Integer>;
using FloatInput = Input<VariableType::Float>;
using StringInput = Input<VariableType::String>;
using BooleanInput = Input<VariableType::Boolean>;
using VectorInput = Input<VariableType::Vector>;
using ObjectInput = Input<VariableType::Object>;
using TransformInput = Input<VariableType::Transform>;
using AnimatorInput = Input<VariableType::Animator>;

template <class T>
struct IsInput : std::false_type {};
template <VariableType K>
struct IsInput<Input<K>> : std::true_type {};

}  // namespace flow
