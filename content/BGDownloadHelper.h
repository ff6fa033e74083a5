#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "engine/web/WebRequest.h"

namespace content {

// The background pack downloader: fetches the zip of background and prop images of a downloadable story
// (6 to 11) once, unpacks it into the background folder of the persistent data folder and marks it
// present ("allAssets_v" + n + "_status"). The story bundle downloader runs downloadAssets before it
// downloads a story's bundle; the background commands then read the images from the background folder by
// name (image name + ".bytes").
//
// Long-lived: the first downloader moves to the persistent scene and stays `instance()`; a copy created later
// removes its own object at once.
class BGDownloadHelper : public engine::Component, public engine::SingleInstance<BGDownloadHelper> {
  public:
    static void describe(engine::TypeBuilder<BGDownloadHelper>& t);
    static constexpr int NOT_DOWNLOADED = 0;
    static constexpr int IS_DOWNLOADING = 1;
    static constexpr int IS_DOWNLOADED = 2;
    static constexpr int IS_LOADED_IN_MEMORY = 3;

    // Path of the packs on the background pack server; the pack of story n is "Story" + n + "BGs.zip".
    static inline const std::string packFolderPath = "/content/starling_diaries/2_8/";
    static inline const std::string backgroundFolderName = "/allbackgrounds";
    static inline const std::string notEnoughSpaceTitle = "NOT ENOUGH SPACE";
    static inline const std::string notEnoughSpaceMessage =
        "YOU DO NOT HAVE ENOUGH SPACE ON YOUR DISK. PLEASE CLEAR SOME SPACE AND TRY AGAIN.";

    std::shared_ptr<engine::WebRequest> assetPack;  // the running pack request
    float progressdisplay = 0.0f;                   // pack progress shown by the story buttons
    bool isdownloadProgressOn = false;              // a pack download is under way
    int assetUploadVersion = 1;                     // sizing constant of the free-space thresholds
    static inline float currentProgress = 0.0f;
    static inline float previousProgress = 0.0f;

    // Fetches and installs the pack of story packIndex when it is not in place. Ends in every case.
    engine::Routine downloadAssets(int packIndex);
    // The stall check, every 5 s while a pack is handled.
    void checkDownload();
    // Stops this object's routines and checks, drops the request and broadcasts "CancelDownload" ("yes").
    void stopallcalls();
    // Ends a pack's handling: removes the leftovers of older pack formats from the temporary folder and
    // stops the stall check and the routines.
    void changeScene();

    // Copies a folder tree into target, creating folders and replacing files; false (logged) on a failure.
    static bool copyDirectory(const std::string& source, const std::string& target);

    int GetPackStatus(int packIndex) const;
    void SetPackStatus(int packIndex, int status);

    static std::string packStatusKey(int packIndex);
    static std::string packFileName(int packIndex);  // "Story" + n + "BGs.zip"
    static std::string packAddress(int packIndex);
    // The installed images: persistent data folder + "/allbackgrounds".
    static std::string backgroundFolder();
    // Stories 6 to 11 have a background pack; such a story counts as downloaded only with its pack installed.
    static bool hasPack(int story) { return story >= 6 && story <= 11; }
    // The pack's status says installed and the unpacked folder is there.
    static bool isPackInstalled(int packIndex);

    // Used by the story bundle downloader: starts downloadAssets on this object. The flag returned reads
    // true until the routine has ended (or was stopped).
    std::shared_ptr<bool> startPack(int packIndex);
    // Stops a pack that is being handled without any broadcast (the story download was cancelled).
    void abandonPack();

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void resetStatics();

    // Installs a downloaded pack zip: the unpacked tree in the background folder and in the temporary
    // folder, and the images of the pack's folder directly in the background folder. The archive is
    // unpacked once into a staging folder (entries that would leave the folder, links and damaged data are
    // refused while it is written) and flushed once; the other copies are second names of the same files.
    // On a failure nothing of the pack is left in place and false is returned with the reason.
    static bool installPack(int packIndex, const std::string& zipPath, std::string& error);

  private:
    void cancelCheck();
    void failInstall(int packIndex, const std::string& zipPath, const std::string& reason);
    unsigned long checkCall_ = 0;
    std::shared_ptr<bool> packRunning_;
};

}  // namespace content
