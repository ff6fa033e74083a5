#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "engine/bundle/BundleRequest.h"
#include "engine/bundle/ContentBundle.h"

namespace engine {
class GameObject;
}

namespace content {

// What the story bundle downloader needs of the download queue (DownloadPopupScript). The queue component
// derives from this as well as from engine::Component; the loader finds it among the live objects.
class DownloadQueueLink {
  public:
    virtual ~DownloadQueueLink() = default;
    // A download finished: the queue records the story and starts the next one.
    virtual void DownloadComplete() = 0;
    // Empties the queue list (the running download was cancelled).
    virtual void clearChapterQueue() = 0;
};

// What the loader needs of a story button (DynamicChapterStatusScript, objects "StoryButton" + position).
class StoryButtonLink {
  public:
    virtual ~StoryButtonLink() = default;
    // The button's progress ring (its DownloadProgress object); nullptr when it has none.
    virtual engine::GameObject* downloadProgressObject() const = 0;
};

// The one object that downloads the story bundles of stories 6 to 11 into the engine's bundle cache, keeps
// each story's download status in the persistent store, loads a downloaded bundle into memory before its
// story is played, watches a running download for a stall and cancels it.
//
// Long-lived: the first loader moves to the persistent scene and stays the one Instance() returns; a copy
// created later removes its own object at once.
//
// A story index is the position of the story's bundle name in storyNames (0 for "story6bundle" to 5 for
// "story11bundle"); a story number is 6 to 11.
class AssetBundleLoader : public engine::Component, public engine::SingleInstance<AssetBundleLoader> {
  public:
    static void describe(engine::TypeBuilder<AssetBundleLoader>& t);
    // Status of a story, stored under bundle name + "_status".
    static constexpr int NOT_DOWNLOADED = 0;
    static constexpr int IS_DOWNLOADING = 1;
    static constexpr int IS_DOWNLOADED = 2;
    static constexpr int IS_LOADED_IN_MEMORY = 3;

    // Outcome codes passed to Response.
    static constexpr int SUCCESS = 0;
    static constexpr int FAIL_CDN = 1;
    static constexpr int FAIL_OTHER = 2;
    static constexpr int ALREADY_DONE = 3;

    // Path of the bundle folder on the content server; Level_Pack_URL() is the server address followed by it.
    static inline const std::string bundleFolderPath = "/content/starling_diaries/3_5/live1/Android/";
    static inline const std::string bundleVersionKey = "assetBundleVersion";

    // --- state (read by the download queue and the story buttons) ---
    std::vector<std::string> storyNames;  // "story6bundle" ... "story11bundle", filled when the loader starts
    std::shared_ptr<engine::BundleRequest> dload;      // the running download
    std::shared_ptr<engine::BundleRequest> cacheload;  // the running load from the cache
    float checkTimer = 15.0f;                          // seconds between stall checks
    static inline float previousProgress = 0.0f;       // progress seen by the last timed stall check
    float downloadProgress = 0.0f;                     // progress of dload, 0 to 1 (-1 when unknown)
    uint64_t downloadedbytes = 0;                      // bytes received at the last timed stall check
    int currentStoryIndex = 0;
    int storynum = 0;
    float startTime = 0.0f;  // unscaled seconds since the engine started, when the running download began
    int recurrance = 1;      // number of the next stall check made from the story buttons
    std::vector<std::shared_ptr<engine::ContentBundle>> AB_bundle;  // bundle held in memory per story index
    bool isDownloadProgressOn = false;                              // a bundle download request is running
    std::string downloadingstoryname;                               // bundle name of the request in progress

    // The live loader. When none is registered yet, the first loader found among the live objects is
    // registered and returned; nullptr when there is none.
    static AssetBundleLoader* Instance();

    // Makes AB_bundle one empty slot per bundle name (called by the download queue when it is created).
    void Init();

    // Status of the story at a story index (an index outside 0..5 reads NOT_DOWNLOADED and writes nothing).
    int GetStoryPackStatus(int storyIndex) const;
    void SetStoryPackStatus(int storyIndex, int status);
    void DeleteStoryStatus(int storyIndex);

    // The single entry point: downloads the story of that bundle name ("story" + n + "bundle") when it is not
    // downloaded, or loads it from the cache into memory when it is. A name that is not one of the six bundle
    // names is refused with a logged error.
    void LoadBundleFromCacheInv(const std::string& bundleName);

    // The outcome of a request (codes above).
    void Response(int responseCode, int storyIndex);

    // Stops the running download: resets the progress display, empties the queue, aborts the request, sets
    // the story back to NOT_DOWNLOADED and stops the routines (the pack download among them).
    void CancelDownload();

    // The timed stall check (every checkTimer seconds while the loader lives).
    void CheckDownloadProgress();
    // The stall check the story button of the downloading story calls every frame (story number 6 to 11).
    void CheckDownloadProgressUniversal(int storyNumber);

    // Empties the engine's bundle cache and marks every bundle story NOT_DOWNLOADED.
    void ClearCache();

    // Unload the bundles held in AB_bundle together with everything loaded from them; the first also
    // empties the slots.
    void UnloadAB_bundle();
    void UnloadAllAB_bundle();

    // Address of the bundle folder and of one bundle.
    static std::string Level_Pack_URL();
    static std::string bundleAddress(const std::string& bundleName);
    // "assetBundleVersion" (default 1).
    static uint32_t bundleVersion();
    // The bundle of story n (6 to 11) is in the engine's cache at the bundle version.
    static bool isCached(int storyNumber);
    // The decimal digits of a bundle name as a number ("story10bundle" gives 10; 0 when there are none).
    static int storyNumberOf(const std::string& bundleName);
    // Position of a bundle name in storyNames, -1 when it is not one of them.
    int storyIndexOf(const std::string& bundleName) const;

    // Filled by the story buttons: the position (1 to 14) of a story on the story list, 0 when no button
    // shows it. Until it is set the ring of a cancelled download is not looked for.
    static int (*GetButtonNumber)(int storyNumber);

    // The screen-sleep setting the loader asks for: true while a download keeps the screen awake, false for
    // the system setting. The presenter applies it.
    static inline bool screenNeverSleep = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void resetStatics();

  private:
    engine::Routine LoadBundleFromServer(int storyIndex);
    engine::Routine openFromCache(int storyIndex, std::string address, uint32_t version);
    // The story at the index has no background pack, or its pack is installed.
    bool packInPlace(int storyIndex) const;
    bool validIndex(int storyIndex) const;
    void hideProgressRing(int story);
    unsigned long checkCall_ = 0;
    // The download in progress (its story index and number; -1 and 0 when none) and a count of the downloads
    // started or cancelled, by which a superseded download routine recognises that it has to stop.
    int downloadIndex_ = -1;
    int downloadStory_ = 0;
    unsigned downloadGeneration_ = 0;
};

}  // namespace content
