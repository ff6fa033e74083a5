/*
 * Holds an input as raw JSON or as a variable name and gives it a type only when it is used.
 * read() takes in the written form, check() tests it against a kind, and resolve() and text()
 * fetch the value, looking a referenced variable up afresh each time. A non-empty variable name
 * decides which form applies.
 */
#include "flow/ValueInput.h"

#include "flow/Flowchart.h"
#include "flow/Input.h"

namespace flow {

bool ValueInput::read(const nlohmann::json& j, LoadContext& ctx, std::string& error) {
    // Old contents go first, so a failed read leaves no variable and a null constant, though
    // present stays true.
    present = true;
    variable.clear();
    constant = nullptr;
    if (j.is_object()) {
        // Every object is taken as a reference: {"var": "score"} passes, while a second key beside
        // it is an error.
        if (j.size() != 1 || !j.contains("var") || !j["var"].is_string())
            return error = "a variable reference is written {\"var\": \"name\"}", false;
        std::string name = j["var"].get<std::string>();
        if (!ctx.variable(name)) return error = "refers to an unknown variable \"" + name + "\"", false;
        variable = name;
        return true;
    }
    if (j.is_string()) ctx.checkTextVariables(j.get<std::string>());
    constant = j;
    return true;
}

bool ValueInput::resolve(VariableType type, Flowchart* flowchart, VariableValue& out,
                         std::string& error) const {
    if (!variable.empty()) {
        Variable* v = findFlowchartVariable(flowchart, variable);
        if (!v) return error = "unknown variable \"" + variable + "\"", false;
        // Variables must match exactly; an integer variable is refused where a float is wanted.
        if (v->type != type)
            return error = "variable \"" + variable + "\" is a " + Variable::typeName(v->type) + ", not a " +
                           Variable::typeName(type),
                   false;
        out = v->value;
        return true;
    }
    auto resolver = [flowchart](const std::string& path, std::string& err) -> engine::GameObject* {
        LoadContext ctx;
        ctx.flowchart = flowchart;
        return ctx.resolveObject(path, err);
    };
    std::function<engine::GameObject*(const std::string&, std::string&)> fn = resolver;
    // Object kinds find their object now; a float takes an integer constant too.
    return Variable::fromJson(type, constant, out, error, &fn);
}

bool ValueInput::check(VariableType type, const LoadContext& ctx, std::string& error) const {
    if (!variable.empty()) return ctx.checkVariable(variable, type, error);
    VariableValue v;
    // No resolver is passed, so an object path is checked for form only.
    return Variable::fromJson(type, constant, v, error);
}

std::string ValueInput::text(Flowchart* flowchart) const {
    if (!variable.empty()) {
        Variable* v = findFlowchartVariable(flowchart, variable);
        return v ? Variable::toText(v->value) : "";
    }
    if (constant.is_string()) return constant.get<std::string>();
    if (constant.is_boolean()) return constant.get<bool>() ? "true" : "false";
    // Tested before dump(), which would give the word "null".
    if (constant.is_null()) return "";
    return constant.dump();
}

}  // namespace flow
