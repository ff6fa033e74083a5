/*
 * Shows a two-part background whose halves have independent names, and checks both images and the
 * renderers. The drawing itself is left to the pair function of the stage backgrounds.
 */
#include "content/StoryBGCommand_Split.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/CommandRegistry.h"

#include "content/StageBackgrounds.h"
#include "content/StageImageCheck.h"

namespace content {

void StoryBGCommand_Split::onEnter() {
    // With one name missing neither half changes, so a new half is not paired with an old one.
    if (!bgname1.empty() && !bgname2.empty()) {
        StageBackgrounds::showPair(spriteRenderer, spriteRenderer2, commonData, typeName(), bgname1, bgname2);
    }
    continueNext();
}

void StoryBGCommand_Split::check(flow::LoadContext& ctx) const {
    // Each name is checked by itself: a lone name is still looked up although onEnter would show
    // nothing.
    StageImageCheck::image(ctx, "bgname1", bgname1);
    StageImageCheck::image(ctx, "bgname2", bgname2);
    // The same both-names condition as in onEnter, so unused renderers are not reported.
    if (!commonData && !bgname1.empty() && !bgname2.empty()) {
        StageImageCheck::renderer(ctx, "spriteRenderer", spriteRenderer);
        StageImageCheck::renderer(ctx, "spriteRenderer2", spriteRenderer2);
    }
}

void StoryBGCommand_Split::describe(engine::TypeBuilder<StoryBGCommand_Split>& t) {
    t.name("StoryBGCommand_Split")
        .field("bgname1", &StoryBGCommand_Split::bgname1)
        .field("bgname2", &StoryBGCommand_Split::bgname2)
        .field("spriteRenderer", &StoryBGCommand_Split::spriteRenderer)
        .field("spriteRenderer2", &StoryBGCommand_Split::spriteRenderer2)
        .field("commonData", &StoryBGCommand_Split::commonData);
}

static const engine::TypeRegistrar<StoryBGCommand_Split> registrar;

}  // namespace content
