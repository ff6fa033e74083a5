#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace flow {

class Block;
class Flowchart;
class LoadContext;

// Base of every flowchart command, stock or the game's own.
//
// Protocol: the block enters the command (onEnter). The command does its work and then signals that the
// block may go on, at once (continueNext) or later from a completion (call the function continuation()
// returned when the work began; a stale completion, one that arrives after the block was stopped or moved
// on, is ignored). When its block stops while the command waits, onStopExecuting runs; reset (the
// flowchart's reset) calls onReset. onLoaded runs once the flowchart's data is loaded and every scene
// reference is resolved.
class Command {
  public:
    // Commands describe themselves to the command table (engine::TypeBuilder), reading fields from
    // flowchart files.
    using DescribedBase = Command;
    using DescribedContext = LoadContext;

    Command();
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The registered type name ("Say", "If", ...).
    const std::string& typeName() const { return typeName_; }
    // Unique within the flowchart; stable across edits of other commands.
    int itemId() const { return itemId_; }
    // Position in the block.
    int commandIndex() const { return commandIndex_; }
    Block* parentBlock() const { return block_; }
    Flowchart* flowchart() const;
    // True from entering until the command signals continue or its block stops or jumps away.
    bool isExecuting() const { return executing_; }

    virtual void onEnter() { continueNext(); }
    virtual void onExit() {}
    virtual void onStopExecuting() {}
    virtual void onReset() {}
    virtual void onLoaded() {}
    // Reports content problems (missing target blocks, unknown variables) while the flowchart loads or is
    // validated.
    virtual void check(LoadContext& /*ctx*/) const {}
    // One line describing the command, for logs and the validator.
    virtual std::string summary() const { return ""; }

    // Signals that the block goes on with the next command.
    void continueNext();
    // Signals that the block goes on at the given command index (past the end: the block finishes).
    void continueAt(int index);
    // A function that signals continue when called later; ignored if this run of the command is over.
    std::function<void()> continuation();
    // Stops the block this command runs in.
    void stopParentBlock();

  private:
    friend class Block;
    friend class FlowchartLoader;
    std::string typeName_;
    int itemId_ = -1;
    int commandIndex_ = 0;
    Block* block_ = nullptr;
    bool executing_ = false;
    unsigned run_ = 0;
    std::shared_ptr<char> alive_;
};

}  // namespace flow
