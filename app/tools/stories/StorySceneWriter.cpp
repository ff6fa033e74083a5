/*
 * Builds a story's scene as one JSON value by filling in a copy of the shared template. scene()
 * drives the work: it puts the tracks on the Camera, replaces the children of Characters with
 * newly built figures and those of Canvas/Levels with one object per chapter, and merges the
 * hand-written fragments last, so that they can override what was generated. The builders in the
 * unnamed namespace return JSON by value and share no state. Pieces are tied together by names and
 * object paths, so renaming one means changing the strings that point to it. A missing Characters
 * or Levels object is reported and the rest is still built.
 */
#include "app/tools/stories/StorySceneWriter.h"

#include "app/tools/stories/StoryBuilder.h"
#include "app/tools/stories/StoryCompiler.h"
#include "state/GameConstants.h"

namespace stories {
namespace {

using Json = nlohmann::ordered_json;

std::string num(long n) { return std::to_string(n); }

Json rect(double w = 1080, double h = 1920) {
    return Json{{"type", "RectTransform"}, {"anchoredPosition", {0, 0}}, {"sizeDelta", {w, h}}};
}

// An empty image leaves the "sprite" field out instead of writing an empty name. The Dress and
// Head pieces are made that way and carry a second component beside the renderer.
Json sprite(const std::string& layer, int order, const std::string& image = "") {
    Json s = {{"type", "SpriteRenderer"}, {"sortingLayerName", layer}, {"sortingOrder", order}};
    if (!image.empty()) s["sprite"] = image;
    return s;
}

// The component given here is always entry 0 of the list, and callers push further ones behind it;
// composedHeroine relies on that index. `head` lifts the piece by 4.4, so that head plate, face
// and mouth share one place on the figure.
Json piece(const std::string& name, Json component, bool head = false) {
    Json p = {{"name", name}};
    if (head) p["position"] = {0, 4.4, 0};
    p["components"] = Json::array({component});
    return p;
}

// A figure's record, animator and face drawer; it waits off the stage, right.
Json figure(const std::string& id, const std::string& nameKey, const std::string& color, bool faceDrawing) {
    Json f = {{"name", id}};
    Json drawer = {{"type", "StageFigure"}};
    // The drawer finds its pieces by path, so the figure must stay under Characters and its child
    // must be called Face. Without face drawing the field is left out; the mouth path is written
    // for every figure, so each one needs a Mouth child.
    if (faceDrawing) drawer["face"] = "Characters/" + id + "/Face";
    drawer["mouth"] = "Characters/" + id + "/Mouth";
    // The colour must come as "#" and six digits: the added FF is the alpha, so "#C2185B" becomes
    // the opaque "#C2185BFF".
    f["components"] = Json::array({Json{{"type", "ProxyCharacter"},
                                        {"nameText", nameKey},
                                        {"nameColor", color + "FF"},
                                        {"characterPositionInScene", -1}},
                                   Json{{"type", "Animator"}, {"controller", "StageFigure"}}, drawer});
    f["position"] = {9, -1.4, 0};
    f["scale"] = {0.75, 0.75, 1};
    f["children"] = Json::array();
    return f;
}

// The pieces of every figure lie on this one sorting layer, so the sorting order alone decides
// which piece covers which.
const std::string kLayer = "Layer_6";

// The heroine of stories 1 to 11: the chosen girl's whole figure as her dress, her head plate over it.
Json wholeHeroine(int story) {
    const std::string s = "S" + num(story);
    Json f = figure("You", StoryCompiler::castKey(story, "You"), "#C2185B", true);
    Json dress = piece("Dress", sprite(kLayer, 1));
    dress["components"].push_back(
        Json{{"type", "LevelDressScript"}, {"characterName", "You"}, {"canWear", true}});
    f["children"].push_back(dress);
    Json head = piece("Head", sprite(kLayer, 2), true);
    // Just the two ends of the picture's name are written, for story 3 "S3_You" and "_Head"; what
    // stands between them is not fixed in the scene.
    head["components"].push_back(
        Json{{"type", "SelectedGirlImage"}, {"prefix", s + "_You"}, {"suffix", "_Head"}});
    f["children"].push_back(head);
    f["children"].push_back(piece("Face", sprite(kLayer, 3, "Face_Idle1"), true));
    f["children"].push_back(piece("Mouth", sprite(kLayer, 4, "Mouth_None"), true));
    return f;
}

// The heroine of stories 12 to 14, built from her look pieces bottom to top; the colour pieces follow the
// look chosen for the story, the hair objects show the chosen style. Her face is drawn by the pieces, so
// the face drawer moves her mouth only.
Json composedHeroine(int story) {
    const std::string s = "S" + num(story) + "_You";
    Json f = figure("You", StoryCompiler::castKey(story, "You"), "#C2185B", false);
    // Both lambdas and the direct pieces below raise this one counter, so the order of the calls
    // is the drawing order: HairBack 1, Skin 2, Dress 3, Face 4, Eye 5, EyeLine 6, Lip 7,
    // EyeClosed 8, HairFront 9, Mouth 10. Moving a line restacks the figure.
    int order = 0;
    auto tinted = [&](const std::string& name, const std::string& image, const char* tint) {
        Json p = piece(name, sprite(kLayer, ++order, image));
        if (tint) p["components"].push_back(Json{{"type", tint}});
        return p;
    };
    // Four alternative styles share one sorting order, hence the single ++order before the loop.
    // The paths in hairStyles must match the children's names. In story 12 style 2 uses the
    // picture "S12_You_Hair2Back" behind the head and "S12_You_Hair2" in front.
    auto hair = [&](const std::string& name, const std::string& suffix) {
        Json h = {{"name", name}};
        Json styles = Json::array();
        for (int k = 0; k < 4; ++k) styles.push_back("Characters/You/" + name + "/Hair" + num(k));
        h["components"] = Json::array({Json{{"type", "HairStyleInGameScript"}, {"hairStyles", styles}}});
        h["children"] = Json::array();
        ++order;
        for (int k = 0; k < 4; ++k) {
            Json p = piece("Hair" + num(k), sprite(kLayer, order, s + "_Hair" + num(k) + suffix));
            p["components"].push_back(Json{{"type", "HairColorInGameScript"}});
            h["children"].push_back(p);
        }
        return h;
    };
    f["children"].push_back(hair("HairBack", "Back"));
    f["children"].push_back(tinted("Skin", s + "_Skin", "SkinInGameScript"));
    Json dress = piece("Dress", sprite(kLayer, ++order));
    dress["components"].push_back(
        Json{{"type", "LevelDressScript"}, {"characterName", "You"}, {"canWear", true}});
    f["children"].push_back(dress);
    f["children"].push_back(tinted("Face", s + "_Face", nullptr));
    f["children"].push_back(tinted("Eye", s + "_Eye", "EyeColorInGameScript"));
    f["children"].push_back(tinted("EyeLine", s + "_EyeLine", nullptr));
    f["children"].push_back(tinted("Lip", s + "_Lip", "LipInGameScript"));
    Json closed = tinted("EyeClosed", s + "_EyeClosed", "EyeClosedScript");
    // Entry 0 is the sprite renderer, so the closed lids start hidden, while the EyeClosedScript
    // behind it stays enabled.
    closed["components"][0]["enabled"] = false;
    f["children"].push_back(closed);
    f["children"].push_back(hair("HairFront", ""));
    // The mouth comes last to lie above the front hair, and it alone among her pieces is raised to
    // head height.
    f["children"].push_back(piece("Mouth", sprite(kLayer, ++order, "Mouth_None"), true));
    return f;
}

// The sorting orders match those of wholeHeroine; 2 stays free here because a cast member's body
// has no separate head plate.
Json castFigure(int story, const CastMember& m) {
    Json f = figure(m.id, StoryCompiler::castKey(story, m.id), m.color, true);
    f["children"].push_back(piece("Body", sprite(kLayer, 1, "S" + num(story) + "_" + m.id + "_Body")));
    f["children"].push_back(piece("Face", sprite(kLayer, 3, "Face_Idle1"), true));
    f["children"].push_back(piece("Mouth", sprite(kLayer, 4, "Mouth_None"), true));
    return f;
}

// Returns the first object of that name, or null, also when the list itself is null. The pointer
// goes into the list, so it must not be used after something is added to that list.
Json* child(Json& objects, const std::string& name) {
    for (auto& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

}  // namespace

std::string StorySceneWriter::scenePath(int story) {
    if (StoryBuilder::isDownloaded(story))
        return "assets/bundles/Story" + num(story) + "/scenes/Story" + num(story) + "Scene.json";
    return "assets/scenes/Story" + num(story) + "Scene.json";
}

std::vector<std::string> StorySceneWriter::pictures(const Manifest& manifest) {
    std::vector<std::string> out;
    // The same name is built in castFigure; change both together, or the check looks for a picture
    // the scene does not show.
    for (auto& m : manifest.cast) out.push_back("S" + num(manifest.story) + "_" + m.id + "_Body");
    return out;
}

std::vector<std::string> StorySceneWriter::music(const Manifest& manifest) {
    // A list in the manifest is taken as it stands, whatever its length; the genre's default
    // always has two tracks.
    if (!manifest.music.empty()) return manifest.music;
    // The first genre of the story's that has music of its own sets the mood; drama is the mood of a story
    // whose genres have none of their own ("Drama, Comedy" plays comedy, "Adventure, Horror" horror).
    const std::string genre = state::GameConstants::getGenre(manifest.story);
    struct Mood {
        const char* genre;
        const char* kind;
    };
    static const Mood moods[] = {
        {"Romance", "Romance"},  {"Comedy", "Comedy"},       {"Mystery", "Mystery"},
        {"Thriller", "Mystery"}, {"Crime", "Mystery"},       {"Suspense", "Suspense"},
        {"Horror", "Horror"},    {"Supernatural", "Horror"}, {"Fantasy", "Mystery"}};
    std::string kind = "Drama";
    size_t first = std::string::npos;
    // The earliest place in the genre text wins, not the order of the table. For "Comedy,
    // Romance", Romance is found first at 8 and then beaten by Comedy at 0. A genre that is not
    // found gives npos, which is not less than even the starting value, so "Drama" stays when
    // nothing matches.
    for (const Mood& m : moods)
        if (size_t at = genre.find(m.genre); at < first) {
            first = at;
            kind = m.kind;
        }
    return {"Music_Story_" + kind + "_A", "Music_Story_" + kind + "_B"};
}

void StorySceneWriter::merge(Json& objects, const Json& fragmentObjects) {
    for (auto& o : fragmentObjects) {
        // An entry without a name cannot be matched and is added as new.
        Json* existing =
            o.is_object() && o.contains("name") ? child(objects, o["name"].get<std::string>()) : nullptr;
        if (!existing) {
            objects.push_back(o);
            continue;
        }
        // Fields other than the two lists are replaced whole, so a fragment's "position" must give
        // all its coordinates.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == "children") {
                if (!existing->contains("children")) (*existing)["children"] = Json::array();
                merge((*existing)["children"], *it);
            } else if (it.key() == "components" && it->is_array()) {
                if (!existing->contains("components")) (*existing)["components"] = Json::array();
                for (auto& c : *it) {
                    bool replaced = false;
                    // A component is replaced as a whole, not field by field: a fragment's
                    // SpriteRenderer that names just a sprite loses the sorting layer and order.
                    // The loop does not stop at the first hit, so several components of that type
                    // would all become the fragment's.
                    for (auto& e : (*existing)["components"])
                        if (e.value("type", "") == c.value("type", "")) e = c, replaced = true;
                    if (!replaced) (*existing)["components"].push_back(c);
                }
            } else {
                (*existing)[it.key()] = *it;
            }
        }
    }
}

StorySceneWriter::Json StorySceneWriter::scene(const Json& sceneTemplate, const Manifest& manifest,
                                               const std::vector<int>& chapters,
                                               const std::vector<std::pair<std::string, Json>>& extras,
                                               Diagnostics& diagnostics) {
    const int n = manifest.story;
    Json scene = sceneTemplate;
    scene["comment"] = "Story " + num(n) + " (" + state::GameConstants::getStoryName(n) +
                       "). Made by starling-build-stories from assets/stories/Story" + num(n) +
                       " and assets/stories/SceneTemplate.json: edit those, not this file. "
                       "Levels/Level<c>/S1 is chapter c's flowchart; "
                       "its lines are keys of assets/localization/Story" +
                       num(n) + ".csv.";
    // Taken after "comment" is set on purpose: ordered_json keeps its keys in a vector, so a new
    // root key could move the others and leave this reference dangling.
    Json& objects = scene["objects"];
    if (Json* camera = child(objects, "Camera"))
        for (auto& c : (*camera)["components"])
            if (c.value("type", "") == "OrriMusicManager") c["audioclips"] = music(manifest);
    if (Json* characters = child(objects, "Characters")) {
        // Children the template has under Characters are dropped; the heroine comes first, then
        // the cast in manifest order.
        Json list = Json::array();
        list.push_back(n >= 12 ? composedHeroine(n) : wholeHeroine(n));
        for (auto& m : manifest.cast) list.push_back(castFigure(n, m));
        (*characters)["children"] = list;
    } else {
        diagnostics.error("assets/stories/SceneTemplate.json", 1,
                          "the template has no root object Characters");
    }
    Json* levels = nullptr;
    if (Json* canvas = child(objects, "Canvas"))
        if (canvas->contains("children")) levels = child((*canvas)["children"], "Levels");
    if (!levels) {
        diagnostics.error("assets/stories/SceneTemplate.json", 1, "the template has no Canvas/Levels");
    } else {
        Json list = Json::array();
        // The larger of the game's chapter count and the highest scripted chapter: with 12
        // chapters in the game, scripts 1 and 2 give 12 levels, while a script 14 gives 14. The
        // test for empty is needed because max_element then returns end(), which must not be
        // dereferenced.
        const int total =
            std::max(state::GameConstants::totalChaptersInStory(n),
                     chapters.empty() ? 0 : *std::max_element(chapters.begin(), chapters.end()));
        for (int c = 1; c <= total; ++c) {
            Json level = {
                {"name", "Level" + num(c)}, {"active", false}, {"components", Json::array({rect()})}};
            Json children = Json::array();
            // A chapter without a script still gets its Level object, with an empty list of
            // children.
            if (std::find(chapters.begin(), chapters.end(), c) != chapters.end())
                children.push_back(Json{
                    {"name", "S1"},
                    {"components", Json::array({Json{{"type", "Flowchart"},
                                                     {"file", StoryBuilder::flowchartReference(n, c)}}})}});
            level["children"] = children;
            list.push_back(level);
        }
        (*levels)["children"] = list;
    }
    // This must stay after the figures and levels are in place, since those steps replace whole
    // child lists and would wipe out what a fragment added there.
    for (auto& [file, fragment] : extras) {
        if (!fragment.is_object() || !fragment.contains("objects") || !fragment["objects"].is_array()) {
            diagnostics.error(file, 1, "a scene fragment is a JSON object with a list \"objects\"");
            continue;
        }
        merge(objects, fragment["objects"]);
    }
    return scene;
}

}  // namespace stories
