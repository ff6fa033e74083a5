/*
 * Fetches story bundles, opens cached ones and keeps a status for each story in the preferences.
 * LoadBundleFromCacheInv starts a routine that looks at the status and either opens the cached
 * copy or downloads the background pack, if the story has one, and then the bundle. Success
 * reaches the queue through Response, while failures and stalls lead to a cancel and a
 * "NoInternet" message. Methods take either a story index, a position in storyNames, or a story
 * number, and the two must not be mixed. Routines compare downloadGeneration_ after long waits to
 * learn whether a newer download or a cancel has replaced them.
 */
#include "content/AssetBundleLoader.h"
#include <chrono>
#include "content/DynamicChapterStatusScript.h"
#include "content/StoryBundleCheck.h"
#include "engine/web/WebRequest.h"

#include <cctype>

#include "content/BGDownloadHelper.h"
#include "content/ContentSettings.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/bundle/BundleCache.h"
#include "state/AssetBundleConstants.h"
#include "state/Prefs.h"

namespace content {

using engine::Log;
using state::Prefs;

namespace {
engine::Messenger& messenger() { return engine::Engine::current().messenger(); }
// Unscaled time, so a changed game speed does not shift the due times of the stall check.
float now() { return engine::Time::unscaledTime(); }
const std::string kStorySelectionScene = "ChapterSelectionScreen";

// Both ends of the range are included, and a story's index is its distance from firstBundledStory,
// so index 0 is that first story.
std::vector<std::string> bundleNames() {
    std::vector<std::string> names;
    for (int n = state::AssetBundleConstants::firstBundledStory;
         n <= state::AssetBundleConstants::lastBundledStory; ++n)
        names.push_back(state::AssetBundleConstants::bundleName(n));
    return names;
}
}  // namespace

namespace {
// Lets the running transfers advance for up to the given real time without running frames (the scenario
// runner's frames take no real time); true when none is left running.
bool waitForTransfers(float seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::WebRequest::runningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        engine::WebRequest::waitForActivity(10);
        engine::WebRequest::pollAll();
    }
    // Takes in what arrived since the last pass, and gives at least one poll when the time allowed
    // is zero.
    engine::WebRequest::pollAll();
    return engine::WebRequest::runningCount() == 0;
}

// Creates the long-lived downloaders the way a first scene holding them does, when none is running yet;
// lets a scenario reach them before the first scenes carry them. True when both are live afterwards.
bool startServices() {
    // Each service is checked on its own, so a live one is kept and a repeated call adds no
    // duplicate.
    auto& eng = engine::Engine::current();
    if (!BGDownloadHelper::instance()) eng.createObject("BGDownloadHelper")->addComponent<BGDownloadHelper>();
    if (!AssetBundleLoader::Instance())
        eng.createObject("AssetBundleLoader")->addComponent<AssetBundleLoader>();
    return BGDownloadHelper::instance() != nullptr && AssetBundleLoader::Instance() != nullptr;
}

// Loads the scene of a story ("Story" + n + "Scene"); false when no such scene can be loaded now.
bool loadStoryScene(int story) {
    auto& eng = engine::Engine::current();
    std::string scene = "Story" + std::to_string(story) + "Scene";
    // Checked before the load, so that an unknown story leaves the current scene alone. A true
    // result says that the load was requested.
    if (!eng.sceneExists(scene)) return false;
    eng.loadScene(scene);
    return true;
}
}  // namespace

// The story list's order decides which button shows the ring of a downloading story.
int (*AssetBundleLoader::GetButtonNumber)(int storyNumber) = &DynamicChapterStatusScript::GetButtonNumber;

// ---------------------------------------------------------------- instance and start-up

AssetBundleLoader* AssetBundleLoader::Instance() {
    // Falls back to a search when no loader has claimed the instance yet, for example before its
    // awake() has run. Without a current engine the result is null.
    if (!instance() && engine::Engine::hasCurrent())
        return engine::Engine::current().findComponent<AssetBundleLoader>(true);
    return instance();
}

void AssetBundleLoader::resetStatics() {
    // These values are static and outlive a loader. A previousProgress left from an earlier run
    // could equal the first progress of a new download and pass for a stall.
    previousProgress = 0.0f;
    screenNeverSleep = false;
}

void AssetBundleLoader::awake() {
    if (!claimInstance("bundle loader")) return;
    // Named already here so that a caller reaching the loader before its first frame finds the stories.
    storyNames = bundleNames();
}

void AssetBundleLoader::start() {
    // A duplicate must not touch the stored statuses, which the first loader may be using.
    if (isDuplicate()) return;
    storyNames = bundleNames();
    for (int i = 0; i < static_cast<int>(storyNames.size()); ++i) {
        const int status = GetStoryPackStatus(i);
        // A stored IS_DOWNLOADING outlives the process that wrote it but the transfer does not, so
        // the story goes back to NOT_DOWNLOADED and can be fetched again.
        if (status == IS_DOWNLOADING) SetStoryPackStatus(i, NOT_DOWNLOADED);
        // IS_LOADED_IN_MEMORY may also remain from an earlier run. It needs no correction when the
        // pack is in place, because LoadBundleFromServer treats it like IS_DOWNLOADED and opens
        // the cached copy.
        if ((status == IS_DOWNLOADED || status == IS_LOADED_IN_MEMORY) && !packInPlace(i)) {
            Log::warning("bundle loader: story " + std::to_string(storyNumberOf(storyNames[i])) +
                         " has no background pack installed; it is not downloaded");
            SetStoryPackStatus(i, NOT_DOWNLOADED);
        }
    }
    // The queue makes the slots again when it is created; until then they exist already.
    if (AB_bundle.size() != storyNames.size()) AB_bundle.assign(storyNames.size(), nullptr);
}

void AssetBundleLoader::onDestroy() {
    releaseInstance();
    if (dload) dload->dispose();
    if (cacheload) cacheload->dispose();
}

// Empties the slots and drops their handles without calling unload on the bundles. UnloadAB_bundle
// does both.
void AssetBundleLoader::Init() { AB_bundle.assign(storyNames.size(), nullptr); }

void AssetBundleLoader::update() {
    // Once the download ends, downloadProgress keeps its last value until the next download sets
    // it to 0.
    if (isDownloadProgressOn && dload) downloadProgress = dload->progress();
}

// ---------------------------------------------------------------- names, addresses and status

std::string AssetBundleLoader::Level_Pack_URL() {
    // The parts are joined without a separator, here and in bundleAddress, so the server address
    // and the folder path must bring their own slashes.
    return ContentSettings::contentServer() + bundleFolderPath;
}

std::string AssetBundleLoader::bundleAddress(const std::string& bundleName) {
    return Level_Pack_URL() + bundleName;
}

uint32_t AssetBundleLoader::bundleVersion() {
    // Version 1 applies when none is stored. The version is part of the cache lookup, so after a
    // change isCached asks for the new version and not for a copy stored under the old one.
    int v = Prefs::getInt(bundleVersionKey, 1);
    return static_cast<uint32_t>(v);
}

bool AssetBundleLoader::isCached(int storyNumber) {
    return engine::BundleCache::isVersionCached(
        bundleAddress(state::AssetBundleConstants::bundleName(storyNumber)), bundleVersion());
}

// Joins all digits of the name in order, so "story12" gives 12 and "a1b2" does too. A name without
// digits gives 0.
int AssetBundleLoader::storyNumberOf(const std::string& bundleName) {
    std::string digits;
    for (char c : bundleName)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Nine digits at most keeps the value within int: 999999999 fits, while a ten-digit number
    // could make stoi throw.
    if (digits.empty() || digits.size() > 9) return 0;
    return std::stoi(digits);
}

int AssetBundleLoader::storyIndexOf(const std::string& bundleName) const {
    for (size_t i = 0; i < storyNames.size(); ++i)
        if (storyNames[i] == bundleName) return static_cast<int>(i);
    return -1;
}

// A story that has no background pack counts as in place. The index is not checked here, so
// callers must pass a valid one.
bool AssetBundleLoader::packInPlace(int storyIndex) const {
    const int story = storyNumberOf(storyNames[storyIndex]);
    return !BGDownloadHelper::hasPack(story) || BGDownloadHelper::isPackInstalled(story);
}

bool AssetBundleLoader::validIndex(int storyIndex) const {
    return storyIndex >= 0 && storyIndex < static_cast<int>(storyNames.size());
}

int AssetBundleLoader::GetStoryPackStatus(int storyIndex) const {
    // A bad index reads as NOT_DOWNLOADED, which callers cannot tell from a real status except by
    // the log.
    if (!validIndex(storyIndex)) {
        Log::error("bundle loader: no story at index " + std::to_string(storyIndex));
        return NOT_DOWNLOADED;
    }
    // The key uses the story number, not the index, so stored statuses stay with their stories if
    // positions in the list change.
    return Prefs::getInt(state::AssetBundleConstants::bundleStatusKey(storyNumberOf(storyNames[storyIndex])),
                         NOT_DOWNLOADED);
}

void AssetBundleLoader::SetStoryPackStatus(int storyIndex, int status) {
    if (!validIndex(storyIndex)) {
        Log::error("bundle loader: no story at index " + std::to_string(storyIndex) + "; status not stored");
        return;
    }
    Prefs::setInt(state::AssetBundleConstants::bundleStatusKey(storyNumberOf(storyNames[storyIndex])),
                  status);
}

void AssetBundleLoader::DeleteStoryStatus(int storyIndex) {
    if (!validIndex(storyIndex)) {
        Log::error("bundle loader: no story at index " + std::to_string(storyIndex) + "; nothing deleted");
        return;
    }
    state::AssetBundleConstants::deleteBundleStatus(storyNumberOf(storyNames[storyIndex]));
}

// ---------------------------------------------------------------- download and open

void AssetBundleLoader::LoadBundleFromCacheInv(const std::string& bundleName) {
    // Looked up before any field is changed, so an unknown name leaves the fields of a running
    // download as they were.
    int index = storyIndexOf(bundleName);
    if (index < 0) {
        Log::error("bundle loader: \"" + bundleName + "\" is not one of the story bundles; nothing loaded");
        return;
    }
    downloadingstoryname = bundleName;
    // Must be set before the routine starts, because LoadBundleFromServer takes the story number
    // from here and not from its index.
    storynum = storyNumberOf(bundleName);
    Log::info("LoadBundleFromCacheInv index " + std::to_string(index) + " story " + std::to_string(storynum));
    startRoutine(LoadBundleFromServer(index));
}

// Chooses by status: a downloaded story with its pack in place is opened from the cache, one
// lacking its pack is downloaded again, and NOT_DOWNLOADED or IS_DOWNLOADING starts a fresh
// download. Needs a valid index and a storynum that belongs to it.
engine::Routine AssetBundleLoader::LoadBundleFromServer(int storyIndex) {
    screenNeverSleep = true;
    const int status = GetStoryPackStatus(storyIndex);
    currentStoryIndex = storyIndex;
    Log::info("New Current Story Index: " + std::to_string(storyIndex));
    Log::info("DOWNLOAD STATUS" + std::to_string(status));
    const std::string address = bundleAddress(storyNames[storyIndex]);
    const uint32_t version = bundleVersion();

    if ((status == IS_DOWNLOADED || status == IS_LOADED_IN_MEMORY) && packInPlace(storyIndex)) {
        co_await openFromCache(storyIndex, address, version);
        co_return;
    }
    if (status == IS_DOWNLOADED || status == IS_LOADED_IN_MEMORY) {
        // Downloaded without its background pack: downloaded again, with the pack.
        Log::warning("bundle loader: story " + std::to_string(storynum) +
                     " has no background pack installed; downloading it again");
        // The status has to change before the call below. With the old one, the inner run would
        // take this same branch and call itself without end.
        SetStoryPackStatus(storyIndex, NOT_DOWNLOADED);
        co_await LoadBundleFromServer(storyIndex);
        co_return;
    }
    if (status != NOT_DOWNLOADED && status != IS_DOWNLOADING) {
        Log::warning("bundle loader: story index " + std::to_string(storyIndex) + " has the unknown status " +
                     std::to_string(status) + "; nothing done");
        co_return;
    }

    downloadProgress = 0.0f;
    if (status == IS_DOWNLOADING && dload) {
        dload->dispose();
        dload.reset();
    }
    // This download supersedes a running one of the same story: that routine stops at its next step.
    const unsigned generation = ++downloadGeneration_;
    // A local copy, because storynum changes when another story is requested while this routine
    // waits.
    const int story = storynum;
    // Marks which story is downloading, so that CancelDownload resets this one even if
    // currentStoryIndex has moved on to another.
    downloadIndex_ = storyIndex;
    downloadStory_ = story;
    startTime = now();
    recurrance = 1;
    SetStoryPackStatus(storyIndex, IS_DOWNLOADING);

    if (BGDownloadHelper::hasPack(story)) {
        if (BGDownloadHelper* packs = BGDownloadHelper::instance()) {
            packs->abandonPack();
            auto running = packs->startPack(story);
            // The local "running" stays alive in the suspended routine, which keeps the raw
            // pointer in the condition valid.
            co_await engine::waitUntil([r = running.get()] { return !*r; });
            // If this download is generation 1 and a second start or a cancel raises the counter
            // to 2, the routine wakes, finds 1 != 2 and leaves without touching the status.
            if (generation != downloadGeneration_) co_return;
            // Looked up again rather than reusing the earlier pointer, since the helper may have
            // gone during the wait.
            if (BGDownloadHelper* still = BGDownloadHelper::instance()) {
                still->isdownloadProgressOn = false;
                still->progressdisplay = 0.0f;
            }
            if (!BGDownloadHelper::isPackInstalled(story)) {
                // Without its backgrounds the story is not downloaded; the next try fetches the pack again.
                Log::error("bundle loader: story " + std::to_string(story) +
                           "'s background pack was not installed; the story is not downloaded");
                isDownloadProgressOn = false;
                Response(FAIL_OTHER, storyIndex);
                screenNeverSleep = false;
                // Besides stopping this story, the cancel clears the queue, so a failed pack also
                // drops the chapters waiting there.
                CancelDownload();
                SetStoryPackStatus(storyIndex, NOT_DOWNLOADED);
                messenger().broadcast("NoInternet");
                co_return;
            }
        } else {
            Log::warning("bundle loader: no background pack downloader; story " + std::to_string(story) +
                         " goes on without its pack");
        }
    }

    // One repeating check at a time: a check left from an earlier download is replaced.
    if (checkCall_) cancelInvoke(checkCall_);
    checkCall_ = invokeRepeating([this] { CheckDownloadProgress(); }, 2.0f, checkTimer, true);

    auto request = engine::BundleRequest::get(address, version, 0, StoryBundleCheck::forStory(story));
    // The routine keeps its own reference next to the shared one. It can then read the result of
    // its own request even if dload has been reset or replaced meanwhile.
    dload = request;
    isDownloadProgressOn = true;
    Log::info("Start Downloading story" + address);
    co_await engine::waitUntil([r = request.get()] { return r->isDone(); });
    if (generation != downloadGeneration_) co_return;

    Log::info("response " + std::to_string(request->responseCode()));
    // Reached only by the current generation, so a superseded request cannot reset the status or
    // cancel the newer download.
    if (request->isNetworkError() || request->isHttpError()) {
        Log::info(request->isHttpError() ? "ISHTTPERROR" : "ISNETWORKERROR");
        Log::error("LoadBundleFromCache download error" + std::to_string(storyIndex) +
                   " >>>> CODE: " + request->error());
        isDownloadProgressOn = false;
        Response(FAIL_OTHER, storyIndex);
        screenNeverSleep = false;
        CancelDownload();
        SetStoryPackStatus(storyIndex, NOT_DOWNLOADED);
        messenger().broadcast("NoInternet");
        co_return;
    }

    Log::info("DOWNLOAD SUCCEEDED" + std::to_string(storyIndex));
    // Cleared as soon as the download has succeeded. A later CancelDownload then finds nothing
    // running and does not turn this story back to NOT_DOWNLOADED.
    downloadIndex_ = -1;
    SetStoryPackStatus(storyIndex, IS_DOWNLOADED);
    isDownloadProgressOn = false;
    request->dispose();
    // Drops the shared handle only if it still refers to this request and not to a newer one.
    if (dload == request) dload.reset();
    // Comes last because it notifies the queue, which should find the status stored and the old
    // request gone.
    Response(SUCCESS, storyIndex);
}

// The address is taken by value, so the routine holds its own copy across its waits.
engine::Routine AssetBundleLoader::openFromCache(int storyIndex, std::string address, uint32_t version) {
    Log::info("Opening Already Downloaded " + std::to_string(storyIndex));
    if (!engine::BundleCache::isVersionCached(address, version)) {
        // Nothing to open: the story can be downloaded again.
        Log::warning("bundle loader: " + address + " version " + std::to_string(version) +
                     " is not in the cache; the story is not downloaded");
        SetStoryPackStatus(storyIndex, NOT_DOWNLOADED);
        screenNeverSleep = false;
        co_return;
    }
    auto request = engine::BundleRequest::get(
        address, version, 0, StoryBundleCheck::forStory(storyNumberOf(storyNames[storyIndex])));
    cacheload = request;
    co_await engine::waitUntil([r = request.get()] { return r->isDone(); });

    auto loaded = engine::ContentBundle::loadedBundles();
    Log::info("number of bundles " + std::to_string(loaded.size()));
    for (auto& bundle : loaded) {
        Log::info("Bundle: " + bundle->name());
        // Named bundles are unloaded before this request's bundle is taken below. Those with an
        // empty name stay loaded.
        if (!bundle->name().empty()) bundle->unload(true);
    }
    // Slots whose bundle was just unloaded are emptied, so that they no longer hold handles to
    // unloaded content.
    for (auto& slot : AB_bundle)
        if (slot && !slot->isLoaded()) slot.reset();

    // Captures the routine's locals by reference, so it may be called only while this routine runs
    // and must not be stored.
    auto fail = [&](const std::string& message) {
        Log::error(message);
        SetStoryPackStatus(storyIndex, NOT_DOWNLOADED);
        request->dispose();
        if (cacheload == request) cacheload.reset();
        messenger().broadcast("NoInternet");
    };
    if (request->isNetworkError() || request->isHttpError()) {
        fail("Error loading already downloaded bundle");
        co_return;
    }
    // Gives the vector one slot per story, without which the write below could fall outside it. A
    // size mismatch discards all existing handles.
    if (AB_bundle.size() != storyNames.size()) AB_bundle.assign(storyNames.size(), nullptr);
    AB_bundle[storyIndex] = request->bundle();
    co_await engine::nextFrame();

    // The slot is read again after the frame. Both a request that gave no bundle and a slot
    // emptied in between end here as a failure.
    if (!AB_bundle[storyIndex]) {
        fail("Error loading already downloaded asset");
        co_return;
    }
    // The slot holds the bundle from here on, so the request is no longer needed.
    request->dispose();
    if (cacheload == request) cacheload.reset();
    SetStoryPackStatus(storyIndex, IS_LOADED_IN_MEMORY);
    screenNeverSleep = false;
    Response(ALREADY_DONE, storyIndex);
}

// Only SUCCESS has an effect beyond the log: it ends progress reporting and tells the queue. A
// code that is neither a failure nor SUCCESS is logged as a pack already present.
void AssetBundleLoader::Response(int responseCode, int storyIndex) {
    if (responseCode == FAIL_CDN || responseCode == FAIL_OTHER) {
        Log::info("FAILED DOWNLOADING PACKINDEX " + std::to_string(storyIndex) +
                  (responseCode == FAIL_CDN ? std::string(". ERROR : CDN")
                                            : ". ERROR : OTHER " + std::to_string(responseCode)));
    } else if (responseCode == SUCCESS) {
        Log::info("SUCCESS DOWNLOADING PACKINDEX " + std::to_string(storyIndex));
        isDownloadProgressOn = false;
        if (auto* queue = engine::Engine::current().findComponent<DownloadQueueLink>(true))
            queue->DownloadComplete();
    } else {
        Log::info("ALREADY HAD THE PACK! PACKINDEX " + std::to_string(storyIndex));
    }
}

// ---------------------------------------------------------------- cancel and stall checks

void AssetBundleLoader::CancelDownload() {
    // Also acts when nothing is downloading: the queue is still cleared and the routines stopped,
    // including one that is opening a story from the cache.
    Log::info("CancelDownload");
    messenger().broadcast("ProgressReset", std::string("yes"));
    if (auto* queue = engine::Engine::current().findComponent<DownloadQueueLink>(true))
        queue->clearChapterQueue();
    isDownloadProgressOn = false;
    if (dload) {
        cancelAllInvokes();
        // cancelAllInvokes has ended the repeating check, so its id is cleared and the next
        // download does not try to cancel it.
        checkCall_ = 0;
        dload->abort();
        dload->dispose();
        dload.reset();
    }
    Log::info("Invoke Methods Cancelled");
    // Only the story whose download runs goes back to NOT_DOWNLOADED: a story opened from the cache
    // meanwhile, or a downloaded one when a cancel comes while nothing downloads, keeps its status.
    const bool downloading = downloadIndex_ >= 0;
    // Uses the downloading story rather than the last requested one: if story 3 downloads while
    // story 5 was requested later, the ring of story 3 is hidden.
    hideProgressRing(downloading ? downloadStory_ : storynum);
    if (downloading)
        SetStoryPackStatus(downloadIndex_, NOT_DOWNLOADED);
    else if (GetStoryPackStatus(currentStoryIndex) == IS_DOWNLOADING)
        SetStoryPackStatus(currentStoryIndex, NOT_DOWNLOADED);
    downloadIndex_ = -1;
    // A routine that was waiting for the old download fails its generation test should it still
    // resume.
    ++downloadGeneration_;
    stopAllRoutines();
    if (BGDownloadHelper* packs = BGDownloadHelper::instance()) packs->abandonPack();
    screenNeverSleep = false;
}

void AssetBundleLoader::hideProgressRing(int story) {
    auto& eng = engine::Engine::current();
    // The rings exist on the story list only, so in other scenes there is nothing to hide.
    if (eng.activeSceneName() != kStorySelectionScene || !GetButtonNumber) return;
    int position = GetButtonNumber(story);
    // A position of zero or less is taken as no button for this story.
    if (position <= 0) return;
    engine::Scene* scene = eng.activeScene();
    engine::GameObject* button = scene ? scene->findDeep("StoryButton" + std::to_string(position)) : nullptr;
    if (!button) return;
    for (auto& c : button->components())
        if (auto* link = dynamic_cast<StoryButtonLink*>(c.get()))
            if (engine::GameObject* ring = link->downloadProgressObject()) ring->setActive(false);
}

void AssetBundleLoader::CheckDownloadProgress() {
    if (!isDownloadProgressOn || !dload) return;
    float progress = dload->progress();
    // Two checks in a row with exactly the same value count as a stall: 0.35 and again 0.35
    // cancels, 0.35 then 0.36 does not. The values 0, 1 and -1 are exempt.
    if (progress == previousProgress && progress != 1.0f && progress != 0.0f && progress != -1.0f) {
        Log::info("CURRENT DOWNLOAD PROGRESS INSIDE" + std::to_string(progress));
        messenger().broadcast("CancelDownload", std::string("yes"));
        messenger().broadcast("NoInternet");
        // Leaves at once, because listeners of the messages may already have cancelled the
        // download and released dload.
        return;
    }
    previousProgress = progress;
    if (dload) downloadedbytes = dload->bytesReceived();
}

// Meant to be called repeatedly; it does its work only when the next check is due. It compares
// with previousProgress but does not update it, which is left to CheckDownloadProgress.
void AssetBundleLoader::CheckDownloadProgressUniversal(int storyNumber) {
    if (storyNumber == 0 || !dload) {
        Log::info("---------------No Download");
        return;
    }
    // With a startTime of 100 and a checkTimer of 5, the checks fall due at 105, 110, 115 and so
    // on.
    float due = startTime + checkTimer * static_cast<float>(recurrance);
    if (now() < due) return;
    float progress = dload->progress();
    Log::info("----------------RECURRING CHECK >>" + std::to_string(startTime) + "<< NOW >>" +
              std::to_string(due) + "  %%%%%%%%%%%%  " + std::to_string(progress));
    // Rises by one per check performed, so after a long gap the following calls work off the
    // missed checks one at a time.
    ++recurrance;
    if (progress == previousProgress && progress != 0.0f && progress != -1.0f) {
        Log::info("CURRENT DOWNLOAD PROGRESS INSIDE " + std::to_string(progress));
        messenger().broadcast("CancelDownload", std::string("yes"));
        messenger().broadcast("NoInternet");
        int index = storyIndexOf(downloadingstoryname);
        Log::info("STORY: " + std::to_string(storyNumber) + ", " + downloadingstoryname +
                  " > Status : " + std::to_string(index >= 0 ? GetStoryPackStatus(index) : NOT_DOWNLOADED));
    }
}

// ---------------------------------------------------------------- cache and memory

void AssetBundleLoader::ClearCache() { state::AssetBundleConstants::clearDownloadedBundles(); }

void AssetBundleLoader::UnloadAB_bundle() {
    for (auto& slot : AB_bundle) {
        // Unloads before dropping the handle, since the slot may hold the last reference to the
        // bundle.
        if (slot) slot->unload(true);
        slot.reset();
    }
}

// Unlike UnloadAB_bundle, keeps the handles in their slots. openFromCache later empties the slots
// whose bundle is no longer loaded.
void AssetBundleLoader::UnloadAllAB_bundle() {
    for (auto& slot : AB_bundle)
        if (slot) slot->unload(true);
}

void AssetBundleLoader::describe(engine::TypeBuilder<AssetBundleLoader>& t) {
    // The names given here are how the operations are reached from outside the class, so renaming
    // a string breaks its callers even though the code still compiles.
    t.name("AssetBundleLoader")
        .field("checkTimer", &AssetBundleLoader::checkTimer)
        .op("Init", &AssetBundleLoader::Init)
        .op("GetStoryPackStatus", &AssetBundleLoader::GetStoryPackStatus)
        .op("SetStoryPackStatus", &AssetBundleLoader::SetStoryPackStatus)
        .op("DeleteStoryStatus", &AssetBundleLoader::DeleteStoryStatus)
        .op("LoadBundleFromCacheInv", &AssetBundleLoader::LoadBundleFromCacheInv)
        .op("CancelDownload", &AssetBundleLoader::CancelDownload)
        .op("CheckDownloadProgress", &AssetBundleLoader::CheckDownloadProgress)
        .op("CheckDownloadProgressUniversal", &AssetBundleLoader::CheckDownloadProgressUniversal)
        .op("ClearCache", &AssetBundleLoader::ClearCache)
        .op("UnloadAB_bundle", &AssetBundleLoader::UnloadAB_bundle)
        .op("UnloadAllAB_bundle", &AssetBundleLoader::UnloadAllAB_bundle)
        .op("waitForTransfers", &waitForTransfers)
        .op("loadStoryScene", &loadStoryScene)
        .op("startServices", &startServices)
        .resetWith(&resetStatics);
}

static const engine::TypeRegistrar<AssetBundleLoader> registrar;

}  // namespace content
