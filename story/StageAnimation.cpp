/*
 * Holds the rules the stage commands share for driving animators, turning figures and checking
 * positions. A command finds the animator with findAnimator and hands it to apply with a name and
 * the story number, which decides between trigger and state. The functions share one piece of
 * state, the set of missing names already reported, and it is emptied through StaticReset.
 */
#include "story/StageAnimation.h"

#include <set>

#include "avatar/ProxyCharacter.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"

namespace story {
namespace {

std::set<std::string>& reported() {
    static std::set<std::string> names;
    static bool registered = false;
    // The reset is registered on the first call only; otherwise each call would add another
    // callback.
    if (!registered) {
        registered = true;
        engine::StaticReset::add([] { names.clear(); });
    }
    return names;
}

}  // namespace

engine::Animator* StageAnimation::findAnimator(const flow::Character* character) {
    if (!character || !character->figure()) return nullptr;
    return character->figure()->getComponentInChildren<engine::Animator>();
}

void StageAnimation::apply(engine::Animator& animator, const std::string& name, int story) {
    bool trigger = story == 1 || story == 2;
    const engine::AnimatorController* data = animator.controllerData();
    // Without controller data no name counts as known, so nothing is fired or played.
    bool known = data && (trigger ? data->hasTrigger(name) : data->findState(name) >= 0);
    if (!known) {
        std::string controller = data ? data->name() : animator.controller;
        // insert reports true only for a new key. The ending T or S keeps the two kinds apart, so
        // a name missing both as a trigger and as a state is logged once for each.
        if (reported().insert(controller + "\n" + name + (trigger ? "\nT" : "\nS")).second)
            engine::Log::warning("stage: the animator of " +
                                 (animator.gameObject() ? animator.gameObject()->path() : std::string("?")) +
                                 " (controller \"" + controller + "\") has no " +
                                 (trigger ? "trigger" : "state") + " \"" + name +
                                 "\"; the figure keeps what it shows");
        return;
    }
    if (trigger)
        animator.setTrigger(name);
    else
        animator.play(name, -1, 0);
}

void StageAnimation::normalizeMirroring(engine::GameObject& figure) {
    // Written as a negated test so that a NaN scale is left alone too, like 0 and positive scales.
    if (!(figure.localScale.x < 0)) return;
    figure.localScale.x = -figure.localScale.x;
    // The two cases must stay exclusive: as separate tests, 180 would become 0 and then 180 again.
    if (figure.localEulerAngles.y == 180)
        figure.localEulerAngles = {0, 0, 0};
    else if (figure.localEulerAngles.y == 0)
        figure.localEulerAngles = {0, 180, 0};
}

void StageAnimation::faceSpeaker(int cp, int tot, bool zeroRule) {
    // A copy: turning figures never changes the list, but a record may be disabled by a listener.
    std::vector<flow::Character*> records = flow::Character::activeCharacters();
    for (flow::Character* c : records) {
        if (!dynamic_cast<avatar::ProxyCharacter*>(c) || !c->figure()) continue;
        engine::GameObject& figure = *c->figure();
        // Comes before the rotations below, because on a figure with a negative x scale the same
        // angle would show the opposite facing.
        normalizeMirroring(figure);
        int p = c->characterPositionInScene;
        if (p == -1) continue;
        // With cp 2 and tot 4, the figures at 0 and 1 get 180, the one at 3 gets 0, and the one at
        // 2 keeps its rotation.
        if (p < cp && p <= tot) {
            figure.localEulerAngles = {0, 180, 0};
            continue;
        }
        // The limit matters only for a negative cp. With cp -1, a figure at 0 is turned under
        // zeroRule and left alone without it; with cp 0 or more, p > cp already means at least 1.
        int lowest = zeroRule && cp < 0 ? 0 : 1;
        if (p > cp && p >= lowest) figure.localEulerAngles = {0, 0, 0};
    }
}

int StageAnimation::checkedPosition(int position, int tot, const std::string& where) {
    // With tot 4, position 5 becomes 3 and -3 becomes -1. With tot 0 or less there is no upper
    // limit, so 5 stays 5.
    if (position == -1 || (position >= 0 && (tot <= 0 || position < tot))) return position;
    int mended = position < 0 ? -1 : tot - 1;
    engine::Log::error(where + ": stage position " + std::to_string(position) + " is outside the " +
                       std::to_string(tot) + " positions of the stage; " + std::to_string(mended) +
                       " is used");
    return mended;
}

std::string StageAnimation::where(const flow::Flowchart* flowchart, const std::string& block, int index,
                                  const std::string& type) {
    return "flowchart " + (flowchart ? flowchart->displayName() : std::string("?")) + ", block \"" + block +
           "\", command " + std::to_string(index) + " (" + type + ")";
}

}  // namespace story
