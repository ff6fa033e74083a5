#pragma once
#include <string>

#include "flow/Command.h"

namespace flow {

class Flowchart;

enum class CallMode {
    Stop = 0,               // stop this block, then run the target
    Continue = 1,           // run the target and go on at once
    WaitUntilFinished = 2,  // run the target and go on when it reaches its end
};

// Runs another block (of this flowchart or of targetFlowchart) from startIndex.
class Call : public Command {
  public:
    static void describe(engine::TypeBuilder<Call>& t);
    Flowchart* targetFlowchart = nullptr;
    std::string targetFlowchartPath;  // as written in the file; empty: this flowchart
    std::string targetBlock;
    int startIndex = 0;
    CallMode callMode = CallMode::Stop;

    void onEnter() override;
    void check(LoadContext& ctx) const override;
    std::string summary() const override { return targetBlock; }
};

}  // namespace flow
