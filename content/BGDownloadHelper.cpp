/*
 * Downloads a story's zip of background images, unpacks it and records the result in the
 * preferences. startPack runs downloadAssets as a routine and gives its caller a shared flag that
 * turns false once the run is over. While the request runs, update() copies its progress into
 * currentProgress, and checkDownload compares that with the value it saw last; an unchanged value
 * counts as a stall and ends the run. A finished download goes through installPack to changeScene,
 * or to failInstall. Request, stall check, routine and flag belong to one run, so code that cuts a
 * run short has to deal with all four.
 */
#include "content/BGDownloadHelper.h"

#include <set>
#include <vector>

#include "content/ContentSettings.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/archive/ZipArchive.h"
#include "engine/files/Files.h"
#include "state/Prefs.h"

namespace content {

using engine::Files;
using engine::Log;
using state::Prefs;

namespace {
// Sets the flag to false when the pack routine ends, also when it is stopped and destroyed.
struct RunningFlag {
    // Shares ownership of the flag, so the destructor can still write to it after packRunning_ has
    // moved on to a later run.
    std::shared_ptr<bool> flag;
    ~RunningFlag() {
        if (flag) *flag = false;
    }
};

engine::Messenger& messenger() { return engine::Engine::current().messenger(); }
}  // namespace

void BGDownloadHelper::awake() {
    if (!claimInstance("background pack downloader")) return;
}

void BGDownloadHelper::onDestroy() {
    releaseInstance();
    if (assetPack) assetPack->abort();
    // Cleared by hand as well as by RunningFlag, because a routine stopped before its first step
    // would have no RunningFlag yet and a waiting caller would see true for ever.
    if (packRunning_) *packRunning_ = false;
}

// The two progress values are static and outlive any one downloader, so they need a reset of their
// own.
void BGDownloadHelper::resetStatics() {
    currentProgress = 0.0f;
    previousProgress = 0.0f;
}

void BGDownloadHelper::update() {
    if (isDuplicate() || !assetPack || !isdownloadProgressOn) return;
    float progress = assetPack->progress();
    // A finished request's 1.0 is not copied; the display keeps the last value below 1.
    if (progress < 1.0f) {
        currentProgress = progress;
        progressdisplay = progress;
    }
}

// The number after "v" is the story number: story 7 gives "allAssets_v7_status". With another key
// format, packs already installed would read as NOT_DOWNLOADED.
std::string BGDownloadHelper::packStatusKey(int packIndex) {
    return "allAssets_v" + std::to_string(packIndex) + "_status";
}

// installPack expects the same name without ".zip" as the top folder inside the archive, so the
// two have to change together.
std::string BGDownloadHelper::packFileName(int packIndex) {
    return "Story" + std::to_string(packIndex) + "BGs.zip";
}

std::string BGDownloadHelper::packAddress(int packIndex) {
    return ContentSettings::backgroundPackServer() + packFolderPath + packFileName(packIndex);
}

std::string BGDownloadHelper::backgroundFolder() {
    return Files::persistentDataPath() + backgroundFolderName;
}

// Both tests are needed: all packs share one background folder, so its presence does not tell
// which pack is in it, and a stored status outlives a deleted folder.
bool BGDownloadHelper::isPackInstalled(int packIndex) {
    return Prefs::getInt(packStatusKey(packIndex), NOT_DOWNLOADED) == IS_DOWNLOADED &&
           Files::directoryExists(backgroundFolder());
}

int BGDownloadHelper::GetPackStatus(int packIndex) const {
    int status = Prefs::getInt(packStatusKey(packIndex), NOT_DOWNLOADED);
    Log::info("GetPackStatus: pack " + std::to_string(packIndex) + " status " + std::to_string(status));
    return status;
}

void BGDownloadHelper::SetPackStatus(int packIndex, int status) {
    Log::info("SetPackStatus: pack " + std::to_string(packIndex) + " status " + std::to_string(status));
    Prefs::setInt(packStatusKey(packIndex), status);
}

std::shared_ptr<bool> BGDownloadHelper::startPack(int packIndex) {
    auto running = std::make_shared<bool>(true);
    // Set before the routine starts, because downloadAssets copies this pointer into its
    // RunningFlag.
    packRunning_ = running;
    startRoutine(downloadAssets(packIndex));
    return running;
}

engine::Routine BGDownloadHelper::downloadAssets(int packIndex) {
    RunningFlag running{packRunning_};
    const std::string folder = backgroundFolder();
    // With the shared folder gone, a stored IS_DOWNLOADED is out of date; resetting it lets the
    // download below go ahead.
    if (!Files::directoryExists(folder)) SetPackStatus(packIndex, NOT_DOWNLOADED);
    int status = GetPackStatus(packIndex);
    Log::info("<color=yellow>GetPackStatus: packIndex</color>" + std::to_string(packIndex) + "DKKDKDKDKDKDK" +
              std::to_string(status));
    if (status != NOT_DOWNLOADED && status != IS_LOADED_IN_MEMORY) {
        Log::info("Download complete!!!!!!!!!!!!!!!!");
        changeScene();
        isdownloadProgressOn = false;
        co_return;
    }

    Log::info("START DOWNLOAD PACK No: " + std::to_string(packIndex));
    // checkCall_ holds one id, so an earlier check has to be cancelled before its id is
    // overwritten.
    cancelCheck();
    checkCall_ = invokeRepeating([this] { checkDownload(); }, 2.0f, 5.0f, true);
    currentProgress = 0.0f;
    progressdisplay = 0.0f;
    isdownloadProgressOn = true;

    const std::string address = packAddress(packIndex);
    // The pack goes straight into its file in the temporary folder as it arrives (never into memory).
    const std::string zipPath = Files::temporaryCachePath() + "/" + packFileName(packIndex);
    engine::RequestLimits packLimits;
    packLimits.maxBytes = ContentSettings::packExpectedBytes(packIndex);  // no more than the pack should take
    auto request = engine::WebRequest::getFile(address, zipPath, packLimits);
    assetPack = request;
    // The lambda's raw pointer stays valid because the local request keeps the object alive across
    // the wait, even when assetPack is reset.
    co_await engine::waitUntil([r = request.get()] { return r->isDone(); });

    Log::info("____________________DOWNLOADING BGS: " + address);
    if (request->isNetworkError() || request->isHttpError()) {
        // The stall check, still running, cancels the story download.
        Log::error("background pack " + address + " failed: " + request->error());
        // With the flag off, update() leaves currentProgress alone. If it stands at 0.40 and the
        // last check saw 0.30, the next check stores 0.40 and the one after finds no change and
        // cancels.
        isdownloadProgressOn = false;
        co_return;
    }

    long long freeMB = engine::Engine::current().device().freeDiskMB();
    Log::info("free disk space: " + std::to_string(freeMB) + " MB");
    if (freeMB < assetUploadVersion + 10) {
        // Nothing is installed and the pack's file is removed; the stall check reports the lack of space.
        Log::warning("background pack " + address + ": not enough free space to install it");
        Files::deleteFile(zipPath);
        isdownloadProgressOn = false;
        co_return;
    }

    std::string error;
    Log::info("background pack written to " + zipPath);
    // The pack is already on disk, so the request can go before unpacking. assetPack is not null
    // here, since the methods that reset it also stop this routine.
    assetPack->dispose();

    if (!installPack(packIndex, zipPath, error)) {
        failInstall(packIndex, zipPath, error);
        co_return;
    }

    isdownloadProgressOn = false;
    // Stored only after a complete install, and before changeScene, which stops all routines
    // including this one.
    SetPackStatus(packIndex, IS_DOWNLOADED);
    Log::info("Download complete!!!!!!!!!!!!!!!!");
    isdownloadProgressOn = true;
    changeScene();
}

bool BGDownloadHelper::installPack(int packIndex, const std::string& zipPath, std::string& error) {
    const std::string topFolder = "Story" + std::to_string(packIndex) + "BGs";
    const std::string temp = Files::temporaryCachePath();
    const std::string folder = backgroundFolder();
    // The archive is unpacked once, into a staging folder beside the background folder (checked as it is
    // written; a failure leaves nothing behind). The pack's layout is then made from that one copy with
    // second names for the same files: the unpacked tree in the background folder and in the temporary
    // folder, and the images of the pack's folder directly in the background folder.
    std::string staging = Files::temporarySibling(folder + "-install");
    std::string tempStaging = Files::temporarySibling(temp + "/." + topFolder);
    auto cleanUp = [&] {
        Files::deleteDirectory(staging);
        Files::deleteDirectory(tempStaging);
    };
    // The pack unpacks to no more than it is expected to take (a zip bomb is refused before anything is
    // written).
    engine::ZipLimits limits;
    limits.maxTotalBytes = limits.maxEntryBytes = ContentSettings::packExpectedBytes(packIndex);
    // The comma expression runs cleanUp first and then returns false.
    if (!engine::ZipArchive::extract(zipPath, staging, limits, error)) return cleanUp(), false;
    if (!Files::directoryExists(staging + "/" + topFolder)) {
        error = "the pack has no folder " + topFolder;
        return cleanUp(), false;
    }
    // Everything the archive holds, as it was unpacked (before the images are added at the top).
    std::vector<std::string> tops = Files::list(staging);
    // Order matters: the tree is linked for the temporary folder before the images are added to
    // the top of staging, so only the background folder gets them there. For pack 7,
    // Story7BGs/a.bytes also appears as a.bytes.
    if (!Files::createDirectory(temp, error) || !Files::linkTree(staging, tempStaging, error) ||
        !Files::linkTree(staging + "/" + topFolder, staging, error))
        return cleanUp(), false;
    // Read before the moves, which take the entries out of staging.
    std::vector<std::string> flattened = Files::list(staging + "/" + topFolder);
    bool ok = Files::createDirectory(folder, error) && Files::moveInto(staging, folder, error) &&
              Files::moveInto(tempStaging, temp, error);
    cleanUp();
    if (!ok) {
        // Half-way through the moves: what this pack placed is removed again.
        for (auto& top : tops)
            for (const std::string& base : {temp, folder}) {
                if (Files::directoryExists(base + "/" + top))
                    Files::deleteDirectory(base + "/" + top);
                else
                    Files::deleteFile(base + "/" + top);
            }
        // The names in tops cover only what the archive holds at its top level; the images placed
        // directly in the background folder need this second list.
        for (auto& inner : flattened) {
            if (Files::directoryExists(folder + "/" + inner))
                Files::deleteDirectory(folder + "/" + inner);
            else
                Files::deleteFile(folder + "/" + inner);
        }
        return false;
    }
    return true;
}

void BGDownloadHelper::failInstall(int packIndex, const std::string& zipPath, const std::string& reason) {
    // A pack that cannot be installed does not count as present: its status stays NOT_DOWNLOADED and the
    // story download is cancelled at once.
    Log::error("background pack " + std::to_string(packIndex) + " not installed: " + reason);
    Files::deleteFile(zipPath);
    // Stopped before the broadcasts below, so that the stall check does not cancel the same
    // download a second time.
    cancelCheck();
    if (assetPack) assetPack->dispose();
    assetPack.reset();
    isdownloadProgressOn = false;
    progressdisplay = 0.0f;
    // Already false when the broadcasts go out, so a listener that calls abandonPack returns at
    // once.
    if (packRunning_) *packRunning_ = false;
    messenger().broadcast("CancelDownload", std::string("yes"));
    messenger().broadcast("NoInternet");
}

void BGDownloadHelper::changeScene() {
    const std::string temp = Files::temporaryCachePath();
    if (Files::fileExists(temp + "/allbackgrounds.zip")) Files::deleteFile(temp + "/allbackgrounds.zip");
    if (Files::directoryExists(temp + "/allbackgrounds")) Files::deleteDirectory(temp + "/allbackgrounds");
    cancelCheck();
    stopAllRoutines();
}

// An id of 0 means no check is scheduled, which makes repeated calls harmless.
void BGDownloadHelper::cancelCheck() {
    if (checkCall_) cancelInvoke(checkCall_);
    checkCall_ = 0;
}

void BGDownloadHelper::checkDownload() {
    Log::info("currentProgress::::::::::" + std::to_string(currentProgress));
    Log::info("previousProgress::::" + std::to_string(previousProgress));
    // Any difference counts as progress, also a drop: after 0.80 from an earlier pack, a new pack
    // at 0 passes its first check.
    if (currentProgress != previousProgress) {
        previousProgress = currentProgress;
        return;
    }
    cancelCheck();
    stopallcalls();
    long long freeMB = engine::Engine::current().device().freeDiskMB();
    // With assetUploadVersion 1 the limit is 17 MB, above the 11 MB tested before an install.
    // Below it the player sees the space alert instead of the "NoInternet" message.
    if (freeMB < assetUploadVersion * 7 + 10) {
        engine::NativeAlerts::show(notEnoughSpaceTitle, notEnoughSpaceMessage, "OK");
        return;
    }
    // stopallcalls has already sent this message once, so listeners receive it twice on this path.
    messenger().broadcast("CancelDownload", std::string("yes"));
    messenger().broadcast("NoInternet");
}

void BGDownloadHelper::stopallcalls() {
    Log::info("background pack: stopping every call");
    stopAllRoutines();
    cancelAllInvokes();
    checkCall_ = 0;
    if (assetPack) assetPack->dispose();
    assetPack.reset();
    if (packRunning_) *packRunning_ = false;
    messenger().broadcast("CancelDownload", std::string("yes"));
}

// Sends no broadcast, unlike stopallcalls, so it can be called while a cancellation is being
// handled without starting another. Does nothing when no pack is running.
void BGDownloadHelper::abandonPack() {
    if (!packRunning_ || !*packRunning_) return;
    Log::info("background pack: the story download was cancelled; the pack is dropped");
    stopAllRoutines();
    cancelCheck();
    if (assetPack) assetPack->dispose();
    assetPack.reset();
    isdownloadProgressOn = false;
    *packRunning_ = false;
}

bool BGDownloadHelper::copyDirectory(const std::string& source, const std::string& target) {
    std::string to = target;
    // Gives the target a trailing slash: "a/b" becomes "a/b/", and "a/b/" stays as it is.
    if (to.empty() || to.back() != '/') to += '/';
    std::string error;
    if (!Files::copyDirectory(source, to, error)) {
        Log::error("copyDirectory " + source + " to " + to + ": " + error);
        return false;
    }
    return true;
}

void BGDownloadHelper::describe(engine::TypeBuilder<BGDownloadHelper>& t) {
    t.name("BGDownloadHelper")
        .resetWith(&resetStatics)
        .field("assetUploadVersion", &BGDownloadHelper::assetUploadVersion)
        .op("GetPackStatus", &BGDownloadHelper::GetPackStatus)
        .op("SetPackStatus", &BGDownloadHelper::SetPackStatus)
        .op("stopallcalls", &BGDownloadHelper::stopallcalls)
        .op("changeScene", &BGDownloadHelper::changeScene);
}

// Constructed during static initialisation, so the type is registered without a call from
// elsewhere.
static const engine::TypeRegistrar<BGDownloadHelper> registrar;

}  // namespace content
