/*
 * Loads a component's blocks and variables from data text on first use and drives the blocks from
 * the engine's callbacks. Accessors such as blocks() and variable() pass through ensureLoaded(),
 * which gets the text from readFile() and gives it to loadText(), where FlowchartLoader fills the
 * members. Both ways of starting a block end in Block::execute(), and update() then ticks the
 * blocks. The file sources are shared by all flowcharts, while blocks, block index and variables
 * belong to one.
 */
#include "flow/Flowchart.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/FlowchartLoader.h"
#include "flow/SaveManager.h"

namespace flow {
namespace {
// The map is ordered by id, so sources are consulted in the order they were added.
struct Sources {
    std::map<int, Flowchart::FileSource> sources;
    int next = 0;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
Sources& sources() {
    static Sources s;
    return s;
}

// The ".." test is a plain substring search, so a name like "a..b.json" is refused as well as a
// path that climbs out of its folder.
bool safeFileName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name[0] != '/' &&
           name.find('\\') == std::string::npos;
}
}  // namespace

Variable* findFlowchartVariable(Flowchart* flowchart, const std::string& name) {
    return flowchart ? flowchart->variable(name) : nullptr;
}

Flowchart::Flowchart() = default;
Flowchart::~Flowchart() = default;

// Calling ensureLoaded() with an empty file would log an error and set loaded_, and a file name
// assigned afterwards would then not be read.
void Flowchart::awake() {
    // A flowchart added from code gets its file (or its data) after it has been added.
    if (!file.empty()) ensureLoaded();
    // The save manager watches scene loads to start the chapter at its start save point.
    if (engine::Engine::hasCurrent()) SaveManager::instance();
}

void Flowchart::start() {
    for (auto& b : blocks())
        if (b->eventHandler() == "GameStarted") b->execute(0);
}

void Flowchart::update() {
    // Reads blocks_ rather than blocks(), so a frame does not itself cause a load. The index loop
    // holds no iterator into the vector while a tick runs.
    for (size_t i = 0; i < blocks_.size(); ++i) blocks_[i]->tick();
}

void Flowchart::onDisable() { stopAllBlocks(); }
void Flowchart::onDestroy() { stopAllBlocks(); }

std::vector<Flowchart*> Flowchart::findAll(bool includeInactive) {
    std::vector<Flowchart*> out;
    if (!engine::Engine::hasCurrent()) return out;
    for (engine::Scene* s : engine::Engine::current().scenes())
        for (auto& root : s->roots()) {
            // A root awaiting destruction is skipped with everything below it; the inner test
            // catches objects further down that are queued on their own.
            if (root->pendingDestroy()) continue;
            for (Flowchart* f : root->getComponentsInChildren<Flowchart>(includeInactive))
                if (!f->gameObject()->pendingDestroy()) out.push_back(f);
        }
    return out;
}

std::string Flowchart::displayName() const {
    if (gameObject()) return gameObject()->path();
    return file.empty() ? std::string("<flowchart>") : file;
}

std::optional<std::string> Flowchart::readFile(const std::string& name) {
    if (!safeFileName(name)) return std::nullopt;
    // The first source to return a text wins, even an empty one, and hides an assets file of the
    // same name.
    for (auto& [id, source] : sources().sources)
        if (auto text = source(name)) return text;
    std::ifstream in(std::filesystem::path(engine::Resources::assetsDir()) / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

int Flowchart::addFileSource(FileSource source) {
    // The counter is raised before use, so the first id is 1. Clearing the sources leaves it
    // alone, so an old id cannot remove a source added later.
    sources().sources[++sources().next] = std::move(source);
    return sources().next;
}
void Flowchart::removeFileSource(int id) { sources().sources.erase(id); }
void Flowchart::clearFileSources() { sources().sources.clear(); }

void Flowchart::ensureLoaded() {
    if (loaded_) return;
    // Set before any work, so a failed load is logged once rather than on each access, and an
    // accessor called during loading returns at the check above instead of recursing.
    loaded_ = true;
    if (file.empty()) {
        engine::Log::error("flowchart " + displayName() + ": no data file named (field \"file\")");
        return;
    }
    // readFile() refuses the same names, but its empty result would be reported below as a missing
    // file.
    if (!safeFileName(file)) {
        engine::Log::error("flowchart " + displayName() + ": bad data file name \"" + file + "\"");
        return;
    }
    auto text = readFile(file);
    if (!text) {
        engine::Log::error("flowchart " + displayName() + ": data file \"" + file + "\" not found");
        return;
    }
    loadText(*text, file);
}

std::vector<std::string> Flowchart::loadText(const std::string& text, const std::string& fileLabel) {
    // Clearing the content destroys the blocks and their commands, which must not happen while one
    // of those commands is still on the call stack.
    for (auto& b : blocks_)
        if (b->inStep()) {
            std::string problem = "flowchart " + displayName() + ": new data refused while its block \"" +
                                  b->blockName() + "\" is running a command";
            engine::Log::error(problem);
            return {problem};
        }
    stopAllBlocks();
    clearContent();
    // Needed when loadText() is called directly: otherwise the next accessor would load the named
    // file over this content.
    loaded_ = true;
    std::vector<std::string> problems;
    // The former content is already gone here, so problems in the new data do not bring it back.
    FlowchartLoader::load(*this, text, fileLabel, false, problems);
    for (auto& p : problems) engine::Log::error(p);
    return problems;
}

void Flowchart::clearContent() {
    blocks_.clear();
    // The index points into blocks_ and findBlock() notices a change only by size. Left uncleared,
    // an index of 3 entries would pass as current for 3 new blocks and return dangling pointers.
    blockIndex_.clear();
    variables_.clear();
    initialVariables_.clear();
    localizationId_.clear();
}

const std::string& Flowchart::localizationId() {
    ensureLoaded();
    return localizationId_;
}

const std::vector<std::unique_ptr<Block>>& Flowchart::blocks() {
    ensureLoaded();
    return blocks_;
}

Block* Flowchart::findBlock(const std::string& name) {
    // For blocks A, B, A the index gets 2 entries against 3 blocks, so each lookup rebuilds it and
    // takes the linear search, which also returns the first A.
    if (blockIndex_.size() != blocks().size()) {
        blockIndex_.clear();
        for (auto& b : blocks_) blockIndex_.emplace(b->blockName(), b.get());
        // Duplicate names leave the index shorter than the list: search it then.
        if (blockIndex_.size() != blocks_.size()) {
            for (auto& b : blocks_)
                if (b->blockName() == name) return b.get();
            return nullptr;
        }
    }
    auto it = blockIndex_.find(name);
    return it == blockIndex_.end() ? nullptr : it->second;
}

bool Flowchart::executeBlock(const std::string& name, int commandIndex, std::function<void()> onComplete) {
    Block* b = findBlock(name);
    if (!b) {
        // On this path onComplete is dropped without being called, so callers must check the
        // result.
        engine::Log::error("flowchart " + displayName() + ": no block named \"" + name + "\"");
        return false;
    }
    return b->execute(commandIndex, std::move(onComplete));
}

bool Flowchart::executeBlock(Block* block, int commandIndex, std::function<void()> onComplete) {
    // The pointer is dereferenced to find its owner, so it must still be alive; blocks are
    // destroyed when new data is loaded.
    if (!block || block->flowchart() != this) {
        engine::Log::error("flowchart " + displayName() + ": the block to execute is not one of its own");
        return false;
    }
    return block->execute(commandIndex, std::move(onComplete));
}

void Flowchart::stopAllBlocks() {
    // Uses blocks_ directly, so disabling or destroying a flowchart that was never loaded does not
    // read its file.
    for (size_t i = 0; i < blocks_.size(); ++i) blocks_[i]->stop();
}

bool Flowchart::hasExecutingBlocks() {
    for (auto& b : blocks())
        if (b->isExecuting()) return true;
    return false;
}

std::vector<Block*> Flowchart::executingBlocks() {
    std::vector<Block*> out;
    for (auto& b : blocks())
        if (b->isExecuting()) out.push_back(b.get());
    return out;
}

void Flowchart::reset(bool resetCommands, bool resetVariables) {
    ensureLoaded();
    if (resetCommands)
        for (auto& b : blocks_)
            for (auto& c : b->commands()) c->onReset();
    // Copies the whole starting list back, dropping values set at run time. Running blocks are not
    // stopped by this method.
    if (resetVariables) variables_ = initialVariables_;
}

const std::vector<Variable>& Flowchart::variables() {
    ensureLoaded();
    return variables_;
}

// The pointer refers into variables_, so it must not be kept across loadText(). With duplicate
// names the first one is found.
Variable* Flowchart::variable(const std::string& name) {
    ensureLoaded();
    for (auto& v : variables_)
        if (v.name == name) return &v;
    return nullptr;
}

bool Flowchart::hasVariable(const std::string& name) { return variable(name) != nullptr; }

bool Flowchart::setVariableValue(const std::string& name, const VariableValue& value) {
    Variable* v = variable(name);
    if (!v) return false;
    // Checking before storing keeps the value in step with the declared type. A missing variable
    // is passed over silently above, while a wrong kind is logged.
    if (!Variable::fits(v->type, value)) {
        engine::Log::warning("flowchart " + displayName() + ": variable \"" + name + "\" is a " +
                             Variable::typeName(v->type) + "; a value of another kind is not stored");
        return false;
    }
    v->value = value;
    return true;
}

void Flowchart::setIntegerVariable(const std::string& name, int value) { setVariableValue(name, value); }
void Flowchart::setFloatVariable(const std::string& name, float value) { setVariableValue(name, value); }
void Flowchart::setStringVariable(const std::string& name, const std::string& value) {
    setVariableValue(name, value);
}
void Flowchart::setBooleanVariable(const std::string& name, bool value) { setVariableValue(name, value); }
void Flowchart::setVectorVariable(const std::string& name, const engine::Vec3& value) {
    setVariableValue(name, value);
}
void Flowchart::setObjectVariable(const std::string& name, engine::GameObject* value) {
    setVariableValue(name, value);
}

namespace {
// The stored alternative must be exactly T, with no numeric conversion: an integer variable
// holding 3 read through getFloatVariable() gives 0.0f.
template <class T>
T getAs(Flowchart& f, const std::string& name, T fallback) {
    Variable* v = f.variable(name);
    if (!v) return fallback;
    if (auto* p = std::get_if<T>(&v->value)) return *p;
    return fallback;
}
}  // namespace

int Flowchart::getIntegerVariable(const std::string& name) { return getAs<int>(*this, name, 0); }
float Flowchart::getFloatVariable(const std::string& name) { return getAs<float>(*this, name, 0.0f); }
std::string Flowchart::getStringVariable(const std::string& name) {
    return getAs<std::string>(*this, name, std::string());
}
bool Flowchart::getBooleanVariable(const std::string& name) { return getAs<bool>(*this, name, false); }
engine::Vec3 Flowchart::getVectorVariable(const std::string& name) {
    return getAs<engine::Vec3>(*this, name, engine::Vec3{});
}
engine::GameObject* Flowchart::getObjectVariable(const std::string& name) {
    return getAs<engine::GameObject*>(*this, name, nullptr);
}

std::string Flowchart::substituteVariables(const std::string& text) {
    // Text without a placeholder returns before variable() is reached, so it does not cause a
    // load.
    if (text.find("{$") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find("{$", i);
        if (open == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        size_t close = text.find('}', open + 2);
        // An unclosed placeholder ends the work, and the rest is copied unchanged.
        if (close == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, open - i);
        // In "Hi {$name}!" open is 3 and close is 9, so 4 characters from position 5 give "name",
        // and the scan resumes at 10.
        std::string name = text.substr(open + 2, close - open - 2);
        // The inserted value is not scanned again, so a "{$x}" inside it stays as written.
        if (Variable* v = variable(name))
            out += Variable::toText(v->value);
        else
            out.append(text, open, close - open + 1);
        i = close + 1;
    }
    return out;
}

void Flowchart::describe(engine::TypeBuilder<Flowchart>& t) {
    // The operation "executeBlock" is bound to startBlock(), which takes just a name, because
    // executeBlock() is overloaded and expects a callback.
    t.name("Flowchart")
        .resetWith(&clearFileSources)
        .field("file", &Flowchart::file)
        .op("executeBlock", &Flowchart::startBlock)
        .op("stopAllBlocks", &Flowchart::stopAllBlocks)
        .op("hasExecutingBlocks", &Flowchart::hasExecutingBlocks)
        .op("setIntegerVariable", &Flowchart::setIntegerVariable)
        .op("setFloatVariable", &Flowchart::setFloatVariable)
        .op("setStringVariable", &Flowchart::setStringVariable)
        .op("setBooleanVariable", &Flowchart::setBooleanVariable)
        .op("getIntegerVariable", &Flowchart::getIntegerVariable)
        .op("getFloatVariable", &Flowchart::getFloatVariable)
        .op("getStringVariable", &Flowchart::getStringVariable)
        .op("getBooleanVariable", &Flowchart::getBooleanVariable);
}

static const engine::TypeRegistrar<Flowchart> registrar;

}  // namespace flow
