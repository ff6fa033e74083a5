/*
 * Ties type and member names to C++ types and member pointers, so that commands and components can
 * be set up by name. The four story commands go into the flow registry with their fields only. The
 * two components go into the engine registry and also get operations. In both cases add opens the
 * entry for one type and the chained calls attach its members.
 */
#include "content/BackgroundRegistration.h"

#include "content/BGScript.h"
#include "content/LevelDressScript.h"
#include "content/StoryBGCommand.h"
#include "content/StoryBGCommand_Single.h"
#include "content/StoryBGCommand_Split.h"
#include "content/StoryPropCommand.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/CommandRegistry.h"

namespace content {

void registerBackgrounds() {
    using flow::CommandRegistry;
    // One background name goes with two renderers here.
    CommandRegistry::add<StoryBGCommand>("StoryBGCommand")
        .field("bgname", &StoryBGCommand::bgname)
        .field("spriteRenderer", &StoryBGCommand::spriteRenderer)
        .field("spriteRenderer2", &StoryBGCommand::spriteRenderer2)
        .field("commonData", &StoryBGCommand::commonData);
    // The single form has one renderer and adds the isOpaque flag.
    CommandRegistry::add<StoryBGCommand_Single>("StoryBGCommand_Single")
        .field("bgname", &StoryBGCommand_Single::bgname)
        .field("spriteRenderer", &StoryBGCommand_Single::spriteRenderer)
        .field("isOpaque", &StoryBGCommand_Single::isOpaque)
        .field("commonData", &StoryBGCommand_Single::commonData);
    // The split form takes a name for each of its two renderers, so both numbered pairs have to be
    // registered.
    CommandRegistry::add<StoryBGCommand_Split>("StoryBGCommand_Split")
        .field("bgname1", &StoryBGCommand_Split::bgname1)
        .field("bgname2", &StoryBGCommand_Split::bgname2)
        .field("spriteRenderer", &StoryBGCommand_Split::spriteRenderer)
        .field("spriteRenderer2", &StoryBGCommand_Split::spriteRenderer2)
        .field("commonData", &StoryBGCommand_Split::commonData);
    CommandRegistry::add<StoryPropCommand>("StoryPropCommand")
        .field("propname", &StoryPropCommand::propname)
        .field("spriteRenderer", &StoryPropCommand::spriteRenderer)
        .field("commonData", &StoryPropCommand::commonData);

    using engine::ComponentRegistry;
    // BGScript::describe lists the same name, field and operations; a member renamed or added
    // there has to be changed here too.
    ComponentRegistry::add<BGScript>("BGScript")
        .field("bgName", &BGScript::bgName)
        .op("copyName", &BGScript::copyName)
        .op("loadBG", &BGScript::loadBG);
    ComponentRegistry::add<LevelDressScript>("LevelDressScript")
        .field("characterName", &LevelDressScript::characterName)
        .field("dressName", &LevelDressScript::dressName)
        .field("canWear", &LevelDressScript::canWear)
        .op("WearDress", &LevelDressScript::WearDress)
        .op("WearPurchasedDress", &LevelDressScript::WearPurchasedDress);
}

}  // namespace content
