#pragma once
#include <set>
#include <string>
#include <vector>

namespace flow {

class Block;
class Flowchart;

// Follows every way the blocks of a loaded flowchart can run, from its starting blocks (the block of the
// start save point and the blocks started by an event): through both sides of every If, into the block of
// every option a menu shows, into the blocks that Call runs. A way ends well when it loads one of the
// ending scenes; it is a dead end when it stops anywhere else: a block that runs off its end without
// showing a choice, a Call that stops in a block that ends that way, or a scene load of another scene.
class FlowchartPaths {
  public:
    struct Report {
        std::vector<std::string> deadEnds;   // one line per place where a way stops, with the way to it
        std::vector<std::string> unreached;  // blocks no starting block leads to
        bool hasStart = false;               // a start save point or an event block exists
    };
    static Report check(const Flowchart& flowchart, const std::set<std::string>& endingScenes);
};

}  // namespace flow
