#pragma once
#include <string>
#include <vector>

#include "content/AssetBundleLoader.h"
#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace content {

// The download queue: receives every download request ("DownloadStory"), keeps the requested stories in
// request order, has the story bundle downloader fetch one story at a time and starts the next one when a
// download completes. A cancel ("CancelDownload" with "yes") or a lost connection ("NoInternet") empties
// the queue; on the story selection screen the lost connection shows the no-connection popup (the first
// child of "NoIntenetParent").
//
// Long-lived: the first queue moves to the persistent scene and stays the one instance(); a copy created
// when the story selection screen is entered again removes its own object at once.
class DownloadPopupScript : public engine::Component,
                            public engine::SingleInstance<DownloadPopupScript>,
                            public DownloadQueueLink {
  public:
    static void describe(engine::TypeBuilder<DownloadPopupScript>& t);
    static inline const std::string storySelectionScene = "ChapterSelectionScreen";
    static inline const std::string noInternetParentName = "NoIntenetParent";

    std::vector<int> chapterqueue;  // waiting or downloading, in request order; the first one downloads
    int storyNumber = 0;            // the story of the download in progress
    engine::GameObject* noInternetPopup = nullptr;
    static inline bool isPermanent = false;

    // The request of story n (the "DownloadStory" event).
    void onDownloadStory(int n);
    // Called by the story bundle downloader after a successful download.
    void DownloadComplete() override;
    void clearChapterQueue() override;
    // The "CancelDownload" event: only "yes" cancels.
    void onCancelDownload(const std::string& s);
    // The "NoInternet" event.
    void onNoInternet();
    // The play control: opens the chapter list of the story of the download in progress.
    void playStory();

    bool isQueued(int story) const;
    // The queue as text ("8 10"), for operators and scenarios.
    std::string queuedStories() const;
    int queueLength() const { return static_cast<int>(chapterqueue.size()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void resetStatics();

  private:
    bool downloadRunning() const;
    void showNoInternetPopup();
    void clearQueuedButtons();
    void addListeners();
    engine::Subscription downloadListener_;
    engine::Subscription cancelListener_;
    engine::Subscription noInternetListener_;
};

}  // namespace content
