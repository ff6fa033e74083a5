/*
 * Checks that classes can describe themselves once and then be created, filled and called by name.
 * Each class has a static describe that lists its names, fields and operations on a TypeBuilder,
 * and a registrar object at namespace scope enters it into the registries. Component tests load a
 * one-object scene through loadOne and run operations with text arguments through call. Static
 * operations and flowchart commands are looked up in their own registries instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Invoker.h"
#include "flow/Command.h"
#include "flow/CommandRegistry.h"
#include "flow/LoadContext.h"
#include "tests/support/TestEngine.h"

namespace {

// A base that describes itself: its fields and operations reach every class that inherits them.
class Gauge : public engine::Component {
  public:
    int level = 0;
    std::string label;
    void raise(int by) { level += by; }
    std::string shown() const { return label + ":" + std::to_string(level); }
    // The strings are the names that scene data and callers use, and they need not match the C++
    // members.
    static void describe(engine::TypeBuilder<Gauge>& t) {
        t.name("TestGauge")
            .field("level", &Gauge::level)
            .field("label", &Gauge::label)
            .op("raise", &Gauge::raise);
        t.op("shown", &Gauge::shown);
    }
};

// Something unrelated in front of the base, so the base part does not start at the object's address.
struct Padding {
    // The virtual destructor and the three doubles push the Gauge part away from the start of the
    // object. Inherited members are then reached correctly only through a real conversion to
    // Gauge.
    virtual ~Padding() = default;
    double unused[3] = {};
};

// Inherits Gauge's description; its own "label" replaces the inherited one.
class LabelledGauge : public Padding, public Gauge {
  public:
    std::string caption;
    // The class's own "label" is listed before the base is merged in, so the merge has to leave
    // names that are already taken alone.
    static void describe(engine::TypeBuilder<LabelledGauge>& t) {
        t.name("TestLabelledGauge")
            .field("label", &LabelledGauge::caption)
            .base<Gauge>()
            .op("double", &LabelledGauge::doubleLevel);
    }
    void doubleLevel() { level *= 2; }
};

// One class serving two scene names; the second is made by a factory with another step.
class Stepper : public engine::Component {
  public:
    // The plain name needs a default constructor, which the constructor taking a step would
    // otherwise suppress.
    Stepper() = default;
    explicit Stepper(int step) : step(step) {}
    int step = 1;
    int position = 0;
    void advance() { position += step; }
    static void describe(engine::TypeBuilder<Stepper>& t) {
        // Both names share one description. The field and operation added on the next line, after
        // the variant, hold for it too.
        t.name("TestStepper").variant("TestBigStepper", [] { return std::make_unique<Stepper>(10); });
        t.field("position", &Stepper::position).op("advance", &Stepper::advance);
    }
};

// A static-only class: operations and properties by "TestTally.name".
class Tally {
  public:
    // Static state belongs to the process, not to a test, so values set through the registry stay
    // until something overwrites them.
    static inline int count = 0;
    static inline std::string owner;
    static int add(int a, int b) { return a + b; }
    static const std::string& currentOwner() { return owner; }
    static void setOwner(const std::string& name) { owner = name; }
    // A property can be bound to a variable, like count, or to a getter and setter pair, like
    // owner. Both are read under the plain name and written under the name followed by " =".
    static void describe(engine::TypeBuilder<Tally>& t) {
        t.name("TestTally").op("add", &Tally::add).property("count", &Tally::count);
        t.property("owner", &Tally::currentOwner, &Tally::setOwner);
        t.op("greet", [](std::string who) { return "hello " + who; });
    }
};

// A flowchart command describing its fields the same way.
class Beep : public flow::Command {
  public:
    int times = 0;
    std::string tone;
    static void describe(engine::TypeBuilder<Beep>& t) {
        t.name("TestBeep").field("times", &Beep::times).field("tone", &Beep::tone);
    }
};

// These objects are constructed during static initialisation, so the descriptions are in place
// before a test runs. A class without such a line would not be found by name.
const engine::TypeRegistrar<Gauge> gaugeRegistrar;
const engine::TypeRegistrar<LabelledGauge> labelledRegistrar;
const engine::TypeRegistrar<Stepper> stepperRegistrar;
const engine::TypeRegistrar<Tally> tallyRegistrar;
const engine::TypeRegistrar<Beep> beepRegistrar;

class TypeRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reads scenes_ on every load, so the text that loadOne stores just before loading is the
        // one used.
        source_ = game_->addSceneSource([this](const std::string& name) -> std::optional<std::string> {
            auto it = scenes_.find(name);
            if (it == scenes_.end()) return std::nullopt;
            return it->second;
        });
    }
    // scenes_ is destroyed before game_, so the source that reads it has to go first.
    void TearDown() override { game_->removeSceneSource(source_); }

    // Loads one object carrying the component described by json; nullptr when the load fails.
    engine::GameObject* loadOne(const std::string& componentJson) {
        // The component text is spliced in unchecked, so it must be a complete JSON object. Each
        // call overwrites the entry for this one scene name.
        scenes_["TypeScene"] = R"({"objects": [{"name": "Thing", "components": [)" + componentJson + "]}]}";
        if (!game_->loadSceneNow("TypeScene")) return nullptr;
        return game_->find("Thing");
    }
    // Folds success and failure into one string so that a test needs a single comparison. An
    // operation without a result gives an empty string, and a failure begins with "error: ".
    std::string call(engine::GameObject* go, const std::string& type, const std::string& op,
                     std::vector<std::string> args = {}) {
        engine::Value result;
        std::string error;
        if (!engine::ComponentRegistry::call(go, type, op, args, result, error)) return "error: " + error;
        return engine::valueToString(result);
    }

    testing_support::TestEngine game_;
    std::map<std::string, std::string> scenes_;
    int source_ = 0;
};

TEST_F(TypeRegistryTest, ADescribedComponentReadsItsFieldsAndAnswersItsOperations) {
    auto* go = loadOne(R"({"type": "TestGauge", "level": 3, "label": "fuel"})");
    ASSERT_NE(go, nullptr);
    auto* gauge = go->getComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->level, 3);
    EXPECT_EQ(call(go, "TestGauge", "raise", {"4"}), "");
    // The level is 3 from the scene plus 4 from the text argument, which was converted to int.
    EXPECT_EQ(call(go, "TestGauge", "shown"), "fuel:7");
    EXPECT_NE(call(go, "TestGauge", "raise", {"many"}).find("wrong type"), std::string::npos);
}

TEST_F(TypeRegistryTest, DataNamingWhatNoDescriptionHasFailsTheLoad) {
    // Three ways to fail: a misspelt field, text where a number belongs, and a field that exists
    // on another type but not on this one.
    EXPECT_EQ(loadOne(R"({"type": "TestGauge", "levle": 3})"), nullptr);
    EXPECT_EQ(loadOne(R"({"type": "TestGauge", "level": "high"})"), nullptr);
    EXPECT_EQ(loadOne(R"({"type": "TestStepper", "label": "x"})"), nullptr);
}

TEST_F(TypeRegistryTest, ADerivedClassInheritsItsBaseDescriptionAndOverridesByName) {
    auto* go = loadOne(R"({"type": "TestLabelledGauge", "level": 5, "label": "speed"})");
    ASSERT_NE(go, nullptr);
    auto* gauge = go->getComponent<LabelledGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->level, 5);
    EXPECT_EQ(gauge->caption, "speed");  // its own field, not the base's
    // The base's own label was never filled, which is why shown, a base operation reading that
    // member, later returns ":14" without a name.
    EXPECT_EQ(gauge->label, "");
    EXPECT_EQ(call(go, "TestLabelledGauge", "raise", {"2"}), "");
    EXPECT_EQ(call(go, "TestLabelledGauge", "double"), "");
    // (5 + 2) * 2 = 14: the inherited raise and the class's own double act on the same level.
    EXPECT_EQ(gauge->level, 14);
    EXPECT_EQ(call(go, "TestLabelledGauge", "shown"), ":14");
    // The base keeps its own description.
    EXPECT_EQ(engine::ComponentRegistry::find("TestGauge")->operations.count("double"), 0u);
}

TEST_F(TypeRegistryTest, OneClassServesSeveralNamesThroughItsFactory) {
    struct Case {
        const char* type;
        int positionAfterTwoSteps;
    };
    // Two advances give 2 with the default step of 1, and 20 with the step of 10 set by the
    // factory. Position is in the data to show that both names accept the field.
    for (const Case& c : {Case{"TestStepper", 2}, Case{"TestBigStepper", 20}}) {
        SCOPED_TRACE(c.type);
        auto* go = loadOne(std::string(R"({"type": ")") + c.type + R"(", "position": 0})");
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(call(go, c.type, "advance"), "");
        EXPECT_EQ(call(go, c.type, "advance"), "");
        EXPECT_EQ(go->getComponent<Stepper>()->position, c.positionAfterTwoSteps);
    }
}

TEST_F(TypeRegistryTest, StaticOperationsAndPropertiesAreCalledByClassName) {
    // Works like call but needs no object: the full name, class and member, selects the function.
    // An unknown name gives "missing", which keeps it apart from a call that failed.
    auto run = [](const std::string& name, std::vector<std::string> args) {
        const engine::TextCall* fn = engine::OperationRegistry::find(name);
        if (!fn) return std::string("missing");
        engine::Value result;
        std::string error;
        if (!(*fn)(args, result, error)) return "error: " + error;
        return engine::valueToString(result);
    };
    EXPECT_EQ(run("TestTally.add", {"2", "3"}), "5");
    EXPECT_EQ(run("TestTally.count =", {"9"}), "");
    EXPECT_EQ(Tally::count, 9);
    EXPECT_EQ(run("TestTally.count", {}), "9");
    EXPECT_EQ(run("TestTally.owner =", {"Ada"}), "");
    EXPECT_EQ(run("TestTally.owner", {}), "Ada");
    EXPECT_EQ(run("TestTally.greet", {"Bo"}), "hello Bo");
    // Finding "error" at position 0 means the result starts with it. One argument for a function
    // of two must be refused.
    EXPECT_EQ(run("TestTally.add", {"2"}).rfind("error", 0), 0u);
}

TEST_F(TypeRegistryTest, ADescribedCommandReadsItsFieldsFromAFlowchartFile) {
    const flow::CommandType* type = flow::CommandRegistry::find("TestBeep");
    ASSERT_NE(type, nullptr);
    auto command = type->create();
    flow::LoadContext ctx;
    std::string error;
    // A field reader writes straight into the command and returns false with a message when the
    // JSON value does not fit.
    ASSERT_TRUE(type->fields.at("times")(command.get(), nlohmann::json(3), ctx, error)) << error;
    ASSERT_TRUE(type->fields.at("tone")(command.get(), nlohmann::json("high"), ctx, error)) << error;
    EXPECT_FALSE(type->fields.at("times")(command.get(), nlohmann::json("x"), ctx, error));
    auto* beep = dynamic_cast<Beep*>(command.get());
    ASSERT_NE(beep, nullptr);
    // Still 3, so the refused "x" did not disturb the value that was read before it.
    EXPECT_EQ(beep->times, 3);
    EXPECT_EQ(beep->tone, "high");
}

}  // namespace
