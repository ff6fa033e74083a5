#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "flow/LoadContext.h"
#include "flow/Variable.h"

namespace flow {

class Flowchart;

// An input whose kind follows what it is used with: the value compared with or assigned to a variable,
// the argument of a called operation. A constant (kept as written) or a reference {"var": "name"}.
class ValueInput {
  public:
    nlohmann::json constant;  // null when the input was not given
    std::string variable;
    bool present = false;

    bool isVariable() const { return !variable.empty(); }
    bool read(const nlohmann::json& j, LoadContext& ctx, std::string& error);
    // The value as the given kind; false with the reason when the constant or variable does not fit.
    bool resolve(VariableType type, Flowchart* flowchart, VariableValue& out, std::string& error) const;
    // Checks at load time that the input can be used as the given kind.
    bool check(VariableType type, const LoadContext& ctx, std::string& error) const;
    // The value as text (the referenced variable's text, or the constant: strings as they are, booleans
    // as true/false, numbers in decimal).
    std::string text(Flowchart* flowchart) const;
};

}  // namespace flow
