/*
 * Chooses a music clip by whether the current chapter is odd or even and plays it when the
 * component starts. start() settles the audio source first, then asks clipIndexFor() for an index;
 * if either step fails it logs an error and plays nothing.
 */
#include "screens/OrriMusicManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/AudioSource.h"
#include "state/GameConstants.h"

namespace screens {

int OrriMusicManager::clipIndexFor(int chapter, size_t clipCount) {
    if (clipCount == 0) return -1;
    // Comparing with != 0 also catches negative odd numbers, as -3 % 2 is -1 in C++. Chapter 5
    // gives index 1 with two clips but 0 with a single one.
    const bool odd = chapter % 2 != 0;
    return odd && clipCount >= 2 ? 1 : 0;
}

void OrriMusicManager::start() {
    if (!audioSource) audioSource = gameObject()->getComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::error("chapter music: " + gameObject()->path() + " has no audio source");
        return;
    }
    const int chapter = state::GameConstants::currentChapterNumber();
    const int index = clipIndexFor(chapter, audioclips.size());
    if (index < 0) {
        engine::Log::error("chapter music: " + gameObject()->path() + " has no music clips");
        return;
    }
    audioSource->clip = audioclips[static_cast<size_t>(index)];
    audioSource->play();
    engine::Log::info("chapter music: playing \"" + audioSource->clip + "\" for chapter " +
                      std::to_string(chapter));
}

void OrriMusicManager::describe(engine::TypeBuilder<OrriMusicManager>& t) {
    t.name("OrriMusicManager")
        .field("audioSource", &OrriMusicManager::audioSource)
        .field("audioclips", &OrriMusicManager::audioclips);
}

static const engine::TypeRegistrar<OrriMusicManager> registrar;

}  // namespace screens
