#pragma once
#include <string>
#include <vector>

#include "content/AssetBundleLoader.h"
#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content {

class DownloadPopupScript;

// One button of the story selection screen (objects "StoryButton" + position). It takes its story from the
// story order, shows the thumbnail, title and genre, the lock badge with the coin price or the chapter
// progress x/T, and for the downloadable stories 6 to 11 whether the story can be downloaded, waits in the
// download queue, is downloading (the progress ring) or is downloaded. A tap on an unlocked story plays the
// heart burst and opens the story a moment later; a tap on a locked one asks for the unlock at once.
//
// Layout the button expects: its own Image (the thumbnail) and Button; child 0 the title text, child 1 the
// genre text, child 3 a marker that stories 1 to 8 hide.
class DynamicChapterStatusScript : public engine::Component, public StoryButtonLink {
  public:
    // The genre line of a story in the player's language: each genre of the story table's line
    // ("Drama, Comedy") is the table's text under "GENRE_" + the genre in capitals.
    static std::string localizedGenre(int story);
    static void describe(engine::TypeBuilder<DynamicChapterStatusScript>& t);
    static constexpr int buttonCount = 14;
    static constexpr float openDelay = 1.2f;  // seconds from the tap on an unlocked story to its opening
    static inline const std::string heartPoofName = "HeartPoofEdited";

    // The story shown on button position i + 1 is storyOrderArray[i]; buttonOrderArray[i] is i + 1.
    static inline std::vector<int> storyOrderArray;
    static inline std::vector<int> buttonOrderArray;
    static const std::vector<int>& defaultStoryOrder();
    // The position (1 to 14) of the button that shows a story; 0 when no position shows it.
    static int GetButtonNumber(int chapternumber);
    // The order the buttons use for a stored order: every position whose stored entry is missing, outside
    // 1 to 14 or a repeat gets one of the stories the stored order leaves out, in the built-in order.
    static std::vector<int> completeStoryOrder(const std::vector<int>& stored);

    // The chapter total the progress text counts to (15 for story 7, 52 for 9, 40 for 13, 22 for 14, else
    // 30).
    static int chapterTotal(int story);
    // The progress text x/T of a story: T/T when it was completed at chapter 1, else the chapters behind
    // the current one, never below 0 nor above T.
    static std::string progressText(int story, int total);

    // --- scene fields ---
    int currentButtonNumber = 0;  // position 1 to 14
    engine::GameObject* ChapterStatus = nullptr;
    engine::Text* chapterTextStatus = nullptr;
    engine::GameObject* CoinStatus = nullptr;
    engine::Text* CoinTextValue = nullptr;
    engine::GameObject* Downloadable = nullptr;
    engine::GameObject* Queued = nullptr;
    engine::GameObject* DownloadProgress = nullptr;
    engine::GameObject* DownloadStatus = nullptr;

    // --- taken when the button is created ---
    int currentStoryNumber = 0;  // 0: the stored order gives this position no story (the button hides)
    engine::Text* currentStoryName = nullptr;
    engine::Text* currentGenre = nullptr;
    engine::Image* currentStoryImage = nullptr;
    engine::Button* currentButton = nullptr;
    engine::Image* downloadFill = nullptr;
    DownloadPopupScript* downloadPopupScript = nullptr;
    engine::GameObject* heartpoof = nullptr;  // the burst of the last tap
    bool isqueued = false;                    // a download of this story was queued while the button lived

    // Announces the download request of this button's story ("DownloadStory"); the download icon's call.
    void DownloadStory();
    // The tap on the button.
    void startStory();
    // Writes the progress text and the lock state of the story.
    void ChapterPlayedStatus();
    void UnlockStatus();

    engine::GameObject* downloadProgressObject() const override { return DownloadProgress; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    static void resetStatics();

  private:
    void updateDownloadIcons();
    void moveRing();
    void playHeartPoof();
    engine::Routine heartBurst(engine::GameObject* poof);
    void openStory();
    int bundleStatus() const;

    engine::Subscription queueListener_;
    engine::Subscription clickListener_;
    bool hasClickListener_ = false;
    unsigned long openCall_ = 0;
};

}  // namespace content
