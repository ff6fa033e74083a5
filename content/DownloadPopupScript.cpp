/*
 * Runs story downloads one at a time from a queue of story numbers. A request is checked against
 * bundle membership, the network and the saved bundle status, then appended, and the front story
 * goes to the loader if nothing is running. The loader reports back through DownloadComplete,
 * which drops the finished story and calls onDownloadStory again for the new front, so follow-ups
 * pass the same checks. Whether a download is running is not stored here but worked out on each
 * call from the loader, the pack helper and the saved status. The queue and storyNumber are the
 * shared state, and the story buttons are told of changes by events or by clearing their marks
 * directly.
 */
#include "content/DownloadPopupScript.h"

#include <algorithm>

#include "content/BGDownloadHelper.h"
#include "content/DynamicChapterStatusScript.h"
#include "content/StoryListLink.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/AssetBundleConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace content {

using engine::Log;

namespace {
const std::string kDownloadStory = "DownloadStory";
const std::string kCancelDownload = "CancelDownload";
const std::string kNoInternet = "NoInternet";

std::string num(int n) { return std::to_string(n); }
engine::Messenger& messenger() { return engine::Engine::current().messenger(); }

// A story with no saved status counts as NOT_DOWNLOADED, so a first request goes through.
int bundleStatusOf(int story) {
    return state::Prefs::getInt(state::AssetBundleConstants::bundleStatusKey(story),
                                AssetBundleLoader::NOT_DOWNLOADED);
}

bool onStorySelectionScreen() {
    return engine::Engine::current().activeSceneName() == DownloadPopupScript::storySelectionScene;
}
}  // namespace

void DownloadPopupScript::resetStatics() { isPermanent = false; }

// ---------------------------------------------------------------- lifecycle

void DownloadPopupScript::awake() {
    // A copy must leave here, before the loader is initialised again.
    if (!claimInstance("download queue")) return;
    isPermanent = true;
    if (AssetBundleLoader* loader = AssetBundleLoader::Instance())
        loader->Init();
    else
        Log::error("download queue: no story bundle downloader is running; stories cannot be downloaded");
}

void DownloadPopupScript::addListeners() {
    auto& m = messenger();
    for (const std::string* event : {&kDownloadStory, &kCancelDownload, &kNoInternet})
        m.markPermanent(*event);
    // The cancel and no-connection subscriptions outlive onDisable, so when the queue is switched
    // on again these checks leave them alone and only the download listener is made anew.
    if (!downloadListener_)
        downloadListener_ = m.addListener<int>(kDownloadStory, [this](int n) { onDownloadStory(n); });
    if (!cancelListener_)
        cancelListener_ =
            m.addListener<std::string>(kCancelDownload, [this](std::string s) { onCancelDownload(s); });
    if (!noInternetListener_) noInternetListener_ = m.addListener<>(kNoInternet, [this] { onNoInternet(); });
}

void DownloadPopupScript::onEnable() {
    // A copy that subscribed would handle each event a second time, with a separate queue of its
    // own.
    if (isDuplicate()) return;
    addListeners();
}

void DownloadPopupScript::onDisable() {
    // Requests stop while the queue is switched off; a cancel or a lost connection still empties it.
    downloadListener_.reset();
}

void DownloadPopupScript::onDestroy() { releaseInstance(); }

// ---------------------------------------------------------------- requests

bool DownloadPopupScript::isQueued(int story) const {
    return std::find(chapterqueue.begin(), chapterqueue.end(), story) != chapterqueue.end();
}

std::string DownloadPopupScript::queuedStories() const {
    std::string out;
    for (int story : chapterqueue) out += (out.empty() ? "" : " ") + num(story);
    return out;
}

// Asks three sources in turn: the pack helper's flag, the loader's flag, and the saved status of
// storyNumber. Without a loader the saved status is not consulted, so a leftover IS_DOWNLOADING
// cannot hold up the queue.
bool DownloadPopupScript::downloadRunning() const {
    if (BGDownloadHelper* packs = BGDownloadHelper::instance(); packs && packs->isdownloadProgressOn)
        return true;
    AssetBundleLoader* loader = AssetBundleLoader::Instance();
    if (!loader) return false;
    if (loader->isDownloadProgressOn) return true;
    // A download that was handed over is under way from the moment the loader marks it (its pack comes
    // first).
    return state::AssetBundleConstants::isInAssetBundle(storyNumber) &&
           bundleStatusOf(storyNumber) == AssetBundleLoader::IS_DOWNLOADING;
}

// Serves both new requests and the follow-up from DownloadComplete. With queue 8 10, when story 8
// finishes this is called with 10: it is queued already, so nothing is appended, and the call runs
// on to set storyNumber to 10 and hand its bundle to the loader.
void DownloadPopupScript::onDownloadStory(int n) {
    AssetBundleLoader* loader = AssetBundleLoader::Instance();
    Log::info("IsDownloadGoingOn" + std::string(loader && loader->isDownloadProgressOn ? "True" : "False"));
    if (!state::AssetBundleConstants::isInAssetBundle(n)) {
        Log::error("download queue: story " + num(n) + " is not a downloadable story; nothing queued");
        return;
    }
    // onNoInternet empties the queue and shows the popup; the cancel event then comes back to
    // onCancelDownload, which resets the progress and aborts a download still under way.
    if (!engine::Engine::current().device().networkReachable) {
        onNoInternet();
        messenger().broadcast(kCancelDownload, std::string("yes"));
        return;
    }
    // A story that is in the queue passes this check whatever its status, so a follow-up call for
    // the front story is not turned away here.
    const int status = bundleStatusOf(n);
    if ((status == AssetBundleLoader::IS_DOWNLOADED || status == AssetBundleLoader::IS_LOADED_IN_MEMORY) &&
        !isQueued(n)) {
        Log::info("download queue: story " + num(n) + " is downloaded already; nothing queued");
        return;
    }

    Log::info("CURRENT QUEUE" + num(n));
    // A repeated request keeps its first place in the queue. The event lets the button of this
    // story set its isqueued flag.
    if (!isQueued(n)) {
        chapterqueue.push_back(n);
        messenger().broadcast("QueueDownload", n);
        for (int k : chapterqueue) Log::info("Story: " + num(k));
    }
    if (!chapterqueue.empty() && storyNumber == chapterqueue.front())
        Log::info("Displaying Ongoing Download Progress");

    // With a download running, the story just waits; DownloadComplete starts it when its turn
    // comes.
    if (chapterqueue.empty() || downloadRunning()) return;
    // Without a loader no completion would ever arrive, so the stories would wait for good; the
    // queue and the button marks are cleared instead.
    if (!loader) {
        Log::error("download queue: no story bundle downloader is running; the queue is emptied");
        chapterqueue.clear();
        if (onStorySelectionScreen()) clearQueuedButtons();
        return;
    }
    // Set before the handover, because downloadRunning and DownloadComplete both use it to tell
    // which story the loader is working on.
    storyNumber = chapterqueue.front();
    Log::info("Now Downloading Story number: " + num(storyNumber));
    loader->LoadBundleFromCacheInv(state::AssetBundleConstants::bundleName(storyNumber));
}

void DownloadPopupScript::DownloadComplete() {
    std::string line = "___________Downloaded: " + num(storyNumber) + " from stories: ";
    for (int k : chapterqueue) line += num(k) + " ";
    Log::info(line);
    messenger().broadcast("ProgressReset", std::string("yes"));
    // The finished story leaves the queue; a queue emptied meanwhile by a lost connection loses nothing else.
    auto done = std::find(chapterqueue.begin(), chapterqueue.end(), storyNumber);
    // Erasing the end iterator is undefined behaviour, so a story no longer in the queue must be
    // skipped.
    if (done != chapterqueue.end()) chapterqueue.erase(done);
    if (!chapterqueue.empty()) onDownloadStory(chapterqueue.front());
}

// Empties the list only; a running download and the marks on the buttons stay as they are.
void DownloadPopupScript::clearChapterQueue() { chapterqueue.clear(); }

// ---------------------------------------------------------------- cancel and lost connection

void DownloadPopupScript::onCancelDownload(const std::string& s) {
    if (s != "yes") return;
    messenger().broadcast("ProgressReset", s);
    // Only a download under way is aborted: the loader's cancel also marks its current story not downloaded,
    // which must not happen to a story that is downloaded already.
    if (downloadRunning()) {
        if (AssetBundleLoader* loader = AssetBundleLoader::Instance()) loader->CancelDownload();
    }
    Log::info("CLEARING CHAPTER QUEUE");
    chapterqueue.clear();
    if (onStorySelectionScreen()) clearQueuedButtons();
}

// The queue is emptied on any screen, while the marks and the popup are handled only where the
// story buttons are. A running download is not aborted from here.
void DownloadPopupScript::onNoInternet() {
    chapterqueue.clear();
    if (!onStorySelectionScreen()) return;
    clearQueuedButtons();
    showNoInternetPopup();
}

void DownloadPopupScript::showNoInternetPopup() {
    // Looked up on each use: the popup belongs to the screen, which is made anew at every visit.
    engine::Scene* scene = engine::Engine::current().activeScene();
    engine::GameObject* parent = scene ? scene->findDeep(noInternetParentName) : nullptr;
    // A missing scene, parent or child all end as null, which the check below turns into one log
    // entry.
    noInternetPopup = parent ? parent->child(0) : nullptr;
    if (!noInternetPopup) {
        Log::error("download queue: the screen has no \"" + noInternetParentName + "\" with a popup");
        return;
    }
    noInternetPopup->setActive(true);
}

void DownloadPopupScript::clearQueuedButtons() {
    engine::Scene* scene = engine::Engine::current().activeScene();
    if (!scene) return;
    for (int position = 1; position <= state::GameConstants::totalNumberOfStories; ++position) {
        engine::GameObject* button = scene->findDeep("StoryButton" + num(position));
        auto* status = button ? button->getComponent<DynamicChapterStatusScript>() : nullptr;
        if (!status) continue;
        // The flag must go along with the icon: the button's update shows the icon again for as
        // long as isqueued is set.
        status->isqueued = false;
        if (status->Queued) status->Queued->setActive(false);
    }
}

// ---------------------------------------------------------------- play

void DownloadPopupScript::playStory() {
    Log::info("START FROM PLAY");
    StoryListLink* list = StoryListLink::live();
    if (!list) {
        Log::error("download queue: no story selection screen is loaded; story " + num(storyNumber) +
                   " cannot be opened");
        return;
    }
    // storyNumber is not reset when a download ends, so afterwards this opens the story last
    // handed to the loader.
    list->loadLevelSelection(storyNumber, false);
}

void DownloadPopupScript::describe(engine::TypeBuilder<DownloadPopupScript>& t) {
    t.name("DownloadPopupScript")
        .op("DownloadComplete", &DownloadPopupScript::DownloadComplete)
        .op("playStory", &DownloadPopupScript::playStory)
        .op("onDownloadStory", &DownloadPopupScript::onDownloadStory)
        .op("onCancelDownload", &DownloadPopupScript::onCancelDownload)
        .op("onNoInternet", &DownloadPopupScript::onNoInternet)
        .op("queuedStories", &DownloadPopupScript::queuedStories)
        .op("queueLength", &DownloadPopupScript::queueLength)
        .property("isPermanent", &isPermanent)
        .resetWith(&resetStatics);
}

static const engine::TypeRegistrar<DownloadPopupScript> registrar;

}  // namespace content
