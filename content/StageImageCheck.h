#pragma once
#include <string>

namespace flow {
class LoadContext;
}

namespace content {

// Content checks of the background and prop commands.
class StageImageCheck {
  public:
    // Reports an image name that no built-in image, built-in raw image or shipped background pack has.
    static void image(flow::LoadContext& ctx, const std::string& field, const std::string& name,
                      const std::string& suffix = "");
    // Reports a command out of common mode whose renderer is not set.
    static void renderer(flow::LoadContext& ctx, const std::string& field, const void* renderer);
};

}  // namespace content
