/*
 * Registers the component under its type name so that scene content can refer to it.
 */
#include "story/OrriSaveHelper.h"

#include "engine/ComponentRegistry.h"

namespace story {

void OrriSaveHelper::describe(engine::TypeBuilder<OrriSaveHelper>& t) { t.name("OrriSaveHelper"); }

static const engine::TypeRegistrar<OrriSaveHelper> registrar;

}  // namespace story
