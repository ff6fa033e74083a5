#pragma once

namespace hidden_object {

// Registers the resets of the hidden-object statics.
void registerHiddenObject();

}  // namespace hidden_object
