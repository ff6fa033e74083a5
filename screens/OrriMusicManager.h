#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace screens {

// The chapter music: when it starts it plays clip 1 of audioclips for odd chapters (clip 0 when there is
// only one) and clip 0 for even chapters, on its audio source (its own object's when none is set).
class OrriMusicManager : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<OrriMusicManager>& t);
    engine::AudioSource* audioSource = nullptr;
    std::vector<std::string> audioclips;

    void start() override;

    // The index of the clip for a chapter among clipCount clips; -1 when there are none.
    static int clipIndexFor(int chapter, size_t clipCount);
};

}  // namespace screens
