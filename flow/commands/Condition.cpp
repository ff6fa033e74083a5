/*
 * Decides whether a condition holds and where the block goes when it does not. evaluate looks the
 * variable up in the flowchart, resolves the other side to the same type and compares the two. On
 * a false result onFalse scans forward in the parent block for the next branch and jumps there.
 * The scans work on command positions alone and count nested Ifs, so they rely on the nesting that
 * checkStructure verifies. Problems in the data are reported through check at load time and logged
 * by evaluate at run time, where they make the condition false.
 */
#include "flow/commands/Condition.h"

#include <vector>

#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"
#include "flow/commands/Else.h"
#include "flow/commands/ElseIf.h"
#include "flow/commands/End.h"
#include "flow/commands/If.h"

namespace flow {
namespace {

// Shared by check and evaluate, so that loading and running apply the same rule. For numbers it
// accepts even a value outside the enum; check tests the range separately.
bool allowed(VariableType type, CompareOperator op) {
    if (type == VariableType::Integer || type == VariableType::Float) return true;
    return op == CompareOperator::Equals || op == CompareOperator::NotEquals;
}

// Needs only == and < from T; the other operators are derived from these. For 3 <= 3, b < a is
// false, so the negation gives true. An operator outside the enum falls out of the switch and
// yields false.
template <class T>
bool compareOrdered(const T& a, const T& b, CompareOperator op) {
    switch (op) {
        case CompareOperator::Equals:
            return a == b;
        case CompareOperator::NotEquals:
            return !(a == b);
        case CompareOperator::LessThan:
            return a < b;
        case CompareOperator::GreaterThan:
            return b < a;
        case CompareOperator::LessThanOrEquals:
            return !(b < a);
        case CompareOperator::GreaterThanOrEquals:
            return !(a < b);
    }
    return false;
}

const char* opText(CompareOperator op) {
    switch (op) {
        case CompareOperator::Equals:
            return "==";
        case CompareOperator::NotEquals:
            return "!=";
        case CompareOperator::LessThan:
            return "<";
        case CompareOperator::GreaterThan:
            return ">";
        case CompareOperator::LessThanOrEquals:
            return "<=";
        case CompareOperator::GreaterThanOrEquals:
            return ">=";
    }
    return "?";
}

}  // namespace

void Condition::check(LoadContext& ctx) const {
    const Variable* v = ctx.variable(variable);
    if (variable.empty()) return ctx.problem("no variable to compare (field \"variable\")");
    if (!v) return ctx.problem("compares an unknown variable \"" + variable + "\"");
    // The operator can hold a number that is not in the enum, so the range is tested before
    // allowed is asked about it.
    int op = static_cast<int>(compareOperator);
    if (op < 0 || op > 5) return ctx.problem("compareOperator " + std::to_string(op) + " is not 0 to 5");
    // No return here: a wrong operator and a wrong value are both reported in one pass.
    if (!allowed(v->type, compareOperator))
        ctx.problem(std::string("a ") + Variable::typeName(v->type) +
                    " variable only takes Equals (0) or NotEquals (1)");
    if (!value.present) return ctx.problem("no value to compare with (field \"value\")");
    std::string error;
    if (!value.check(v->type, ctx, error)) ctx.problem("value: " + error);
}

std::string Condition::summary() const {
    return variable + " " + opText(compareOperator) + " " +
           (value.isVariable() ? "{$" + value.variable + "}" : value.constant.dump());
}

// The three early exits log their reason and return false, so a broken condition takes the same
// path as one that does not hold.
bool Condition::evaluate() {
    Flowchart* fc = flowchart();
    Variable* v = fc ? fc->variable(variable) : nullptr;
    std::string where = "flowchart " + (fc ? fc->displayName() : std::string("?")) + ": block \"" +
                        (parentBlock() ? parentBlock()->blockName() : std::string()) + "\" command " +
                        std::to_string(commandIndex()) + " (" + typeName() + ")";
    if (!v) {
        engine::Log::error(where + ": unknown variable \"" + variable + "\"; the condition is false");
        return false;
    }
    if (!allowed(v->type, compareOperator)) {
        engine::Log::error(where + ": operator not allowed for a " + Variable::typeName(v->type) +
                           "; the condition is false");
        return false;
    }
    VariableValue other;
    std::string error;
    // resolve is given the variable's type because the std::get calls below need other to hold
    // that same alternative; a different one would throw.
    if (!value.resolve(v->type, fc, other, error)) {
        engine::Log::error(where + ": " + error + "; the condition is false");
        return false;
    }
    switch (v->type) {
        case VariableType::Integer:
            return compareOrdered(std::get<int>(v->value), std::get<int>(other), compareOperator);
        case VariableType::Float:
            return compareOrdered(std::get<float>(v->value), std::get<float>(other), compareOperator);
        // Only Equals and NotEquals get this far, as allowed has turned away the ordering
        // operators for these types.
        default: {
            bool equal = v->value == other;
            return compareOperator == CompareOperator::Equals ? equal : !equal;
        }
    }
}

// With If 0, Say 1, ElseIf 2, Say 3, Else 4, Say 5, End 6, a false If goes to 2 and is evaluated
// there; a false ElseIf finds the Else at 4 and goes on at 5. Without the Else it would find the
// End and go on behind it.
void Condition::onFalse() {
    Block* b = parentBlock();
    if (!b) return;
    int next = findNextBranch(*b, commandIndex());
    if (next < 0) {
        continueAt(b->commandCount());
        return;
    }
    Command* c = b->command(next);
    if (dynamic_cast<ElseIf*>(c)) {
        // The mark must be set before the jump: ElseIf::onEnter reads it to tell this arrival from
        // a taken branch running on, and without it would skip to past the End.
        b->markConditionJump(next);
        continueAt(next);
    } else {
        continueAt(next + 1);  // into the Else branch, or past the End
    }
}

namespace {
// The role a command plays in the nesting. Only Opens and Closes change the depth; an ElseIf is a
// Branch and needs no End of its own.
enum class Kind { Other, Opens, Branch, Otherwise, Closes };
Kind kindOf(const Command* c) {
    if (dynamic_cast<const ElseIf*>(c)) return Kind::Branch;
    if (dynamic_cast<const If*>(c)) return Kind::Opens;
    if (dynamic_cast<const Else*>(c)) return Kind::Otherwise;
    if (dynamic_cast<const End*>(c)) return Kind::Closes;
    return Kind::Other;
}
}  // namespace

// Depth counts the Ifs opened since index. With If 0, If 1, Else 2, End 3, Else 4, End 5, the
// search from 0 passes over the Else at 2 because depth is 1 there, drops back to 0 at 3 and
// returns 4.
int Condition::findNextBranch(const Block& block, int index) {
    int depth = 0;
    for (int i = index + 1; i < block.commandCount(); ++i) {
        switch (kindOf(block.command(i))) {
            case Kind::Opens:
                ++depth;
                break;
            case Kind::Closes:
                if (depth == 0) return i;
                --depth;
                break;
            case Kind::Branch:
            case Kind::Otherwise:
                if (depth == 0) return i;
                break;
            default:
                break;
        }
    }
    return -1;
}

// Can start from an If, ElseIf or Else alike: the search begins after index with depth 0, so the
// first End not used up by a nested If is the one wanted.
int Condition::findEnd(const Block& block, int index) {
    int depth = 0;
    for (int i = index + 1; i < block.commandCount(); ++i) {
        Kind k = kindOf(block.command(i));
        if (k == Kind::Opens)
            ++depth;
        else if (k == Kind::Closes) {
            if (depth == 0) return i;
            --depth;
        }
    }
    return -1;
}

// Keeps a stack of the Ifs still open, the innermost on top, so each branch or End is judged
// against the If it belongs to. A stray branch or End is reported and leaves the stack as it is,
// and the pass goes on to find further problems.
void Condition::checkStructure(const Block& block, LoadContext& ctx) {
    struct Open {
        int index;
        bool sawElse;
    };
    std::vector<Open> stack;
    // ctx.where is extended with the position of each command and has to be put back at the end,
    // or the caller's later reports would name the last command visited here.
    std::string saved = ctx.where;
    for (int i = 0; i < block.commandCount(); ++i) {
        Kind k = kindOf(block.command(i));
        ctx.where = saved + ", command " + std::to_string(i) + " (" + block.command(i)->typeName() + ")";
        switch (k) {
            case Kind::Opens:
                stack.push_back({i, false});
                break;
            case Kind::Branch:
                if (stack.empty())
                    ctx.problem("ElseIf without an If before it");
                else if (stack.back().sawElse)
                    ctx.problem("ElseIf after the Else of its If");
                break;
            case Kind::Otherwise:
                if (stack.empty())
                    ctx.problem("Else without an If before it");
                else if (stack.back().sawElse)
                    ctx.problem("a second Else for the same If");
                else
                    stack.back().sawElse = true;
                break;
            case Kind::Closes:
                if (stack.empty())
                    ctx.problem("End without an If before it");
                else
                    stack.pop_back();
                break;
            default:
                break;
        }
    }
    // What is left on the stack never met its End; these are reported from the outermost inwards.
    for (auto& open : stack) {
        ctx.where = saved + ", command " + std::to_string(open.index) + " (" +
                    block.command(open.index)->typeName() + ")";
        ctx.problem("If without an End");
    }
    ctx.where = saved;
}

}  // namespace flow
