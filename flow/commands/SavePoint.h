#pragma once
#include <string>

#include "flow/Command.h"

namespace flow {

// Records a save point in the save manager's history when the block passes it. A loaded save point
// resumes the story at the command after it. The start point of a scene (isStartPoint) is where the
// scene's story begins when the scene is loaded without a saved game being loaded.
class SavePoint : public Command {
  public:
    static void describe(engine::TypeBuilder<SavePoint>& t);
    std::string savePointKey;  // empty: the block's name
    std::string description;
    bool isStartPoint = false;

    void onEnter() override;
    std::string summary() const override;
    std::string key() const;
};

}  // namespace flow
