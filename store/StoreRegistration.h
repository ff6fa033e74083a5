#pragma once

namespace store {
// Registers the free-move countdown and the reward popups for scene data.
void registerStore();
}  // namespace store
