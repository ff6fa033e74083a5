#include "flow/FlowchartPaths.h"

#include <map>
#include <optional>

#include "flow/Block.h"
#include "flow/Flowchart.h"
#include "flow/commands/Call.h"
#include "flow/commands/Else.h"
#include "flow/commands/ElseIf.h"
#include "flow/commands/End.h"
#include "flow/commands/If.h"
#include "flow/commands/LoadScene.h"
#include "flow/commands/Menu.h"
#include "flow/commands/SavePoint.h"

namespace flow {
namespace {

// Where the branches of each If of a block go: the next branch (ElseIf, Else or End) and the End.
struct Branches {
    std::map<int, int> next;  // If/ElseIf/Else index → index of the next ElseIf, Else or End
    std::map<int, int> end;   // If/ElseIf/Else index → index of its End
};

Branches branchesOf(const Block& block) {
    Branches b;
    std::vector<std::vector<int>> open;
    const auto& cmds = block.commands();
    for (int i = 0; i < static_cast<int>(cmds.size()); ++i) {
        const Command* c = cmds[static_cast<size_t>(i)].get();
        if (dynamic_cast<const If*>(c)) {
            open.push_back({i});
        } else if ((dynamic_cast<const ElseIf*>(c) || dynamic_cast<const Else*>(c)) && !open.empty()) {
            b.next[open.back().back()] = i;
            open.back().push_back(i);
        } else if (dynamic_cast<const End*>(c) && !open.empty()) {
            b.next[open.back().back()] = i;
            for (int at : open.back()) b.end[at] = i;
            open.pop_back();
        }
    }
    return b;
}

class Walker {
  public:
    Walker(Flowchart& flowchart, const std::set<std::string>& endingScenes)
        : flowchart_(flowchart), endingScenes_(endingScenes) {}

    // Nullopt when every way from (block, index) ends well; otherwise where the first dead end is.
    std::optional<std::string> fromBlock(Block& block, int index) {
        auto key = std::make_pair(&block, index);
        if (auto it = done_.find(key); it != done_.end()) return it->second;
        if (active_.count(key)) return std::nullopt;  // a loop: judged by the ways out of it
        active_.insert(key);
        reached_.insert(&block);
        std::vector<std::string> menus;
        auto result = walk(block, index, menus, 0);
        active_.erase(key);
        done_[key] = result;
        return result;
    }
    bool reached(const Block* block) const { return reached_.count(block) > 0; }

  private:
    std::string at(const Block& block, int index) const {
        return "block \"" + block.blockName() + "\" command " + std::to_string(index);
    }

    // Whether every way from the Call's target ends with a scene (a target that runs off its end returns).
    std::optional<std::string> callTarget(const Call& call, bool& targetEnds) {
        targetEnds = false;
        if (!call.targetFlowchartPath.empty()) return std::nullopt;  // another flowchart: not followed
        Block* target = flowchart_.findBlock(call.targetBlock);
        if (!target) return std::nullopt;  // reported by the loader
        auto result = fromBlock(*target, call.startIndex);
        targetEnds = !result;
        return result;
    }

    std::optional<std::string> walk(Block& block, int index, std::vector<std::string>& menus, int depth) {
        if (++steps_ > kMaxSteps) return std::nullopt;
        const auto& cmds = block.commands();
        const Branches& branches = branchesFor(block);
        for (int i = index; i < static_cast<int>(cmds.size()); ++i) {
            const Command* c = cmds[static_cast<size_t>(i)].get();
            if (auto* load = dynamic_cast<const LoadScene*>(c)) {
                if (load->sceneName.isVariable()) return std::nullopt;
                if (endingScenes_.count(load->sceneName.constant)) return std::nullopt;
                return at(block, i) + " loads \"" + load->sceneName.constant +
                       "\", which does not end the chapter";
            }
            if (auto* menu = dynamic_cast<const Menu*>(c)) {
                menus.push_back(menu->targetBlock);
                continue;
            }
            if (auto* call = dynamic_cast<const Call*>(c)) {
                bool targetEnds = false;
                auto dead = callTarget(*call, targetEnds);
                if (targetEnds) return std::nullopt;
                if (call->callMode == CallMode::Stop) {
                    if (!call->targetFlowchartPath.empty() || !flowchart_.findBlock(call->targetBlock))
                        return std::nullopt;
                    return dead ? std::optional<std::string>(*dead + " (called from " + at(block, i) + ")")
                                : std::nullopt;
                }
                continue;  // the caller goes on
            }
            if (dynamic_cast<const If*>(c) || dynamic_cast<const ElseIf*>(c)) {
                if (depth > kMaxDepth) return std::nullopt;
                // The condition holds: the branch's commands.
                std::vector<std::string> inside = menus;
                if (auto dead = walk(block, i + 1, inside, depth + 1)) return dead;
                // It does not: the next branch.
                auto next = branches.next.find(i);
                if (next == branches.next.end()) return std::nullopt;  // an If without an End: reported
                const Command* n = cmds[static_cast<size_t>(next->second)].get();
                if (dynamic_cast<const ElseIf*>(n)) {
                    i = next->second - 1;  // the loop enters the ElseIf
                    continue;
                }
                i = next->second;  // Else: its commands follow; End: the commands after it
                continue;
            }
            if (dynamic_cast<const ElseIf*>(c) || dynamic_cast<const Else*>(c)) {
                // Reached from the end of a branch that ran: on after the End.
                auto end = branches.end.find(i);
                if (end == branches.end.end()) return std::nullopt;
                i = end->second;
                continue;
            }
        }
        if (menus.empty())
            return "block \"" + block.blockName() +
                   "\" runs off its end without a choice or a scene that ends the chapter";
        for (auto& name : menus) {
            Block* target = flowchart_.findBlock(name);
            if (!target) continue;  // reported by the loader
            if (auto dead = fromBlock(*target, 0)) return *dead;
        }
        return std::nullopt;
    }

    const Branches& branchesFor(const Block& block) {
        auto it = branches_.find(&block);
        if (it == branches_.end()) it = branches_.emplace(&block, branchesOf(block)).first;
        return it->second;
    }

    static constexpr long kMaxSteps = 200000;
    static constexpr int kMaxDepth = 24;
    Flowchart& flowchart_;
    const std::set<std::string>& endingScenes_;
    std::map<std::pair<const Block*, int>, std::optional<std::string>> done_;
    std::set<std::pair<const Block*, int>> active_;
    std::set<const Block*> reached_;
    std::map<const Block*, Branches> branches_;
    long steps_ = 0;
};

}  // namespace

FlowchartPaths::Report FlowchartPaths::check(const Flowchart& flowchart,
                                             const std::set<std::string>& endingScenes) {
    Report report;
    auto& chart = const_cast<Flowchart&>(flowchart);
    Walker walker(chart, endingScenes);
    std::vector<Block*> starts;
    for (const auto& block : chart.blocks()) {
        bool start = !block->eventHandler().empty();
        for (const auto& c : block->commands())
            if (auto* save = dynamic_cast<const SavePoint*>(c.get()); save && save->isStartPoint)
                start = true;
        if (start) starts.push_back(block.get());
    }
    report.hasStart = !starts.empty();
    std::set<std::string> seen;
    for (Block* start : starts)
        if (auto dead = walker.fromBlock(*start, 0))
            if (seen.insert(*dead).second) report.deadEnds.push_back(*dead);
    for (const auto& block : chart.blocks())
        if (!walker.reached(block.get())) report.unreached.push_back(block->blockName());
    return report;
}

}  // namespace flow
