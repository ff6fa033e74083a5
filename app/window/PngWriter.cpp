/*
 * Encodes 8-bit RGBA pixels as a PNG file through libpng. write() checks the arguments and owns
 * the file, encode() drives the library, and a WriteState carries the failure text between them.
 * Errors inside libpng leave by longjmp rather than by return value.
 */
#include "app/window/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace app {
namespace {

struct WriteState {
    char message[256] = {0};
};

// libpng requires that an error handler does not return, hence the jump back into encode(). The
// text is copied first, cut to the 256-byte buffer.
void onError(png_structp png, png_const_charp text) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", text ? text : "unknown libpng error");
    png_longjmp(png, 1);
}

// An empty handler keeps warnings quiet; passing null would make libpng print them to stderr.
void onWarning(png_structp, png_const_charp) {}

// Plain C data only between setjmp and longjmp: nothing here has a destructor to skip.
bool encode(std::FILE* file, int width, int height, const uint8_t* rgba, WriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!png) {
        std::snprintf(state.message, sizeof state.message, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(state.message, sizeof state.message, "libpng could not start");
        return false;
    }
    // A libpng error in the calls below resumes here with a non-zero value. Both png and info are
    // set before this point and not changed after it, so they still hold valid values for the
    // cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png,
                      const_cast<png_bytep>(rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error) {
    if (width <= 0 || height <= 0 || width > 1000000 || height > 1000000) {
        error = "cannot write a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    // A 2x3 picture needs exactly 24 bytes. The product is taken in size_t because int would
    // overflow at sizes such as 30000x30000.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the pixels do not match the size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    WriteState state;
    bool ok = encode(file, width, height, rgba.data(), state);
    // fclose writes out buffered data, so a full disk may show only here. It runs whatever ok
    // says, but an earlier encoder message is kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        std::snprintf(state.message, sizeof state.message, "the file could not be completed");
    }
    if (!ok) {
        error = path + ": " + state.message;
        std::error_code ec;
        // Removes the incomplete file. Opening with "wb" had already emptied any previous file at
        // this path, so a failed write does not preserve it.
        std::filesystem::remove(path, ec);
    }
    return ok;
}

}  // namespace app
