/*
 * Finds sprites and texts by name, asking the registered sprite sources before the files under the
 * assets folder. One process-wide State holds the folder, the decoder, the sources and a sprite
 * cache by name; a second map keeps textures by file path. A sprite lookup passes the name check,
 * the sources, the sprite cache and the texture map, and only then reads the image file.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {
struct State {
    std::string assetsDir = "assets";
    Resources::Decoder decoder;
    Resources::SizeReader sizeReader;
    std::map<int, Resources::SpriteSource> sources;
    int nextSource = 0;
    std::map<std::string, std::shared_ptr<Sprite>> cache;
};
// Built on the first call, so it is ready even for callers that run during static initialisation.
State& state() {
    static State s;
    return s;
}
// Decoded pictures of image files, kept for the whole process (every engine of a test run opens the same
// shipped images): by path, valid while the file keeps its size and modification time.
struct DecodedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::shared_ptr<Texture> texture;
};
// Kept apart from State so that reset() leaves it alone; setDecoder() empties it.
std::map<std::string, DecodedFile>& decodedFiles() {
    static std::map<std::string, DecodedFile> files;
    return files;
}
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}
// The first bytes of a file (enough for an image header).
std::optional<std::string> readHead(const std::filesystem::path& p, size_t count) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(count, '\0');
    // For a file shorter than count, read() fails but gcount() still gives the bytes that arrived,
    // and the resize cuts off the zero padding.
    in.read(head.data(), static_cast<std::streamsize>(count));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}
constexpr size_t kHeadBytes = 4096;

// A texture of the file's size whose pixels are decoded from the file when first asked for.
std::shared_ptr<Texture> deferredTexture(const std::filesystem::path& path, int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    // The path is captured by value because the lambda outlives this call. The decoder is looked
    // up when the pixels are asked for, so the one installed at that moment is used.
    texture->deferPixels([path](Texture& into, std::string& error) {
        const auto& decoder = state().decoder;
        if (!decoder) return error = "no image decoder", false;
        auto bytes = readFile(path);
        if (!bytes) return error = "cannot read " + path.string(), false;
        auto decoded = decoder(*bytes, error);
        if (!decoded) {
            error = path.string() + ": " + error;
            return false;
        }
        into.width = decoded->width;
        into.height = decoded->height;
        // Makes the picture fill its rgba before the next line moves it out, in case the decoder
        // returned a deferred texture.
        decoded->pixels();
        into.rgba = std::move(decoded->rgba);
        return true;
    });
    return texture;
}
// Refuses an empty name, a leading slash, a backslash and two dots in a row: "ui/icon" passes,
// while "../icon" and even "a..b" do not.
bool safeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name[0] != '/' &&
           name.find('\\') == std::string::npos;
}
}  // namespace

void Resources::setAssetsDir(const std::string& dir) {
    state().assetsDir = dir;
    // Sprites are cached by bare name and would still come from the old folder. Textures are keyed
    // by path, so they can stay.
    state().cache.clear();
}
const std::string& Resources::assetsDir() { return state().assetsDir; }

bool Resources::spriteExists(const std::string& name) {
    if (!safeName(name)) return false;
    for (auto& [id, source] : state().sources)
        if (source(name)) return true;
    return std::filesystem::exists(std::filesystem::path(state().assetsDir) / "images" / (name + ".png"));
}

std::shared_ptr<Sprite> Resources::loadSprite(const std::string& name) {
    if (!safeName(name)) return nullptr;
    // Sources come before the cache, so one added later overrides a built-in sprite already
    // cached. The map is ordered by id, so the earliest registered source wins.
    for (auto& [id, source] : state().sources)
        if (auto s = source(name)) return s;
    auto& cache = state().cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto sprite = loadSpriteUncached(name);
    if (sprite) cache[name] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Resources::loadSpriteUncached(const std::string& name) {
    if (!safeName(name)) return nullptr;
    for (auto& [id, source] : state().sources)
        if (auto s = source(name)) return s;
    // A sprite already cached is reused here; this method just never adds one.
    if (auto it = state().cache.find(name); it != state().cache.end()) return it->second;
    auto path = std::filesystem::path(state().assetsDir) / "images" / (name + ".png");
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The second call would overwrite ec and could hide a failure of the first, so it runs only
    // after a success.
    const auto modified = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    if (ec) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    if (state().decoder) {
        // Creates an empty entry for a new path. Its null texture fails the test below, and a
        // failed decode leaves the entry unchanged, so the next load tries again.
        auto& decoded = decodedFiles()[path.lexically_normal().string()];
        if (decoded.texture && decoded.size == size && decoded.modified == modified) {
            sprite->texture = decoded.texture;
        } else if (
            int width = 0, height = 0; state().sizeReader && [&] {
                auto head = readHead(path, kHeadBytes);
                std::string ignored;
                return head && state().sizeReader(*head, width, height, ignored);
            }()) {
            sprite->texture = deferredTexture(path, width, height);
            decoded = {size, modified, sprite->texture};
        } else {
            auto bytes = readFile(path);
            if (!bytes) return nullptr;
            std::string error;
            sprite->texture = state().decoder(*bytes, error);
            if (!sprite->texture) {
                Log::error("resources: cannot decode " + path.string() + ": " + error);
                return nullptr;
            }
            decoded = {size, modified, sprite->texture};
        }
    } else if (!readFile(path)) {
        // Without a decoder the file must still be readable; the sprite then gets a name but no
        // texture.
        return nullptr;
    }
    return sprite;
}

std::optional<std::string> Resources::loadText(const std::string& name) {
    if (!safeName(name)) return std::nullopt;
    auto base = std::filesystem::path(state().assetsDir) / "resources";
    // The bare name goes first, so "a.csv" opens that file, while "a" tries a, a.txt, a.csv and
    // a.json in turn.
    for (const char* ext : {"", ".txt", ".csv", ".json"})
        if (auto text = readFile(base / (name + ext))) return text;
    return std::nullopt;
}

void Resources::setDecoder(Decoder decoder, SizeReader sizeReader) {
    state().decoder = std::move(decoder);
    state().sizeReader = std::move(sizeReader);
    state().cache.clear();
    decodedFiles().clear();
}
const Resources::Decoder& Resources::decoder() { return state().decoder; }

int Resources::addSpriteSource(SpriteSource source) {
    // Ids start at 1 and start over after reset(), so an id must not be used across a reset.
    int id = ++state().nextSource;
    state().sources[id] = std::move(source);
    return id;
}
void Resources::removeSpriteSource(int id) { state().sources.erase(id); }
void Resources::clearCache() { state().cache.clear(); }
void Resources::reset() {
    // These three are copied out first because the assignment below replaces the whole State,
    // dropping sources, cache and id counter.
    auto dir = state().assetsDir;
    auto decoder = state().decoder;
    auto sizeReader = state().sizeReader;
    state() = State{};
    state().assetsDir = dir;
    state().decoder = decoder;
    state().sizeReader = sizeReader;
}

}  // namespace engine
