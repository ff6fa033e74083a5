#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace engine {
class GameObject;
}

namespace story {

// Moves one object's sprites (those below it) to a sorting layer named by the author.
class SortingCommandScript : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<SortingCommandScript>& t);
    engine::GameObject* itemObject = nullptr;
    std::string layername;

    void onEnter() override;
    std::string summary() const override;
    void check(flow::LoadContext& ctx) const override;
};

}  // namespace story
