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
#include "engine/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

void registerStoryButtons() {
    using engine::OperationRegistry;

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

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&registerStoryButtons), true);

}  // namespace content
