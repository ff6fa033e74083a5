#include "story/ScarScript.h"

#include "state/GameConstants.h"
#include "story/AccessoryScript.h"

namespace story {

void ScarScript::onEnable() {
    const int chapter = state::GameConstants::currentChapterNumber();
    AccessoryScript::showSprite(*gameObject(), chapter == 9 || chapter == 10 || chapter == 12);
}

}  // namespace story
