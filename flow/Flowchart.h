#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "flow/Block.h"
#include "flow/Variable.h"

namespace flow {

// A flowchart on a scene object: blocks of commands and typed variables, loaded from the data file named
// by `file` (a path under the assets folder, e.g. "flowcharts/Story2/Chapter1.json"). The data is read
// when the object first becomes active, or earlier when game code first asks for blocks or variables, so
// a flowchart under an inactive object can be given its variables before it runs.
class Flowchart : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Flowchart>& t);
    std::string file;

    Flowchart();
    ~Flowchart() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Every flowchart of the loaded scenes (the persistent one included), in scene order.
    static std::vector<Flowchart*> findAll(bool includeInactive = false);
    // Name for messages: the object path, or the file when the flowchart has no object.
    std::string displayName() const;

    // Reads the data file if that has not happened yet. Problems are logged.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }
    // Replaces the flowchart's content by the given data (its blocks are stopped first); returns the
    // problems found (also logged). Refused from inside one of its own commands.
    std::vector<std::string> loadText(const std::string& text, const std::string& fileLabel);
    const std::string& localizationId();

    // --- blocks ---
    const std::vector<std::unique_ptr<Block>>& blocks();
    Block* findBlock(const std::string& name);
    // Executes the named block from commandIndex; false (logged) when there is no such block or it cannot
    // start.
    bool executeBlock(const std::string& name, int commandIndex = 0, std::function<void()> onComplete = {});
    bool executeBlock(Block* block, int commandIndex = 0, std::function<void()> onComplete = {});
    // The named block from its first command (the operation "Flowchart.executeBlock" of scene buttons and
    // the scenario runner).
    bool startBlock(const std::string& name) { return executeBlock(name, 0); }
    void stopAllBlocks();
    bool hasExecutingBlocks();
    std::vector<Block*> executingBlocks();
    // Resets every command (onReset) and/or every variable to the value the data file gives it.
    void reset(bool resetCommands, bool resetVariables);

    // --- variables ---
    const std::vector<Variable>& variables();
    Variable* variable(const std::string& name);
    bool hasVariable(const std::string& name);
    // Setters change a variable of that name and kind; a flowchart without it is left unchanged (a
    // variable of another kind is left too, with a warning).
    void setIntegerVariable(const std::string& name, int value);
    void setFloatVariable(const std::string& name, float value);
    void setStringVariable(const std::string& name, const std::string& value);
    void setBooleanVariable(const std::string& name, bool value);
    void setVectorVariable(const std::string& name, const engine::Vec3& value);
    // For object, transform and animator variables.
    void setObjectVariable(const std::string& name, engine::GameObject* value);
    // Sets a variable from a value of its own kind; false when there is no such variable or kind.
    bool setVariableValue(const std::string& name, const VariableValue& value);
    // Getters give the kind's default when the variable is missing or of another kind.
    int getIntegerVariable(const std::string& name);
    float getFloatVariable(const std::string& name);
    std::string getStringVariable(const std::string& name);
    bool getBooleanVariable(const std::string& name);
    engine::Vec3 getVectorVariable(const std::string& name);
    engine::GameObject* getObjectVariable(const std::string& name);

    // Replaces every {$name} by the text of the variable name; unknown names are left as written.
    std::string substituteVariables(const std::string& text);

    // Extra places flowchart files are read from (content bundles), consulted before the assets folder.
    using FileSource = std::function<std::optional<std::string>(const std::string& file)>;
    static int addFileSource(FileSource source);
    static void removeFileSource(int id);
    static void clearFileSources();
    // The text of a flowchart file from the sources or the assets folder; nullopt when not found.
    static std::optional<std::string> readFile(const std::string& file);

  private:
    friend class FlowchartLoader;
    void clearContent();

    bool loaded_ = false;
    std::string localizationId_;
    std::vector<std::unique_ptr<Block>> blocks_;
    // Blocks by name (the first of a name), rebuilt when the block list changed.
    std::map<std::string, Block*> blockIndex_;
    std::vector<Variable> variables_;
    std::vector<Variable> initialVariables_;
};

}  // namespace flow
