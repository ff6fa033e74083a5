#include "flow/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "flow/Flowchart.h"
#include "flow/FlowchartLoader.h"
#include "flow/commands/CallMethod.h"
#include "flow/commands/End.h"
#include "flow/commands/If.h"
#include "flow/commands/Menu.h"

namespace flow {
namespace fs = std::filesystem;

namespace {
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
    std::string path = parent.empty() ? name : parent + "/" + name;
    if (object.contains("components") && object["components"].is_array())
        for (auto& c : object["components"])
            if (c.is_object() && c.value("type", "") == "Flowchart" && c.contains("file") &&
                c["file"].is_string())
                out.push_back({c["file"].get<std::string>(), path});
    if (object.contains("children") && object["children"].is_array())
        for (auto& ch : object["children"]) collectFlowchartFiles(ch, path, out);
}
std::set<std::string>& spendingOperations() {
    static std::set<std::string> ops;
    return ops;
}

// For each command of the block: whether it stands inside an If structure of the block.
std::vector<bool> guardedCommands(const Block& block) {
    std::vector<bool> out;
    int depth = 0;
    for (const auto& c : block.commands()) {
        if (dynamic_cast<const End*>(c.get())) depth = std::max(0, depth - 1);
        out.push_back(depth > 0);
        if (dynamic_cast<const If*>(c.get())) ++depth;
    }
    return out;
}

// The first spending call of the block that no condition of the block guards, or null.
const CallMethod* unguardedSpend(const Block& block, int& index) {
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
}  // namespace

void ContentValidator::addSpendingOperation(const std::string& operation) {
    spendingOperations().insert(operation);
}

std::vector<std::string> ContentValidator::paidOptionWarnings(const std::string& text,
                                                              const std::string& file) {
    Flowchart flowchart;
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    if (!FlowchartLoader::load(flowchart, text, file, true, problems)) return warnings;
    for (const auto& block : flowchart.blocks()) {
        std::vector<bool> guarded = guardedCommands(*block);
        for (size_t i = 0; i < block->commands().size(); ++i) {
            auto* menu = dynamic_cast<const Menu*>(block->commands()[i].get());
            if (!menu || guarded[i] || !menu->priceKey.empty()) continue;
            Block* target = flowchart.findBlock(menu->targetBlock);
            int spendIndex = -1;
            const CallMethod* spend = target ? unguardedSpend(*target, spendIndex) : nullptr;
            if (!spend) continue;
            warnings.push_back(file + ": warning: block \"" + block->blockName() + "\" command " +
                               std::to_string(i) + " (Menu \"" + menu->text +
                               "\"): the option leads to block \"" + target->blockName() +
                               "\", whose command " + std::to_string(spendIndex) + " (" + spend->operation +
                               ") charges coins, with no check of the balance before it (put the option "
                               "under an If on the balance, or give it a priceKey)");
        }
    }
    return warnings;
}

std::vector<std::string> ContentValidator::validateFlowchart(const std::string& text,
                                                             const std::string& file) {
    Flowchart flowchart;
    std::vector<std::string> problems;
    FlowchartLoader::load(flowchart, text, file, true, problems);
    return problems;
}

int ContentValidator::validateAssets(const std::string& assetsDir, std::ostream& out) {
    std::string previousAssets = engine::Resources::assetsDir();
    engine::Resources::setAssetsDir(assetsDir);
    int problems = 0;
    int warnings = 0;
    auto report = [&](const std::string& line) {
        out << line << "\n";
        ++problems;
    };
    if (!fs::is_directory(assetsDir)) {
        report(assetsDir + ": not a folder");
        engine::Resources::setAssetsDir(previousAssets);
        return problems;
    }

    std::set<std::string> flowchartFiles;  // relative to the assets folder
    std::error_code ec;
    fs::path flowDir = fs::path(assetsDir) / "flowcharts";
    if (fs::is_directory(flowDir))
        for (auto it = fs::recursive_directory_iterator(flowDir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                flowchartFiles.insert(fs::relative(it->path(), assetsDir).generic_string());

    int scenes = 0;
    fs::path sceneDir = fs::path(assetsDir) / "scenes";
    std::vector<fs::path> sceneFiles;
    if (fs::is_directory(sceneDir))
        for (auto& e : fs::directory_iterator(sceneDir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") sceneFiles.push_back(e.path());
    std::sort(sceneFiles.begin(), sceneFiles.end());
    for (auto& p : sceneFiles) {
        ++scenes;
        std::string file = p.string();
        auto text = readText(p);
        if (!text) {
            report(file + ": cannot be read");
            continue;
        }
        std::string error;
        if (!engine::SceneLoader::validate(p.stem().string(), *text, file, error)) report(error);
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            continue;
        std::vector<std::pair<std::string, std::string>> named;
        for (auto& o : doc["objects"]) collectFlowchartFiles(o, "", named);
        for (auto& [name, objectPath] : named) {
            if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
                report(file + ": " + objectPath + ": Flowchart.file: bad file name \"" + name + "\"");
                continue;
            }
            if (!fs::is_regular_file(fs::path(assetsDir) / name)) {
                report(file + ": " + objectPath + ": Flowchart.file: \"" + name + "\" not found under " +
                       assetsDir);
                continue;
            }
            flowchartFiles.insert(fs::path(name).generic_string());
        }
    }

    for (auto& name : flowchartFiles) {
        fs::path p = fs::path(assetsDir) / name;
        auto text = readText(p);
        if (!text) {
            report(p.string() + ": cannot be read");
            continue;
        }
        for (auto& problem : validateFlowchart(*text, p.string())) report(problem);
        for (auto& warning : paidOptionWarnings(*text, p.string())) {
            out << warning << "\n";
            ++warnings;
        }
    }

    out << "content check: " << scenes << " scene file(s), " << flowchartFiles.size()
        << " flowchart file(s), " << problems << " problem(s)";
    if (warnings > 0) out << ", " << warnings << " warning(s)";
    out << "\n";
    engine::Resources::setAssetsDir(previousAssets);
    return problems;
}

}  // namespace flow
