/*
 * Changes a flowchart variable by an operator and a value. onEnter finds the variable, resolves
 * the value to the variable's type and lets apply work on the stored value in place. allowed holds
 * the table of operators per type, used both by check at load time and by apply at run time.
 * Whatever fails is logged, the variable keeps its value and the block goes on.
 */
#include "flow/commands/SetVariable.h"

#include <cstdint>

#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"

namespace flow {

// Numbers take operators 0 to 5, tested as integers because the field can hold a number outside
// the enum. Types without a case of their own can only be assigned.
bool SetVariable::allowed(VariableType type, SetOperator op) {
    switch (type) {
        case VariableType::Integer:
        case VariableType::Float:
            return static_cast<int>(op) >= 0 && static_cast<int>(op) <= 5;
        case VariableType::Boolean:
            return op == SetOperator::Assign || op == SetOperator::Negate;
        case VariableType::String:
            return op == SetOperator::Assign || op == SetOperator::Add;
        case VariableType::Vector:
            return op == SetOperator::Assign || op == SetOperator::Add || op == SetOperator::Subtract;
        default:
            return op == SetOperator::Assign;
    }
}

namespace {
// Negate stores the negated operand and does not read the target: with target 3 and operand 5 the
// result is -5.
template <class T>
bool arithmetic(SetOperator op, T& target, T operand, std::string& error) {
    switch (op) {
        case SetOperator::Assign:
            target = operand;
            return true;
        case SetOperator::Negate:
            target = -operand;
            return true;
        case SetOperator::Add:
            target = target + operand;
            return true;
        case SetOperator::Subtract:
            target = target - operand;
            return true;
        case SetOperator::Multiply:
            target = target * operand;
            return true;
        case SetOperator::Divide:
            // Tested before the target is written, so a refused division has no effect.
            if (operand == T{}) return error = "division by zero; the variable is left unchanged", false;
            target = target / operand;
            return true;
    }
    return error = "unknown operator", false;
}
// Integers are worked out in 64 bits; a result outside the integer range leaves the variable unchanged.
bool integerArithmetic(SetOperator op, int& target, int operand, std::string& error) {
    // The widest case, a product of two 32-bit values, is at most 2^62 in size and fits. An
    // operator outside the enum would leave r at 0, which is why apply asks allowed first.
    long long t = target, o = operand, r = 0;
    switch (op) {
        case SetOperator::Assign:
            r = o;
            break;
        case SetOperator::Negate:
            r = -o;
            break;
        case SetOperator::Add:
            r = t + o;
            break;
        case SetOperator::Subtract:
            r = t - o;
            break;
        case SetOperator::Multiply:
            r = t * o;
            break;
        case SetOperator::Divide:
            if (o == 0) return error = "division by zero; the variable is left unchanged", false;
            // Drops the fraction towards zero: -7 / 2 gives -3.
            r = t / o;
            break;
    }
    // For 2147483647 + 1, r is 2147483648 and is refused. INT32_MIN divided by -1 gives the same r
    // and is caught here too.
    if (r < INT32_MIN || r > INT32_MAX)
        return error = "result out of the integer range; the variable is left unchanged", false;
    target = static_cast<int>(r);
    return true;
}
}  // namespace

// target and operand must both hold the alternative that belongs to type, or std::get throws. The
// numeric cases work on a copy and write it back only on success, so false means target is
// unchanged.
bool SetVariable::apply(VariableType type, SetOperator op, VariableValue& target,
                        const VariableValue& operand, std::string& error) {
    if (!allowed(type, op))
        return error = "operator " + std::to_string(static_cast<int>(op)) + " does not apply to a " +
                       Variable::typeName(type),
               false;
    switch (type) {
        case VariableType::Integer: {
            int t = std::get<int>(target);
            if (!integerArithmetic(op, t, std::get<int>(operand), error)) return false;
            target = t;
            return true;
        }
        case VariableType::Float: {
            float t = std::get<float>(target);
            if (!arithmetic(op, t, std::get<float>(operand), error)) return false;
            target = t;
            return true;
        }
        case VariableType::Boolean:
            // Negate inverts the operand, not the old value of the target. To toggle a flag, the
            // command's value has to be that same variable.
            target = op == SetOperator::Negate ? !std::get<bool>(operand) : std::get<bool>(operand);
            return true;
        case VariableType::String:
            if (op == SetOperator::Add)
                target = std::get<std::string>(target) + std::get<std::string>(operand);
            else
                target = operand;
            return true;
        case VariableType::Vector: {
            auto t = std::get<engine::Vec3>(target);
            auto o = std::get<engine::Vec3>(operand);
            // Only Assign, Add and Subtract pass allowed for a vector, so the last branch is the
            // plain assignment.
            target = op == SetOperator::Add ? t + o : op == SetOperator::Subtract ? t - o : o;
            return true;
        }
        default:
            target = operand;
            return true;
    }
}

void SetVariable::onEnter() {
    Flowchart* fc = flowchart();
    Variable* v = fc ? fc->variable(variable) : nullptr;
    std::string where = "flowchart " + (fc ? fc->displayName() : std::string("?")) + ": block \"" +
                        (parentBlock() ? parentBlock()->blockName() : std::string()) + "\" command " +
                        std::to_string(commandIndex()) + " (SetVariable)";
    if (!v) {
        engine::Log::error(where + ": unknown variable \"" + variable + "\"");
        return continueNext();
    }
    VariableValue operand;
    std::string error;
    // apply runs only if resolve succeeded, and both put their reason in error. The operand is a
    // separate value, so adding a variable to itself works: 4 becomes 8.
    if (!value.resolve(v->type, fc, operand, error) || !apply(v->type, setOperator, v->value, operand, error))
        engine::Log::error(where + ": " + error);
    continueNext();
}

void SetVariable::check(LoadContext& ctx) const {
    if (variable.empty()) return ctx.problem("no variable to set (field \"variable\")");
    const Variable* v = ctx.variable(variable);
    if (!v) return ctx.problem("sets an unknown variable \"" + variable + "\"");
    // Does not return, so a wrong operator and a wrong value are both reported; the tests that do
    // return leave nothing for the later ones to examine.
    if (!allowed(v->type, setOperator))
        ctx.problem("setOperator " + std::to_string(static_cast<int>(setOperator)) + " does not apply to a " +
                    Variable::typeName(v->type) + " variable");
    if (!value.present) return ctx.problem("no value (field \"value\")");
    std::string error;
    if (!value.check(v->type, ctx, error)) ctx.problem("value: " + error);
}

std::string SetVariable::summary() const {
    // Indexed by the operator's number, so the order must match SetOperator. The range test below
    // keeps an unknown number from reading past the array and shows "?" instead.
    static const char* ops[] = {"=", "=!", "+=", "-=", "*=", "/="};
    int op = static_cast<int>(setOperator);
    return variable + " " + (op >= 0 && op <= 5 ? ops[op] : "?") + " " +
           (value.isVariable() ? "{$" + value.variable + "}" : value.constant.dump());
}

void SetVariable::describe(engine::TypeBuilder<SetVariable>& t) {
    t.name("SetVariable")
        .field("variable", &SetVariable::variable)
        .field("setOperator", &SetVariable::setOperator)
        .field("value", &SetVariable::value);
}

static const engine::TypeRegistrar<SetVariable> registrar;

}  // namespace flow
