#include "hidden_object/PictureLabel.h"

#include "engine/ComponentRegistry.h"

namespace hidden_object {

void PictureLabel::describe(engine::TypeBuilder<PictureLabel>& t) {
    t.name("PictureLabel").field("key", &PictureLabel::key);
}
static const engine::TypeRegistrar<PictureLabel> registrar;

}  // namespace hidden_object
