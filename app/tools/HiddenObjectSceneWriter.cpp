/*
 * Regenerates the hidden-object part of a scene file from the level plans. update() reads and
 * parses the file, fill() builds one "Picture" object with a child for each level and stores the
 * matching paths in the gameplay component, and the result replaces the file through a temporary
 * one. Positions change on the way from picture pixels with y down to units around the picture's
 * centre with y up.
 */
#include "app/tools/HiddenObjectSceneWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/tools/Canvas.h"
#include "app/tools/HiddenObjectIcons.h"
#include "app/tools/HiddenObjectLevels.h"

namespace art {

namespace {

using nlohmann::json;
// Makes the 2160 x 3840 picture 21.6 x 38.4 units.
constexpr float kPixelsPerUnit = 100;

// Rounded to a hundredth of a pixel so that the file does not change with floating-point noise.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }
json vec(double x, double y, double z) { return json::array({round4(x), round4(y), round4(z)}); }
json vec(double x, double y) { return json::array({round4(x), round4(y)}); }

// The drawn part of an object's picture (where it is not transparent), in units from the picture's centre
// (y up): its size and the offset of its centre.
struct Box {
    double w = 0, h = 0, cx = 0, cy = 0;
};
// Draws the object once and scans its pixels, then answers from the cache. The reference stays
// valid because a std::map does not move its entries when others are added.
const Box& boxOf(const std::string& object) {
    static std::map<std::string, Box> cache;
    auto it = cache.find(object);
    if (it != cache.end()) return it->second;
    const int n = HiddenObjectIcons::kSize;
    Canvas c(n, n);
    HiddenObjectIcons::draw(object, c);
    // Starts inverted, so the first visible pixel sets all four edges and x1 < x0 still means that
    // none was found.
    int x0 = n, y0 = n, x1 = -1, y1 = -1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (c.pixel(x, y).a > 0.2f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Box b;
    if (x1 >= x0) {
        // Both edges are inclusive, hence the + 1: columns 50 to 149 are 100 pixels, 1 unit wide,
        // with their centre at offset 0.
        b.w = (x1 - x0 + 1) / kPixelsPerUnit;
        b.h = (y1 - y0 + 1) / kPixelsPerUnit;
        b.cx = ((x0 + x1 + 1) / 2.0 - n / 2.0) / kPixelsPerUnit;
        b.cy = (n / 2.0 - (y0 + y1 + 1) / 2.0) / kPixelsPerUnit;
    }
    return cache[object] = b;
}

// Pixel 0 becomes -10.8 and pixel 2160 becomes 10.8; worldY() turns the axis round, from 19.2 at
// the top to -19.2 at the bottom.
double worldX(float px) { return px / kPixelsPerUnit - HiddenObjectLevels::kWidth / 2.0 / kPixelsPerUnit; }
double worldY(float py) { return HiddenObjectLevels::kHeight / 2.0 / kPixelsPerUnit - py / kPixelsPerUnit; }

// Sets keyPath only when the key object was really placed; fill() treats an empty path as an
// error.
json level(int k, std::string& keyPath) {
    HOLevelPlan plan = HiddenObjectLevels::plan(k);
    std::string root = "Level" + std::to_string(k);
    json children = json::array();
    for (const HOPlaced& o : plan.objects) {
        const Box& b = boxOf(o.object);
        // The collider keeps the unscaled box beside the object's own scale, while hintOffset is
        // multiplied by that scale here.
        children.push_back(
            {{"name", o.object},
             {"tag", "HiddenObject"},
             {"position", vec(worldX(o.x), worldY(o.y), 0)},
             {"scale", vec(o.scale, o.scale, 1)},
             {"components",
              {{{"type", "SpriteRenderer"},
                {"sprite", HiddenObjectIcons::pictureName(o.object)},
                {"sortingOrder", 10}},
               {{"type", "BoxCollider2D"}, {"size", vec(b.w, b.h)}, {"offset", vec(b.cx, b.cy)}},
               {{"type", "HiddenObject"},
                {"hintOffset", vec(b.cx * o.scale, b.cy * o.scale, 0)},
                {"mirrorHint", o.mirrorHint}}}}});
        if (o.object == plan.keyObject) keyPath = "Picture/" + root + "/" + o.object;
    }
    // Counts only described furniture, so the label names have no gaps.
    int label = 0;
    for (const HOFurniture& f : plan.furniture) {
        if (f.label.empty()) continue;
        children.push_back({{"name", "Label" + std::to_string(++label)},
                            {"position", vec(worldX(f.x + f.w / 2), worldY(f.y + f.h / 2), 0)},
                            {"components", {{{"type", "PictureLabel"}, {"key", f.label}}}}});
    }
    return {{"name", root},
            {"active", false},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sortingOrder", 0}},
              {{"type", "HOPicture"}, {"image", HiddenObjectLevels::pictureName(k)}}}},
            {"children", children}};
}

}  // namespace

// Builds all levels before it changes the scene, so a failure leaves the scene as it was.
bool HiddenObjectSceneWriter::fill(json& scene, std::string& error) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        error = "the scene has no object list";
        return false;
    }
    // Points into the scene itself, so it must not be used after the insert below, which can move
    // the elements of the object list.
    json* gameplay = nullptr;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "Canvas" && o.contains("components"))
            for (auto& c : o["components"])
                if (c.value("type", "") == "HOGameplayScript") gameplay = &c;
    if (!gameplay) {
        error = "the scene has no Canvas with an HOGameplayScript";
        return false;
    }
    json picture = {{"name", "Picture"}, {"components", json::array()}, {"children", json::array()}};
    json mainObject = json::array(), pictures = json::array();
    // Both lists grow together, so level k is at index k - 1 in each.
    for (int k = 1; k <= HiddenObjectLevels::kLevels; ++k) {
        std::string keyPath;
        picture["children"].push_back(level(k, keyPath));
        if (keyPath.empty()) {
            error = "level " + std::to_string(k) + " has no key object";
            return false;
        }
        mainObject.push_back(keyPath);
        pictures.push_back("Picture/Level" + std::to_string(k));
    }
    (*gameplay)["mainObject"] = mainObject;
    (*gameplay)["levelPictures"] = pictures;
    // An existing picture is replaced where it stands, which keeps the order of the objects;
    // otherwise the new one goes to the front.
    bool replaced = false;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "Picture") {
            o = picture;
            replaced = true;
        }
    if (!replaced) scene["objects"].insert(scene["objects"].begin(), picture);
    return true;
}

bool HiddenObjectSceneWriter::update(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    json scene;
    try {
        scene = json::parse(text.str());
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    if (!fill(scene, error)) {
        error = path + ": " + error;
        return false;
    }
    // Indents by one space and leaves non-ASCII text as UTF-8 instead of escaping it.
    std::string out = scene.dump(1, ' ', false) + "\n";
    // Writing beside the target means that a failed write leaves the old file untouched and that
    // the rename stays within one directory.
    std::string temp = path + ".tmp";
    {
        // The block closes the stream before the rename.
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        if (!o || !o.write(out.data(), static_cast<std::streamsize>(out.size())) || !o.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    // With an error_code the call reports a failure there instead of throwing.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot move " + temp + " to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace art
