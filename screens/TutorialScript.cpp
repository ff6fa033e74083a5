/*
 * Steps through the tutorial's pages and announces its end. showTutorial() receives the number of
 * the page being closed, not the one to open, and pageObject() maps numbers to scene fields. The
 * last page takes a separate path that closes the whole panel, clears the shared tutorial flag and
 * broadcasts the finish.
 */
#include "screens/TutorialScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/OrriBackButtonHelper.h"
#include "state/MessengerConstants.h"

namespace screens {

using engine::Log;

engine::GameObject* TutorialScript::pageObject(int page) const {
    switch (page) {
        case 0:
            return part0;
        case 1:
            return part1;
        case 2:
            return part2;
        case 3:
            return part3;
        case 4:
            return part4;
        default:
            // showTutorial() checks the range first, so a null it receives means an unset scene
            // field.
            return nullptr;
    }
}

void TutorialScript::showTutorial(int page) {
    if (page < 0 || page > lastPage) {
        Log::warning("tutorial: there is no page " + std::to_string(page));
        return;
    }
    if (page < lastPage) {
        engine::GameObject* current = pageObject(page);
        engine::GameObject* next = pageObject(page + 1);
        // Both pages are checked before either changes, so a missing next page leaves the current
        // one visible instead of an empty panel.
        if (!current || !next) {
            Log::error("tutorial: page " + std::to_string(!current ? page : page + 1) + " is missing");
            return;
        }
        // Closing page 2 hides part2 and shows part3.
        current->setActive(false);
        next->setActive(true);
        return;
    }
    // Cleared before the broadcast, so listeners already see the tutorial as over.
    OrriBackButtonHelper::isTutorialOn = false;
    if (tutorialPanel)
        tutorialPanel->setActive(false);
    else
        Log::error("tutorial: the tutorial has no panel");
    engine::Engine::current().messenger().broadcast(state::MessengerConstants::TUTORIAL_FINISHED,
                                                    std::string("done"));
}

void TutorialScript::describe(engine::TypeBuilder<TutorialScript>& t) {
    t.name("TutorialScript")
        .field("tutorialPanel", &TutorialScript::tutorialPanel)
        .field("part0", &TutorialScript::part0)
        .field("part1", &TutorialScript::part1)
        .field("part2", &TutorialScript::part2)
        .field("part3", &TutorialScript::part3)
        .field("part4", &TutorialScript::part4)
        .op("showTutorial", &TutorialScript::showTutorial);
}

static const engine::TypeRegistrar<TutorialScript> registrar;

}  // namespace screens
