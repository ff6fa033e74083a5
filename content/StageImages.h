#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace content {

// The loading rule of background, prop and dress images, by image name:
//  1. a built-in raw image resource (assets/resources/NAME.bytes: one PNG or JPEG) is decoded into a new
//     sprite of the whole picture, pivot at the centre, 100 pixels per unit;
//  2. otherwise, in a pack story, the file NAME.bytes of the installed background folder
//     (persistent data + "/allbackgrounds/") is decoded the same way; a missing file gives the empty
//     sprite (a 0 x 0 picture, nothing drawn);
//  3. otherwise the built-in image of that name (assets/images, a loaded bundle), or, for the caller that
//     asks for it, the empty sprite.
// Pictures are decoded each time they are asked for. A name that gives nothing to draw is logged.
class StageImages {
  public:
    enum class Fallback { BuiltInImage, EmptySprite };

    // packStory: whether step 2 applies (stories 6 to 11 for backgrounds and props, story 14 for dresses).
    static std::shared_ptr<engine::Sprite> load(const std::string& name, bool packStory, Fallback fallback);
    // Backgrounds and props: pack stories 6 to 11 of the current story, built-in fallback.
    static std::shared_ptr<engine::Sprite> background(const std::string& name);
    static std::shared_ptr<engine::Sprite> emptySprite(const std::string& name);
    static bool isEmpty(const engine::Sprite* sprite);
    // The installed background folder.
    static std::string packFolder();
};

}  // namespace content
