#pragma once
#include <array>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace flow {
class Character;
}

namespace story {

// Moves up to twelve figures to the stage layers "Layer_12" (first slot, furthest back) to "Layer_1_Top".
class NewSortMultiLayerCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<NewSortMultiLayerCommand>& t);
    static constexpr int kSlots = 12;
    std::array<flow::Character*, kSlots> characters{};

    void onEnter() override;
    std::string summary() const override;
};

}  // namespace story
