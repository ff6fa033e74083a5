#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Writes RGBA pixels (rows top to bottom, 4 bytes a pixel) as an 8-bit RGBA PNG file.
class PngWriter {
  public:
    // False with the reason in error when the size does not match the pixels or the file cannot be written;
    // a partly written file is removed.
    static bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error);
};

}  // namespace app
