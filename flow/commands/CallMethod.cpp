/*
 * Runs a named operation written "Class.operation" when the block reaches the command. onEnter
 * turns the present inputs into text arguments and hands them to invoke, which picks the receiver:
 * the given target, else a static operation, else a live component of that class. A failure comes
 * back as a text in error, which onEnter logs with the position of the command. check uses split
 * and exists to report at load time the names that invoke could not find in the registries.
 */
#include "flow/commands/CallMethod.h"

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/Log.h"
#include "flow/Block.h"
#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"

namespace flow {
namespace {
// Cuts at the first dot: "Door.open" gives "Door" and "open", while "A.b.c" gives "A" and "b.c". A
// name without a dot, or with nothing before or after it, is refused and leaves type and op
// untouched.
bool split(const std::string& operation, std::string& type, std::string& op) {
    auto dot = operation.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= operation.size()) return false;
    type = operation.substr(0, dot);
    op = operation.substr(dot + 1);
    return true;
}
}  // namespace

bool CallMethod::invoke(const std::string& operation, engine::GameObject* target,
                        const std::vector<std::string>& args, std::string& error) {
    std::string type, op;
    if (!split(operation, type, op))
        return error = "operation \"" + operation + "\" is not written Class.operation", false;
    engine::Value result;
    // With a target the search ends here, so a static operation of the same name is not
    // considered.
    if (target) return engine::ComponentRegistry::call(target, type, op, args, result, error);
    if (const engine::TextCall* fn = engine::OperationRegistry::find(operation)) {
        // A static operation that fails also ends the call; the component lookup below is for
        // names that have no static operation.
        if (!(*fn)(args, result, error)) return error = operation + ": " + error, false;
        return true;
    }
    const engine::ComponentType* ct = engine::ComponentRegistry::find(type);
    if (!ct || !ct->operations.count(op))
        return error = "no operation \"" + operation + "\" is registered", false;
    // The registry knowing the type is not enough here: an instance has to be live at the moment
    // of the call.
    engine::Component* live = engine::ComponentRegistry::findLive(type);
    if (!live) return error = "no live " + type + " in the loaded scenes for \"" + operation + "\"", false;
    return engine::ComponentRegistry::call(live->gameObject(), type, op, args, result, error);
}

// Follows the same lookup order as invoke but calls nothing. It does not ask for a live component,
// since that depends on the scenes loaded when the command runs.
bool CallMethod::exists(const std::string& operation, bool withTarget) {
    std::string type, op;
    if (!split(operation, type, op)) return false;
    if (!withTarget && engine::OperationRegistry::find(operation)) return true;
    const engine::ComponentType* ct = engine::ComponentRegistry::find(type);
    return ct && ct->operations.count(op);
}

void CallMethod::onEnter() {
    std::vector<std::string> args;
    if (argument.present) args.push_back(argument.text(flowchart()));
    // Absent entries are dropped and later ones move up: no argument and a list of a, absent, b
    // gives two arguments, a and b.
    for (const ValueInput& a : arguments)
        if (a.present) args.push_back(a.text(flowchart()));
    std::string error;
    // A target that was named but not found must stop here. With a null target invoke would go on
    // to a static operation or to some other object's component.
    if (!targetPath.empty() && !target)
        error = "the target object \"" + targetPath + "\" is missing";
    else if (invoke(operation, target, args, error))
        error.clear();
    else if (error.empty())
        error = "the call failed";
    if (!error.empty())
        engine::Log::error("flowchart " + (flowchart() ? flowchart()->displayName() : std::string("?")) +
                           ": block \"" + (parentBlock() ? parentBlock()->blockName() : std::string()) +
                           "\" command " + std::to_string(commandIndex()) + " (CallMethod): " + error);
    continueNext();
}

void CallMethod::check(LoadContext& ctx) const {
    std::string type, op;
    if (operation.empty()) return ctx.problem("no operation (field \"operation\", written Class.operation)");
    if (!split(operation, type, op))
        return ctx.problem("operation \"" + operation + "\" is not written Class.operation");
    if (!exists(operation, !targetPath.empty()))
        ctx.problem("no operation \"" + operation + "\" is registered");
}

void CallMethod::describe(engine::TypeBuilder<CallMethod>& t) {
    t.name("CallMethod")
        .field("operation", &CallMethod::operation)
        .custom("target",
                [](CallMethod* c, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
                    // The written path is kept beside the resolved pointer so that onEnter can
                    // tell a target that was not found from one that was never given.
                    c->targetPath = j.is_string() ? j.get<std::string>() : "";
                    return readFlowField(j, c->target, ctx, error);
                })
        .field("argument", &CallMethod::argument)
        .field("arguments", &CallMethod::arguments);
}

static const engine::TypeRegistrar<CallMethod> registrar;

}  // namespace flow
