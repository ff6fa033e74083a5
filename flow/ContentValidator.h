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

    // Operations ("Class.op") whose call charges coins; the game registers them with its types.
    static void addSpendingOperation(const std::string& operation);
    // Warnings (printed, not counted as problems) about one flowchart file's text: a menu option leading
    // to a block that charges coins where neither the option nor the charge stands under a condition (an
    // If on the balance) and the option has no price of its own (a priced option is checked when chosen).
    static std::vector<std::string> paidOptionWarnings(const std::string& text, const std::string& file);
};

}  // namespace flow
