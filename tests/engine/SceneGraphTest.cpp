/*
 * Drives scene loading, object lifecycle and UI bindings from JSON text held in memory. The
 * fixture registers the component types and a scene source that looks names up in texts_, so a
 * test first stores its JSON and then loads it by name. Recorder and Singleton write their hooks
 * to one shared journal, and the tests compare that journal with the expected order after stepping
 * frames. Work passed to dispatch runs inside the engine, and the scene loads and destructions it
 * requests are carried out before dispatch returns.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

// One list for the whole process, so entries would carry over between tests if SetUp did not clear
// it. Tests also clear it midway to look at a single phase.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Records its lifecycle hooks as "label:hook".
class Recorder : public engine::Component {
  public:
    std::string label;
    int counter = 0;
    // Scene data gives this as an object path such as "Canvas/Play", which the loader turns into a
    // pointer.
    engine::GameObject* other = nullptr;
    bool hideOnAwake = false;
    void awake() override {
        journal().push_back(label + ":awake");
        if (hideOnAwake) gameObject()->setActive(false);
    }
    void onEnable() override { journal().push_back(label + ":enable"); }
    void start() override { journal().push_back(label + ":start"); }
    void update() override { journal().push_back(label + ":update"); }
    void onDisable() override { journal().push_back(label + ":disable"); }
    void onDestroy() override { journal().push_back(label + ":destroy"); }
    void onApplicationPause(bool p) override { journal().push_back(label + (p ? ":pause" : ":resume")); }
    // Adds instead of assigning, so a test can tell from the total that several bindings ran.
    void bump(int by) { counter += by; }
};

// A single-instance service: a second copy removes itself in awake.
class Singleton : public engine::Component, public engine::SingleInstance<Singleton> {
  public:
    // The claim fails while another copy holds the place, and only then is the duplicate noted.
    // Its start must never follow, which the count of "singleton:start" entries checks.
    void awake() override {
        if (!claimInstance("test service")) journal().push_back("duplicate:awake");
    }
    void start() override { journal().push_back("singleton:start"); }
    void update() override { ++updates; }
    // releaseInstance is true just for the copy that held the place, so the end of a duplicate is
    // not recorded as the end of the service.
    void onDestroy() override {
        if (releaseInstance()) journal().push_back("singleton:destroy");
    }
    int updates = 0;
};

// The strings are the names used in scene JSON, for the type, its fields and its callable methods.
// SetUp runs this before each test, so registering the same names again has to be harmless.
void registerTestTypes() {
    engine::ComponentRegistry::add<Recorder>("TestRecorder")
        .field("label", &Recorder::label)
        .field("counter", &Recorder::counter)
        .field("other", &Recorder::other)
        .field("hideOnAwake", &Recorder::hideOnAwake)
        .op("bump", &Recorder::bump);
    engine::ComponentRegistry::add<Singleton>("TestSingleton");
}

class SceneGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes();
        journal().clear();
        // The lookup happens at load time, which lets tests fill texts_ after this call. An
        // unknown name gives nullopt, meaning this source has no such scene.
        scenes_ = game_->addSceneSource([this](const std::string& name) -> std::optional<std::string> {
            auto it = texts_.find(name);
            if (it == texts_.end()) return std::nullopt;
            return it->second;
        });
    }
    // The source captures this and reads texts_, which is destroyed before game_ because it is
    // declared later. Removing the source first keeps the engine from holding a callback into a
    // dead map.
    void TearDown() override { game_->removeSceneSource(scenes_); }
    testing_support::TestEngine game_;
    std::map<std::string, std::string> texts_;
    int scenes_ = 0;
};

TEST_F(SceneGraphTest, LoadedSceneRunsAwakeAndEnableForEveryObjectBeforeAnyStart) {
    texts_["A"] = R"({"objects":[
        {"name":"Root","components":[{"type":"TestRecorder","label":"root"}],
         "children":[{"name":"Child","components":[{"type":"TestRecorder","label":"child"}]},
                     {"name":"Hidden","active":false,"components":[{"type":"TestRecorder","label":"hidden"}]}]}]})";
    ASSERT_TRUE(game_->loadSceneNow("A"));
    game_.frames(2);
    // Loading gives each active object its awake and enable, parent before child. The first frame
    // then runs both starts before both updates, and the second frame adds just the updates. The
    // inactive object is absent altogether.
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:awake", "root:enable", "child:awake", "child:enable",
                                                   "root:start", "child:start", "root:update", "child:update",
                                                   "root:update", "child:update"}));
    journal().clear();
    engine::GameObject* hidden = game_->find("Root/Hidden", true);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(game_->find("Root/Hidden"), nullptr);  // inactive objects are found only on request
    // The first activation triggers the awake that loading skipped. Its start waits for the next
    // frame, where it comes ahead of all updates.
    hidden->setActive(true);
    game_.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"hidden:awake", "hidden:enable", "hidden:start",
                                                   "root:update", "child:update", "hidden:update"}));
    journal().clear();
    // Switching off the parent disables the whole subtree, and the frame that follows adds no
    // update.
    game_->find("Root")->setActive(false);
    game_.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:disable", "child:disable", "hidden:disable"}));
}

TEST_F(SceneGraphTest, DestroyAndSceneLoadsWaitForTheEndOfTheFrame) {
    texts_["A"] = R"({"objects":[{"name":"Old","components":[{"type":"TestRecorder","label":"old"}]}]})";
    texts_["B"] = R"({"objects":[{"name":"New","components":[{"type":"TestRecorder","label":"new"}]}]})";
    ASSERT_TRUE(game_->loadSceneNow("A"));
    game_.frames(1);
    journal().clear();
    // The load is only requested here and happens once the callback has returned, so code that
    // asks for a new scene can finish using the old one.
    game_->dispatch([&] {
        game_->loadScene("B");
        EXPECT_EQ(game_->activeSceneName(), "A");  // the caller keeps running in the old scene
        EXPECT_NE(game_->find("Old"), nullptr);
        journal().push_back("caller continues");
    });
    EXPECT_EQ(game_->activeSceneName(), "B");
    EXPECT_EQ(game_->find("Old"), nullptr);
    // The old scene is fully torn down before the new one wakes. No start appears, since no frame
    // has run since the load.
    EXPECT_EQ(journal(), (std::vector<std::string>{"caller continues", "old:disable", "old:destroy",
                                                   "new:awake", "new:enable"}));
    journal().clear();
    game_.frames(1);
    engine::GameObject* fresh = game_->find("New");
    game_->dispatch([&] {
        game_->destroy(fresh);
        // The object is only marked at this point and its pointer is still usable. After dispatch
        // it has been removed and must not be touched.
        EXPECT_TRUE(fresh->pendingDestroy());
    });
    EXPECT_EQ(game_->find("New"), nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"new:start", "new:update", "new:disable", "new:destroy"}));
}

TEST_F(SceneGraphTest, SingleInstanceServiceSurvivesLoadsAndItsDuplicateNeverStarts) {
    texts_["Menu"] = R"({"objects":[{"name":"Service","components":[{"type":"TestSingleton"}]}]})";
    texts_["Other"] = R"({"objects":[{"name":"Thing"}]})";
    ASSERT_TRUE(game_->loadSceneNow("Menu"));
    game_.frames(1);
    Singleton* first = Singleton::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->survivesSceneLoads());
    // The service object survives this load, so the later load of Menu meets a living instance and
    // its own copy becomes the duplicate.
    game_->dispatch([&] { game_->loadScene("Other"); });
    game_->dispatch([&] { game_->loadScene("Menu"); });  // re-entering creates a second copy
    game_.frames(3);
    EXPECT_EQ(Singleton::instance(), first);
    // One frame before the two loads and three after them make 4 updates, so the loads neither
    // reset the component nor update it.
    EXPECT_EQ(first->updates, 4);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "singleton:start"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "duplicate:awake"), 1);

    // Destroyed, it is no longer the instance, and the next copy takes its place.
    game_->dispatch([&] { game_->destroy(first->gameObject()); });
    EXPECT_EQ(Singleton::instance(), nullptr);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "singleton:destroy"), 1);
    game_->dispatch([&] { game_->loadScene("Menu"); });
    game_.frames(1);
    ASSERT_NE(Singleton::instance(), nullptr);
    // The journal was not cleared in between, so 2 is the first service's start plus that of its
    // replacement.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "singleton:start"), 2);

    // A new engine starts without one.
    game_.restart();
    EXPECT_EQ(Singleton::instance(), nullptr);
}

// Each case breaks one thing: an unknown type, field or method, a value of the wrong kind, a
// reference to nothing, a stray top-level key, or JSON that is cut short.
TEST_F(SceneGraphTest, BadSceneDataFailsWithFileObjectAndFieldAndLeavesNothingRunning) {
    struct Case {
        std::string json;
        std::string mustMention;
    };
    std::vector<Case> cases = {
        {R"({"objects":[{"name":"A","components":[{"type":"NoSuchType"}]}]})", "NoSuchType"},
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"TestRecorder","colour":1}]}]}]})",
         "A/B: TestRecorder: unknown field \"colour\""},
        {R"({"objects":[{"name":"A","components":[{"type":"TestRecorder","counter":"three"}]}]})",
         "A: TestRecorder.counter"},
        {R"({"objects":[{"name":"A","components":[{"type":"TestRecorder","other":"A/Missing"}]}]})",
         "A/Missing"},
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","type":"TestRecorder","method":"nope"}]}]}]})",
         "nope"},
        {R"({"objects":[{"name":"A","position":"here"}]})", "A: field position"},
        {R"({"objects":[{"name":"A"}], "extra": 1})", "extra"},
        {R"({"objects":[{"name":"A",)", "not valid JSON"},
    };
    for (auto& c : cases) {
        texts_["Bad"] = c.json;
        engine::Log::clear();
        journal().clear();
        EXPECT_FALSE(game_->loadSceneNow("Bad")) << c.json;
        EXPECT_FALSE(game_->isSceneLoaded("Bad"));
        // No hook may have run, not even for valid objects in the same data. A missing reference
        // target must therefore be found before any awake is called.
        EXPECT_TRUE(journal().empty());
        // An assertion that ends the test, because back() on an empty list is undefined.
        ASSERT_FALSE(engine::Log::lines().empty());
        const std::string& message = engine::Log::lines().back().text;
        // The message has to name the scene as well as the detail of the case, so that bad data
        // can be traced to its source.
        EXPECT_NE(message.find("Bad"), std::string::npos) << message;
        EXPECT_NE(message.find(c.mustMention), std::string::npos) << message;
    }
}

TEST_F(SceneGraphTest, ButtonBindingsReferencesAndCloneFromSceneData) {
    // Counter refers to Play, which comes later in the text, so references can be resolved only
    // after the objects exist. The two bindings pass their argument differently: a plain number in
    // "arg" and a string in the "args" list.
    texts_["A"] = R"({"objects":[{"name":"Canvas","children":[
        {"name":"Counter","position":[1,2,3],"rotation":[0,180,0],
         "components":[{"type":"TestRecorder","label":"c","other":"Canvas/Play"}]},
        {"name":"Play","components":[{"type":"Button","onClick":[
            {"target":"Canvas/Counter","type":"TestRecorder","method":"bump","arg":5},
            {"target":"Canvas/Counter","type":"TestRecorder","method":"bump","args":["2"]}]},
            {"type":"Text","text":"Play"}]}]}]})";
    ASSERT_TRUE(game_->loadSceneNow("A"));
    auto* counter = game_->find("Canvas/Counter")->getComponent<Recorder>();
    EXPECT_EQ(counter->other, game_->find("Canvas/Play"));
    EXPECT_EQ(counter->gameObject()->localEulerAngles.y, 180.0f);
    auto* button = game_->find("Canvas/Play")->getComponent<engine::Button>();
    int runtime = 0;
    auto listening = button->addListener([&] { ++runtime; });
    game_->dispatch([&] { EXPECT_TRUE(button->click()); });
    // Both bindings ran on the one click: 5 from the number and 2 converted from the string. The
    // listener added in code ran beside them.
    EXPECT_EQ(counter->counter, 7);
    EXPECT_EQ(runtime, 1);
    listening.reset();
    // A button that is not interactable refuses the click, so the bindings do not run and the
    // total stays at 7.
    button->interactable = false;
    EXPECT_FALSE(button->click());
    EXPECT_EQ(counter->counter, 7);

    engine::GameObject* copy = game_->clone(*counter->gameObject(), game_->find("Canvas"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->localPosition, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(game_->find("Canvas")->childCount(), 3u);
    // Play lies outside the cloned object, so the copy refers to the same Play as the original
    // does.
    EXPECT_EQ(copy->getComponent<Recorder>()->other, game_->find("Canvas/Play"));
    EXPECT_NE(std::find(journal().begin(), journal().end(), "c:awake"), journal().end());
}

TEST_F(SceneGraphTest, PauseReachesActiveComponentsAndAdditiveScenesUnload) {
    texts_["A"] = R"({"objects":[{"name":"X","components":[{"type":"TestRecorder","label":"a"}]}]})";
    texts_["Store"] = R"({"objects":[{"name":"Y","components":[{"type":"TestRecorder","label":"store"}]}]})";
    ASSERT_TRUE(game_->loadSceneNow("A"));
    // Additive mode keeps A loaded and active beside Store, so the pause below reaches components
    // of both scenes.
    game_->dispatch([&] { game_->loadScene("Store", engine::Engine::LoadMode::Additive); });
    EXPECT_TRUE(game_->isSceneLoaded("Store"));
    EXPECT_EQ(game_->activeSceneName(), "A");
    journal().clear();
    game_->dispatch([&] { game_->setPaused(true); });
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:pause", "store:pause"}));
    game_->dispatch([&] { game_->unloadScene("Store"); });
    EXPECT_FALSE(game_->isSceneLoaded("Store"));
    EXPECT_TRUE(game_->isSceneLoaded("A"));
}

}  // namespace
