#pragma once

namespace engine {
class Image;
}

namespace avatar {

// Small helpers on UI images.
class ImageExtensions {
  public:
    // Keeps the image's colour and replaces its alpha; a missing image is ignored.
    static void SetTransparency(engine::Image* image, float alpha);
};

}  // namespace avatar
