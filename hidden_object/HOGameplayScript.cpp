/*
 * Runs one round from briefing to end screen. awake switches on the level's picture and finds the
 * timer, then start draws the objects to find and fills the listed slots. StartPlaying goes
 * through ChangeState, which starts or resumes the GameTimer; the timer calls back TimeOver at
 * zero. Finds come in through ObjectClicked, which refills the slot from the drawn list, and
 * misses through objectClickResult. Objects are known throughout by their index in
 * allHiddenObjects.
 */
#include "hidden_object/HOGameplayScript.h"

#include "engine/ComponentRegistry.h"

#include <algorithm>

#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TouchCamera.h"
#include "engine/ui/Text.h"
#include "hidden_object/GameTimer.h"
#include "hidden_object/HOPicture.h"
#include "hidden_object/HOUIScript.h"
#include "hidden_object/HiddenObject.h"
#include "services/AchievementConstants.h"
#include "services/GameServicesHelper.h"
#include "services/MiscEconomyScript.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/GameSounds.h"
#include "state/StoreConstants.h"

namespace hidden_object {

using engine::Engine;
using engine::GameObject;
using engine::Log;
using state::GameConstants;

namespace {
std::string num(int v) { return std::to_string(v); }
}  // namespace

int HOGameplayScript::levelNumber() { return GameConstants::currentHiddenObjectLevelNumber(); }

GameObject* HOGameplayScript::hiddenObject(int index) const {
    // A slot not yet filled holds -1, which ends here as nullptr, so callers can pass slot
    // contents unchecked.
    if (index < 0 || index >= static_cast<int>(allHiddenObjects.size())) return nullptr;
    return allHiddenObjects[static_cast<size_t>(index)];
}

void HOGameplayScript::awake() {
    GameConstants::currentGameState = state::GameStates::HIDDEN_OBJECT_MODE;
    // The touch camera stays off during the briefing; StartPlaying turns it on.
    if (mainCamera) mainCamera->setEnabled(false);
    CurrentLevel = this;
    uiScript = gameObject()->getComponent<HOUIScript>();
    if (GameObject* t = Engine::current().find(GameTimer::objectName, true))
        timer = t->getComponent<GameTimer>();
    if (!timer) Log::error("hidden object: no GameTimer on an object named " + GameTimer::objectName);
    showLevelPicture();
}

void HOGameplayScript::onDestroy() {
    // When the scene is loaded again, a newer level may already have registered itself; its
    // pointer must survive the end of this one.
    if (CurrentLevel == this) CurrentLevel = nullptr;
}

void HOGameplayScript::showLevelPicture() {
    int level = levelNumber();
    GameObject* shown = nullptr;
    for (size_t i = 0; i < levelPictures.size(); ++i) {
        if (!levelPictures[i]) continue;
        // Levels count from 1 and the list from 0, so level 3 shows levelPictures[2]. A level
        // outside the list switches every picture off.
        bool mine = static_cast<int>(i) == level - 1;
        levelPictures[i]->setActive(mine);
        if (mine) shown = levelPictures[i];
    }
    if (!levelPictures.empty() && !shown) Log::error("hidden object: no picture for level " + num(level));
    // The camera keeps to the picture.
    if (shown && mainCamera)
        if (auto* picture = shown->getComponent<HOPicture>()) {
            engine::Vec2 min, max;
            if (picture->worldBounds(min, max)) {
                mainCamera->boundsMin = min;
                mainCamera->boundsMax = max;
                // Called after both corners are set, so the view is fitted to the new rectangle
                // and not to a mix of old and new.
                mainCamera->clampView();
            }
        }
}

void HOGameplayScript::start() {
    // These counts live outside this object, so a new round would otherwise go on from the figures
    // of the last.
    GameConstants::timerUsedInLevel = 0;
    GameConstants::hintsUsedInLevel = 0;
    // Until the round starts, the clock shows the whole time of the round in the player's language.
    if (timerText) timerText->text = GameTimer::format(timeLimit);
    chooseObjects();
}

// Draws six different indices, the key object's among them, and lists the first three.
// allHiddenObjects must keep its order afterwards, since the indices serve as ids for the whole
// round.
void HOGameplayScript::chooseObjects() {
    Engine& eng = Engine::current();
    allHiddenObjects = eng.findGameObjectsWithTag(hiddenObjectTag);
    int n = static_cast<int>(allHiddenObjects.size());
    int level = levelNumber();
    if (n < objectsToFind) {
        Log::error("hidden object: level " + num(level) + " has " + num(n) + " objects tagged " +
                   hiddenObjectTag + ", fewer than " + num(objectsToFind));
        // After this return or the next one the slots keep their -1, so nothing is listed and
        // OnHintClick finds no target.
        return;
    }
    GameObject* key = level >= 1 && level <= static_cast<int>(mainObject.size())
                          ? mainObject[static_cast<size_t>(level - 1)]
                          : nullptr;
    auto keyAt = std::find(allHiddenObjects.begin(), allHiddenObjects.end(), key);
    // The key object has to be in the tag search's result, because its place there is its id.
    if (!key || keyAt == allHiddenObjects.end()) {
        Log::error("hidden object: the key object of level " + num(level) +
                   " is not among the level's objects");
        return;
    }

    // Inside-out shuffle of 0..n-1.
    std::vector<int> p(static_cast<size_t>(n), 0);
    // Relies on range leaving out its upper end, so that a is at most i. For n = 3 and draws 0, 0,
    // 1 the array goes 0,0,0, then 1,0,0, then 1,2,0.
    for (int i = 0; i < n; ++i) {
        int a = eng.random().range(0, i + 1);
        if (a != i) p[static_cast<size_t>(i)] = p[static_cast<size_t>(a)];
        p[static_cast<size_t>(a)] = i;
    }
    // The key object goes in first, so it takes part whatever the shuffle gives.
    selectedHiddenObjects = {static_cast<int>(keyAt - allHiddenObjects.begin())};
    for (int index : p) {
        if (static_cast<int>(selectedHiddenObjects.size()) >= objectsToFind) break;
        // Skips the key object when the shuffle reaches it. With key 4 and order 2,4,0,1,3,5 the
        // selection becomes 4,2,0,1,3,5. As n is at least six, the loop always fills the
        // selection.
        if (std::find(selectedHiddenObjects.begin(), selectedHiddenObjects.end(), index) ==
            selectedHiddenObjects.end())
            selectedHiddenObjects.push_back(index);
    }
    int count = static_cast<int>(selectedHiddenObjects.size());
    // Shuffles again, since the key object would otherwise always stand in the first slot. Each
    // place swaps with itself or a later one; the last needs no draw.
    for (int index = 0; index < count - 1; ++index) {
        int j = eng.random().range(index, count);
        std::swap(selectedHiddenObjects[static_cast<size_t>(index)],
                  selectedHiddenObjects[static_cast<size_t>(j)]);
    }
    for (int slot = 0; slot < listedSlots; ++slot) {
        activate(slot, selectedHiddenObjects[static_cast<size_t>(slot)]);
        // Marks the entry as used; entries 3 to 5 wait for ObjectClicked.
        selectedHiddenObjects[static_cast<size_t>(slot)] = -1;
    }
}

void HOGameplayScript::activate(int slot, int index) {
    activeHiddenObjects[static_cast<size_t>(slot)] = index;
    GameObject* o = hiddenObject(index);
    if (!o) return;
    auto* h = o->getComponent<HiddenObject>();
    // Gives the object the id that ObjectClicked later compares with the slots.
    if (h) h->Activate(index);
    std::string name = h && !h->objName.empty() ? h->objName : o->name();
    if (uiScript) uiScript->SetObjectToFind(slot, name);
}

void HOGameplayScript::onPlayButtonClicked() {
    if (uiScript && uiScript->playPopup) uiScript->playPopup->setActive(false);
    StartPlaying();
    // Play has already begun when the panel goes, half a second later.
    invoke(
        [this] {
            if (uiScript) uiScript->HideBugPanel();
        },
        0.5f);
}

void HOGameplayScript::StartPlaying() {
    ChangeState(GameState::Playing);
    if (mainCamera) mainCamera->setEnabled(true);
    // Set after ChangeState, which reads it to tell a first start from a resume. Set earlier, the
    // clock would be resumed without ever having been given its time.
    isRunning = true;
}

void HOGameplayScript::ChangeState(GameState next) {
    if (next == GameState::Playing && timer) {
        if (isRunning) {
            timer->ResumeTime();
        } else {
            timer->StartTimer(timeLimit, timerText);
            // Must be registered anew with each start, because the timer erases an action when it
            // runs it.
            timer->AddCallback(0, [this] { TimeOver(); });
        }
    } else if (next == GameState::Paused && timer) {
        timer->PauseTime();
    }
    CurState = next;
}

void HOGameplayScript::ObjectClicked(int id) {
    // Finds that arrive while paused or after time is up do not count.
    if (CurState != GameState::Playing) return;
    isHintActive = false;
    // Any find removes the marker, even if the hint pointed at another object. The pointer is
    // cleared so that the marker is not destroyed twice.
    if (hintGlowEffect) {
        Engine::current().destroy(hintGlowEffect);
        hintGlowEffect = nullptr;
    }
    state::GameSounds::play(state::GameSounds::find);
    int k = objectsClicked;
    objectsClicked = k + 1;
    int slot = -1;
    for (int s = 0; s < listedSlots; ++s)
        if (activeHiddenObjects[static_cast<size_t>(s)] == id) slot = s;
    if (slot >= 0) {
        // k is the number of finds before this one. The first find (k = 0) brings in entry 3 and
        // the third (k = 2) entry 5; from the fourth on, 3 + 3 is not below 6 and the slot's text
        // is emptied instead.
        if (k + listedSlots < objectsToFind) {
            int next = selectedHiddenObjects[static_cast<size_t>(k + listedSlots)];
            activate(slot, next);
        } else if (uiScript) {
            uiScript->SetObjectToFind(slot, "");
        }
    } else {
        Log::warning("hidden object: object " + num(id) + " found but not listed");
    }
    if (uiScript) uiScript->IncrObjectFind(objectsClicked, objectsToFind);
    if (objectsClicked == objectsToFind) Engine::current().loadScene(endScene);
}

void HOGameplayScript::objectClickResult(bool found) {
    if (found || CurState != GameState::Playing) return;
    state::GameSounds::play(state::GameSounds::wrongTap);
    // With 2 seconds left the timer stops at 0, not -1, and its next update ends the round.
    if (timer) timer->SubtractTime(wrongTapPenalty);
}

// Marks the first listed object still on screen. The price is only noted here, not charged.
void HOGameplayScript::OnHintClick() {
    int price = uiScript ? uiScript->coinsRequiredForHint : state::DynamicConstants::firstTimeHintPrice();
    GameConstants::coinsUsedForHints = price;
    GameObject* target = nullptr;
    for (int s = 0; s < listedSlots && !target; ++s) {
        GameObject* o = hiddenObject(activeHiddenObjects[static_cast<size_t>(s)]);
        // A slot without a successor keeps the id of its found object, which is inactive by then,
        // so this test passes over it.
        if (o && o->activeInHierarchy()) target = o;
    }
    if (target && hintMarker) {
        GameObject* marker = Engine::current().clone(*hintMarker, target->parent());
        if (marker) {
            engine::Vec3 offset = {};
            bool mirror = false;
            if (auto* h = target->getComponent<HiddenObject>()) {
                offset = h->hintOffset;
                mirror = h->mirrorHint;
            }
            // Marker and target share a parent, so their local positions can be added directly.
            marker->localPosition = target->localPosition + offset;
            if (mirror) marker->localScale.x = -marker->localScale.x;
            marker->setActive(true);
            hintGlowEffect = marker;
            isHintActive = true;
            if (mainCamera) {
                // The glide is the camera's own: it works while the touch controls are on.
                bool wasEnabled = mainCamera->enabled();
                mainCamera->setEnabled(true);
                mainCamera->focusOn(marker->position());
                // Puts the earlier setting back, so a hint does not switch on touch control that
                // was off.
                mainCamera->setEnabled(wasEnabled);
            }
        }
    } else if (!target) {
        Log::warning("hidden object: no listed object left to hint at");
    }
    services::GameServicesHelper::UnlockAchievements(services::AchievementConstants::CLUE_CATCHER);
    ++hintsUsedThisLevel;
    ++GameConstants::hintsUsedInLevel;
}

void HOGameplayScript::TimeOver() {
    if (uiScript) uiScript->showTimerOverPanel();
    // Set after the panel call, so TimeOver is the state that stands whatever that call did.
    CurState = GameState::TimeOver;
}

void HOGameplayScript::addTime() {
    int price = uiScript ? uiScript->coinsRequiredForHint : state::DynamicConstants::firstTimeHintPrice();
    GameConstants::coinsUsedForTimer = price;
    if (uiScript) uiScript->hintAlreadyUsed = true;
    services::MiscEconomyScript::SpendCoinsFunction("firstTimeHintPrice", "time", 0);
    if (uiScript) uiScript->setPrice(state::DynamicConstants::hintAlreadyUsedPrice(), false);
    if (timer) {
        // The clock restarts from 25 rather than adding to what is left. It counts down only while
        // CurState is Playing, which is not set here.
        timer->StartTimer(extraTime, timerText);
        timer->AddCallback(0, [this] { TimeOver(); });
    }
    ++GameConstants::timerUsedInLevel;
    if (uiScript) uiScript->hideOutOfTimePanel();
}

void HOGameplayScript::reset() {
    Engine& eng = Engine::current();
    // Goes by way of the blank scene; the level's scene must be asked for last, as that is where
    // the player should end up.
    eng.loadScene(blankScene);
    eng.loadScene(sceneName);
}

void HOGameplayScript::backToMenu() { Engine::current().loadScene(storyListScene); }

// The names are plain strings, so renaming a member does not change them and the compiler does not
// notice a mismatch.
void HOGameplayScript::describe(engine::TypeBuilder<HOGameplayScript>& t) {
    t.name("HOGameplayScript")
        .resetWith(&resetStatics)
        .field("mainObject", &HOGameplayScript::mainObject)
        .field("levelPictures", &HOGameplayScript::levelPictures)
        .field("timerText", &HOGameplayScript::timerText)
        .field("mainCamera", &HOGameplayScript::mainCamera)
        .field("bugPanel", &HOGameplayScript::bugPanel)
        .field("hintMarker", &HOGameplayScript::hintMarker)
        .op("onPlayButtonClicked", &HOGameplayScript::onPlayButtonClicked)
        .op("StartPlaying", &HOGameplayScript::StartPlaying)
        .op("pauseTime", &HOGameplayScript::pauseTime)
        .op("resumeTime", &HOGameplayScript::resumeTime)
        .op("ObjectClicked", &HOGameplayScript::ObjectClicked)
        .op("objectClickResult", &HOGameplayScript::objectClickResult)
        .op("OnHintClick", &HOGameplayScript::OnHintClick)
        .op("TimeOver", &HOGameplayScript::TimeOver)
        .op("addTime", &HOGameplayScript::addTime)
        .op("reset", &HOGameplayScript::reset)
        .op("backToMenu", &HOGameplayScript::backToMenu);
}
static const engine::TypeRegistrar<HOGameplayScript> registrar;

}  // namespace hidden_object
