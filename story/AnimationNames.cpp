/*
 * Translates the numbers stored in story commands into animation names. Each list numbers its
 * members in its own way, so a lookup picks the list's column in one shared table and searches it
 * for the value. The up/down lists continue past their base members with two further blocks, which
 * variant splits off before the plain lookup. Trigger lists are slices of a second table, indexed
 * by position. Member lookups give an empty string for an unknown value, name lookups give
 * nullopt.
 */
#include "story/AnimationNames.h"

#include <array>
#include <string_view>

namespace story {
namespace {

// The value is the position, so the order must stay. It differs from the mouth part of kTriggers:
// MouthAnger is 0 here but 5 in CustomMultiPrimary.
constexpr std::array<const char*, 8> kMouths = {
    "MouthAnger", "MouthBored",    "MouthDisgust",       "MouthHappiness",
    "MouthNone",  "MouthSpeaking", "MouthSpeakingShort", "MouthExtraShortSpeaking"};

// Columns: SayAnimation, SayAnimationNew, SayAnimationStatic (and its up/down list's base members),
// SetAnimation, SetAnimationStatic (and its up/down list's base members); -1 where the list has no such
// member.
struct Row {
    // Identifies the entry within a list. It can differ from the name below: GiveCoffee has the
    // name "GiveSomethingCoffee".
    const char* member;
    std::array<int, 5> values;
    // What secondaryName returns, apart from its special cases. Rows may share one: Disagree and
    // AgreeGirl_ArroganceBoy both give "Disagree".
    const char* name;
};

// Values are looked up, not implied by row order, so rows can be moved but their numbers can't
// change without altering what stored commands mean. The same member may have different numbers:
// GiveMap is 41 in the say lists and 36 in the set lists.
constexpr Row kRows[] = {
    {"Anger", {0, 0, 0, 0, 0}, "Anger"},
    {"Arrogance", {1, 1, 2, 1, 2}, "Arrogance"},
    {"Blushing", {2, 2, 3, 2, 3}, "Blushing"},
    {"Bored", {3, 3, -1, 3, -1}, "Bored"},
    {"Confusion", {4, 4, -1, 4, -1}, "Confusion"},
    {"Disagree", {5, 5, -1, 5, -1}, "Disagree"},
    {"Disgust", {6, 6, 6, 6, 6}, "Disgust"},
    {"Embarrassment", {7, 7, -1, 7, -1}, "Embarrassment"},
    {"EyeWink", {8, 8, 7, 8, 7}, "EyeWink"},
    {"FearWorry", {9, 9, -1, 9, -1}, "FearWorry"},
    {"Greeting", {10, 10, 19, 10, 19}, "Greeting"},
    {"Happiness", {11, 11, 12, 11, 12}, "Happiness"},
    {"Idle1", {12, 12, 8, 12, 8}, "Idle1"},
    {"Idle2", {13, 13, 9, 13, 9}, "Idle2"},
    {"Irritated", {14, 14, -1, 14, -1}, "Irritated"},
    {"Laughter", {15, 15, 18, 15, 18}, "Laughter"},
    {"Listening", {16, 16, -1, 16, -1}, "Listening"},
    {"Mischief", {17, 17, 21, 17, 21}, "Mischief"},
    {"Questioning", {18, 18, -1, 18, -1}, "Questioning"},
    {"RaisedEyebrow", {19, 19, 17, 19, 17}, "RaisedEyebrow"},
    {"Sadness", {20, 20, 22, 20, 22}, "Sadness"},
    {"Smiling", {21, 21, 23, 21, 23}, "Smiling"},
    {"Surprise", {22, 22, -1, 22, -1}, "Surprise"},
    {"Talking", {23, 23, 25, 23, 25}, "Talking"},
    {"Victorious", {24, 24, 27, 24, 27}, "Victorious"},
    {"Walking", {25, 25, 28, 25, 28}, "Walking"},
    {"PhoneTalking", {26, 26, -1, 26, -1}, "PhoneTalking"},
    {"Surprise2", {27, 27, -1, 27, -1}, "Surprise2"},
    {"Fainting", {28, 28, 29, 28, 29}, "Fainting"},
    {"Dancing", {29, 29, -1, 29, -1}, "Dancing"},
    {"GiveSomething", {30, 30, 30, 30, 30}, "GiveSomething"},
    {"TakeSomething", {31, 31, 31, 31, 31}, "TakeSomething"},
    {"GiveKiss", {32, 32, 32, 32, 32}, "GiveKiss"},
    {"TakeKiss", {33, 33, 33, 33, 33}, "TakeKiss"},
    {"GiveCoffee", {34, 34, 34, 34, 34}, "GiveSomethingCoffee"},
    {"GiveHD", {35, 35, 35, 35, 35}, "GiveSomethingHD"},
    {"GiveChips", {36, 36, 36, 42, 42}, "GiveSomethingChips"},
    {"GiveSwitch", {37, 37, 37, 44, 44}, "Give switch"},
    {"TakeCoffee", {38, 38, 38, 45, 45}, "TakeSomethingCoffee"},
    {"TakeHD", {39, 39, 39, 46, 46}, "TakeSomethingHD"},
    {"TakeChips", {40, 40, 40, 47, 47}, "TakeSomethingChips"},
    {"GiveMap", {41, 41, 41, 36, 36}, "GiveMap"},
    {"GivePendant", {42, 42, 42, 38, 38}, "GivePendant"},
    {"GivePendulum", {43, 43, 43, 37, 37}, "GivePendulum"},
    {"GiveVoodooDoll", {44, 44, 44, 41, 41}, "GiveVoodooDoll"},
    {"GiveAmulet", {45, 45, 45, 39, 39}, "GiveAmulet"},
    {"GiveHealthBar", {46, 46, 46, 40, 40}, "GiveHealthBar"},
    {"GiveRingBox", {47, 47, 47, 43, 43}, "Give RingBox"},
    {"GivePhone", {48, -1, -1, 73, 73}, "Give Phone"},
    {"GivePics", {49, -1, -1, 74, 74}, "Give Pics"},
    {"GiveAssignment", {50, -1, -1, 75, 75}, "Give Assignment"},
    {"TakeMap", {51, 48, 48, 51, 51}, "TakeMap"},
    {"TakePendant", {52, 49, 49, 49, 49}, "TakePendant"},
    {"TakePendulum", {53, 50, 50, 50, 50}, "TakePendulum"},
    {"TakeAmulet", {54, 51, 51, 48, 48}, "TakeAmulet"},
    {"TakeHealthBar", {55, 52, 52, 52, 52}, "TakeHealthBar"},
    {"TakeRingBox", {56, 53, 53, 53, 53}, "Take RingBox"},
    {"FoldedHand", {57, 54, 54, 54, 54}, "Folded hand"},
    {"HappyNod", {58, 55, 55, 55, 55}, "Happy nod"},
    {"GoofedupNod", {59, 56, 56, 56, 56}, "Goofed up nod"},
    {"HandOnChin", {60, 57, 57, 57, 57}, "Hand on chin"},
    {"Sitting", {61, 58, 58, 58, 58}, "Sitting"},
    {"StandUp", {62, 59, 59, 59, 59}, "Stand up"},
    {"GiveFoodPacket", {63, 60, 60, 60, 60}, "Give Food Packet"},
    {"GiveSkinnySalad", {64, 61, 61, 61, 61}, "Give Skinny Salad"},
    {"GiveOrangeJuice", {65, 62, 62, 62, 62}, "Give Orange Juice"},
    {"GiveGifts", {66, 63, 63, 63, 63}, "Give Gifts"},
    {"GivePapers", {67, 64, 64, 64, 64}, "Give Papers"},
    {"TakeFoodPacket", {68, 65, 65, 65, 65}, "Take Food Packet"},
    {"TakeSkinnySalad", {69, 66, 66, 66, 66}, "Take Skinny Salad"},
    {"TakeOrangeJuice", {70, 67, 67, 67, 67}, "Take Orange Juice"},
    {"TakeGifts", {71, 68, 68, 68, 68}, "Take Gifts"},
    {"TakePapers", {72, 69, 69, 69, 69}, "Take Papers"},
    {"Takephone", {73, -1, -1, 70, 70}, "Take Phone"},
    {"TakePics", {74, -1, -1, 71, 71}, "Take Pics"},
    {"TakeAssignmentPprs", {75, -1, -1, 72, 72}, "Take Assignment"},
    {"AgreeGirl_ArroganceBoy", {-1, -1, 1, -1, 1}, "Disagree"},
    {"Blushing2Girl_EmbarrasedBoy", {-1, -1, 4, -1, 4}, "Embarrassment"},
    {"BoredBoy", {-1, -1, 5, -1, 5}, "Bored"},
    {"IdleGirl_ThinkingBoy_Static", {-1, -1, 10, -1, 10}, "Listening"},
    {"EmbarassmentGirl_Static", {-1, -1, 11, -1, 11}, "FearWorry"},
    {"EmbarrassedBoy_Static", {-1, -1, 13, -1, 13}, "Confusion"},
    {"RaisedEyebrow_Static", {-1, -1, 14, -1, 14}, "Questioning"},
    {"ThinkingGirl_Static", {-1, -1, 15, -1, 15}, "PhoneTalking"},
    {"EnjoyingMusic_Static", {-1, -1, 16, -1, 16}, "Dancing"},
    {"IrritatedGirl_IgnoreBoy", {-1, -1, 20, -1, 20}, "Irritated"},
    {"SurpriseBoy", {-1, -1, 24, -1, 24}, "Surprise"},
    {"Surprise2Girl", {-1, -1, 26, -1, 26}, "Surprise2"},
    {"Surprise_Mouthless", {-1, -1, 70, -1, 76}, "Surprise Mouthless"},
    {"Embarrasment_Mouthless", {-1, -1, 71, -1, 77}, "Embarrasment Mouthless"},
};

// Must equal the last entry in baseCount. Both up/down lists use this block size, the say list
// too, although its own base has only 72 members.
constexpr int kStaticBase = 78;  // base members of SetAnimationStatic, repeated in the up and down blocks

// An up/down list shares the column of its plain list, because its base members have the same
// values.
int column(SecondaryList list) {
    switch (list) {
        case SecondaryList::SayAnimation:
            return 0;
        case SecondaryList::SayAnimationNew:
            return 1;
        case SecondaryList::SayAnimationStatic:
        case SecondaryList::SayAnimationStaticUpDown:
            return 2;
        case SecondaryList::SetAnimation:
            return 3;
        case SecondaryList::SetAnimationStatic:
        case SecondaryList::SetAnimationStaticUpDown:
            return 4;
    }
    return 0;
}

// One more than the largest value in each column, in column order. For the up/down lists it is
// also where the up block starts, so a change here shifts every variant value.
int baseCount(int col) {
    constexpr int counts[] = {76, 70, 72, 76, 78};
    return counts[col];
}

// Callers must check the range first: a value of -1 would match the first row that has no member
// in that column.
const Row* rowOf(int col, int value) {
    for (const Row& r : kRows)
        if (r.values[static_cast<size_t>(col)] == value) return &r;
    return nullptr;
}

bool isSayList(SecondaryList list) {
    return list == SecondaryList::SayAnimation || list == SecondaryList::SayAnimationNew ||
           list == SecondaryList::SayAnimationStatic || list == SecondaryList::SayAnimationStaticUpDown;
}

bool isUpDown(SecondaryList list) {
    return list == SecondaryList::SayAnimationStaticUpDown || list == SecondaryList::SetAnimationStaticUpDown;
}

// The up or down variant behind a value past the base members: block 0 up, 1 down; s is the base member's
// value in the SetAnimationStatic column.
bool variant(SecondaryList list, int value, int& block, int& s) {
    // For SayAnimationStaticUpDown the base is 72, so 72 to 149 are up and 150 to 227 down. Value
    // 158 gives block 1 and s 8, the down variant of Idle1. When the result is false, block and s
    // are left untouched.
    int base = baseCount(column(list));
    if (!isUpDown(list) || value < base || value >= base + 2 * kStaticBase) return false;
    block = (value - base) / kStaticBase;
    s = (value - base) % kStaticBase;
    return true;
}

// Indexed by the block number from variant.
constexpr std::string_view kSuffix[] = {"_S14UP", "_S14DOWN"};

struct Trigger {
    const char* member;
    const char* name;  // nullptr: none
};

// Position is the value in AnimTypes, one less than the number ending the member: Anger3 is 2. The
// mouth triggers must stay together at the end, because the other two lists are cut from this
// table at kFirstMouthTrigger.
constexpr Trigger kTriggers[] = {
    {"Idle11", "Idle1"},
    {"Idle22", "Idle2"},
    {"Anger3", "Anger"},
    {"Arrogance4", "Arrogance"},
    {"Bored5", "Bored"},
    {"Confusion6", "Confusion"},
    {"Disagree7", "Disagree"},
    {"Disgust8", "Disgust"},
    {"Embarrassment9", "Embarrassment"},
    {"FearWorry10", "FearWorry"},
    {"Greeting11", "Greeting"},
    {"Happiness12", "Happiness"},
    {"Laughter13", "Laughter"},
    {"Mischief14", "Mischief"},
    {"Questioning15", "Questioning"},
    {"Sadness16", "Sadness"},
    {"Talking17", "Talking"},
    {"Listening18", "Listening"},
    {"Victorious19", "Victorious"},
    {"Walking20", nullptr},
    {"EyeWink21", "EyeWink"},
    {"Surprise22", "Surprise"},
    {"RaisedEyebrow23", "RaisedEyebrow"},
    {"Blushing24", "Blushing"},
    {"Irritated25", "Irritated"},
    {"Smiling26", "Smiling"},
    {"MouthNone27", "MouthNone"},
    {"MouthSpeaking28", "MouthSpeaking"},
    {"MouthHappiness29", "MouthHappiness"},
    {"MouthDisgust30", "MouthDisgust"},
    {"MouthBored31", "MouthBored"},
    {"MouthAnger32", "MouthAnger"},
    {"MouthSpeakingShort33", "MouthSpeakingShort"},
};
constexpr int kTriggerCount = static_cast<int>(std::size(kTriggers));
// Entries 0 to 25 form CustomMultiSecondary and 26 to 32 form CustomMultiPrimary. Adding a trigger
// before the mouths means raising this too.
constexpr int kFirstMouthTrigger = 26;

// CustomMultiPrimary counts from 0 again, so its value 2 reads entry 28, MouthHappiness29.
// Negative and too large values give nullptr, which keeps the indexing within the table.
const Trigger* triggerOf(TriggerList list, int value) {
    if (value < 0) return nullptr;
    switch (list) {
        case TriggerList::AnimTypes:
            return value < kTriggerCount ? &kTriggers[value] : nullptr;
        case TriggerList::CustomMultiPrimary:
            return value < kTriggerCount - kFirstMouthTrigger ? &kTriggers[kFirstMouthTrigger + value]
                                                              : nullptr;
        case TriggerList::CustomMultiSecondary:
            return value < kFirstMouthTrigger ? &kTriggers[value] : nullptr;
    }
    return nullptr;
}

}  // namespace

int AnimationNames::mouthCount() { return static_cast<int>(kMouths.size()); }

std::optional<std::string> AnimationNames::mouthName(int value) {
    if (value < 0 || value >= mouthCount()) return std::nullopt;
    return kMouths[static_cast<size_t>(value)];
}

// Both variant blocks are added for an up/down list: 72 + 156 = 228 for the say list and 78 + 156
// = 234 for the set list.
int AnimationNames::secondaryCount(SecondaryList list) {
    int base = baseCount(column(list));
    return isUpDown(list) ? base + 2 * kStaticBase : base;
}

// Variants take their member from column 4 for both up/down lists, plus the suffix: value 86 of
// SetAnimationStaticUpDown is 8 past the base of 78, so "Idle1_S14UP".
std::string AnimationNames::secondaryMember(SecondaryList list, int value) {
    int block = 0, s = 0;
    if (variant(list, value, block, s)) {
        const Row* r = rowOf(4, s);
        return r ? std::string(r->member) + std::string(kSuffix[block]) : "";
    }
    if (value < 0 || value >= baseCount(column(list))) return "";
    const Row* r = rowOf(column(list), value);
    return r ? r->member : "";
}

// Variants are settled first and do not depend on the story. A member can exist without a name:
// value 121 of SetAnimationStaticUpDown has s 43 and the member "GiveRingBox_S14UP", yet gives
// nullopt here.
std::optional<std::string> AnimationNames::secondaryName(SecondaryList list, int value, int story) {
    int block = 0, s = 0;
    if (variant(list, value, block, s)) {
        if (list == SecondaryList::SayAnimationStaticUpDown) {
            // These three differ from the usual name plus suffix. 83 and 161 are the up and down
            // variants of s 11, whose row name is "FearWorry"; 176 is the down variant of s 26,
            // while its up variant, 98, keeps the regular "Surprise2_S14UP".
            if (value == 83) return std::string("Fear_S14UP");
            if (value == 161) return std::string("Fear_S14DOWN");
            if (value == 176) return std::string("Surprise2_S14_mouthless 2");
        }
        // Left without a name are s 43 and 44, GiveRingBox and GiveSwitch, and everything from 53
        // on.
        if (!((s >= 0 && s <= 42) || (s >= 45 && s <= 52))) return std::nullopt;
        const Row* r = rowOf(4, s);
        if (!r) return std::nullopt;
        return std::string(r->name) + std::string(kSuffix[block]);
    }
    if (value < 0 || value >= baseCount(column(list))) return std::nullopt;
    const Row* r = rowOf(column(list), value);
    if (!r) return std::nullopt;
    // A string_view makes the comparisons below compare characters, not pointers.
    std::string_view member = r->member;
    // From story 3 on, the say lists switch to "FearWorry2" for both members that share this name.
    // The set lists keep "FearWorry" in every story.
    if (isSayList(list) && (member == "FearWorry" || member == "EmbarassmentGirl_Static"))
        return std::string(story >= 3 ? "FearWorry2" : "FearWorry");
    // Value 4 gives this spelling in the up/down say list, while SayAnimationStatic returns
    // "Embarrassment" from the table. The two are different strings, so don't merge them.
    if (list == SecondaryList::SayAnimationStaticUpDown && member == "Blushing2Girl_EmbarrasedBoy")
        return std::string("Embarassment");
    return std::string(r->name);
}

// Valid values run from 0 to one below this count, the same limits that triggerOf applies: 33, 7
// and 26.
int AnimationNames::triggerCount(TriggerList list) {
    switch (list) {
        case TriggerList::AnimTypes:
            return kTriggerCount;
        case TriggerList::CustomMultiPrimary:
            return kTriggerCount - kFirstMouthTrigger;
        case TriggerList::CustomMultiSecondary:
            return kFirstMouthTrigger;
    }
    return 0;
}

std::string AnimationNames::triggerMember(TriggerList list, int value) {
    const Trigger* t = triggerOf(list, value);
    return t ? t->member : "";
}

std::optional<std::string> AnimationNames::triggerName(TriggerList list, int value) {
    const Trigger* t = triggerOf(list, value);
    // Two cases end here: a value outside the list, and Walking20, which is a member without a
    // trigger name. triggerMember still returns "Walking20" for it.
    if (!t || !t->name) return std::nullopt;
    return std::string(t->name);
}

// The set lists carry a "Command" ending that their enumerators lack, so the text can't be derived
// from the enumerator.
const char* AnimationNames::listName(SecondaryList list) {
    switch (list) {
        case SecondaryList::SayAnimation:
            return "SayAnimation";
        case SecondaryList::SayAnimationNew:
            return "SayAnimationNew";
        case SecondaryList::SayAnimationStatic:
            return "SayAnimationStatic";
        case SecondaryList::SayAnimationStaticUpDown:
            return "SayAnimationStatic_UP_DOWN";
        case SecondaryList::SetAnimation:
            return "SetAnimationCommand";
        case SecondaryList::SetAnimationStatic:
            return "SetAnimationStaticCommand";
        case SecondaryList::SetAnimationStaticUpDown:
            return "SetAnimationStaticCommand_UP_DOWN";
    }
    return "";
}

}  // namespace story
