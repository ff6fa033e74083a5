#pragma once
#include <array>

#include "flow/Command.h"

namespace flow {
class Character;
}

namespace story {

// Moves up to twelve figures to the stage layers "Layer_12" (first slot, furthest back) to "Layer_1_Top".
class NewSortMultiLayerCommand : public flow::Command {
  public:
    static constexpr int kSlots = 12;
    std::array<flow::Character*, kSlots> characters{};

    void onEnter() override;
    std::string summary() const override;
};

}  // namespace story
