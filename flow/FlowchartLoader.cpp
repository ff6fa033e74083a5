/*
 * Builds a Flowchart from JSON text in one pass over the document followed by several passes over
 * the result. The public load functions wrap loadDocument and turn a JSON exception into a problem
 * line and an empty flowchart. Variables are read before blocks; item ids, object references and
 * checks wait until all blocks exist, because they depend on the whole file. The steps share one
 * LoadContext, whose where text labels each problem, so it has to be set before anything is
 * reported. Most problems do not stop the load: the faulty part is dropped or keeps its default.
 */
#include "flow/FlowchartLoader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/JsonReader.h"
#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"
#include "flow/UnknownCommand.h"
#include "flow/commands/Condition.h"

namespace flow {
using nlohmann::json;

namespace {

// The values a block's "event" may take. The message for an unknown event spells the list out by
// hand, so a new name has to be added there too.
const std::set<std::string> kEvents = {"GameStarted"};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// An entry without a usable name, with braces in it, with a repeated name, an unknown key or an
// unknown type is left out entirely. A bad value is only reported and the variable stays, so
// commands that refer to it still find it.
void readVariables(const json& list, LoadContext& ctx, std::vector<Variable>& out) {
    if (!list.is_array()) {
        ctx.where = "variables";
        ctx.problem("expected an array of variables");
        return;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& vj = list[i];
        ctx.where = "variable " + std::to_string(i);
        if (!vj.is_object()) {
            ctx.problem("expected an object with name, type and value");
            continue;
        }
        const bool named = vj.contains("name") && vj["name"].is_string();
        std::string name = named ? vj["name"].get<std::string>() : "";
        if (!named || name.empty()) {
            ctx.problem("variable has no name");
            continue;
        }
        ctx.where = "variable " + inQuotes(name);
        // Text refers to a variable as {$name}, and checkTextVariables ends the name at the first
        // closing brace. A variable called a}b, written {$a}b}, would be looked up as a.
        if (name.find('}') != std::string::npos || name.find('{') != std::string::npos) {
            ctx.problem("a variable name cannot contain braces");
            continue;
        }
        // The name is taken before the keys and type are checked. If the first declaration is then
        // dropped for a bad type, a second one with the same name still counts as declared twice.
        if (!seen.insert(name).second) {
            ctx.problem("declared twice");
            continue;
        }
        // Skipping waits until the loop is over, so all unknown keys of the entry are reported at
        // once.
        bool bad = false;
        for (auto& [key, value] : vj.items())
            if (key != "name" && key != "type" && key != "value" && key != "comment") {
                ctx.problem("unknown key " + inQuotes(key));
                bad = true;
            }
        if (bad) continue;
        std::string typeText =
            vj.contains("type") && vj["type"].is_string() ? vj["type"].get<std::string>() : "";
        auto type = Variable::parseType(typeText);
        if (!type) {
            ctx.problem("unknown variable type " + inQuotes(typeText) +
                        " (integer, float, string, boolean, vector, object, transform or animator)");
            continue;
        }
        Variable v(name, *type);
        if (vj.contains("value")) {
            std::string error;
            if (Variable::isObjectType(*type)) {
                // For object types fromJson serves only to check the form; its result is thrown
                // away, and the object itself is looked up from the path later.
                VariableValue ignored;
                if (!Variable::fromJson(*type, vj["value"], ignored, error))
                    ctx.problem("value: " + error);
                else if (vj["value"].is_string()) {
                    // The slot this variable gets from the push_back below, which nothing in
                    // between may skip. Dropped entries do not count: with two variables kept so
                    // far it is 2, even if this is entry 5 of the list. The callback holds the
                    // index and not a pointer, because out can reallocate as it grows.
                    size_t index = out.size();
                    ctx.deferObject(vj["value"].get<std::string>(),
                                    [&out, index](engine::GameObject* go, std::string&) {
                                        out[index].value = go;
                                        return true;
                                    });
                }
            } else if (!Variable::fromJson(*type, vj["value"], v.value, error)) {
                ctx.problem("value: " + error);
            }
        }
        out.push_back(std::move(v));
    }
}

}  // namespace

bool FlowchartLoader::load(Flowchart& target, const std::string& text, const std::string& file,
                           bool validating, std::vector<std::string>& problems) {
    std::vector<LoadContext::ObjectReference> references;
    return load(target, text, file, validating, problems, references);
}

// Type mismatches that the explicit checks do not cover surface here as json exceptions.
// Exceptions of other kinds pass through to the caller.
bool FlowchartLoader::load(Flowchart& target, const std::string& text, const std::string& file,
                           bool validating, std::vector<std::string>& problems,
                           std::vector<LoadContext::ObjectReference>& references) {
    try {
        return loadDocument(target, text, file, validating, problems, references);
    } catch (const json::exception& e) {
        // A value of a type its reader does not take: the file is not used.
        problems.push_back(file + ": " + e.what());
        // The exception may come after variables and blocks were already stored in the target, so
        // the half-read content is removed. loaded_ is true after a failure as well; only the
        // return value tells whether the file was used.
        target.clearContent();
        target.loaded_ = true;
        return false;
    }
}

bool FlowchartLoader::loadDocument(Flowchart& target, const std::string& text, const std::string& file,
                                   bool validating, std::vector<std::string>& problems,
                                   std::vector<LoadContext::ObjectReference>& references) {
    target.clearContent();
    target.loaded_ = true;
    LoadContext ctx;
    ctx.flowchart = &target;
    ctx.file = file;
    ctx.validating = validating;
    // The ordinary returns go through this, since problems and references gather in ctx and reach
    // the caller only here. Problems are appended to what the caller already has, while references
    // are replaced.
    auto finish = [&](bool ok) {
        for (auto& p : ctx.problems) problems.push_back(p);
        references = std::move(ctx.references);
        return ok;
    };

    std::string parseError;
    json doc = engine::JsonReader::parse(text, parseError);
    if (doc.is_discarded()) {
        ctx.problem("not valid JSON: " + parseError);
        return finish(false);
    }
    if (!doc.is_object()) {
        ctx.problem("a flowchart file is a JSON object");
        return finish(false);
    }
    // The number has to be written as an integer: 1 passes, while 1.0 or "1" is reported as no
    // version.
    if (!doc.contains("version") || !doc["version"].is_number_integer()) {
        ctx.problem("no format version (\"version\": " + std::to_string(kVersion) + ")");
        return finish(false);
    }
    if (doc["version"].get<long long>() != kVersion) {
        ctx.problem("unsupported format version " + doc["version"].dump() + " (this game reads version " +
                    std::to_string(kVersion) + ")");
        return finish(false);
    }
    // Unknown top-level keys are reported, but loading goes on and can still return true.
    for (auto& [key, value] : doc.items())
        if (key != "version" && key != "localizationId" && key != "description" && key != "variables" &&
            key != "blocks" && key != "comment")
            ctx.problem("unknown key " + inQuotes(key));
    if (doc.contains("localizationId")) {
        if (doc["localizationId"].is_string())
            target.localizationId_ = doc["localizationId"].get<std::string>();
        else
            ctx.problem("localizationId: expected a string");
    }

    // Variables first: command inputs are checked against them.
    if (doc.contains("variables")) readVariables(doc["variables"], ctx, target.variables_);

    // Blocks and commands draw from one set of ids, so a command cannot share an id with a block
    // either.
    std::set<int> usedIds;
    // The pointers lead to objects held by unique_ptr, which stay in place when their owner moves
    // into a vector, and to values inside doc, which is not changed after parsing.
    std::vector<std::pair<Block*, const json*>> pendingIds;
    std::vector<std::pair<Command*, const json*>> pendingCommandIds;
    if (doc.contains("blocks")) {
        const json& blocks = doc["blocks"];
        if (!blocks.is_array()) {
            ctx.where = "blocks";
            ctx.problem("expected an array of blocks");
        } else {
            std::set<std::string> names;
            for (size_t bi = 0; bi < blocks.size(); ++bi) {
                const json& bj = blocks[bi];
                ctx.where = "block " + std::to_string(bi);
                if (!bj.is_object()) {
                    ctx.problem("expected an object with a name and commands");
                    continue;
                }
                std::string name =
                    bj.contains("name") && bj["name"].is_string() ? bj["name"].get<std::string>() : "";
                if (name.empty()) {
                    ctx.problem("block has no name");
                    continue;
                }
                ctx.where = "block " + inQuotes(name);
                // The later block is dropped with all its commands, which keeps lookups by block
                // name unambiguous.
                if (!names.insert(name).second) {
                    ctx.problem("a second block with this name (block names are unique in a flowchart)");
                    continue;
                }
                auto block = std::make_unique<Block>(&target, name);
                Block* b = block.get();
                for (auto& [key, value] : bj.items()) {
                    if (key == "name" || key == "commands" || key == "comment") continue;
                    if (key == "id") {
                        // The upper bound keeps the later cast to int lossless. A rejected id is
                        // not queued, so the block receives a free one at the end.
                        if (!value.is_number_integer() || value.get<long long>() < 0 ||
                            value.get<long long>() > 1000000000)
                            ctx.problem("id: expected a non-negative integer");
                        else
                            pendingIds.push_back({b, &value});
                    } else if (key == "event") {
                        if (!value.is_string() || !kEvents.count(value.get<std::string>()))
                            ctx.problem("unknown event " + value.dump() + " (known: \"GameStarted\")");
                        else
                            b->event_ = value.get<std::string>();
                    } else if (key == "description") {
                        if (value.is_string())
                            b->description_ = value.get<std::string>();
                        else
                            ctx.problem("description: expected a string");
                    } else {
                        ctx.problem("unknown key " + inQuotes(key));
                    }
                }
                // Commands are read after the block's other keys because each command overwrites
                // ctx.where; problems of those keys would otherwise be labelled with a command.
                if (bj.contains("commands")) {
                    const json& cmds = bj["commands"];
                    if (!cmds.is_array())
                        ctx.problem("commands: expected an array");
                    else
                        for (size_t ci = 0; ci < cmds.size(); ++ci) {
                            const json& cj = cmds[ci];
                            std::string typeName =
                                cj.is_object() && cj.contains("type") && cj["type"].is_string()
                                    ? cj["type"].get<std::string>()
                                    : "";
                            std::string at = "block " + inQuotes(name) + ", command " + std::to_string(ci);
                            ctx.where = at + (typeName.empty() ? "" : " (" + typeName + ")");
                            const CommandType* type =
                                typeName.empty() ? nullptr : CommandRegistry::find(typeName);
                            std::unique_ptr<Command> command;
                            if (!type) {
                                if (typeName.empty())
                                    ctx.problem("command without a type");
                                else
                                    ctx.problem("unknown command type " + inQuotes(typeName));
                                auto stand = std::make_unique<UnknownCommand>();
                                stand->unknownType = typeName;
                                command = std::move(stand);
                            } else {
                                command = type->create();
                            }
                            command->typeName_ = type ? typeName : "Unknown";
                            command->commandIndex_ = static_cast<int>(ci);
                            command->block_ = b;
                            if (type)
                                for (auto& [key, value] : cj.items()) {
                                    if (key == "type" || key == "comment") continue;
                                    if (key == "id") {
                                        if (!value.is_number_integer() || value.get<long long>() < 0 ||
                                            value.get<long long>() > 1000000000)
                                            ctx.problem("id: expected a non-negative integer");
                                        else
                                            pendingCommandIds.push_back({command.get(), &value});
                                        continue;
                                    }
                                    auto f = type->fields.find(key);
                                    if (f == type->fields.end()) {
                                        ctx.problem("unknown field " + inQuotes(key));
                                        continue;
                                    }
                                    // The field name is part of where while the setter runs, and
                                    // deferObject copies where. An object that turns out to be
                                    // missing later is thus still reported with its field.
                                    std::string saved = ctx.where;
                                    ctx.where = saved + ", field " + inQuotes(key);
                                    std::string error;
                                    // A setter that fails affects its own field only; the
                                    // remaining keys are still read. Setters may defer writes into
                                    // the command, so it must stay at its address until
                                    // resolveDeferred has run.
                                    if (!f->second(command.get(), value, ctx, error)) ctx.problem(error);
                                    ctx.where = saved;
                                }
                            b->commands_.push_back(std::move(command));
                        }
                }
                target.blocks_.push_back(std::move(block));
            }
        }
    }

    // Item ids: the ones written in the file, then the next free ones in file order.
    ctx.where.clear();
    // Blocks claim their ids before commands, so in a clash between the two the block keeps the
    // number. The loser stays below 0 and is numbered further down. These messages name their
    // place themselves, which is why where is empty here.
    for (auto& [b, j] : pendingIds) {
        int id = static_cast<int>(j->get<long long>());
        if (!usedIds.insert(id).second)
            ctx.problem("block " + inQuotes(b->blockName()) + ": id " + std::to_string(id) +
                        " is used twice");
        else
            b->itemId_ = id;
    }
    for (auto& [c, j] : pendingCommandIds) {
        int id = static_cast<int>(j->get<long long>());
        if (!usedIds.insert(id).second)
            ctx.problem("block " + inQuotes(c->parentBlock()->blockName()) + ", command " +
                        std::to_string(c->commandIndex()) + ": id " + std::to_string(id) + " is used twice");
        else
            c->itemId_ = id;
    }
    // The search only moves upward. With 0 and 2 written in the file, successive calls give 1, 3
    // and 4.
    int nextId = 0;
    auto freeId = [&] {
        while (usedIds.count(nextId)) ++nextId;
        usedIds.insert(nextId);
        return nextId;
    };
    // Each block is numbered just before its own commands. Without written ids, a block with two
    // commands gets 0 and its commands 1 and 2, and the next block gets 3. Inserting a command
    // therefore shifts the automatic ids after it.
    for (auto& b : target.blocks_) {
        if (b->itemId_ < 0) b->itemId_ = freeId();
        for (auto& c : b->commands_)
            if (c->itemId_ < 0) c->itemId_ = freeId();
    }

    // Must come before the copy into initialVariables_, so that the initial values of object
    // variables hold the objects found and not the state before the lookup.
    ctx.resolveDeferred();
    target.initialVariables_ = target.variables_;

    // Runs once all blocks, ids and objects are in place, so a check can look at blocks that come
    // later in the file. Problems found here do not change the result.
    for (auto& b : target.blocks_) {
        ctx.where = "block " + inQuotes(b->blockName());
        Condition::checkStructure(*b, ctx);
        for (auto& c : b->commands_) {
            ctx.where = "block " + inQuotes(b->blockName()) + ", command " +
                        std::to_string(c->commandIndex()) + " (" + c->typeName() + ")";
            c->check(ctx);
        }
    }
    // Runs only after every command was checked, and not at all when validating. Reported problems
    // do not prevent it.
    if (!validating)
        for (auto& b : target.blocks_)
            for (auto& c : b->commands_) c->onLoaded();
    // True means that the document was usable, not that it was free of problems; callers have to
    // look at the list as well.
    return finish(true);
}

}  // namespace flow
