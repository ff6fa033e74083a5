#include "content/StoryButtonsRegistration.h"

#include <functional>
#include <string>

#include "content/ABProgressBarScript.h"
#include "content/AssetBundleLoader.h"
#include "content/ChapterTextScript.h"
#include "content/ChapterUnlockStatusScript.h"
#include "content/ChaptersCompletedUIText.h"
#include "content/ChaptersCompletedUITextForSwitch.h"
#include "content/DownloadPopupScript.h"
#include "content/DynamicChapterStatusScript.h"
#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

void registerStoryButtons() {
    using engine::ComponentRegistry;
    using engine::OperationRegistry;

    ComponentRegistry::add<DynamicChapterStatusScript>("DynamicChapterStatusScript")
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
        .op("UnlockStatus", &DynamicChapterStatusScript::UnlockStatus);
    ComponentRegistry::add<ChapterUnlockStatusScript>("ChapterUnlockStatusScript")
        .field("chapterStatusObject", &ChapterUnlockStatusScript::chapterStatusObject)
        .field("unlockCoinObject", &ChapterUnlockStatusScript::unlockCoinObject)
        .field("unlockCoinValue", &ChapterUnlockStatusScript::unlockCoinValue)
        .field("currentButtonNumber", &ChapterUnlockStatusScript::currentButtonNumber);
    ComponentRegistry::add<ChaptersCompletedUIText>("ChaptersCompletedUIText")
        .field("currentButtonNumber", &ChaptersCompletedUIText::currentButtonNumber);
    ComponentRegistry::add<ChaptersCompletedUITextForSwitch>("ChaptersCompletedUITextForSwitch")
        .field("currentButtonNumber", &ChaptersCompletedUITextForSwitch::currentButtonNumber);
    ComponentRegistry::add<ChapterTextScript>("ChapterTextScript")
        .field("chapterNumberText", &ChapterTextScript::chapterNumberText)
        .field("chapterNameText", &ChapterTextScript::chapterNameText)
        .field("loadingText", &ChapterTextScript::loadingText)
        .field("storyNameText", &ChapterTextScript::storyNameText)
        .field("storyNameArray", &ChapterTextScript::storyNameArray);
    ComponentRegistry::add<DownloadPopupScript>("DownloadPopupScript")
        .op("DownloadComplete", &DownloadPopupScript::DownloadComplete)
        .op("playStory", &DownloadPopupScript::playStory)
        .op("onDownloadStory", &DownloadPopupScript::onDownloadStory)
        .op("onCancelDownload", &DownloadPopupScript::onCancelDownload)
        .op("onNoInternet", &DownloadPopupScript::onNoInternet)
        .op("queuedStories", &DownloadPopupScript::queuedStories)
        .op("queueLength", &DownloadPopupScript::queueLength);
    ComponentRegistry::add<ABProgressBarScript>("ABProgressBarScript")
        .field("speed", &ABProgressBarScript::speed)
        .field("currentDownloadProgress", &ABProgressBarScript::currentDownloadProgress)
        .field("storyNumber", &ABProgressBarScript::storyNumber);

    OperationRegistry::add("DynamicChapterStatusScript.GetButtonNumber",
                           &DynamicChapterStatusScript::GetButtonNumber);
    OperationRegistry::add("DownloadPopupScript.isPermanent",
                           std::function<bool()>([] { return DownloadPopupScript::isPermanent; }));

    // The story bundle downloader finds the ring of the downloading story through the story order.
    AssetBundleLoader::GetButtonNumber = &DynamicChapterStatusScript::GetButtonNumber;

    DynamicChapterStatusScript::resetStatics();
    engine::StaticReset::add(&DynamicChapterStatusScript::resetStatics);
    engine::StaticReset::add(&DownloadPopupScript::resetStatics);
}

}  // namespace content
