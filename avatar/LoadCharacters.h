#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace avatar {

// Places a character figure when a story scene starts: one copy of the template, beside it in the scene,
// at position (1, 1, 1) with no rotation, shown even when the template itself is kept hidden.
class LoadCharacters : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LoadCharacters>& t);
    engine::GameObject* characterPrefab1 = nullptr;

    void start() override;

    // The copy made at start (nullptr before, or when it could not be made).
    engine::GameObject* placed() const { return placed_; }

  private:
    engine::GameObject* placed_ = nullptr;
};

}  // namespace avatar
