#pragma once

namespace content {
// Registers the story content components (downloaders) and their operations for scene data and the
// scenario runner.
void registerContent();
}  // namespace content
