#pragma once
#include <string>

#include "flow/Command.h"
#include "flow/ValueInput.h"

namespace flow {

enum class SetOperator { Assign = 0, Negate = 1, Add = 2, Subtract = 3, Multiply = 4, Divide = 5 };

// Changes a variable: assigns the value, or its negation (numbers: minus the value; booleans: not the
// value), or adds, subtracts, multiplies or divides by it (numbers; strings take Add as appending,
// vectors Add and Subtract). Object kinds only take Assign.
class SetVariable : public Command {
  public:
    static void describe(engine::TypeBuilder<SetVariable>& t);
    std::string variable;
    SetOperator setOperator = SetOperator::Assign;
    ValueInput value;

    void onEnter() override;
    void check(LoadContext& ctx) const override;
    std::string summary() const override;

    static bool allowed(VariableType type, SetOperator op);
    // Applies op to target with the operand; false with the reason (division by zero, bad operator).
    static bool apply(VariableType type, SetOperator op, VariableValue& target, const VariableValue& operand,
                      std::string& error);
};

}  // namespace flow
