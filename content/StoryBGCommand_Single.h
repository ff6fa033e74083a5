#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

// A single background: on the command's own renderer, or in common mode on the opaque background
// (isOpaque, nothing else changes) or on the single background, hiding the two parts.
class StoryBGCommand_Single : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<StoryBGCommand_Single>& t);
    std::string bgname;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    bool isOpaque = false;
    bool commonData = true;

    void onEnter() override;
    std::string summary() const override { return isOpaque ? "IsOpaque: " + bgname : bgname; }
    void check(flow::LoadContext& ctx) const override;
};

}  // namespace content
