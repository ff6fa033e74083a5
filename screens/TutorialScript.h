#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace screens {

// The hidden-object tutorial: five pages shown one after another; closing the last page ends the
// tutorial ("TutorialFinished" with "done").
class TutorialScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TutorialScript>& t);
    static constexpr int lastPage = 4;

    // --- scene fields ---
    engine::GameObject* tutorialPanel = nullptr;
    engine::GameObject* part0 = nullptr;
    engine::GameObject* part1 = nullptr;
    engine::GameObject* part2 = nullptr;
    engine::GameObject* part3 = nullptr;
    engine::GameObject* part4 = nullptr;

    // Page k (0 to 3) gives way to page k + 1; page 4 ends the tutorial. Other numbers do nothing.
    void showTutorial(int page);

  private:
    engine::GameObject* pageObject(int page) const;
};

}  // namespace screens
