#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/Command.h"

namespace flow {

class Flowchart;

// A named sequence of commands of a flowchart. Executing a block enters its commands in order; a command
// that continues at once lets the next one run in the same step, one that waits holds the block until it
// signals continue (the block then goes on in the flowchart's next update).
class Block {
  public:
    Block(Flowchart* flowchart, std::string name);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    const std::string& blockName() const { return name_; }
    int itemId() const { return itemId_; }
    Flowchart* flowchart() const { return flowchart_; }
    // Name of the event that starts the block on its own ("GameStarted"), or empty.
    const std::string& eventHandler() const { return event_; }
    const std::string& description() const { return description_; }

    const std::vector<std::unique_ptr<Command>>& commands() const { return commands_; }
    int commandCount() const { return static_cast<int>(commands_.size()); }
    Command* command(int index) const;

    // Starts at commandIndex. False (with a warning) when the block is already executing, its flowchart
    // is inactive or the index is negative. onComplete runs when the block reaches its end (not when it
    // is stopped).
    bool execute(int commandIndex = 0, std::function<void()> onComplete = {});
    // Stops at once; the waiting command is told (onStopExecuting). No completion is reported.
    void stop();
    bool isExecuting() const { return executing_; }
    Command* activeCommand() const { return active_; }
    // Index of the active command, -1 when none.
    int activeCommandIndex() const { return active_ ? active_->commandIndex() : -1; }
    // Asks the block to go on from index as soon as its current step ends, without the active command
    // signalling completion. Ignored when the block is not executing.
    void jumpToCommandIndex(int index);
    // How many times the block was started.
    int executionCount() const { return executionCount_; }
    // Whether the command now being entered was reached by a condition that was false (an If or ElseIf
    // jumping to the next ElseIf); false when it was reached by running on from the command before.
    bool enteredByConditionJump() const { return enteredByCondition_; }
    void markConditionJump(int index) { conditionTarget_ = index; }

    // True while the block is entering its commands (a command of it is running its onEnter).
    bool inStep() const { return running_; }
    // Expires when the block is destroyed (with its flowchart's data).
    std::weak_ptr<char> aliveToken() const { return alive_; }

    // Goes on if a continuation is pending (called by the flowchart every update).
    void tick();
    // Used by Command::continueAt.
    void requestNext(int index);

  private:
    friend class FlowchartLoader;
    void run();

    Flowchart* flowchart_;
    std::string name_;
    std::string event_;
    std::string description_;
    int itemId_ = -1;
    std::vector<std::unique_ptr<Command>> commands_;

    bool executing_ = false;
    bool running_ = false;
    Command* active_ = nullptr;
    int next_ = -1;
    int conditionTarget_ = -1;
    bool enteredByCondition_ = false;
    int executionCount_ = 0;
    std::function<void()> onComplete_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace flow
