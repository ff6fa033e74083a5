#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class ContentBundle;
}

namespace flow {

// Checks the game's content before it ships. A content folder holds the built-in scenes
// (assets/scenes/*.json), flowcharts (assets/flowcharts/**/*.json and any other file a scene's Flowchart
// names) and the sources of the downloadable stories' bundles (assets/bundles/<Story>/ with scenes/,
// flowcharts/ and images/); a built bundle (a file, or every "story<n>bundle" file under a server's
// content folder) is checked the same way. Component and command types must be registered first
// (game::registerGame()), which also adds the game's own content rules.
class ContentValidator {
  public:
    // One source of content: the built-in folder, a bundle's source folder or a built bundle.
    struct Content {
        struct File {
            std::string label;  // the file as messages name it
            std::string text;
        };
        std::string label;  // "assets", "bundle source assets/bundles/Story6", "bundle story6bundle"
        bool bundle = false;
        std::map<std::string, File> scenes;      // scene name → file
        std::map<std::string, File> flowcharts;  // "flowcharts/NAME.json" → file, every one the source has
        std::set<std::string> images;            // a bundle's own images (built-in ones: engine::Resources)
        // The file a scene's Flowchart names: this source's own, else (for a bundle) nullptr.
        const File* flowchart(const std::string& file) const;
    };
    // A check of the game's own, run on every content source after the checks of the flowchart package.
    using Rule = std::function<void(const Content& content, std::vector<std::string>& problems,
                                    std::vector<std::string>& warnings)>;
    static void addRule(const std::string& name, Rule rule);

    // Prints each problem with its file and location, then a summary line; returns the problem count.
    // path: a content folder, a built bundle file or a folder of built bundles.
    static int validateAssets(const std::string& path, std::ostream& out);
    // Problems of an opened bundle's own scenes and flowcharts as the game would load them (the game's
    // authoring rules aside): a downloaded bundle is checked so before it is kept.
    static std::vector<std::string> validateBundle(const engine::ContentBundle& bundle);
    // Problems of one flowchart file's text (file is the name used in the messages).
    static std::vector<std::string> validateFlowchart(const std::string& text, const std::string& file);

    // Operations ("Class.op") whose call charges coins; the game registers them with its types.
    static void addSpendingOperation(const std::string& operation);
    // Problems of one flowchart file's text: a menu option leading to a block that charges coins where
    // neither the option nor the charge stands under a condition (an If on the balance) and the option has
    // no price of its own (a priced option is checked when chosen).
    static std::vector<std::string> paidOptionProblems(const std::string& text, const std::string& file);
};

}  // namespace flow
