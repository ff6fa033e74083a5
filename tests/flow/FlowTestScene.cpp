/*
 * Runs flow stories on a test engine whose scenes and flowchart files are looked up in two
 * in-memory maps. The constructor registers the test commands, resets the shared state and
 * installs the lookups; loadStory then fills both maps and loads the scene. From there the
 * commands write to the journal as blocks run, while tap and click act on the dialogs as a player
 * would. The journal and the stored continuation are process-wide statics, so a test starts with
 * them empty only because the constructor resets them.
 */
#include "tests/flow/FlowTestScene.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "flow/CommandRegistry.h"

namespace flow_test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Holds a single continuation: a second TestLater entered before the first has gone on replaces
// it.
std::function<void()>& laterContinuation() {
    static std::function<void()> fn;
    return fn;
}

namespace {
class TestRecord : public flow::Command {
  public:
    std::string label;
    // The label is written before continueNext, so the journal keeps the command order even if the
    // next command is entered from inside that call.
    void onEnter() override {
        journal().push_back(label);
        continueNext();
    }
    void onReset() override { journal().push_back("reset " + label); }
};

class TestLater : public flow::Command {
  public:
    std::string label;
    void onEnter() override {
        journal().push_back(label);
        // Stores the continuation instead of calling it, which keeps the block on this command
        // until a test calls it.
        laterContinuation() = continuation();
    }
    void onStopExecuting() override { journal().push_back("stopped " + label); }
};
}  // namespace

void registerTestCommands() {
    // Binds the JSON key "label" to the member, so the text in the flowchart data is what ends up
    // in the journal.
    flow::CommandRegistry::add<TestRecord>("TestRecord").field("label", &TestRecord::label);
    flow::CommandRegistry::add<TestLater>("TestLater").field("label", &TestLater::label);
}

FlowTestScene::FlowTestScene() {
    registerTestCommands();
    // Tests search the log for messages, so entries left by an earlier scene would let them pass
    // wrongly.
    engine::Log::clear();
    journal().clear();
    laterContinuation() = nullptr;
    addSources();
}

// The scene source is registered on the engine object, so the new engine needs it again. The maps
// live in this object and carry over; the journal is not cleared here.
void FlowTestScene::restart() {
    game.restart();
    addSources();
}

void FlowTestScene::addSources() {
    // Looks the name up at call time, so scenes added after this registration are found too. An
    // empty optional means that this source does not have the scene.
    sceneSource_ = game->addSceneSource([this](const std::string& name) -> std::optional<std::string> {
        auto it = scenes_.find(name);
        if (it == scenes_.end()) return std::nullopt;
        return it->second;
    });
    fileSource_ =
        flow::Flowchart::addFileSource([this](const std::string& file) -> std::optional<std::string> {
            auto it = files_.find(file);
            if (it == files_.end()) return std::nullopt;
            return it->second;
        });
}

// Both lookups capture this, and the maps are destroyed before game because it is declared first.
// The sources therefore have to go while the maps still exist.
FlowTestScene::~FlowTestScene() {
    game->removeSceneSource(sceneSource_);
    flow::Flowchart::removeFileSource(fileSource_);
    laterContinuation() = nullptr;
}

std::string FlowTestScene::standardScene(const std::string& file, const std::string& extraObjects,
                                         float writingSpeed) {
    std::string option = R"({"name": "OptionN", "components": [{"type": "Button"}],
                             "children": [{"name": "Label", "components": [{"type": "Text"}]}]})";
    // Copies the template and replaces the seven characters of "OptionN", so optionNamed(2) yields
    // an object called "Option2".
    auto optionNamed = [&](int n) {
        std::string o = option;
        o.replace(o.find("OptionN"), 7, "Option" + std::to_string(n));
        return o;
    };
    // The file name and the extra objects are inserted unescaped, so they must already be valid
    // inside JSON. The comma before extraObjects is written only when there are some, since JSON
    // allows no trailing comma.
    return R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "SayDialog", "components": [
          {"type": "Button"},
          {"type": "SayDialog", "nameText": "Canvas/SayDialog/NameText", "storyText": "Canvas/SayDialog/StoryText",
           "characterImage": "Canvas/SayDialog/Portrait", "writingSpeed": )" +
           std::to_string(writingSpeed) + R"(, "fadeDuration": 0.5}],
         "children": [
          {"name": "NameText", "components": [{"type": "Text"}]},
          {"name": "StoryText", "components": [{"type": "Text"}]},
          {"name": "Portrait", "components": [{"type": "Image"}]}]},
        {"name": "MenuDialog", "components": [
          {"type": "MenuDialog", "buttons": ["Canvas/MenuDialog/Option1", "Canvas/MenuDialog/Option2",
                                             "Canvas/MenuDialog/Option3"]}],
         "children": [)" +
           optionNamed(1) + "," + optionNamed(2) + "," + optionNamed(3) + R"(]}]},
      {"name": "Characters", "children": [
        {"name": "Emma", "components": [{"type": "Character", "nameText": "Emma", "nameColor": "#FF0000"}]}]},
      {"name": "Story", "components": [{"type": "Flowchart", "file": ")" +
           file + R"("}]})" + (extraObjects.empty() ? "" : "," + extraObjects) + R"(
    ]})";
}

void FlowTestScene::loadStory(const std::string& flowchart, const std::string& sceneName,
                              float writingSpeed) {
    // The scene and the file it names must both be in the maps before loadSceneNow reads them.
    // With the default name the file is "flowcharts/test/FlowTest.json".
    std::string file = "flowcharts/test/" + sceneName + ".json";
    addFile(file, flowchart);
    addScene(sceneName, standardScene(file, "", writingSpeed));
    if (!game->loadSceneNow(sceneName)) throw std::runtime_error("test scene " + sceneName + " did not load");
}

// The true argument also finds inactive objects, which the menu tests need for a closed menu. The
// result is null when the object or the component is missing.
flow::Flowchart* FlowTestScene::flowchart(const std::string& path) {
    auto* go = game->find(path, true);
    return go ? go->getComponent<flow::Flowchart>() : nullptr;
}

flow::SayDialog* FlowTestScene::sayDialog() {
    auto* go = game->find("Canvas/SayDialog", true);
    return go ? go->getComponent<flow::SayDialog>() : nullptr;
}

flow::MenuDialog* FlowTestScene::menu() {
    auto* go = game->find("Canvas/MenuDialog", true);
    return go ? go->getComponent<flow::MenuDialog>() : nullptr;
}

engine::Text* FlowTestScene::text(const std::string& path) {
    auto* go = game->find(path, true);
    return go ? go->getComponent<engine::Text>() : nullptr;
}

bool FlowTestScene::tap() {
    bool ok = false;
    game->dispatch([&] {
        engine::Component* c = engine::ComponentRegistry::findLive("SayDialog");
        engine::Value result;
        std::string error;
        // Calls "tap" by name through the registry. The order of the conditions matters: result is
        // read as a bool only after a dialog was found and the call succeeded.
        ok = c && engine::ComponentRegistry::call(c->gameObject(), "SayDialog", "tap", {}, result, error) &&
             std::get<bool>(result);
    });
    return ok;
}

bool FlowTestScene::click(const std::string& path) {
    // Searches without the flag for inactive objects. A missing object, a missing Button and a
    // refused click all give false.
    auto* go = game->find(path);
    auto* button = go ? go->getComponent<engine::Button>() : nullptr;
    bool ok = false;
    if (button) game->dispatch([&] { ok = button->click(); });
    return ok;
}

}  // namespace flow_test
