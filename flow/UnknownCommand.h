#pragma once
#include <string>

#include "flow/Command.h"

namespace flow {

// Stands in for a command whose type no registry knows, so the block keeps its command indices; it logs
// and continues when entered.
class UnknownCommand : public Command {
  public:
    std::string unknownType;
    void onEnter() override;
    std::string summary() const override { return "unknown command type \"" + unknownType + "\""; }
};

}  // namespace flow
