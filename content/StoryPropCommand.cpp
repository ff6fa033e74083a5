/*
 * Puts a prop image on a stage renderer when the command is entered and then continues the
 * flowchart at once; an empty prop name changes nothing on the stage.
 */
#include "content/StoryPropCommand.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/CommandRegistry.h"

#include "content/StageBackgrounds.h"
#include "content/StageImageCheck.h"

namespace content {

void StoryPropCommand::onEnter() {
    if (!propname.empty()) {
        engine::SpriteRenderer* target = spriteRenderer;
        if (commonData) {
            // In common mode the shared prop renderer takes the place of the command's own, which
            // is then ignored.
            target = StageBackgrounds::renderer(StageBackgrounds::prop, typeName());
            StageBackgrounds::enable(target, true);
        }
        StageBackgrounds::show(target, propname);
    }
    continueNext();
}

void StoryPropCommand::check(flow::LoadContext& ctx) const {
    StageImageCheck::image(ctx, "propname", propname);
    // The renderer matters only where onEnter would use it: outside common mode and with a prop
    // named.
    if (!commonData && !propname.empty()) StageImageCheck::renderer(ctx, "spriteRenderer", spriteRenderer);
}

void StoryPropCommand::describe(engine::TypeBuilder<StoryPropCommand>& t) {
    t.name("StoryPropCommand")
        .field("propname", &StoryPropCommand::propname)
        .field("spriteRenderer", &StoryPropCommand::spriteRenderer)
        .field("commonData", &StoryPropCommand::commonData);
}

static const engine::TypeRegistrar<StoryPropCommand> registrar;

}  // namespace content
