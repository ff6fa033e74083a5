#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "flow/Command.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

// A prop image, on the shared prop object in common mode (which is shown) or on the command's renderer.
class StoryPropCommand : public flow::Command {
  public:
    static void describe(engine::TypeBuilder<StoryPropCommand>& t);
    std::string propname;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    bool commonData = true;

    void onEnter() override;
    std::string summary() const override { return propname; }
    void check(flow::LoadContext& ctx) const override;
};

}  // namespace content
