#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace flow {

// Checks the game's content before it ships: every scene file (assets/scenes/*.json) and every flowchart
// file (assets/flowcharts/**/*.json and any other file a scene's Flowchart names). Component and command
// types must be registered first (game::registerGame()).
class ContentValidator {
  public:
    // Prints each problem with its file and location, then a summary line; returns the problem count.
    static int validateAssets(const std::string& assetsDir, std::ostream& out);
    // Problems of one flowchart file's text (file is the name used in the messages).
    static std::vector<std::string> validateFlowchart(const std::string& text, const std::string& file);
};

}  // namespace flow
