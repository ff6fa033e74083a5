/*
 * Sets an image's opacity without touching its other colour channels.
 */
#include "avatar/ImageExtensions.h"

#include "engine/ui/Image.h"

namespace avatar {

void ImageExtensions::SetTransparency(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace avatar
