/*
 * Turns a folder of source assets into the file tree a local server hands out. For each story it
 * zips scenes, flowcharts and images into a bundle and the background images into a pack, then
 * copies the server's own files with the server address filled in. A separate entry point
 * generates simple images at the places the build reads from, so with no art present it has to run
 * before the build. Failures stop the work at once and are passed up as false with a message in
 * error.
 */
#include "content/tools/ServerContentBuilder.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/Sprite.h"
#include "engine/image/ImageCodec.h"

namespace content {

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    // The comma expression sets the message and then yields false as the return value.
    if (!in) return error = "cannot read " + path.string(), false;
    std::ostringstream os;
    os << in.rdbuf();
    out = os.str();
    return true;
}

// Writes to a neighbouring ".writing" file and renames it over the target, so a write that fails
// here leaves the earlier file untouched.
bool writeFile(const fs::path& path, const std::string& data, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".writing";
    {
        // The surrounding block closes the stream, which flushes it, before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) return error = "cannot write " + temp.string(), false;
    }
    fs::rename(temp, path, ec);
    if (ec) return error = "cannot move " + temp.string() + " into place: " + ec.message(), false;
    return true;
}

// Regular files of a folder with one of the extensions, sorted by name.
std::vector<fs::path> filesIn(const fs::path& dir, const std::vector<std::string>& extensions) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A folder that does not exist gives an empty list instead of an error, which makes a bundle's
    // flowcharts and images optional.
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string ext = entry.path().extension().string();
        // Only the file's extension is lowered, so "A.PNG" matches ".png", but the extensions
        // passed in must already be lower case and include the dot.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting keeps the order of archive entries the
    // same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Goes on behind the inserted text, so a replacement that contains the search string is not
// expanded again. The search string must not be empty.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string ServerContentBuilder::bundleName(int story) { return "story" + std::to_string(story) + "bundle"; }

std::string ServerContentBuilder::bundleRelativePath(int story) {
    return "content/starling_diaries/3_5/live1/Android/" + bundleName(story);
}

std::string ServerContentBuilder::packRelativePath(int story) {
    return "content/starling_diaries/2_8/Story" + std::to_string(story) + "BGs.zip";
}

bool ServerContentBuilder::writeZip(const std::string& path, const std::vector<ZipEntryData>& entries,
                                    std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string temp = path + ".writing";
    fs::remove(temp, ec);
    int code = 0;
    zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return error = "cannot create " + temp + " (libzip error " + std::to_string(code) + ")", false;
    for (const auto& e : entries) {
        zip_int64_t index;
        // A name ending in a slash stands for a folder. The slash is cut off here because
        // zip_dir_add appends its own.
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(za, e.name.substr(0, e.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 leaves the buffer with the caller. libzip reads it only in
            // zip_close, so entries must stay alive and unchanged until then.
            zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
            if (!src) {
                error = std::string("cannot add ") + e.name + ": " + zip_strerror(za);
                zip_discard(za);
                return false;
            }
            index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // On success the archive owns the source; after a failed add it is still ours and has
            // to be freed.
            if (index < 0)
                zip_source_free(src);
            else if (e.store)
                zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (index < 0) {
            // The message is read before zip_discard, which frees the archive it comes from.
            error = std::string("cannot add ") + e.name + ": " + zip_strerror(za);
            zip_discard(za);
            return false;
        }
    }
    // The archive is actually written here. When that fails, zip_close leaves it open, so it still
    // has to be discarded.
    if (zip_close(za) != 0) {
        error = std::string("cannot write ") + temp + ": " + zip_strerror(za);
        zip_discard(za);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) return error = "cannot move " + temp + " into place: " + ec.message(), false;
    return true;
}

bool ServerContentBuilder::buildBundle(const std::string& sourceDir, int story, const std::string& outPath,
                                       std::string& error) {
    fs::path src(sourceDir);
    std::vector<ZipEntryData> entries;
    nlohmann::json scenes = nlohmann::json::array();
    for (auto& file : filesIn(src / "scenes", {".json"})) {
        std::string text;
        if (!readFile(file, text, error)) return false;
        if (!nlohmann::json::accept(text)) return error = file.string() + " is not valid JSON", false;
        // The stems serve twice: as the scene list of the manifest and for the test that the
        // story's main scene is there.
        scenes.push_back(file.stem().string());
        entries.push_back({"scenes/" + file.filename().string(), text});
    }
    const std::string mainScene = "Story" + std::to_string(story) + "Scene";
    // Story 5, for example, must have scenes/Story5Scene.json; further scenes may lie beside it.
    if (std::find(scenes.begin(), scenes.end(), mainScene) == scenes.end())
        return error = sourceDir + " has no scenes/" + mainScene + ".json", false;
    for (auto& file : filesIn(src / "flowcharts", {".json"})) {
        std::string text;
        if (!readFile(file, text, error)) return false;
        if (!nlohmann::json::accept(text)) return error = file.string() + " is not valid JSON", false;
        entries.push_back({"flowcharts/" + file.filename().string(), text});
    }
    for (auto& file : filesIn(src / "images", {".png", ".jpg", ".jpeg"})) {
        std::string data;
        if (!readFile(file, data, error)) return false;
        // The third value asks writeZip to store the entry uncompressed, since PNG and JPEG data
        // hardly shrinks any further.
        entries.push_back({"images/" + file.filename().string(), data, true});
    }
    nlohmann::json manifest = {
        {"formatVersion", 1}, {"name", bundleName(story)}, {"story", story}, {"scenes", scenes}};
    // The manifest can be built only once the scene list is complete, yet it goes in front to be
    // the first entry of the archive.
    entries.insert(entries.begin(), {"manifest.json", manifest.dump(2) + "\n"});
    return writeZip(outPath, entries, error);
}

bool ServerContentBuilder::buildPack(const std::string& sourceDir, int story, const std::string& outPath,
                                     std::string& error) {
    const std::string folder = "Story" + std::to_string(story) + "BGs/";
    // The empty entry with its trailing slash becomes the folder that holds the images.
    std::vector<ZipEntryData> entries = {{folder, ""}};
    auto files = filesIn(sourceDir, {".bytes"});
    if (files.empty()) return error = sourceDir + " holds no .bytes images", false;
    for (auto& file : files) {
        std::string data;
        if (!readFile(file, data, error)) return false;
        // The extension .bytes does not tell the format, so the file's content decides whether it
        // is an image.
        if (engine::ImageCodec::detect(data) == engine::ImageCodec::Format::Unknown)
            return error = file.string() + " is not a PNG or JPEG image", false;
        entries.push_back({folder + file.filename().string(), data});
    }
    return writeZip(outPath, entries, error);
}

bool ServerContentBuilder::buildAll(const std::string& assetsDir, const std::string& root,
                                    const std::string& serverUrl, std::ostream& log, std::string& error) {
    fs::path assets(assetsDir), out(root);
    for (int story = firstStory; story <= lastStory; ++story) {
        std::string n = std::to_string(story);
        std::string bundle = (out / bundleRelativePath(story)).string();
        if (!buildBundle((assets / "bundles" / ("Story" + n)).string(), story, bundle, error)) return false;
        log << "bundle " << bundle << "\n";
        std::string pack = (out / packRelativePath(story)).string();
        if (!buildPack((assets / "packs" / ("Story" + n)).string(), story, pack, error)) return false;
        log << "pack   " << pack << "\n";
    }
    fs::path server = assets / "server";
    std::error_code ec;
    if (!fs::is_directory(server, ec)) return error = server.string() + " does not exist", false;
    // Trailing slashes are dropped so that a file can write ${SERVER}/path without getting a
    // double slash.
    std::string base = serverUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    for (auto it = fs::recursive_directory_iterator(server, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        fs::path relative = fs::relative(it->path(), server, ec);
        std::string data;
        if (!readFile(it->path(), data, error)) return false;
        // The address is filled in only in JSON files, which are validated after the replacement,
        // in the form that is written out. Other files are copied byte for byte.
        if (it->path().extension() == ".json") {
            replaceAll(data, "${SERVER}", base);
            if (!nlohmann::json::accept(data))
                return error = it->path().string() + " is not valid JSON", false;
        }
        if (!writeFile(out / relative, data, error)) return false;
        log << "file   " << (out / relative).string() << "\n";
    }
    // A listing error ends the loop just as the normal end does; ec tells the two apart.
    if (ec) return error = "cannot list " + server.string() + ": " + ec.message(), false;
    return true;
}

// Draws a vertical gradient between two 0xRRGGBB colours, with a lighter band across the middle,
// as opaque RGBA rows from top to bottom.
std::string ServerContentBuilder::placeholderPng(int width, int height, unsigned top, unsigned bottom) {
    engine::Texture t;
    t.width = width;
    t.height = height;
    t.rgba.resize(static_cast<size_t>(width) * height * 4);
    auto channel = [](unsigned rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the first row to 1 in the last; a single-row image takes 0, which avoids
        // dividing by zero.
        float f = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        // Integer division sets the limits: a height of 384 gives 153 and 230, so rows 154 to 229
        // are lightened.
        bool band = y > height * 2 / 5 && y < height * 3 / 5;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &t.rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Gives 16, 8 and 0, which picks red, green and blue in the byte order of the
                // pixel.
                int shift = 16 - 8 * c;
                float v = channel(top, shift) * (1 - f) + channel(bottom, shift) * f;
                // Moves the value 35 percent of the way to white: 100 becomes 154.25, stored as
                // 154.
                if (band) v = v + (255 - v) * 0.35f;
                p[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
            }
            p[3] = 255;
        }
    }
    std::string png, error;
    engine::ImageCodec::encodePng(t, png, error);
    return png;
}

// Existing files under the generated names are replaced, so art kept under one of these names is
// lost.
bool ServerContentBuilder::writePlaceholderArt(const std::string& assetsDir, std::ostream& log,
                                               std::string& error) {
    fs::path assets(assetsDir);
    struct Palette {
        unsigned top, bottom;
    };
    // Indexed by story minus firstStory, so a wider story range needs more entries. The promo
    // images below also use entries 0 to 5.
    const Palette palettes[] = {{0x3B2A5C, 0xE38B6F}, {0x1F4E5F, 0xA7D3C9}, {0x5C1F3B, 0xF2C14E},
                                {0x2E3A1F, 0xB8D87A}, {0x14213D, 0xFCA311}, {0x4A1942, 0xC7EFCF}};
    const char* backgrounds[] = {"BG_Home", "BG_Street", "BG_Cafe", "Prop_Letter"};
    for (int story = firstStory; story <= lastStory; ++story) {
        std::string n = std::to_string(story);
        const Palette& p = palettes[story - firstStory];
        int i = 0;
        for (const char* name : backgrounds) {
            bool prop = std::string(name).rfind("Prop_", 0) == 0;
            // Each later background starts from a lighter top colour: for the first palette and i
            // = 2, 0x3B2A5C plus 0x141414 is 0x4F3E70. The mask keeps the result within 24 bits.
            unsigned top = (p.top + 0x0A0A0A * static_cast<unsigned>(i)) & 0xFFFFFF;
            std::string png =
                prop ? placeholderPng(96, 96, p.bottom, p.top) : placeholderPng(216, 384, top, p.bottom);
            // The file holds PNG data despite its extension, as buildPack expects.
            fs::path file = assets / "packs" / ("Story" + n) / ("Story" + n + "_" + name + ".bytes");
            if (!writeFile(file, png, error)) return false;
            log << "image  " << file.string() << "\n";
            ++i;
        }
        // The cover goes into the images folder that buildBundle packs.
        fs::path cover = assets / "bundles" / ("Story" + n) / "images" / ("Story" + n + "Cover.png");
        if (!writeFile(cover, placeholderPng(270, 480, p.bottom, p.top), error)) return false;
        log << "image  " << cover.string() << "\n";
    }
    const char* slots[] = {"one", "two", "three"};
    for (int s = 0; s < 3; ++s) {
        fs::path promo = assets / "server" / "static" / "promo" / (std::string(slots[s]) + ".png");
        if (!writeFile(promo, placeholderPng(256, 256, palettes[s].top, palettes[s + 3].bottom), error))
            return false;
        log << "image  " << promo.string() << "\n";
    }
    return true;
}

}  // namespace content
