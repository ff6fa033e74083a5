/*
 * Gathers scenes, flowcharts and image names into a Content, checks them, and prints and counts
 * what is wrong. validateAssets chooses the source from the kind of path it gets, readFolder or
 * readBundleFile fills the Content, and checkContent runs the scene, flowchart, paid option and
 * registered rule checks on it. Rules and spending operations sit in static lists shared by the
 * whole process, so they take effect only in checks that run after they were added. validateBundle
 * is a shorter route that returns its problems as a list.
 */
#include "flow/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/bundle/ContentBundle.h"
#include "flow/Flowchart.h"
#include "flow/FlowchartLoader.h"
#include "flow/commands/CallMethod.h"
#include "flow/commands/End.h"
#include "flow/commands/If.h"
#include "flow/commands/Menu.h"

namespace flow {
namespace fs = std::filesystem;

namespace {
// nullopt means the file could not be opened; an empty file gives an empty string, so addFile can
// tell the two apart.
std::optional<std::string> readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

// Files named by the Flowchart components of a scene document, with the object path that names them.
void collectFlowchartFiles(const nlohmann::json& object, const std::string& parent,
                           std::vector<std::pair<std::string, std::string>>& out) {
    if (!object.is_object()) return;
    std::string name = object.value("name", "");
    // The path grows on the way down: a child "B" of the root object "A" is reported as "A/B".
    std::string path = parent.empty() ? name : parent + "/" + name;
    if (object.contains("components") && object["components"].is_array())
        for (auto& c : object["components"])
            if (c.is_object() && c.value("type", "") == "Flowchart" && c.contains("file") &&
                c["file"].is_string())
                out.push_back({c["file"].get<std::string>(), path});
    if (object.contains("children") && object["children"].is_array())
        for (auto& ch : object["children"]) collectFlowchartFiles(ch, path, out);
}
// Empty until addSpendingOperation is called, and while it is empty no CallMethod counts as
// spending. As a function-local static it is ready even when first used during static
// initialisation.
std::set<std::string>& spendingOperations() {
    static std::set<std::string> ops;
    return ops;
}

// For each command of the block: whether it stands inside an If structure of the block.
std::vector<bool> guardedCommands(const Block& block) {
    std::vector<bool> out;
    int depth = 0;
    for (const auto& c : block.commands()) {
        // End lowers the depth before its own entry is recorded and If raises it afterwards, so
        // both get the state outside their structure: If, CallMethod, End gives false, true,
        // false. The floor of 0 keeps a stray End from cancelling a later If.
        if (dynamic_cast<const End*>(c.get())) depth = std::max(0, depth - 1);
        out.push_back(depth > 0);
        if (dynamic_cast<const If*>(c.get())) ++depth;
    }
    return out;
}

// The first spending call of the block that no condition of the block guards, or null.
const CallMethod* unguardedSpend(const Block& block, int& index) {
    // guarded runs parallel to commands(), one entry for each command, so both are read with the
    // same i. index is written only when a call is returned.
    std::vector<bool> guarded = guardedCommands(block);
    for (size_t i = 0; i < block.commands().size(); ++i) {
        auto* call = dynamic_cast<const CallMethod*>(block.commands()[i].get());
        if (call && !guarded[i] && spendingOperations().count(call->operation)) {
            index = static_cast<int>(i);
            return call;
        }
    }
    return nullptr;
}

struct NamedRule {
    std::string name;
    ContentValidator::Rule rule;
};
// A vector rather than a map, so that rules run in the order they were first added.
std::vector<NamedRule>& rules() {
    static std::vector<NamedRule> list;
    return list;
}

void addFile(std::map<std::string, ContentValidator::Content::File>& into, const std::string& key,
             const fs::path& p, std::vector<std::string>& problems) {
    // An unreadable file becomes a problem and gets no entry, so the later checks do not see it at
    // all.
    auto text = readText(p);
    if (!text) {
        problems.push_back(p.string() + ": cannot be read");
        return;
    }
    into[key] = {p.string(), *text};
}

// Scene and flowchart files (and images) of one folder: the built-in assets folder or a bundle's sources.
void readFolder(const fs::path& root, bool bundle, ContentValidator::Content& content,
                std::vector<std::string>& problems) {
    std::error_code ec;
    std::vector<fs::path> sceneFiles;
    // With an error_code a missing scenes folder sets ec instead of throwing, and the loop is
    // skipped as if the folder were empty. The flowcharts and images loops below use the same
    // form.
    for (auto it = fs::directory_iterator(root / "scenes", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") sceneFiles.push_back(it->path());
    // Directory order is unspecified; sorting makes read problems come out in the same order on
    // each run.
    std::sort(sceneFiles.begin(), sceneFiles.end());
    for (auto& p : sceneFiles) addFile(content.scenes, p.stem().string(), p, problems);
    // A flowchart's key is its path from root with forward slashes, for example
    // "flowcharts/day1/intro.json", because scenes name it in that form. A scene's key is just the
    // file name without its extension.
    fs::path flowDir = root / "flowcharts";
    if (fs::is_directory(flowDir, ec))
        for (auto it = fs::recursive_directory_iterator(flowDir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                addFile(content.flowcharts, fs::relative(it->path(), root).generic_string(), it->path(),
                        problems);
    // The built-in folder leaves images empty, and BundleImages then registers nothing for it.
    if (!bundle) return;
    for (auto it = fs::directory_iterator(root / "images", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        auto ext = it->path().extension().string();
        // Images are known by file name without extension, so images/map.png is found as "map".
        if (it->is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
            content.images.insert(it->path().stem().string());
    }
}

// The scenes, flowcharts and images of an opened bundle; where names the bundle in messages.
void readBundle(const engine::ContentBundle& bundle, const std::string& where,
                ContentValidator::Content& content) {
    content.label = "bundle " + bundle.name() + " (" + where + ")";
    content.bundle = true;
    for (auto& scene : bundle.sceneNames())
        if (auto text = bundle.sceneText(scene))
            content.scenes[scene] = {where + ":scenes/" + scene + ".json", *text};
    // The key is rebuilt in the form readFolder uses, "intro" becoming "flowcharts/intro.json", so
    // Content::flowchart works alike for built bundles and for sources.
    for (auto& name : bundle.flowchartNames())
        if (auto text = bundle.flowchartText(name))
            content.flowcharts["flowcharts/" + name + ".json"] = {where + ":flowcharts/" + name + ".json",
                                                                  *text};
    for (auto& name : bundle.imageNames()) content.images.insert(name);
}

// When the bundle does not open, content stays as it was and the caller prints error.
bool readBundleFile(const std::string& path, ContentValidator::Content& content, std::string& error) {
    auto bundle = engine::ContentBundle::open(path, error);
    if (!bundle) return false;
    readBundle(*bundle, path, content);
    return true;
}

// Running counts over all the contents of one validateAssets call. Only problems becomes its
// return value; warnings are just shown in the summary.
struct Totals {
    int scenes = 0;
    int flowcharts = 0;
    int problems = 0;
    int warnings = 0;
};

// A bundle's images are found by name while its content is checked, as they are once it is loaded.
class BundleImages {
  public:
    explicit BundleImages(const ContentValidator::Content& content) {
        if (content.images.empty()) return;
        // The registered function keeps a pointer to the set, not a copy, so the Content must
        // outlive this object and must not be moved meanwhile.
        const auto* images = &content.images;
        id_ = engine::Resources::addSpriteSource(
            [images](const std::string& name) -> std::shared_ptr<engine::Sprite> {
                if (!images->count(name)) return nullptr;
                // The sprite carries only its name and no picture, which is enough to answer
                // whether an image of that name exists.
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->name = name;
                return sprite;
            });
    }
    // Removing the source here keeps the images of one bundle from being found while the next one
    // is checked. id_ is still -1 when nothing was registered.
    ~BundleImages() {
        if (id_ >= 0) engine::Resources::removeSpriteSource(id_);
    }
    // A copy would hold the same id and remove the source a second time.
    BundleImages(const BundleImages&) = delete;
    BundleImages& operator=(const BundleImages&) = delete;

  private:
    int id_ = -1;
};

// Scenes go first because that pass may add built-in flowcharts to content, which the flowchart
// loop and the rules then see. This is why content is not const.
void checkContent(ContentValidator::Content& content, std::ostream& out, Totals& totals) {
    BundleImages images(content);
    auto report = [&](const std::string& line) {
        out << line << "\n";
        ++totals.problems;
    };
    for (auto& [name, file] : content.scenes) {
        ++totals.scenes;
        std::string error;
        // A scene that does not load is reported once; its flowcharts are not looked for in it.
        if (!engine::SceneLoader::validate(name, file.text, file.label, error)) {
            report(error);
            continue;
        }
        // The false argument turns a parse failure into a discarded value instead of an exception.
        nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            continue;
        std::vector<std::pair<std::string, std::string>> named;
        for (auto& o : doc["objects"]) collectFlowchartFiles(o, "", named);
        for (auto& [flowchartFile, objectPath] : named) {
            // The name is joined to the assets folder below, and joining an absolute path would
            // replace that folder altogether. The test for ".." looks at the plain text, so a name
            // like "a..b.json" is refused as well.
            if (flowchartFile.empty() || flowchartFile.find("..") != std::string::npos ||
                flowchartFile[0] == '/') {
                report(file.label + ": " + objectPath + ": Flowchart.file: bad file name \"" + flowchartFile +
                       "\"");
                continue;
            }
            // Also true for a built-in file that an earlier object brought in, so a flowchart
            // named by several scenes is read and checked once for this content.
            if (content.flowchart(flowchartFile)) continue;
            // A bundle's scene may name a built-in flowchart (the game reads it from the assets folder).
            fs::path builtIn = fs::path(engine::Resources::assetsDir()) / flowchartFile;
            if (!fs::is_regular_file(builtIn)) {
                report(file.label + ": " + objectPath + ": Flowchart.file: \"" + flowchartFile +
                       "\" not found " + (content.bundle ? "in the bundle or " : "") + "under " +
                       engine::Resources::assetsDir());
                continue;
            }
            std::vector<std::string> readProblems;
            // The key has the form Content::flowchart searches for; with any other spelling the
            // lookup above would miss it next time.
            addFile(content.flowcharts, fs::path(flowchartFile).generic_string(), builtIn, readProblems);
            for (auto& p : readProblems) report(p);
        }
    }
    for (auto& [name, file] : content.flowcharts) {
        // Counted for each content: a built-in flowchart named by the scenes of two bundles adds
        // 2.
        ++totals.flowcharts;
        for (auto& problem : ContentValidator::validateFlowchart(file.text, file.label)) report(problem);
        for (auto& problem : ContentValidator::paidOptionProblems(file.text, file.label)) report(problem);
    }
    // Each rule gets fresh lists, and its warnings are printed without raising the problem count.
    for (auto& rule : rules()) {
        std::vector<std::string> problems, warnings;
        rule.rule(content, problems, warnings);
        for (auto& p : problems) report(p);
        for (auto& w : warnings) {
            out << w << "\n";
            ++totals.warnings;
        }
    }
}

// Built bundles under a folder (a server's content root): files named "story<n>bundle".
std::vector<std::string> builtBundles(const fs::path& root) {
    std::vector<std::string> out;
    // regex_match needs the whole name to fit: "story12bundle" is taken, "storybundle" and
    // "story12bundle.bak" are not.
    static const std::regex name("story[0-9]+bundle");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && std::regex_match(it->path().filename().string(), name))
            out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// The name is brought to the key form first. The returned pointer refers into the map and holds
// for as long as that entry stays there.
const ContentValidator::Content::File* ContentValidator::Content::flowchart(const std::string& file) const {
    auto it = flowcharts.find(fs::path(file).generic_string());
    return it == flowcharts.end() ? nullptr : &it->second;
}

void ContentValidator::addRule(const std::string& name, Rule rule) {
    // Adding a rule under a name already in use replaces it in place, so it keeps its position and
    // does not run twice.
    for (auto& r : rules())
        if (r.name == name) {
            r.rule = std::move(rule);
            return;
        }
    rules().push_back({name, std::move(rule)});
}

void ContentValidator::addSpendingOperation(const std::string& operation) {
    spendingOperations().insert(operation);
}

// Reports a Menu that stands outside any If, has no priceKey and leads to a block with an
// unguarded spending call. With a target block of Say, CallMethod the message names command 1;
// with If, CallMethod, End nothing is found. Only the target block itself is searched, not the
// blocks it goes on to.
std::vector<std::string> ContentValidator::paidOptionProblems(const std::string& text,
                                                              const std::string& file) {
    Flowchart flowchart;
    std::vector<std::string> problems;
    std::vector<std::string> found;
    // A flowchart that does not load gives no findings here. Its load problems are dropped because
    // checkContent already reports them through validateFlowchart.
    if (!FlowchartLoader::load(flowchart, text, file, true, problems)) return found;
    for (const auto& block : flowchart.blocks()) {
        std::vector<bool> guarded = guardedCommands(*block);
        for (size_t i = 0; i < block->commands().size(); ++i) {
            auto* menu = dynamic_cast<const Menu*>(block->commands()[i].get());
            if (!menu || guarded[i] || !menu->priceKey.empty()) continue;
            Block* target = flowchart.findBlock(menu->targetBlock);
            int spendIndex = -1;
            // A target block that does not exist yields no finding from this check.
            const CallMethod* spend = target ? unguardedSpend(*target, spendIndex) : nullptr;
            if (!spend) continue;
            found.push_back(file + ": block \"" + block->blockName() + "\" command " + std::to_string(i) +
                            " (Menu \"" + menu->text + "\"): the option leads to block \"" +
                            target->blockName() + "\", whose command " + std::to_string(spendIndex) + " (" +
                            spend->operation +
                            ") charges coins, with no check of the balance before it (put the option "
                            "under an If on the balance, or give it a priceKey)");
        }
    }
    return found;
}

// Runs only the scene and flowchart checks: no registered rules, no paid option check, and no
// search for the flowchart files that scenes name.
std::vector<std::string> ContentValidator::validateBundle(const engine::ContentBundle& bundle) {
    Content content;
    readBundle(bundle, bundle.name(), content);
    // Declared after content so that it is destroyed first, while the image set it points to still
    // exists.
    BundleImages images(content);
    std::vector<std::string> problems;
    for (auto& [name, file] : content.scenes) {
        std::string error;
        if (!engine::SceneLoader::validate(name, file.text, file.label, error)) problems.push_back(error);
    }
    for (auto& [name, file] : content.flowcharts)
        for (auto& problem : validateFlowchart(file.text, file.label)) problems.push_back(problem);
    return problems;
}

std::vector<std::string> ContentValidator::validateFlowchart(const std::string& text,
                                                             const std::string& file) {
    // The flowchart is loaded only for the problems it produces and is discarded on return; an
    // empty list means that loading reported none.
    Flowchart flowchart;
    std::vector<std::string> problems;
    FlowchartLoader::load(flowchart, text, file, true, problems);
    return problems;
}

int ContentValidator::validateAssets(const std::string& path, std::ostream& out) {
    // The assets folder is a global setting that the content folder branch changes. Each branch
    // runs on to the end of the method, where the old value is put back; a return in between would
    // skip that.
    std::string previousAssets = engine::Resources::assetsDir();
    Totals totals;
    std::error_code ec;
    std::vector<std::string> readProblems;
    // Called before each checkContent, so files that could not be read are listed ahead of the
    // findings for their folder. Clearing the list lets the next source reuse it without counting
    // a problem twice.
    auto flushReadProblems = [&] {
        for (auto& p : readProblems) out << p << "\n";
        totals.problems += static_cast<int>(readProblems.size());
        readProblems.clear();
    };
    // A file is taken as one built bundle, a folder with scenes/ as a content folder, and any
    // other folder is searched for built bundles.
    if (fs::is_regular_file(path, ec)) {
        Content bundle;
        std::string error;
        if (!readBundleFile(path, bundle, error)) {
            out << path << ": not a usable bundle: " << error << "\n";
            ++totals.problems;
        } else {
            checkContent(bundle, out, totals);
        }
    } else if (!fs::is_directory(path, ec)) {
        out << path << ": not a folder\n";
        ++totals.problems;
    } else if (fs::is_directory(fs::path(path) / "scenes", ec)) {
        // Must come before checkContent, which looks for built-in flowcharts under assetsDir. It
        // stays set for the bundle sources below, so their scenes can name flowcharts of this same
        // folder.
        engine::Resources::setAssetsDir(path);
        Content builtIn;
        builtIn.label = path;
        readFolder(path, false, builtIn, readProblems);
        flushReadProblems();
        checkContent(builtIn, out, totals);
        std::vector<fs::path> sources;
        for (auto it = fs::directory_iterator(fs::path(path) / "bundles", ec);
             !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_directory() && fs::is_directory(it->path() / "scenes")) sources.push_back(it->path());
        std::sort(sources.begin(), sources.end());
        for (auto& source : sources) {
            Content bundle;
            bundle.label = "bundle source " + source.string();
            bundle.bundle = true;
            readFolder(source, true, bundle, readProblems);
            flushReadProblems();
            checkContent(bundle, out, totals);
        }
    } else {
        // The assets folder is not changed here, so built-in flowcharts named by these bundles are
        // looked for in the folder that was already set.
        auto files = builtBundles(path);
        if (files.empty()) {
            out << path << ": neither a content folder (no scenes/) nor a folder of built bundles\n";
            ++totals.problems;
        }
        for (auto& file : files) {
            Content bundle;
            std::string error;
            // A bundle that does not open counts as one problem, and the remaining files are still
            // checked.
            if (!readBundleFile(file, bundle, error)) {
                out << file << ": not a usable bundle: " << error << "\n";
                ++totals.problems;
                continue;
            }
            checkContent(bundle, out, totals);
        }
    }

    out << "content check: " << totals.scenes << " scene file(s), " << totals.flowcharts
        << " flowchart file(s), " << totals.problems << " problem(s)";
    // The warning count is added only when there is one, so a run without warnings ends at
    // "problem(s)".
    if (totals.warnings > 0) out << ", " << totals.warnings << " warning(s)";
    out << "\n";
    engine::Resources::setAssetsDir(previousAssets);
    return totals.problems;
}

}  // namespace flow
