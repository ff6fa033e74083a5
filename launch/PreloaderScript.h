#pragma once
#include <string>

#include "engine/Component.h"

namespace launch {

// The first scene of the game: fixes the language, counts the launch and moves on to the intro screen.
// The launch is counted once per game process; entering the scene again only moves on.
class PreloaderScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PreloaderScript>& t);
    static inline const std::string introSceneName = "IntroScene";

    void awake() override;

    static void resetStatics() { launchCounted_ = false; }

  private:
    static inline bool launchCounted_ = false;
};

}  // namespace launch
