/*
 * Loads the two launch scenes from their data and walks their object trees without playing them.
 * Each scene gets a fresh engine and a newly initialized translation table, and its first root
 * must be the canvas. A recursive visitor then checks every object below it for texts, buttons and
 * layout, counting what it meets so that an empty tree cannot pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"
#include "tests/support/TestEngine.h"

namespace {
using localization::TextLocalization;

// Every player-facing text of the launch screens is localized, in all seven languages, and every
// control is bound to an operation.
TEST(LaunchScenes, EveryTextHasATranslationAndEveryButtonAnAction) {
    const std::vector<std::string> languages = {"English", "French",     "Italian", "German",
                                                "Spanish", "Portuguese", "Russian"};
    for (const std::string scene : {"Preloader", "IntroScene"}) {
        testing_support::TestEngine t;
        // Cleared so that the last log line, used in the failure message below, belongs to this
        // scene.
        engine::Log::clear();
        TextLocalization::Init();
        ASSERT_TRUE(t->loadSceneNow(scene))
            << scene << ": " << (engine::Log::lines().empty() ? "" : engine::Log::lines().back().text);
        engine::Scene* loaded = t->activeScene();
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->roots().front()->name(), "Canvas");
        auto* canvas = loaded->roots().front()->getComponent<engine::RectTransform>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->sizeDelta.x, 1080);
        EXPECT_EQ(canvas->sizeDelta.y, 1920);

        int texts = 0, buttons = 0;
        // A std::function is used because the lambda has to call itself by name. A failed ASSERT
        // inside it leaves only the current visit, so the siblings of that object are still
        // checked.
        std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* o) {
            if (o->getComponent<engine::Text>()) {
                ++texts;
                auto* localize = o->getComponent<localization::TextLocalize>();
                ASSERT_NE(localize, nullptr) << o->path();
                const auto* all = TextLocalization::GetAll(localize->key);
                ASSERT_NE(all, nullptr) << o->path() << ": key " << localize->key;
                for (const auto& language : languages) {
                    ASSERT_TRUE(TextLocalization::SelectLanguage(language));
                    // A result equal to the key is treated as a missing translation, so a text may
                    // not simply repeat its key.
                    EXPECT_NE(TextLocalization::Get(localize->key), localize->key)
                        << o->path() << " " << language;
                    EXPECT_FALSE(TextLocalization::Get(localize->key).empty())
                        << o->path() << " " << language;
                }
            }
            if (auto* b = o->getComponent<engine::Button>()) {
                ++buttons;
                // Exactly one action: zero would be a dead button, and two would run on a single
                // tap.
                EXPECT_EQ(b->onClick.size(), 1u) << o->path();
            }
            // The root has no parent and was checked above; everything below it needs a
            // RectTransform to be laid out.
            if (o->parent()) {
                EXPECT_NE(o->getComponent<engine::RectTransform>(), nullptr) << o->path();
            }
            for (auto& child : o->children()) visit(child.get());
        };
        visit(loaded->roots().front().get());
        EXPECT_GT(texts, 0) << scene;
        if (scene == "IntroScene") {
            // Tap to continue, the popup's Close, Accept, Terms and Privacy, and the exit panel's
            // Yes and No make seven. The popup and the panel start hidden, so the walk must
            // include inactive objects.
            EXPECT_EQ(buttons, 7);
        }
    }
}

}  // namespace
