/*
 * Reports background images and renderers that would leave a command with nothing to show, as
 * problems on the load context.
 */
#include "content/StageImageCheck.h"

#include <filesystem>

#include "engine/Resources.h"
#include "flow/LoadContext.h"

namespace content {

void StageImageCheck::image(flow::LoadContext& ctx, const std::string& field, const std::string& name,
                            const std::string& suffix) {
    // An empty name returns before the suffix is added, so "_1" alone is never looked up.
    if (name.empty()) return;
    const std::string image = name + suffix;
    namespace fs = std::filesystem;
    // With an error code the filesystem calls do not throw; a packs folder that cannot be opened
    // just ends the search. Each pack is looked at one level deep.
    std::error_code ec;
    fs::path assets(engine::Resources::assetsDir());
    if (engine::Resources::spriteExists(image) || fs::exists(assets / "resources" / (image + ".bytes"), ec))
        return;
    // The shipped background packs of the downloadable stories.
    for (auto it = fs::directory_iterator(assets / "packs", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (fs::exists(it->path() / (image + ".bytes"), ec)) return;
    ctx.problem(field + ": image \"" + image +
                "\" is neither a built-in image nor in a background pack; nothing would be shown");
}

void StageImageCheck::renderer(flow::LoadContext& ctx, const std::string& field, const void* renderer) {
    // A null renderer is reported only while the context is not validating.
    if (!renderer && !ctx.validating)
        ctx.problem(field + ": no sprite renderer is set and commonData is off; the command shows nothing");
}

}  // namespace content
