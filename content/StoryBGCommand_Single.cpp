/*
 * Shows one image as the background and checks its name and renderer. onEnter first chooses the
 * target renderer, changing the visibility of the common objects where needed, then puts the image
 * on it.
 */
#include "content/StoryBGCommand_Single.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/CommandRegistry.h"

#include "content/StageBackgrounds.h"
#include "content/StageImageCheck.h"

namespace content {

void StoryBGCommand_Single::onEnter() {
    if (!bgname.empty()) {
        engine::SpriteRenderer* target = spriteRenderer;
        // isOpaque counts only together with commonData; without common data the command's own
        // renderer is used whatever isOpaque says.
        if (commonData && isOpaque) {
            target = StageBackgrounds::renderer(StageBackgrounds::opaque, typeName());
        } else if (commonData) {
            StageBackgrounds::enable(StageBackgrounds::renderer(StageBackgrounds::first, typeName()), false);
            StageBackgrounds::enable(StageBackgrounds::renderer(StageBackgrounds::second, typeName()), false);
            target = StageBackgrounds::renderer(StageBackgrounds::single, typeName());
            // Needed because a two-part background shown earlier in common mode disables this
            // object.
            StageBackgrounds::enable(target, true);
        }
        StageBackgrounds::show(target, bgname);
    }
    // Runs for an empty name too, so the flow does not stop at this command.
    continueNext();
}

void StoryBGCommand_Single::check(flow::LoadContext& ctx) const {
    StageImageCheck::image(ctx, "bgname", bgname);
    if (!commonData && !bgname.empty()) StageImageCheck::renderer(ctx, "spriteRenderer", spriteRenderer);
}

void StoryBGCommand_Single::describe(engine::TypeBuilder<StoryBGCommand_Single>& t) {
    t.name("StoryBGCommand_Single")
        .field("bgname", &StoryBGCommand_Single::bgname)
        .field("spriteRenderer", &StoryBGCommand_Single::spriteRenderer)
        .field("isOpaque", &StoryBGCommand_Single::isOpaque)
        .field("commonData", &StoryBGCommand_Single::commonData);
}

static const engine::TypeRegistrar<StoryBGCommand_Single> registrar;

}  // namespace content
