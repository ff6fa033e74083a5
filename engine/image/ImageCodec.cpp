/*
 * Turns PNG and JPEG bytes into RGBA textures through libpng's simplified API and libjpeg, and
 * textures back into PNG. The leading bytes choose the decoder, and decoding, encoding and size
 * reading share one size limit, checked before any pixel buffer is allocated. Failures come back
 * as false or null with a text in error; libjpeg's fatal errors reach that form by a long jump
 * into runJpeg. readSize walks the header bytes itself, so the first part of a file can be enough.
 * installImageDecoder hands decoding and size reading to Resources.
 */
#include "engine/image/ImageCodec.h"

#include <png.h>
#include <stdio.h>  // jpeglib.h needs FILE and size_t declared first

#include <csetjmp>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/Resources.h"

namespace engine {

namespace {

bool sizeAllowed(long long width, long long height, std::string& error) {
    if (width <= 0 || height <= 0) return error = "image has no pixels", false;
    // Both limits matter: 16384 x 16384 passes the side test but has 268435456 pixels, four times
    // kMaxPixels, while 8192 x 8192 just fits. The side test comes first, so the product stays
    // small even for 32-bit sizes from a damaged header.
    if (width > ImageCodec::kMaxDimension || height > ImageCodec::kMaxDimension ||
        width * height > ImageCodec::kMaxPixels) {
        error = "image too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    return true;
}

std::shared_ptr<Texture> decodePng(const std::string& bytes, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("damaged PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    if (!sizeAllowed(image.width, image.height, error)) {
        png_image_free(&image);
        return nullptr;
    }
    // Set between the two read calls: libpng converts palette, grey and 16-bit images to this
    // format, and PNG_IMAGE_SIZE below is computed from it.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>();
    texture->width = static_cast<int>(image.width);
    texture->height = static_cast<int>(image.height);
    texture->rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first. No background is needed because
    // alpha is kept.
    if (!png_image_finish_read(&image, nullptr, texture->rgba.data(), 0, nullptr)) {
        error = std::string("damaged PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return texture;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the decoder.
struct JpegError {
    // Must stay the first member: libjpeg only holds a pointer to mgr, and the handlers cast it
    // back to JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// The text is formatted before the jump, while cinfo still describes the error, into a buffer that
// outlives the jump.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void jpegMessage(j_common_ptr cinfo, int level) {
    // Warnings are silent; a premature end of data marks the image as damaged.
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // Negative levels are warnings. After this one libjpeg carries on with a made-up end marker,
    // so without the flag a cut file would pass as a complete picture.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

// Everything the decoder touches after setjmp lives on the heap behind pointers fixed before it, so a
// jump back leaves nothing indeterminate.
struct JpegJob {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>();
    std::string error;
};

bool runJpeg(JpegJob* job, const std::string& bytes) {
    jpeg_decompress_struct* cinfo = &job->cinfo;
    // jpeg_std_error fills in every handler, so the two replacements have to follow it, and all of
    // this precedes jpeg_create_decompress, which already reports errors through err.
    cinfo->err = jpeg_std_error(&job->err.mgr);
    job->err.mgr.error_exit = jpegErrorExit;
    job->err.mgr.emit_message = jpegMessage;
    job->err.truncated = false;
    job->err.message[0] = 0;
    // Returns 0 when set up and 1 when jpegErrorExit jumps here, from any libjpeg call below. Work
    // placed above this line would have no valid place to jump to.
    if (setjmp(job->err.jump)) {
        job->error = std::string("damaged JPEG: ") + job->err.message;
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    // libjpeg reads straight from bytes without copying, so the string must stay unchanged until
    // the decompressor is destroyed.
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(cinfo, TRUE);
    if (!sizeAllowed(cinfo->image_width, cinfo->image_height, job->error)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    // Has to come after jpeg_read_header, which picks a default, and before jpeg_start_decompress.
    // A source colour space that libjpeg cannot convert to RGBA ends in jpegErrorExit.
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    Texture* tex = job->texture.get();
    tex->width = static_cast<int>(cinfo->output_width);
    tex->height = static_cast<int>(cinfo->output_height);
    tex->rgba.resize(static_cast<size_t>(tex->width) * tex->height * 4);
    while (cinfo->output_scanline < cinfo->output_height) {
        // jpeg_read_scanlines advances output_scanline, which drives both the loop and this
        // offset: in a 640 pixel wide image row 10 starts at byte 25600.
        JSAMPROW row = tex->rgba.data() + static_cast<size_t>(cinfo->output_scanline) * tex->width * 4;
        jpeg_read_scanlines(cinfo, &row, 1);
        if (job->err.truncated) break;
    }
    // Destroys without finishing, since jpeg_finish_decompress treats unread scanlines as a fatal
    // error.
    if (job->err.truncated) {
        job->error = "damaged JPEG: the data ends early";
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    // Finishing reads on to the end marker and can itself run out of data, hence a second check.
    // The flag lives in job->err, so it is still readable after the destroy.
    if (job->err.truncated) {
        job->error = "damaged JPEG: the data ends early";
        return false;
    }
    return true;
}

std::shared_ptr<Texture> decodeJpeg(const std::string& bytes, std::string& error) {
    auto job = std::make_unique<JpegJob>();
    if (!runJpeg(job.get(), bytes)) {
        error = job->error;
        return nullptr;
    }
    return job->texture;
}

}  // namespace

ImageCodec::Format ImageCodec::detect(const std::string& bytes) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return Format::Png;
    // The casts matter where char is signed: 0xFF would otherwise compare as -1.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return Format::Jpeg;
    return Format::Unknown;
}

// width and height are written only on success.
bool ImageCodec::readSize(const std::string& head, int& width, int& height, std::string& error) {
    // Goes through unsigned char so that bytes from 0x80 up are not sign-extended. These helpers
    // do no bounds checks; each use follows a size test.
    auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(head[i])); };
    // Big-endian, as both formats store numbers: 07 80 gives 7 * 256 + 128 = 1920.
    auto be16 = [&](size_t i) { return byte(i) << 8 | byte(i + 1); };
    auto be32 = [&](size_t i) { return be16(i) << 16 | be16(i + 2); };
    long long w = 0, h = 0;
    switch (detect(head)) {
        case Format::Png:
            // The signature, then the IHDR chunk: length 13, type, width, height.
            if (head.size() < 24) return error = "PNG header cut short", false;
            if (be32(8) != 13 || head.compare(12, 4, "IHDR") != 0) return error = "damaged PNG header", false;
            w = be32(16);
            h = be32(20);
            break;
        case Format::Jpeg: {
            // Markers follow one another up to the frame header (SOF0..SOF15 less DHT, JPG and DAC).
            size_t i = 2;
            // Each round starts on the 0xFF before a marker; skipping the fill bytes leaves i on
            // the marker code, with its two length bytes after it.
            while (true) {
                while (i < head.size() && byte(i) == 0xFF) ++i;  // fill bytes
                if (i + 3 > head.size()) return error = "JPEG header cut short", false;
                unsigned marker = byte(i);
                // End of image or start of scan: the frame header should have come earlier, so the
                // search stops.
                if (marker == 0xD9 || marker == 0xDA) return error = "JPEG without a frame header", false;
                size_t length = be16(i + 1);
                // The length counts its own two bytes, so a smaller value cannot be real.
                if (length < 2) return error = "damaged JPEG marker", false;
                if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                    // After the length come one precision byte, then height before width, two
                    // bytes each, ending at i + 7.
                    if (i + 8 > head.size()) return error = "JPEG header cut short", false;
                    h = be16(i + 4);
                    w = be16(i + 6);
                    break;
                }
                // Steps over the marker code and its segment: with FF E0 00 10 at offset 2, i is 3
                // and the length 16, so the next marker is expected at offset 20.
                i += 1 + length;
                if (i >= head.size() || byte(i) != 0xFF) {
                    if (i >= head.size()) return error = "JPEG header cut short", false;
                    return error = "damaged JPEG marker", false;
                }
            }
            break;
        }
        case Format::Unknown:
            return error = head.empty() ? "no image data" : "not a PNG or JPEG image", false;
    }
    // Also refuses a frame header whose height is 0.
    if (!sizeAllowed(w, h, error)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture> ImageCodec::decode(const std::string& bytes, std::string& error) {
    switch (detect(bytes)) {
        case Format::Png:
            return decodePng(bytes, error);
        case Format::Jpeg:
            return decodeJpeg(bytes, error);
        case Format::Unknown:
            break;
    }
    error = bytes.empty() ? "no image data" : "not a PNG or JPEG image";
    return nullptr;
}

std::shared_ptr<Sprite> ImageCodec::makeSprite(std::shared_ptr<Texture> texture, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 100;
    return sprite;
}

std::shared_ptr<Sprite> ImageCodec::decodeSprite(const std::string& bytes, const std::string& name,
                                                 std::string& error) {
    auto texture = decode(bytes, error);
    if (!texture) return nullptr;
    return makeSprite(std::move(texture), name);
}

bool ImageCodec::encodePng(const Texture& texture, std::string& out, std::string& error) {
    out.clear();
    if (!sizeAllowed(texture.width, texture.height, error)) return false;
    const auto& pixels = texture.pixels();
    // libpng is given no buffer length, so a short buffer would be read past its end.
    if (pixels.size() != static_cast<size_t>(texture.width) * texture.height * 4)
        return error = "texture pixel data does not match its size", false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width);
    image.height = static_cast<png_uint_32>(texture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only works out the size needed; the second call writes the
    // data.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        error = std::string("cannot encode PNG: ") + image.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
        error = std::string("cannot encode PNG: ") + image.message;
        out.clear();
        return false;
    }
    // size now holds the bytes actually written.
    out.resize(size);
    return true;
}

void installImageDecoder() {
    Resources::setDecoder(
        [](const std::string& bytes, std::string& error) { return ImageCodec::decode(bytes, error); },
        [](const std::string& head, int& width, int& height, std::string& error) {
            return ImageCodec::readSize(head, width, height, error);
        });
}

}  // namespace engine
