#pragma once
#include <string>

#include "flow/Command.h"

namespace engine {
class GameObject;
}

namespace story {

// Moves one object's sprites (those below it) to a sorting layer named by the author.
class SortingCommandScript : public flow::Command {
  public:
    engine::GameObject* itemObject = nullptr;
    std::string layername;

    void onEnter() override;
    std::string summary() const override;
    void check(flow::LoadContext& ctx) const override;
};

}  // namespace story
