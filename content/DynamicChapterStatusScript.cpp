/*
 * Drives one story button: it turns the button's position into a story number, fills in picture,
 * title, genre and progress, and keeps the download icons in step with the saved bundle status.
 * awake must settle the story number first, since start, update and the tap handlers all work from
 * it; 0 means the button has no story. A tap opens a locked story at once and an unlocked one
 * after a short heart burst. Download requests leave as an event to the queue, which answers with
 * another event that marks the button as queued. The order arrays are static and shared by all
 * buttons.
 */
#include "content/DynamicChapterStatusScript.h"

#include <algorithm>

#include "content/BGDownloadHelper.h"
#include "content/DownloadPopupScript.h"
#include "content/StoryListLink.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadingIndicator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "localization/Utf8Text.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/AssetBundleConstants.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace content {

using engine::Log;
using state::AssetBundleConstants;
using state::GameConstants;
using state::Prefs;

namespace {
const std::string kStoryOrderKey = "story_order";
const std::string kQueueDownload = "QueueDownload";
const std::string kStoryAnnouncement = "DynamicChapterStoryNumber";

std::string num(int n) { return std::to_string(n); }

// Accepts null, so optional icons need no check at the call. It acts only on a change, which
// matters because the icons are set again every frame.
void setActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

// Gives null both for a missing child and for a child without a Text, so callers have one case to
// test.
engine::Text* textOfChild(engine::GameObject* owner, size_t index) {
    engine::GameObject* child = owner->child(index);
    return child ? child->getComponent<engine::Text>() : nullptr;
}

std::string upper(const std::string& text) { return localization::Utf8Text::toUpper(text); }

void sendSelectStory(int story, const char* contentType) {
    services::OrriEventLog::LogAnalyticsEvent(services::AnalyticsEvents::SELECT_STORY,
                                              services::AnalyticsParams()
                                                  .text("story_name", GameConstants::getStoryName(story))
                                                  .text("content_type", contentType));
}

std::vector<int> positions() {
    std::vector<int> out;
    for (int i = 1; i <= DynamicChapterStatusScript::buttonCount; ++i) out.push_back(i);
    return out;
}
}  // namespace

// ---------------------------------------------------------------- story order

const std::vector<int>& DynamicChapterStatusScript::defaultStoryOrder() {
    // The index plus one is the button position: position 1 shows story 2, position 3 shows story
    // 12 and position 14 shows story 6. Each story from 1 to 14 appears once.
    static const std::vector<int> order = {2, 1, 12, 13, 4, 3, 5, 14, 10, 11, 8, 7, 9, 6};
    return order;
}

// Both arrays are set together because GetButtonNumber pairs them by index.
void DynamicChapterStatusScript::resetStatics() {
    storyOrderArray = defaultStoryOrder();
    buttonOrderArray = positions();
}

// The reverse of the lookup in awake: in the default order story 12 is third, so the result is 3.
// A story that is not in the order gives 0, which is not a valid position. The arrays are filled
// here if no button has done so yet.
int DynamicChapterStatusScript::GetButtonNumber(int chapternumber) {
    if (storyOrderArray.empty() && buttonOrderArray.empty()) resetStatics();
    // The stored order can replace one array without the other, so the search stops at the shorter
    // one.
    const size_t n = std::min(storyOrderArray.size(), buttonOrderArray.size());
    for (size_t i = 0; i < n; ++i) {
        Log::info("GetButtonNumber: position " + num(buttonOrderArray[i]) + " shows story " +
                  num(storyOrderArray[i]));
        if (storyOrderArray[i] == chapternumber) return buttonOrderArray[i];
    }
    return 0;
}

// Repairs a stored order so that a damaged or short list still fills the positions. Valid first
// mentions keep their place, and the gaps take the stories left out, in default order. For a
// stored 9, 9, 0 the second 9 and the 0 are dropped, and the result begins 9, 2, 1, 12.
std::vector<int> DynamicChapterStatusScript::completeStoryOrder(const std::vector<int>& stored) {
    const int total = GameConstants::totalNumberOfStories;
    std::vector<int> order(buttonCount, 0);
    // Indexed by story number, hence the extra slot for the unused 0. The default order is looked
    // up here without a range check, so its numbers must not exceed the total.
    std::vector<bool> placed(total + 1, false);
    for (size_t i = 0; i < stored.size() && i < order.size(); ++i) {
        int story = stored[i];
        // The range tests must come first, because placed is indexed with a number read from
        // storage.
        if (story < 1 || story > total || placed[story]) continue;
        order[i] = story;
        placed[story] = true;
    }
    std::vector<int> missing;
    for (int story : defaultStoryOrder())
        if (!placed[story]) missing.push_back(story);
    size_t next = 0;
    for (int& story : order)
        if (story == 0 && next < missing.size()) story = missing[next++];
    return order;
}

// ---------------------------------------------------------------- progress text

int DynamicChapterStatusScript::chapterTotal(int story) {
    // A story whose length is not 30 needs a case of its own here, or its progress is shown and
    // limited against the wrong total.
    switch (story) {
        case 7:
            return 15;
        case 9:
            return 52;
        case 13:
            return 40;
        case 14:
            return 22;
        default:
            return 30;
    }
}

// The stored chapter is the one being played, so the finished count is one less: chapter 5 of 30
// shows 4/30. A completed story whose chapter is back at 1 or lower shows the full count, 30/30,
// instead of 0/30.
std::string DynamicChapterStatusScript::progressText(int story, int total) {
    const int chapter = GameConstants::currentChapterNumber(story);
    const bool completed = GameConstants::isStoryCompleted(story);
    if (completed && chapter <= 1) return num(total) + "/" + num(total);
    int behind = chapter - 1;
    if (behind < 0 || behind > total) {
        // A stored chapter 0 gives -1 and becomes 0 without a warning. Chapter 31 of 30 is still a
        // plain 30/30, while chapter 32 is logged and cut back to 30.
        if (behind < -1 || behind > total)
            Log::warning("story " + num(story) + ": the stored chapter " + num(chapter) +
                         " is outside the story; the progress shows " + (behind < 0 ? "0" : num(total)));
        behind = std::clamp(behind, 0, total);
    }
    return num(behind) + "/" + num(total);
}

// ---------------------------------------------------------------- creation

void DynamicChapterStatusScript::awake() {
    engine::GameObject* self = gameObject();
    currentStoryImage = self->getComponent<engine::Image>();
    currentButton = self->getComponent<engine::Button>();
    // The texts are found by child index, so the order of the button's children matters: 0 is the
    // title and 1 the genre.
    currentStoryName = textOfChild(self, 0);
    currentGenre = textOfChild(self, 1);
    downloadFill = DownloadProgress ? DownloadProgress->getComponent<engine::Image>() : nullptr;
    if (!currentButton)
        Log::error("story button " + self->path() + ": the object has no Button; taps do nothing");
    if (!currentStoryName || !currentGenre)
        Log::error("story button " + self->path() + ": children 0 and 1 must be the title and genre texts");
    if (downloadFill) {
        downloadFill->type = engine::ImageType::Filled;
        downloadFill->fillAmount = 0;
    }

    if (storyOrderArray.empty()) resetStatics();
    // Every button repairs the same stored list and writes the same result to the shared array, so
    // it does not matter which of them wakes first.
    if (GameConstants::isStoryOrderFetched()) {
        std::vector<int> stored = Prefs::getIntArray(kStoryOrderKey);
        std::vector<int> order = completeStoryOrder(stored);
        if (order != stored)
            Log::warning("story button " + num(currentButtonNumber) +
                         ": the stored story order does not name every story once per position; the missing "
                         "positions show the stories it leaves out");
        storyOrderArray = order;
    }
    // Must come before the array access below, which would otherwise read outside the order.
    if (currentButtonNumber < 1 || currentButtonNumber > static_cast<int>(storyOrderArray.size())) {
        Log::error("story button " + self->path() + ": position " + num(currentButtonNumber) +
                   " is not one of the positions 1 to " + num(buttonCount) + "; the button is hidden");
        // With 0 here, start and the tap handlers return early for the hidden button.
        currentStoryNumber = 0;
        for (engine::GameObject* o :
             {ChapterStatus, CoinStatus, Downloadable, Queued, DownloadProgress, DownloadStatus})
            setActive(o, false);
        self->setActive(false);
        return;
    }
    // Positions count from 1 and the array from 0, so position 3 reads index 2.
    currentStoryNumber = storyOrderArray[static_cast<size_t>(currentButtonNumber - 1)];
    engine::Engine::current().messenger().broadcast(kStoryAnnouncement, currentStoryNumber,
                                                    currentButtonNumber);

    // The test is on the story number and not on the position, so it can run only after the order
    // has been looked up.
    if (currentStoryNumber <= 8) setActive(self->child(3), false);

    ChapterPlayedStatus();
    UnlockStatus();

    const bool bundleStory = AssetBundleConstants::isInAssetBundle(currentStoryNumber);
    // These objects stay hidden for a story without a bundle, because both update and UnlockStatus
    // test bundle membership before showing a download icon.
    if (!bundleStory) {
        for (engine::GameObject* o : {Downloadable, Queued, DownloadProgress, DownloadStatus})
            setActive(o, false);
    } else if (AssetBundleLoader* loader = AssetBundleLoader::Instance()) {
        const std::string bundle = state::AssetBundleConstants::bundleName(currentStoryNumber);
        // Here the icon is switched on only for a bundle the loader lists by name and whose saved
        // status is NOT_DOWNLOADED.
        const auto& names = loader->storyNames;
        if (std::find(names.begin(), names.end(), bundle) != names.end() &&
            bundleStatus() == AssetBundleLoader::NOT_DOWNLOADED)
            setActive(Downloadable, true);
    } else {
        Log::warning("story button " + num(currentButtonNumber) +
                     ": no story bundle downloader is running; story " + num(currentStoryNumber) +
                     " shows no download icon");
    }

    downloadPopupScript = DownloadPopupScript::instance();
}

// Splits the comma-separated genres, translates each one and joins them again with a comma and a
// space. "Drama, Love" is looked up as GENRE_DRAMA and GENRE_LOVE, and a genre without a
// translation keeps its own word.
std::string DynamicChapterStatusScript::localizedGenre(int story) {
    const std::string genres = GameConstants::getGenre(story);
    std::string out;
    size_t from = 0;
    // An empty genre list skips the loop and gives an empty text, instead of looking up a key with
    // no genre in it.
    while (from <= genres.size() && !genres.empty()) {
        size_t comma = genres.find(',', from);
        std::string genre =
            genres.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // Removes the space after a comma, which would otherwise end up inside the lookup key.
        genre.erase(0, genre.find_first_not_of(' '));
        if (!out.empty()) out += ", ";
        // Without a table (or a text for it) the story table's own word is shown.
        const std::string key = "GENRE_" + localization::Utf8Text::toUpper(genre);
        const std::string text = localization::TextLocalization::Get(key);
        // A result equal to the key is taken to mean that there is no translation.
        out += text == key ? genre : text;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

void DynamicChapterStatusScript::start() {
    // A button without a valid position has no story to show.
    if (currentStoryNumber == 0) return;
    const std::string thumb = "Story" + num(currentStoryNumber) + "Thumb";
    // When the thumbnail cannot be loaded, the button keeps the picture it has and the texts below
    // are still filled in.
    if (auto sprite = engine::Resources::loadSprite(thumb)) {
        if (currentStoryImage) {
            currentStoryImage->sprite = sprite;
            currentStoryImage->color = engine::Color{1, 1, 1, 1};  // the picture as it is
        }
    } else {
        Log::error("story button " + num(currentButtonNumber) + ": the thumbnail \"" + thumb +
                   "\" is missing or not a decodable image");
    }
    if (currentStoryName) currentStoryName->text = upper(GameConstants::getFullStoryName(currentStoryNumber));
    if (currentGenre) {
        setActive(currentGenre->gameObject(), true);
        currentGenre->text = upper(localizedGenre(currentStoryNumber));
    }
}

void DynamicChapterStatusScript::onEnable() {
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(kQueueDownload);
    queueListener_ = messenger.addListener<int>(kQueueDownload, [this](int story) {
        // Only the flag is set here; the next update shows the icon. An event missed while the
        // button is disabled does no lasting harm, since update also asks the queue itself.
        if (story == currentStoryNumber) isqueued = true;
    });
    if (currentButton && !clickListener_)
        clickListener_ = currentButton->addListener([this] { startStory(); });
}

void DynamicChapterStatusScript::onDisable() {
    // Both callbacks capture this button, so they are dropped whenever it is switched off and made
    // again in onEnable.
    queueListener_.reset();
    clickListener_.reset();
}

// ---------------------------------------------------------------- status

int DynamicChapterStatusScript::bundleStatus() const {
    // Read afresh on each call, because the loader can change the saved status between two calls,
    // even within one update.
    return Prefs::getInt(state::AssetBundleConstants::bundleStatusKey(currentStoryNumber),
                         AssetBundleLoader::NOT_DOWNLOADED);
}

void DynamicChapterStatusScript::ChapterPlayedStatus() {
    if (!chapterTextStatus) {
        Log::error("story button " + num(currentButtonNumber) + ": no progress text");
        return;
    }
    chapterTextStatus->text = progressText(currentStoryNumber, chapterTotal(currentStoryNumber));
}

// Shows either the progress or the price and hides the other, so it can be called again after a
// story is unlocked. The downloaded mark is set here for a locked story only; an unlocked one has
// it hidden.
void DynamicChapterStatusScript::UnlockStatus() {
    if (GameConstants::checkIfStoryUnlocked(currentStoryNumber)) {
        setActive(ChapterStatus, true);
        setActive(CoinStatus, false);
        setActive(DownloadStatus, false);
        return;
    }
    if (CoinTextValue)
        CoinTextValue->text = num(state::DynamicConstants::CoinsForUnlockingStory(currentStoryNumber));
    setActive(CoinStatus, true);
    setActive(ChapterStatus, false);
    if (AssetBundleConstants::isInAssetBundle(currentStoryNumber) &&
        bundleStatus() == AssetBundleLoader::IS_DOWNLOADED)
        setActive(DownloadStatus, true);
}

// ---------------------------------------------------------------- every frame

void DynamicChapterStatusScript::update() {
    if (!AssetBundleConstants::isInAssetBundle(currentStoryNumber)) return;
    updateDownloadIcons();
}

// Derives the icons from the saved bundle status and the queue, with later blocks overriding
// earlier ones, so their order matters. The early return applies from stored chapter 2 onwards,
// except when the game version is 350, where the icons are refreshed at any chapter.
void DynamicChapterStatusScript::updateDownloadIcons() {
    const int n = currentStoryNumber;
    // A story played past its first chapter keeps its icons as they are.
    if (Prefs::getInt("Story" + num(n) + "currentChapterNumber", 0) >= 2 &&
        state::DynamicConstants::CurrentGameVersion() != 350)
        return;

    downloadPopupScript = DownloadPopupScript::instance();
    // The flag comes from the event; the queue lookup covers a button created after its story was
    // queued, for example when the screen is entered again during a download.
    const bool waiting = isqueued || (downloadPopupScript && downloadPopupScript->isQueued(n));
    if (waiting) {
        setActive(Downloadable, false);
        setActive(Queued, true);
    }

    int status = bundleStatus();
    if (status == AssetBundleLoader::IS_DOWNLOADING) {
        AssetBundleLoader* loader = AssetBundleLoader::Instance();
        // The loader's check waits until more than 2 seconds after startTime: with a start at 10.0
        // it first runs after 12.0, and from then on in every frame.
        if (loader && engine::Time::unscaledTime() > loader->startTime + 2.0f) {
            loader->CheckDownloadProgressUniversal(n);
            status = bundleStatus();  // the check may have cancelled the download
        }
    }
    // Must stay below the waiting block: the story being downloaded is still in the queue, so that
    // block has just shown the queued icon, and this one hides it again.
    if (status == AssetBundleLoader::IS_DOWNLOADING) {
        setActive(Downloadable, false);
        setActive(Queued, false);
        isqueued = false;
        setActive(DownloadProgress, true);
        moveRing();
    } else {
        // Back to zero, so that the next download starts with an empty ring.
        if (downloadFill) downloadFill->fillAmount = 0;
        setActive(DownloadProgress, false);
        // After a cancelled or failed download the story can be downloaded again.
        if (status == AssetBundleLoader::NOT_DOWNLOADED && !waiting && !isqueued &&
            AssetBundleLoader::Instance())
            setActive(Downloadable, true);
    }

    if (status == AssetBundleLoader::IS_DOWNLOADED) {
        setActive(Queued, false);
        setActive(DownloadProgress, false);
        setActive(DownloadStatus, true);
    }
}

void DynamicChapterStatusScript::moveRing() {
    if (!downloadFill) return;
    float fill = downloadFill->fillAmount;
    if (fill < 0.72f) {
        fill += 0.6f * engine::Time::deltaTime();
    } else if (fill < 1.0f) {
        // Without a pack helper the value is 0, which matches no step and leaves the ring where it
        // is. So does a value exactly on a boundary, such as 0.4.
        const float p = BGDownloadHelper::instance() ? BGDownloadHelper::instance()->progressdisplay : 0.0f;
        if (p > 0.2f && p < 0.4f)
            fill = 0.82f;
        else if (p > 0.4f && p < 0.6f)
            fill = 0.84f;
        else if (p > 0.6f && p < 0.8f)
            fill = 0.86f;
        else if (p > 0.8f && p < 1.0f)
            fill = 0.88f;
        // Evaluated after the pack steps so that it overrides them: a pack value of 0.5 gives
        // 0.84, but a loader value of 0.5 in the same frame makes it 0.92.
        AssetBundleLoader* loader = AssetBundleLoader::Instance();
        const float d = loader ? loader->downloadProgress : 0.0f;
        if (d > 0.2f && d < 0.4f)
            fill = 0.90f;
        else if (d > 0.4f && d < 0.6f)
            fill = 0.92f;
        else if (d > 0.6f && d < 0.8f)
            fill = 0.96f;
        else if (d > 0.8f && d < 0.9f)
            fill = 0.98f;
        else if (d > 0.9f)
            fill = 1.0f;
    }
    // One long frame can overshoot in the timed part: 0.5 plus 0.6 times 2 seconds is 1.7, which
    // is cut to 1.
    downloadFill->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- controls

void DynamicChapterStatusScript::DownloadStory() {
    if (currentStoryNumber == 0) return;
    Log::info("story button " + num(currentButtonNumber) + ": download of story " + num(currentStoryNumber) +
              " requested");
    // The button does not mark itself as queued here. The queue may refuse the story, so the mark
    // waits for the event sent once it is accepted.
    engine::Engine::current().messenger().broadcast("DownloadStory", currentStoryNumber);
}

void DynamicChapterStatusScript::startStory() {
    const int n = currentStoryNumber;
    if (n == 0) return;
    // Not zero while a delayed opening is pending, so a second tap during the burst cannot open
    // the story twice.
    if (openCall_) {
        Log::info("story button " + num(currentButtonNumber) + ": story " + num(n) + " is opening already");
        return;
    }
    GameConstants::setIsResume(n, 1);
    // A locked story opens without the burst, the loading indicator or the delay, so openCall_
    // stays 0 on this path.
    if (!GameConstants::checkIfStoryUnlocked(n)) {
        sendSelectStory(n, "locked");
        openStory();
        return;
    }
    playHeartPoof();
    sendSelectStory(n, "unlocked");
    // The story opens after the heart burst; the player sees at once that the tap was taken.
    engine::LoadingIndicator::show("story " + num(n) + " opens");
    openCall_ = invoke(
        [this] {
            // Cleared before the attempt, so the button takes taps again even if the story does
            // not open.
            openCall_ = 0;
            openStory();
            // The story could not open (the player was told why): nothing more is coming.
            if (!engine::Engine::current().hasPendingLoads()) engine::LoadingIndicator::hide();
        },
        openDelay);
}

void DynamicChapterStatusScript::openStory() {
    // Looked up at the moment of opening, since the screen may have been left during the delay.
    StoryListLink* list = StoryListLink::live();
    if (!list) {
        Log::error("story button " + num(currentButtonNumber) +
                   ": no story selection screen is loaded; story " + num(currentStoryNumber) +
                   " cannot be opened");
        return;
    }
    list->loadLevelSelection(currentStoryNumber, false);
}

// Purely visual: if the template is missing or cannot be cloned, this returns and startStory still
// opens the story.
void DynamicChapterStatusScript::playHeartPoof() {
    auto& eng = engine::Engine::current();
    engine::Scene* scene = gameObject()->scene();
    engine::GameObject* effect = scene ? scene->findDeep(heartPoofName) : nullptr;
    if (!effect) {
        Log::warning("story button " + num(currentButtonNumber) + ": no heart burst \"" + heartPoofName +
                     "\" on the screen");
        return;
    }
    // The clone becomes a sibling of the button, which is why the button's local and anchored
    // positions can be copied to it unchanged.
    engine::GameObject* parent = gameObject()->parent();
    engine::GameObject* poof = eng.clone(*effect, parent);
    if (!poof) {
        Log::error("story button " + num(currentButtonNumber) + ": the heart burst could not be made");
        return;
    }
    poof->setName(heartPoofName + "(Clone)");
    poof->localEulerAngles = {};
    poof->localPosition = gameObject()->localPosition;
    auto* own = gameObject()->getComponent<engine::RectTransform>();
    if (auto* rect = poof->getComponent<engine::RectTransform>(); rect && own)
        rect->anchoredPosition = own->anchoredPosition;
    // The same scale at which heartBurst begins, so the burst does not jump in its first frame.
    poof->localScale = {0.4f, 0.4f, 1.0f};
    poof->setAsLastSibling();
    poof->setActive(true);
    heartpoof = poof;
    eng.startRoutine(poof, heartBurst(poof));
}

engine::Routine DynamicChapterStatusScript::heartBurst(engine::GameObject* poof) {
    // The burst grows for most of the wait before the story opens, then goes away.
    const float duration = openDelay - 0.2f;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
        // Grows from 0.4 to 1.4: halfway through the duration the scale is 0.9. The limit keeps a
        // long last frame from going beyond 1.4.
        const float scale = 0.4f + std::min(elapsed / duration, 1.0f);
        poof->localScale = {scale, scale, 1.0f};
    }
    // Cleared only if it still points to this burst, so a newer one keeps its reference; it must
    // happen before the object is destroyed, or the field would be left pointing to it.
    if (heartpoof == poof) heartpoof = nullptr;
    engine::Engine::current().destroy(poof);
}

// The registered names are separate strings, so renaming a member does not change the name it is
// registered under.
void DynamicChapterStatusScript::describe(engine::TypeBuilder<DynamicChapterStatusScript>& t) {
    t.name("DynamicChapterStatusScript")
        .field("currentButtonNumber", &DynamicChapterStatusScript::currentButtonNumber)
        .field("ChapterStatus", &DynamicChapterStatusScript::ChapterStatus)
        .field("chapterTextStatus", &DynamicChapterStatusScript::chapterTextStatus)
        .field("CoinStatus", &DynamicChapterStatusScript::CoinStatus)
        .field("CoinTextValue", &DynamicChapterStatusScript::CoinTextValue)
        .field("Downloadable", &DynamicChapterStatusScript::Downloadable)
        .field("Queued", &DynamicChapterStatusScript::Queued)
        .field("DownloadProgress", &DynamicChapterStatusScript::DownloadProgress)
        .field("DownloadStatus", &DynamicChapterStatusScript::DownloadStatus)
        .op("DownloadStory", &DynamicChapterStatusScript::DownloadStory)
        .op("startStory", &DynamicChapterStatusScript::startStory)
        .op("ChapterPlayedStatus", &DynamicChapterStatusScript::ChapterPlayedStatus)
        .op("UnlockStatus", &DynamicChapterStatusScript::UnlockStatus)
        .op("GetButtonNumber", &DynamicChapterStatusScript::GetButtonNumber)
        .resetWith(&resetStatics);
}

static const engine::TypeRegistrar<DynamicChapterStatusScript> registrar;

}  // namespace content
