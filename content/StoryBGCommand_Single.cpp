#include "content/StoryBGCommand_Single.h"

#include "content/StageBackgrounds.h"
#include "content/StageImageCheck.h"

namespace content {

void StoryBGCommand_Single::onEnter() {
    if (!bgname.empty()) {
        engine::SpriteRenderer* target = spriteRenderer;
        if (commonData && isOpaque) {
            target = StageBackgrounds::renderer(StageBackgrounds::opaque, typeName());
        } else if (commonData) {
            StageBackgrounds::enable(StageBackgrounds::renderer(StageBackgrounds::first, typeName()), false);
            StageBackgrounds::enable(StageBackgrounds::renderer(StageBackgrounds::second, typeName()), false);
            target = StageBackgrounds::renderer(StageBackgrounds::single, typeName());
            StageBackgrounds::enable(target, true);
        }
        StageBackgrounds::show(target, bgname);
    }
    continueNext();
}

void StoryBGCommand_Single::check(flow::LoadContext& ctx) const {
    StageImageCheck::image(ctx, "bgname", bgname);
    if (!commonData && !bgname.empty()) StageImageCheck::renderer(ctx, "spriteRenderer", spriteRenderer);
}

}  // namespace content
