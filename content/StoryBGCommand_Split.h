#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

// A background of two named halves; only when both names are given.
class StoryBGCommand_Split : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<StoryBGCommand_Split>& t);
    std::string bgname1;
    std::string bgname2;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* spriteRenderer2 = nullptr;
    bool commonData = true;

    void onEnter() override;
    std::string summary() const override { return bgname1 + " ; " + bgname2; }
    void check(flow::LoadContext& ctx) const override;
};

}  // namespace content
