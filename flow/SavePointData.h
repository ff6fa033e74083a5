#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/Variable.h"

namespace flow {

// The variables of one flowchart as they were at a save point.
struct FlowchartVariables {
    std::string flowchart;  // object path of the flowchart in its scene
    std::vector<Variable> variables;
};

// One entry of the save history: where the story was (scene, flowchart, block, index of the save point
// command) and the values of the flowchart variables at that moment.
class SavePointData {
  public:
    std::string key;
    std::string description;
    std::string scene;
    std::string flowchart;
    std::string block;
    int commandIndex = 0;
    std::vector<FlowchartVariables> variables;

    nlohmann::json toJson() const;
    // False with the reason when the entry is incomplete or malformed.
    static bool fromJson(const nlohmann::json& j, SavePointData& out, std::string& error);
};

}  // namespace flow
