#pragma once
#include <array>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace flow {
class Character;
}

namespace story {

// Moves up to six figures to the stage layers "Layer_6" (first slot, furthest back) to "Layer_1_Top".
class SortMultiLayerCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<SortMultiLayerCommand>& t);
    static constexpr int kSlots = 6;
    std::array<flow::Character*, kSlots> characters{};

    void onEnter() override;
    std::string summary() const override;
};

}  // namespace story
