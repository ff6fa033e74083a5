#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

// A two-part background: image bgname on the first part and bgname + "_1" on the second; in common mode
// the shared parts are shown and the single background hidden.
class StoryBGCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<StoryBGCommand>& t);
    std::string bgname;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* spriteRenderer2 = nullptr;
    bool commonData = true;

    void onEnter() override;
    std::string summary() const override { return bgname; }
    void check(flow::LoadContext& ctx) const override;
};

}  // namespace content
