#pragma once
#include <optional>
#include <string>

namespace story {

// The secondary (face-and-body) animation lists of the speaking and set-animation commands. Content stores
// a member by its value in the command's own list; the same member has different values in different lists.
enum class SecondaryList {
    SayAnimation,              // 76 members
    SayAnimationNew,           // 70
    SayAnimationStatic,        // 72
    SayAnimationStaticUpDown,  // 72 base members, then their up and down variants: 228
    SetAnimation,              // 76
    SetAnimationStatic,        // 78
    SetAnimationStaticUpDown,  // 78 base members, then their up and down variants: 234
};

// The trigger choice lists of the old trigger commands.
enum class TriggerList {
    AnimTypes,            // the combined list of 33 members
    CustomMultiPrimary,   // the seven mouth members
    CustomMultiSecondary  // the first 26 members of the combined list
};

// Members of the animation lists and the animator state or trigger names they resolve to.
class AnimationNames {
  public:
    // The mouth list (values 0 to 7): the animation name is the member's own name.
    static int mouthCount();
    static std::optional<std::string> mouthName(int value);

    static int secondaryCount(SecondaryList list);
    // The member's name ("Anger", "GiveCoffee_S14UP"); empty when the value is outside the list.
    static std::string secondaryMember(SecondaryList list, int value);
    // The animation name the member resolves to in the given story; nullopt for a member without a name
    // or a value outside the list. The speaking lists play "FearWorry2" instead of "FearWorry" from story 3
    // on; the set-animation lists always play "FearWorry".
    static std::optional<std::string> secondaryName(SecondaryList list, int value, int story);

    static int triggerCount(TriggerList list);
    static std::string triggerMember(TriggerList list, int value);
    // The trigger the member fires; nullopt for `Walking20` (it has none) or a value outside the list.
    static std::optional<std::string> triggerName(TriggerList list, int value);

    // Stories 1 and 2 drive their animators by triggers; the others play states by name.
    static bool drivesByTrigger(int story) { return story == 1 || story == 2; }
    static const char* listName(SecondaryList list);
};

}  // namespace story
