#pragma once
#include <string>

#include "flow/Command.h"
#include "flow/ValueInput.h"

namespace flow {

class Block;

enum class CompareOperator {
    Equals = 0,
    NotEquals = 1,
    LessThan = 2,
    GreaterThan = 3,
    LessThanOrEquals = 4,
    GreaterThanOrEquals = 5
};

// Base of If and ElseIf: compares a variable with a value (a constant or another variable of the same
// kind). Numbers take every operator; the other kinds only Equals and NotEquals. Also holds the rules of
// the If / ElseIf / Else / End structure.
class Condition : public Command {
  public:
    std::string variable;
    CompareOperator compareOperator = CompareOperator::Equals;
    ValueInput value;

    void check(LoadContext& ctx) const override;
    std::string summary() const override;

    // The condition's result; false with the reason logged when it cannot be evaluated.
    bool evaluate();

    // From the command after index: the next ElseIf, Else or End at the same nesting level, or -1.
    static int findNextBranch(const Block& block, int index);
    // From the command after index: the End that closes the structure index belongs to, or -1.
    static int findEnd(const Block& block, int index);
    // Reports an ElseIf, Else or End without an If, a branch after the Else, and an If without an End.
    static void checkStructure(const Block& block, LoadContext& ctx);

  protected:
    // The jump taken when the condition is false: the next ElseIf (evaluated there), past the next Else,
    // past the End, or to the end of the block when the structure is not closed.
    void onFalse();
};

}  // namespace flow
