#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/Subscription.h"
#include "story/StoryTextLocalizer.h"

namespace engine {
class GameObject;
}
namespace flow {
class Flowchart;
}

namespace story {

// The story session of a story scene ("Story" + n + "Scene"): when the scene starts it begins the current
// chapter (analytics, the player's data handed to the chapter flowcharts, the chapter object activated,
// the sound applied), and it owns the scene's pause panel and sound switch. The chapter content itself
// (the flowcharts under "Levels/Level" + c) speaks, offers choices and ends the chapter.
//
// The scene holds an object "Levels" whose children "Level1" ... "Level" + chapter count hold the
// flowcharts of each chapter; only the current chapter's child stays active. The story display
// (StoryUIScript) points the save-point component at the story's save data when the scene is entered.
class StoryScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StoryScript>& t);
    // The story list, where Save and exit returns to.
    static inline const std::string storyListScene = "ChapterSelectionScreen";
    // The name the flowcharts receive when the player's name is empty.
    static inline const std::string defaultPlayerName = "Vegeta";

    // The session now playing (set when its chapter starts); null once that scene is gone.
    static inline StoryScript* storyScript = nullptr;
    // Local time (seconds, device clock) at which the current chapter started, and at which it ended (set
    // by the end screen). Kept process-wide so that the end screen can read them after the story scene
    // is gone.
    static inline int64_t levelStartTime = 0;
    static inline int64_t levelOverTime = 0;

    // --- scene fields ---
    engine::GameObject* pauseObject = nullptr;

    // Every flowchart found when the player's data was last handed over (or the paid-response check ran).
    std::vector<flow::Flowchart*> flowchart;
    // The balance covered the price of a paid response when the chapter started.
    bool hasCoins = false;

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // --- pause panel ---
    void showPause();
    void resumeGame();
    // "Pause" shows the panel, "Resume" closes it, anything else is ignored (the back-key relay).
    void showPause(const std::string& action);
    // "Off" mutes the scene, "On" restores full volume, anything else is ignored.
    void soundStatus(const std::string& status);

    // --- chapter ---
    // Tells every flowchart whether the paid response of this chapter was bought before
    // ("isDialogueUnlocked").
    void checkIfAlreadyUnlocked();
    // Hands the player's data to every flowchart of the scene ("name", "HasCoins", "Character", and in
    // some stories "ChapterNumber" and "selectedDress").
    void assignVariables();
    // Deactivates every chapter object under "Levels" and activates the current chapter's.
    void loadCurrentChapter();

    static void resetStatics();

  private:
    void localizeScene();

    engine::Subscription backListener_;
    engine::Subscription soundListener_;
    engine::Subscription localizationListener_;
    StoryTextLocalizer texts_;
};

}  // namespace story
