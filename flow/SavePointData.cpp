/*
 * Converts one save point, with the variables of its flowcharts, to JSON and back. Writing trusts
 * the data in memory, while reading checks each field's presence, type and range and stops at the
 * first problem with its reason in error. One bad variable therefore refuses the whole save point.
 */
#include "flow/SavePointData.h"

namespace flow {
using nlohmann::json;

json SavePointData::toJson() const {
    json vars = json::array();
    for (auto& fv : variables) {
        // The type is stored by name beside the value, because the reader needs it to know how to
        // decode the value.
        json list = json::array();
        for (auto& v : fv.variables)
            list.push_back({{"name", v.name},
                            {"type", Variable::typeName(v.type)},
                            {"value", Variable::toJson(v.value)}});
        vars.push_back({{"flowchart", fv.flowchart}, {"variables", list}});
    }
    return {{"key", key},     {"description", description},   {"scene", scene},   {"flowchart", flowchart},
            {"block", block}, {"commandIndex", commandIndex}, {"variables", vars}};
}

namespace {
// Writes out only on success; otherwise error names the field.
bool text(const json& j, const char* name, std::string& out, std::string& error) {
    if (!j.contains(name) || !j[name].is_string())
        return error = std::string("\"") + name + "\" is missing or not a string", false;
    out = j[name].get<std::string>();
    return true;
}
}  // namespace

bool SavePointData::fromJson(const json& j, SavePointData& out, std::string& error) {
    if (!j.is_object()) return error = "a save point is not an object", false;
    // Starts from defaults and fills out step by step, so after a failure it holds a partly read
    // point that the caller must discard.
    out = SavePointData{};
    if (!text(j, "key", out.key, error) || !text(j, "description", out.description, error) ||
        !text(j, "scene", out.scene, error) || !text(j, "flowchart", out.flowchart, error) ||
        !text(j, "block", out.block, error))
        return false;
    // These three locate the block to resume; key and description may be empty.
    if (out.scene.empty() || out.flowchart.empty() || out.block.empty())
        return error = "scene, flowchart and block must not be empty", false;
    // Compared as long long before narrowing: 1000000 passes and 1000001 is refused, so the cast
    // fits and adding 1 on resuming cannot overflow.
    if (!j.contains("commandIndex") || !j["commandIndex"].is_number_integer() ||
        j["commandIndex"].get<long long>() < 0 || j["commandIndex"].get<long long>() > 1000000)
        return error = "\"commandIndex\" is missing or out of range", false;
    out.commandIndex = static_cast<int>(j["commandIndex"].get<long long>());
    if (!j.contains("variables") || !j["variables"].is_array())
        return error = "\"variables\" is missing", false;
    for (auto& fj : j["variables"]) {
        FlowchartVariables fv;
        if (!fj.is_object() || !text(fj, "flowchart", fv.flowchart, error))
            return error = "variables: " + error, false;
        if (!fj.contains("variables") || !fj["variables"].is_array())
            return error = "variables of " + fv.flowchart + ": not a list", false;
        for (auto& vj : fj["variables"]) {
            Variable v;
            std::string type;
            if (!vj.is_object() || !text(vj, "name", v.name, error) || !text(vj, "type", type, error))
                return error = "variables of " + fv.flowchart + ": " + error, false;
            auto t = Variable::parseType(type);
            // Refuses unknown type names as well as known types that are not meant to be saved.
            if (!t || !Variable::isSaved(*t))
                return error = "variable " + v.name + ": type \"" + type + "\" cannot be saved", false;
            // Set before the value is read, since Variable::fromJson decodes according to it.
            v.type = *t;
            if (!vj.contains("value") || !Variable::fromJson(v.type, vj["value"], v.value, error))
                return error = "variable " + v.name + ": " + (error.empty() ? "no value" : error), false;
            fv.variables.push_back(std::move(v));
        }
        out.variables.push_back(std::move(fv));
    }
    return true;
}

}  // namespace flow
