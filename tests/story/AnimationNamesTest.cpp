/*
 * Pins the tables that turn an animation list and a number into the name to play and the name of
 * the list's member. A number has a meaning only together with its list, and the story can change
 * the animation name but not the member. Getting no name is a normal outcome: the number may lie
 * outside the list, or belong to a member that has no animation.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "story/AnimationNames.h"

namespace {
using story::AnimationNames;
using story::SecondaryList;
using story::TriggerList;

// One lookup: list and value pick the member, and the story takes part in the name only.
struct NameCase {
    SecondaryList list;
    int value;
    int story;
    // Holds no value when there is nothing to play, be it for an unknown number or for a member
    // without an animation.
    std::optional<std::string> name;
    // An empty string means that the value lies outside the list.
    const char* member;
};

TEST(AnimationNamesTest, SecondaryValuesResolveToTheirAnimationNames) {
    // The same value differs by list: 48 is GivePhone in SayAnimation but TakeMap in
    // SayAnimationNew. Value 9 of SayAnimationNew gives FearWorry in story 2 and FearWorry2 in
    // story 3. The up and down lists hold three runs. In the Say list these are 72 plain entries,
    // UP from 72 and DOWN from 150, so 83 = 72 + 11 and 161 = 150 + 11 are the two forms of plain
    // value 11. In the Set list UP starts at 78 and DOWN at 156.
    const NameCase cases[] = {
        {SecondaryList::SayAnimationNew, 11, 2, "Happiness", "Happiness"},
        {SecondaryList::SayAnimationNew, 9, 2, "FearWorry", "FearWorry"},
        {SecondaryList::SayAnimationNew, 9, 3, "FearWorry2", "FearWorry"},
        {SecondaryList::SetAnimation, 9, 7, "FearWorry", "FearWorry"},
        {SecondaryList::SayAnimation, 48, 5, "Give Phone", "GivePhone"},
        {SecondaryList::SayAnimationNew, 48, 5, "TakeMap", "TakeMap"},
        {SecondaryList::SetAnimation, 69, 4, "Take Papers", "TakePapers"},
        {SecondaryList::SetAnimation, 42, 4, "GiveSomethingChips", "GiveChips"},
        {SecondaryList::SayAnimationStatic, 11, 2, "FearWorry", "EmbarassmentGirl_Static"},
        {SecondaryList::SayAnimationStatic, 11, 4, "FearWorry2", "EmbarassmentGirl_Static"},
        {SecondaryList::SetAnimationStatic, 11, 4, "FearWorry", "EmbarassmentGirl_Static"},
        {SecondaryList::SayAnimationStatic, 4, 4, "Embarrassment", "Blushing2Girl_EmbarrasedBoy"},
        {SecondaryList::SayAnimationStaticUpDown, 4, 14, "Embarassment", "Blushing2Girl_EmbarrasedBoy"},
        {SecondaryList::SetAnimationStatic, 76, 14, "Surprise Mouthless", "Surprise_Mouthless"},
        {SecondaryList::SayAnimationStatic, 70, 14, "Surprise Mouthless", "Surprise_Mouthless"},
        // Up and down variants.
        {SecondaryList::SayAnimationStaticUpDown, 72, 14, "Anger_S14UP", "Anger_S14UP"},
        {SecondaryList::SayAnimationStaticUpDown, 227, 14, std::nullopt, "Embarrasment_Mouthless_S14DOWN"},
        {SecondaryList::SayAnimationStaticUpDown, 150 + 22, 14, "Sadness_S14DOWN", "Sadness_S14DOWN"},
        {SecondaryList::SayAnimationStaticUpDown, 83, 14, "Fear_S14UP", "EmbarassmentGirl_Static_S14UP"},
        {SecondaryList::SayAnimationStaticUpDown, 161, 14, "Fear_S14DOWN", "EmbarassmentGirl_Static_S14DOWN"},
        {SecondaryList::SayAnimationStaticUpDown, 176, 14, "Surprise2_S14_mouthless 2",
         "Surprise2Girl_S14DOWN"},
        {SecondaryList::SayAnimationStaticUpDown, 72 + 58, 14, std::nullopt, "Sitting_S14UP"},
        {SecondaryList::SayAnimationStaticUpDown, 72 + 1, 14, "Disagree_S14UP",
         "AgreeGirl_ArroganceBoy_S14UP"},
        {SecondaryList::SetAnimationStaticUpDown, 78 + 34, 14, "GiveSomethingCoffee_S14UP",
         "GiveCoffee_S14UP"},
        {SecondaryList::SetAnimationStaticUpDown, 78 + 11, 14, "FearWorry_S14UP",
         "EmbarassmentGirl_Static_S14UP"},
        {SecondaryList::SetAnimationStaticUpDown, 156 + 26, 14, "Surprise2_S14DOWN", "Surprise2Girl_S14DOWN"},
        {SecondaryList::SetAnimationStaticUpDown, 78 + 44, 14, std::nullopt, "GiveSwitch_S14UP"},
        // Outside the lists.
        {SecondaryList::SayAnimationNew, 70, 2, std::nullopt, ""},
        {SecondaryList::SayAnimationStaticUpDown, 228, 14, std::nullopt, ""},
        {SecondaryList::SetAnimation, -1, 2, std::nullopt, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(AnimationNames::listName(c.list)) + " " + std::to_string(c.value) +
                     " story " + std::to_string(c.story));
        EXPECT_EQ(AnimationNames::secondaryName(c.list, c.value, c.story), c.name);
        // Checked even where no name is expected, which tells a member without an animation, such
        // as Sitting_S14UP, from a value outside the list.
        EXPECT_EQ(AnimationNames::secondaryMember(c.list, c.value), c.member);
    }
}

TEST(AnimationNamesTest, ListSizesAndMouthAndTriggerChoices) {
    EXPECT_EQ(AnimationNames::secondaryCount(SecondaryList::SayAnimation), 76);
    EXPECT_EQ(AnimationNames::secondaryCount(SecondaryList::SayAnimationNew), 70);
    EXPECT_EQ(AnimationNames::secondaryCount(SecondaryList::SayAnimationStatic), 72);
    // 72 plain entries with 78 UP and 78 DOWN make 228, and the Set list has 3 * 78 = 234. Values
    // count from 0, so 228 itself is already outside.
    EXPECT_EQ(AnimationNames::secondaryCount(SecondaryList::SayAnimationStaticUpDown), 228);
    EXPECT_EQ(AnimationNames::secondaryCount(SecondaryList::SetAnimationStatic), 78);
    EXPECT_EQ(AnimationNames::secondaryCount(SecondaryList::SetAnimationStaticUpDown), 234);
    EXPECT_EQ(AnimationNames::mouthName(0), "MouthAnger");
    EXPECT_EQ(AnimationNames::mouthName(7), "MouthExtraShortSpeaking");
    // Indexes run from 0 to 7, and the next one gives no name instead of failing.
    EXPECT_EQ(AnimationNames::mouthName(8), std::nullopt);

    EXPECT_EQ(AnimationNames::triggerName(TriggerList::AnimTypes, 31), "MouthAnger");
    EXPECT_EQ(AnimationNames::triggerName(TriggerList::AnimTypes, 19), std::nullopt);  // Walking20
    EXPECT_EQ(AnimationNames::triggerMember(TriggerList::AnimTypes, 19), "Walking20");
    // MouthNone is a real name at index 0, not a missing result. This list ends at 6.
    EXPECT_EQ(AnimationNames::triggerName(TriggerList::CustomMultiPrimary, 0), "MouthNone");
    EXPECT_EQ(AnimationNames::triggerName(TriggerList::CustomMultiPrimary, 6), "MouthSpeakingShort");
    EXPECT_EQ(AnimationNames::triggerName(TriggerList::CustomMultiPrimary, 7), std::nullopt);
    EXPECT_EQ(AnimationNames::triggerName(TriggerList::CustomMultiSecondary, 25), "Smiling");
    EXPECT_EQ(AnimationNames::triggerName(TriggerList::CustomMultiSecondary, 26), std::nullopt);
}

}  // namespace
