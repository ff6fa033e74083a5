#pragma once

namespace content {
// Registers the story buttons, their companions, the download queue, the fill bar and the chapter title
// card for scene data and the scenario runner, with their session resets.
void registerStoryButtons();
}  // namespace content
