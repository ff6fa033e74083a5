/*
 * Registers the command whose position in the block marks where an If structure closes; it adds no
 * behaviour of its own.
 */
#include "flow/commands/End.h"

#include "flow/CommandRegistry.h"

namespace flow {

void End::describe(engine::TypeBuilder<End>& t) { t.name("End"); }

static const engine::TypeRegistrar<End> registrar;

}  // namespace flow
