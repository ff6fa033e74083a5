/*
 * Shows a two-part background from one base name and checks its images and renderers. With bgname
 * "park" the parts are "park" and "park_1".
 */
#include "content/StoryBGCommand.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/CommandRegistry.h"

#include "content/StageBackgrounds.h"
#include "content/StageImageCheck.h"

namespace content {

void StoryBGCommand::onEnter() {
    if (!bgname.empty()) {
        StageBackgrounds::showPair(spriteRenderer, spriteRenderer2, commonData, typeName(), bgname,
                                   bgname + "_1");
    }
    // Stands outside the test so that a command without a name still hands on to the next one.
    continueNext();
}

void StoryBGCommand::check(flow::LoadContext& ctx) const {
    StageImageCheck::image(ctx, "bgname", bgname);
    // The second image is checked under the same field, since its name is derived from bgname.
    StageImageCheck::image(ctx, "bgname", bgname, "_1");
    // The command's own renderers matter only out of common mode and with a name to show.
    if (!commonData && !bgname.empty()) {
        StageImageCheck::renderer(ctx, "spriteRenderer", spriteRenderer);
        StageImageCheck::renderer(ctx, "spriteRenderer2", spriteRenderer2);
    }
}

void StoryBGCommand::describe(engine::TypeBuilder<StoryBGCommand>& t) {
    t.name("StoryBGCommand")
        .field("bgname", &StoryBGCommand::bgname)
        .field("spriteRenderer", &StoryBGCommand::spriteRenderer)
        .field("spriteRenderer2", &StoryBGCommand::spriteRenderer2)
        .field("commonData", &StoryBGCommand::commonData);
}

static const engine::TypeRegistrar<StoryBGCommand> registrar;

}  // namespace content
