#pragma once

namespace story {
// Registers the story playback's component types (StoryScript, SaveScript, OrriSaveHelper), its named
// operations and the resets of its session statics.
void registerStory();
}  // namespace story
