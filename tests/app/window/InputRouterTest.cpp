/*
 * Checks how user input reaches the controls of a scene and what the router answers. Each test
 * creates objects with control components in a TestEngine, attaches listeners that record what
 * they receive, and then acts through an InputRouter. The result of each call is compared with the
 * recorded values, so a request that is refused must both say so and leave the listeners silent.
 * Alerts and the log are reached through static functions and not through the engine object, which
 * is why the log is cleared right before the calls whose message is looked for.
 */
#include <gtest/gtest.h>

#include "app/window/InputRouter.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestEngine.h"

namespace {

using app::InputRouter;
using Result = InputRouter::TapResult;

// A toggle tapped twice reports true and then false, and a button's listener may destroy its own
// button: the request waits until the tap is over.
TEST(InputRouterTest, TapsClickButtonsAndFlipTogglesAndTheirRequestsApplyAfterwards) {
    testing_support::TestEngine t;
    auto* b = t->createObject("Button")->addComponent<engine::Button>();
    std::string nameAfterDestroy;
    auto listening19 = b->addListener([&] {
        // The destroy is asked for from inside the button's own click, and the next line still
        // uses the object; removing it at once would leave that line reading a dead object.
        t->destroy(b->gameObject());
        nameAfterDestroy = b->gameObject()->name();  // the object lives on until the tap returns
    });
    auto* tg = t->createObject("Toggle")->addComponent<engine::Toggle>();
    std::vector<bool> seen;
    auto listening25 = tg->addListener([&](bool on) { seen.push_back(on); });
    InputRouter router(t.engine());

    EXPECT_EQ(router.tap(tg->gameObject()), Result::Acted);
    EXPECT_EQ(router.tap(tg->gameObject()), Result::Acted);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(router.tap(b->gameObject()), Result::Acted);
    EXPECT_EQ(nameAfterDestroy, "Button");
    // No frame has run since the tap, so the removal must have been carried out by the tap itself
    // before it returned.
    EXPECT_EQ(t->find("Button"), nullptr) << "the destroy ran when the tap was over";
}

TEST(InputRouterTest, ControlsThatCannotActTellWhy) {
    testing_support::TestEngine t;
    int clicks = 0;
    // The subscriptions are held until the end of the test, so the listeners are still attached
    // while the taps are made and a wrong click would be counted.
    std::vector<engine::Subscription> kept;
    auto make = [&](const std::string& name) {
        auto* b = t->createObject(name)->addComponent<engine::Button>();
        kept.push_back(b->addListener([&] { ++clicks; }));
        return b;
    };
    make("NotInteractable")->interactable = false;
    make("Disabled")->setEnabled(false);
    make("Inactive")->gameObject()->setActive(false);
    t->createObject("Field")->addComponent<engine::InputField>();
    t->createObject("Choice")->addComponent<engine::Dropdown>();
    t->createObject("LockedField")->addComponent<engine::InputField>()->interactable = false;
    t->createObject("Plain");
    InputRouter router(t.engine());

    struct Case {
        const char* path;
        Result result;
    };
    // The second argument of find lets it return the inactive object too; without it, "Inactive"
    // would come back as null and the tap would answer NotAControl instead of NotInteractable.
    for (auto c : std::vector<Case>{{"NotInteractable", Result::NotInteractable},
                                    {"Disabled", Result::NotInteractable},
                                    {"Inactive", Result::NotInteractable},
                                    {"Field", Result::NeedsText},
                                    {"Choice", Result::NeedsChoice},
                                    {"LockedField", Result::NotInteractable},
                                    {"Plain", Result::NotAControl}})
        EXPECT_EQ(router.tap(t->find(c.path, true)), c.result) << c.path;
    // A null object is an accepted input and counts as something that is not a control.
    EXPECT_EQ(router.tap(nullptr), Result::NotAControl);
    EXPECT_EQ(clicks, 0);
}

TEST(InputRouterTest, TextEntryRunsChangeAndEndEditListenersWithinTheLimit) {
    testing_support::TestEngine t;
    auto* f = t->createObject("Name")->addComponent<engine::InputField>();
    // The limit counts letters, not bytes: the nine letters submitted below are cut to five, which
    // take ten bytes in UTF-8.
    f->characterLimit = 5;
    std::vector<std::string> changed, ended;
    auto listening74 = f->addValueChangedListener([&](const std::string& s) { changed.push_back(s); });
    auto listening75 = f->addEndEditListener([&](const std::string& s) { ended.push_back(s); });
    InputRouter router(t.engine());

    // editText runs the change listeners alone, while submitText runs both kinds. Three calls
    // therefore give three changes but a single end of editing, and both see the shortened text.
    EXPECT_TRUE(router.editText(*f, "Ан"));
    EXPECT_TRUE(router.editText(*f, "Аня"));
    EXPECT_TRUE(router.submitText(*f, "Анастасия"));
    EXPECT_EQ(changed, (std::vector<std::string>{"Ан", "Аня", "Анаст"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Анаст"}));

    // A locked field refuses the text, and the value from the last accepted entry stays.
    f->interactable = false;
    EXPECT_FALSE(router.submitText(*f, "x"));
    EXPECT_EQ(f->text(), "Анаст");
}

TEST(InputRouterTest, DropdownChoicesAndAlertsGoThroughTheRouter) {
    testing_support::TestEngine t;
    auto* d = t->createObject("Language")->addComponent<engine::Dropdown>();
    d->options = {"English", "Français"};
    std::vector<int> chosen;
    auto listening94 = d->addListener([&](int v) { chosen.push_back(v); });
    InputRouter router(t.engine());

    // With two options the valid indices are 0 and 1, so 2 is just past the end and -1 just before
    // the start. Both are refused without calling the listener, which is why chosen holds the
    // single value 1.
    EXPECT_TRUE(router.choose(*d, 1));
    engine::Log::clear();
    EXPECT_FALSE(router.choose(*d, 2));
    EXPECT_FALSE(router.choose(*d, -1));
    EXPECT_TRUE(engine::Log::contains("has no option 2"));
    EXPECT_EQ(chosen, (std::vector<int>{1}));

    // With no alert open there is nothing to dismiss, and the call says so by returning false.
    EXPECT_FALSE(router.dismissTopAlert());
    engine::NativeAlerts::show("First", "a");
    engine::NativeAlerts::show("Second", "b");
    // The newest alert is on top and goes first, so "Second" is removed and "First" remains.
    EXPECT_TRUE(router.dismissTopAlert());
    ASSERT_EQ(engine::NativeAlerts::open().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::open().back().title, "First");
}

}  // namespace
