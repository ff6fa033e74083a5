/*
 * Resolves a scene name, runs the installed hook and asks the engine for the load. A missing scene
 * is logged and the block goes on as if the command were not there.
 */
#include "flow/commands/LoadScene.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "flow/CommandRegistry.h"
#include "flow/Flowchart.h"
#include "flow/LoadContext.h"

namespace flow {
namespace {
std::function<void(const std::string&)>& beforeLoad() {
    // Created on first use, so a hook can be installed even while other static objects are still
    // being set up.
    static std::function<void(const std::string&)> hook;
    return hook;
}
}  // namespace

void LoadScene::setBeforeLoad(std::function<void(const std::string&)> hook) {
    beforeLoad() = std::move(hook);
}

void LoadScene::onEnter() {
    std::string name = sceneName.value(flowchart());
    auto& eng = engine::Engine::current();
    if (name.empty() || !eng.sceneExists(name)) {
        engine::Log::error("flowchart " + (flowchart() ? flowchart()->displayName() : std::string("?")) +
                           ": LoadScene of a missing scene \"" + name + "\"");
        return continueNext();
    }
    // Runs after the existence test, so the hook is not called for a load that is refused above.
    if (beforeLoad()) beforeLoad()(name);
    eng.loadScene(name);
    engine::GameObject* go = flowchart() ? flowchart()->gameObject() : nullptr;
    // A flowchart that outlives the load must be moved on here, or its block would stay on this
    // command.
    if (go && go->survivesSceneLoads()) continueNext();
}

void LoadScene::check(LoadContext& ctx) const {
    // A name taken from a variable is known only when the command runs, so just an empty constant
    // can be reported here.
    if (!sceneName.isVariable() && sceneName.constant.empty())
        ctx.problem("no scene name (field \"sceneName\")");
}

void LoadScene::describe(engine::TypeBuilder<LoadScene>& t) {
    t.name("LoadScene").field("sceneName", &LoadScene::sceneName);
}

static const engine::TypeRegistrar<LoadScene> registrar;

}  // namespace flow
