#include "flow/Block.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flow/Flowchart.h"

namespace flow {
namespace {
// Commands that continue at once are run in one go; past this many in one step the rest waits for the
// next update, so content that loops on itself cannot freeze the game.
constexpr int kStepsPerUpdate = 1000;

// A block started by a command of another block runs inside that command, one level deeper on the
// stack. Past this many levels the start is queued and run by the outermost block's step once the
// inner ones have returned, so a long chain of calls cannot exhaust the stack.
constexpr int kMaxNestedRuns = 64;
int nestedRuns = 0;
bool drainingQueue = false;
std::vector<std::pair<Block*, std::weak_ptr<char>>>& queuedRuns() {
    static std::vector<std::pair<Block*, std::weak_ptr<char>>> queue;
    return queue;
}
}  // namespace

Block::Block(Flowchart* flowchart, std::string name) : flowchart_(flowchart), name_(std::move(name)) {}
Block::~Block() = default;

Command* Block::command(int index) const {
    return index >= 0 && index < commandCount() ? commands_[index].get() : nullptr;
}

bool Block::execute(int commandIndex, std::function<void()> onComplete) {
    std::string where =
        "flowchart " + (flowchart_ ? flowchart_->displayName() : "?") + ": block \"" + name_ + "\"";
    if (executing_) {
        engine::Log::warning(where + " is already executing");
        return false;
    }
    if (commandIndex < 0) {
        engine::Log::error(where + ": cannot start at command index " + std::to_string(commandIndex));
        return false;
    }
    if (flowchart_ && flowchart_->gameObject() && !flowchart_->gameObject()->activeInHierarchy()) {
        engine::Log::warning(where + " not started: the flowchart's object is inactive");
        return false;
    }
    executing_ = true;
    active_ = nullptr;
    next_ = commandIndex;
    conditionTarget_ = -1;
    onComplete_ = std::move(onComplete);
    ++executionCount_;
    if (nestedRuns >= kMaxNestedRuns)
        queuedRuns().emplace_back(this, aliveToken());
    else
        run();
    return true;
}

void Block::stop() {
    if (!executing_) return;
    executing_ = false;
    next_ = -1;
    conditionTarget_ = -1;
    onComplete_ = nullptr;
    Command* c = active_;
    active_ = nullptr;
    if (c && c->executing_) {
        c->executing_ = false;
        c->onStopExecuting();
    }
}

void Block::jumpToCommandIndex(int index) {
    if (!executing_) {
        engine::Log::warning("block \"" + name_ + "\": jump to " + std::to_string(index) +
                             " ignored, not executing");
        return;
    }
    next_ = index < 0 ? 0 : index;
}

void Block::requestNext(int index) { next_ = index < 0 ? 0 : index; }

void Block::tick() {
    if (executing_ && next_ >= 0) run();
}

void Block::run() {
    // Re-entered from a command of this block (a jump, a restart of the block): the loop below that is
    // already running picks the request up when that command returns.
    if (running_) return;
    running_ = true;
    ++nestedRuns;
    int steps = 0;
    while (executing_ && next_ >= 0) {
        if (++steps > kStepsPerUpdate) break;
        int index = next_;
        next_ = -1;
        if (active_ && active_->executing_) active_->executing_ = false;  // left by a jump
        active_ = nullptr;
        enteredByCondition_ = index == conditionTarget_;
        conditionTarget_ = -1;
        if (index >= commandCount()) {
            executing_ = false;
            auto done = std::move(onComplete_);
            onComplete_ = nullptr;
            if (done) done();
            continue;  // the completion may have started this block again
        }
        Command* c = commands_[index].get();
        active_ = c;
        c->executing_ = true;
        ++c->run_;
        c->onEnter();
    }
    running_ = false;
    if (--nestedRuns > 0 || drainingQueue) return;
    // The outermost step runs the starts that were queued below it (which may queue more).
    drainingQueue = true;
    auto& queue = queuedRuns();
    for (size_t i = 0; i < queue.size(); ++i) {
        auto [block, alive] = queue[i];
        if (!alive.expired() && block->executing_ && block->next_ >= 0) block->run();
    }
    queue.clear();
    drainingQueue = false;
}

}  // namespace flow
