#pragma once
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

// Which achievement each story moment unlocks, and the unlock calls for them. Every call goes through
// GameServicesHelper::UnlockAchievements, so a moment reached again unlocks nothing new.
class MiscAchievementsScript {
  public:
    static void describe(engine::TypeBuilder<MiscAchievementsScript>& t);

    enum class Moment {
        Milestone,         // the end screen of the chapter (when it starts, and when next is pressed)
        PaidResponse,      // a coin-paid response in the chapter (chapter 0: any chapter of the story)
        BothBranches,      // branch 1 and branch 2 of the chapter's branch choice were each taken
        DressBought,       // a dress bought in the chapter
        RightDressBought,  // the right-hand dress bought in the chapter
        AccessoryBought,   // an accessory bought in the chapter
    };
    struct Rule {
        Moment moment;
        int story;
        int chapter;  // 0: any chapter
        const std::string* identifier;
    };
    static const std::vector<Rule>& rules();

    // Unlocks the chapter milestones of the current story and chapter.
    static void midStoryAchievements();
    // The identifiers a moment of story and chapter unlocks (empty when none).
    static std::vector<std::string> achievementsFor(Moment moment, int story, int chapter);
    // Unlocks what a moment of the current story and chapter earns.
    static void unlockFor(Moment moment);

    // The achievement for finishing story n (pressing next on its last chapter); empty for stories
    // without one.
    static std::string storyCompletedAchievement(int story);
    // The achievement of the end screen of a hidden-object chapter (story, chapter); empty when none.
    static std::string hiddenObjectChapterAchievement(int story, int chapter);
};

}  // namespace services
