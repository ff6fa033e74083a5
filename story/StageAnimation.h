#pragma once
#include <string>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace flow {
class Character;
class Flowchart;
}  // namespace flow

namespace story {

// What the stage commands share: finding a character's animator, driving it by the story's rule
// (triggers in stories 1 and 2, states played from their start elsewhere), turning the figures on stage
// towards a speaker and checking positions.
class StageAnimation {
  public:
    // The first active animator on the character's figure or below it; nullptr without one.
    static engine::Animator* findAnimator(const flow::Character* character);
    // Fires the trigger (stories 1 and 2) or plays the state from its start on whichever layer holds it.
    // A name the animator's controller does not have is logged (once per controller and name) and the
    // figure keeps what it shows.
    static void apply(engine::Animator& animator, const std::string& name, int story);

    // A figure mirrored by a negative x scale gets the same facing by rotation: x scale made positive,
    // then a rotation of exactly 180 about the vertical axis becomes 0 and exactly 0 becomes 180.
    static void normalizeMirroring(engine::GameObject& figure);
    // Turns every active proxy record on stage towards the speaker at position cp of tot positions.
    // zeroRule: a speaker at a negative position turns those above it from position 0 on (instead of 1).
    static void faceSpeaker(int cp, int tot, bool zeroRule);

    // A stage position read from content: -1 (not placed) or 0 to tot - 1. A position outside the stage
    // is logged with the command's place and held to the nearest end (-1 below it).
    static int checkedPosition(int position, int tot, const std::string& where);
    // "flowchart Levels/Level1/S1, block Start, command 3 (SayAnimationNew)".
    static std::string where(const flow::Flowchart* flowchart, const std::string& block, int index,
                             const std::string& type);
};

}  // namespace story
