#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "flow/Command.h"
#include "flow/ValueInput.h"

namespace flow {

// Calls a named game operation "Class.op" with no argument, one (`argument`) or several (`arguments`, after
// `argument` when both are given): the operation of the component
// Class on the target object when a target is given; otherwise a static operation registered as
// "Class.op", or else the operation of the live component of type Class anywhere in the loaded scenes.
// A failed call is logged; the block goes on at once either way.
class CallMethod : public Command {
  public:
    static void describe(engine::TypeBuilder<CallMethod>& t);
    std::string operation;
    engine::GameObject* target = nullptr;
    std::string targetPath;  // as written in the file
    ValueInput argument;     // absent: the operation takes no argument
    std::vector<ValueInput> arguments;

    void onEnter() override;
    void check(LoadContext& ctx) const override;
    std::string summary() const override { return operation; }

    // Performs the call; false with the reason.
    static bool invoke(const std::string& operation, engine::GameObject* target,
                       const std::vector<std::string>& args, std::string& error);
    // Whether an operation of that name can be found in the registries (a component operation needs
    // its type registered with that operation).
    static bool exists(const std::string& operation, bool withTarget);
};

}  // namespace flow
