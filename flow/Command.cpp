/*
 * Passes control from a command back to its block, which picks up the requested index in its own
 * loop.
 */
#include "flow/Command.h"

#include "flow/Block.h"

namespace flow {

Command::Command() : alive_(std::make_shared<char>()) {}
Command::~Command() = default;

Flowchart* Command::flowchart() const { return block_ ? block_->flowchart() : nullptr; }

void Command::continueNext() { continueAt(commandIndex_ + 1); }

void Command::continueAt(int index) {
    if (!executing_ || !block_) return;
    executing_ = false;
    onExit();
    block_->requestNext(index);
}

std::function<void()> Command::continuation() {
    std::weak_ptr<char> alive = alive_;
    unsigned run = run_;
    return [this, alive, run] {
        // alive is tested first because run_ lives in the command; a completion made in run 1 is
        // ignored once run 2 has begun.
        if (alive.expired() || run != run_ || !executing_) return;
        continueNext();
    };
}

void Command::stopParentBlock() {
    if (block_) block_->stop();
}

}  // namespace flow
