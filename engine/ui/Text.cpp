/*
 * Describes Text with its string, colour, size, alignment and weight, and holds the static
 * registrar for the type.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"

namespace engine {

void Text::describe(engine::TypeBuilder<Text>& t) {
    t.name("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
}

static const engine::TypeRegistrar<Text> registrar;

}  // namespace engine
