/*
 * Checks a content set's story scenes and the flowcharts behind their chapters, and appends the
 * findings to a list of problems and a list of warnings. For each story scene that is present, a
 * StoryCheck indexes the scene's objects by path, follows the chapter levels to their flowcharts,
 * checks those and returns the file names. The rule's entry point then compares these names with
 * the flowchart files of the content to find ones that no chapter plays. Texts and persistent
 * objects come from the assets folder and are cached in function statics, which are rebuilt when
 * the stamp of the files behind them changes.
 */
#include "content/StoryContentRules.h"

#include "engine/TypeRegistry.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Resources.h"
#include "flow/Flowchart.h"
#include "flow/FlowchartLoader.h"
#include "flow/FlowchartPaths.h"
#include "flow/commands/Menu.h"
#include "flow/commands/Say.h"
#include "localization/TextLocalization.h"
#include "state/GameConstants.h"

namespace content {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using Content = flow::ContentValidator::Content;

// Stories are numbered from 1 up to and including this value, both when scenes are looked up and
// when a flowchart file is matched to its story.
constexpr int kStories = 14;
// The names are compared as whole strings with the column names of the localization table, so a
// different spelling here would make a language count as missing.
const char* const kLanguages[] = {"English", "French",     "Italian", "German",
                                  "Spanish", "Portuguese", "Russian"};

// The objects of a scene document by path, with their component types.
struct SceneObjects {
    // Doubles as the set of existing paths: an object without components still gets an entry, with
    // an empty list. Objects that share a path share one entry.
    std::map<std::string, std::vector<std::string>> components;  // path → component types
    std::map<std::string, std::vector<std::string>> children;    // path → child paths
    std::map<std::string, std::vector<std::string>> flowcharts;  // path → files of its Flowcharts
    std::vector<std::string> music;                              // the tracks of its music managers
    bool hasMusicManager = false;
    std::string levels;  // the first object named "Levels"
    bool hasStorySession = false;

    // Records an object and then, depth first, its children under slash-joined paths: a child
    // "Level1" of a root object "Levels" is stored as "Levels/Level1". An entry that is not a JSON
    // object is skipped.
    void add(const json& o, const std::string& parent) {
        if (!o.is_object()) return;
        std::string name = o.value("name", "");
        std::string path = parent.empty() ? name : parent + "/" + name;
        auto& types = components[path];
        if (o.contains("components") && o["components"].is_array())
            for (auto& c : o["components"]) {
                if (!c.is_object()) continue;
                std::string type = c.value("type", "");
                types.push_back(type);
                if (type == "StoryScript") hasStorySession = true;
                if (type == "OrriMusicManager") {
                    hasMusicManager = true;
                    if (c.contains("audioclips") && c["audioclips"].is_array())
                        for (auto& clip : c["audioclips"])
                            if (clip.is_string()) music.push_back(clip.get<std::string>());
                }
                if (type == "Flowchart" && c.contains("file") && c["file"].is_string())
                    flowcharts[path].push_back(c["file"].get<std::string>());
            }
        // The parent is handled before its children, so "first" means first in depth-first
        // document order. Later objects of the same name do not replace it.
        if (name == "Levels" && levels.empty()) levels = path;
        if (!parent.empty()) children[parent].push_back(path);
        if (o.contains("children") && o["children"].is_array())
            for (auto& ch : o["children"]) add(ch, path);
    }
    // Flowchart files of an object and everything under it.
    void flowchartsUnder(const std::string& path, std::vector<std::string>& out) const {
        // The object's own files come first, then those of its children in document order. Paths
        // without a Flowchart or without children have no map entry, hence find instead of
        // operator[].
        if (auto it = flowcharts.find(path); it != flowcharts.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
        if (auto it = children.find(path); it != children.end())
            for (auto& child : it->second) flowchartsUnder(child, out);
    }
};

bool readScene(const std::string& text, SceneObjects& out) {
    // With exceptions turned off, malformed text gives a discarded value, so bad or empty input
    // ends in false with out left untouched.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return false;
    for (auto& o : doc["objects"]) out.add(o, "");
    return true;
}

// What identifies the state of the files the check reads from the assets folder: the folder and the
// modification times of the localization files and the persistent scene.
std::string assetsStamp() {
    std::string stamp = engine::Resources::assetsDir();
    std::error_code ec;
    fs::path dir(engine::Resources::assetsDir());
    std::vector<fs::path> files = {dir / "resources" / "Localization.json",
                                   dir / "scenes" / "Preloader.json"};
    // If the localization folder cannot be opened, ec is set and the loop does not run; the stamp
    // then covers just the two fixed files.
    for (auto it = fs::directory_iterator(dir / "localization", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        files.push_back(it->path());
    for (auto& f : files) {
        auto time = fs::last_write_time(f, ec);
        // A file whose time cannot be read is entered as "-", so the stamp changes when the file
        // appears later or goes away.
        stamp +=
            "|" + f.filename().string() + ":" + (ec ? "-" : std::to_string(time.time_since_epoch().count()));
    }
    return stamp;
}

// Objects of the persistent scene (the Preloader's), which every scene can reach.
const std::set<std::string>& persistentObjects() {
    static std::string stamp;
    static std::set<std::string> paths;
    // The stamp starts out empty while assetsStamp() always names at least the two fixed files, so
    // the first call always loads. The returned reference stays valid, but its contents change
    // when a later call finds a new stamp.
    if (stamp == assetsStamp()) return paths;
    stamp = assetsStamp();
    paths.clear();
    // If the file cannot be opened, the text stays empty, readScene fails and the set remains
    // empty; references are then matched against the story scene alone.
    std::ifstream in(fs::path(engine::Resources::assetsDir()) / "scenes" / "Preloader.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SceneObjects objects;
    if (readScene(text.str(), objects))
        for (auto& [path, types] : objects.components) paths.insert(path);
    return paths;
}

// The localization table of the assets folder: key → texts by language column.
struct Table {
    // Position i here names the language of position i in each key's list of texts.
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> texts;
};

// Loads the table through the global TextLocalization and copies its rows into the static, so the
// result does not depend on what the closing reset does. Since reset is called before and after
// loading, callers must not count on TextLocalization keeping its state across this call.
const Table& table() {
    static std::string stamp;
    static Table t;
    if (stamp == assetsStamp()) return t;
    stamp = assetsStamp();
    using localization::TextLocalization;
    TextLocalization::reset();
    TextLocalization::Init();
    t.languages = TextLocalization::AvailableLanguages();
    t.texts.clear();
    for (auto& key : TextLocalization::Keys())
        if (auto* all = TextLocalization::GetAll(key)) t.texts[key] = *all;
    TextLocalization::reset();
    return t;
}

// The story of a flowchart file: "flowcharts/Story<n>/..." or "flowcharts/Story<n>Chapter<c>.json".
int storyOfFlowchart(const std::string& file) {
    const std::string prefix = "flowcharts/Story";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The result 0 stands for "no story" throughout.
    if (file.rfind(prefix, 0) != 0) return 0;
    size_t i = prefix.size(), start = i;
    while (i < file.size() && std::isdigit(static_cast<unsigned char>(file[i]))) ++i;
    // One or two digits are accepted, which also keeps stoi within range:
    // "flowcharts/Story12/a.json" gives 12, "flowcharts/Story123/a.json" gives 0.
    if (i == start || i - start > 2) return 0;
    std::string rest = file.substr(i);
    // What follows the number must be a folder separator or "Chapter":
    // "flowcharts/Story3Chapter2.json" belongs to story 3, while "flowcharts/Story3Extra.json"
    // belongs to none.
    if (rest.rfind("/", 0) != 0 && rest.rfind("Chapter", 0) != 0) return 0;
    return std::stoi(file.substr(start, i - start));
}

// Checks one story scene. It keeps references to the content, the scene and both lists, so it must
// not outlive them. run() fills objects_ first, and the chapter checks read it.
class StoryCheck {
  public:
    StoryCheck(const Content& content, int story, const Content::File& scene,
               std::vector<std::string>& problems, std::vector<std::string>& warnings)
        : content_(content), story_(story), scene_(scene), problems_(problems), warnings_(warnings) {}

    // The flowchart files the scene's chapters name.
    std::set<std::string> run() {
        std::set<std::string> named;
        if (!readScene(scene_.text, objects_)) return named;  // reported by the scene check
        if (!objects_.hasStorySession) {
            // check() recognizes a placeholder by an empty result together with a new warning, so
            // this branch has to add a warning and return no names.
            warnings_.push_back(scene_.label +
                                ": warning: a placeholder without the story session (StoryScript); "
                                "none of its chapters can be played yet");
            return named;
        }
        if (objects_.levels.empty()) {
            problem("has no \"Levels\" object; no chapter can be played");
            return named;
        }
        // Missing music is reported without ending the check, so the chapters' own problems still
        // show up in the same run.
        if (objects_.music.empty())
            problem(std::string(objects_.hasMusicManager ? "its music manager names no track"
                                                         : "has no music manager (OrriMusicManager)") +
                    "; the chapters would play in silence");
        // Tracks are named without folder or extension: a clip "Theme" must exist as
        // audio/Theme.wav in the assets folder.
        for (auto& clip : objects_.music)
            if (!fs::is_regular_file(fs::path(engine::Resources::assetsDir()) / "audio" / (clip + ".wav")))
                problem("music track \"" + clip + "\" is not in the game's sounds (audio/" + clip + ".wav)");
        const int chapters = state::GameConstants::totalChaptersInStory(story_);
        for (int c = 1; c <= chapters; ++c) {
            // Levels are looked up by full path, wherever the "Levels" object sits: with
            // "Stage/Levels", chapter 2 must be "Stage/Levels/Level2". A gap does not stop the
            // loop, so each missing chapter is reported.
            std::string level = objects_.levels + "/Level" + std::to_string(c);
            if (!objects_.components.count(level)) {
                problem("\"" + level + "\" is missing: chapter " + std::to_string(c) + " of " +
                        std::to_string(chapters) + " cannot be played");
                continue;
            }
            std::vector<std::string> files;
            // The Flowchart may sit on the level object itself or anywhere below it, and a level
            // may hold several; each of them is checked as this chapter.
            objects_.flowchartsUnder(level, files);
            if (files.empty()) {
                problem("\"" + level + "\" holds no Flowchart: chapter " + std::to_string(c) +
                        " has no content");
                continue;
            }
            for (auto& file : files) {
                // Stored in generic form because check() looks up the keys of content.flowcharts
                // in this set. The name is added even if the file turns out not to load.
                named.insert(fs::path(file).generic_string());
                chapter(c, file);
            }
        }
        return named;
    }

  private:
    void problem(const std::string& text) { problems_.push_back(scene_.label + ": " + text); }

    // Finds a flowchart in the content being checked first and in the assets folder second. In the
    // second case the result points at builtIn, so the caller must keep that object alive as long
    // as it uses the pointer.
    const Content::File* flowchartFile(const std::string& file, Content::File& builtIn) const {
        if (const Content::File* own = content_.flowchart(file)) return own;
        std::ifstream in(fs::path(engine::Resources::assetsDir()) / file, std::ios::binary);
        if (!in) return nullptr;  // reported by the scene check
        std::ostringstream text;
        text << in.rdbuf();
        builtIn = {(fs::path(engine::Resources::assetsDir()) / file).string(), text.str()};
        return &builtIn;
    }

    void chapter(int c, const std::string& file) {
        Content::File builtIn;
        const Content::File* f = flowchartFile(file, builtIn);
        if (!f) return;
        flow::Flowchart chart;
        std::vector<std::string> loadProblems;
        std::vector<flow::LoadContext::ObjectReference> references;
        if (!flow::FlowchartLoader::load(chart, f->text, f->label, true, loadProblems, references)) return;
        const std::string where = f->label + ": chapter " + std::to_string(c) + ": ";

        // A hidden-object level changes the ending the chapter must reach: with one, each path has
        // to arrive at "HiddenObjectScene", without one at "EndScene".
        std::optional<int> hiddenLevel = state::GameConstants::hiddenObjectLevel(story_, c);
        const std::string ending = hiddenLevel ? "HiddenObjectScene" : "EndScene";
        auto paths = flow::FlowchartPaths::check(chart, {ending});
        if (!paths.hasStart)
            problems_.push_back(
                where + "no start save point (SavePoint with isStartPoint); the chapter never begins");
        for (auto& dead : paths.deadEnds)
            problems_.push_back(where + dead +
                                (hiddenLevel ? " (the chapter hands over to its hidden-object level " +
                                                   std::to_string(*hiddenLevel) + ": \"HiddenObjectScene\")"
                                             : " (the chapter ends on \"EndScene\")"));
        // An unreached block does not keep the chapter from being played, so it is a warning,
        // unlike a dead end.
        for (auto& block : paths.unreached)
            warnings_.push_back(where + "warning: block \"" + block +
                                "\" is never run from the chapter's start");

        for (const auto& block : chart.blocks())
            for (const auto& command : block->commands()) {
                std::string text;
                // The stored text of a line or option is itself the localization key. Other
                // commands leave the string empty and are skipped, as are lines and options
                // without text.
                if (auto* say = dynamic_cast<const flow::Say*>(command.get())) text = say->storyText;
                if (auto* menu = dynamic_cast<const flow::Menu*>(command.get())) text = menu->text;
                if (!text.empty())
                    checkText(where + "block \"" + block->blockName() + "\" command " +
                                  std::to_string(command->commandIndex()) + ": ",
                              text);
            }

        for (auto& ref : references) {
            // A command may name an object of this scene or one of the persistent scene; only a
            // path found in neither is a problem.
            if (objects_.components.count(ref.path) || persistentObjects().count(ref.path)) continue;
            problems_.push_back(f->label + ": " + ref.where + ": \"" + ref.path + "\" is not an object of " +
                                scene_.label + " (chapter " + std::to_string(c) + ")");
        }
    }

    // Reports a key that the table lacks and stops there. Otherwise it collects the languages at
    // fault, so one text yields at most two problems: one for missing translations and one for a
    // missing heroine name.
    void checkText(const std::string& where, const std::string& key) {
        const Table& t = table();
        auto it = t.texts.find(key);
        if (it == t.texts.end()) {
            problems_.push_back(where + "text \"" + key + "\" is not a key of the localization table");
            return;
        }
        const auto& texts = it->second;
        auto column = [&](const std::string& language) -> const std::string* {
            // A row can be shorter than the language list. Bounding the index by both lengths
            // turns an absent cell into a null pointer, just like an unknown language.
            for (size_t i = 0; i < t.languages.size() && i < texts.size(); ++i)
                if (t.languages[i] == language) return &texts[i];
            return nullptr;
        };
        const std::string* english = column("English");
        // Without an English text there is nothing to compare with, so the name rule is not
        // applied; the missing English text is reported by itself.
        bool namesHeroine = english && english->find("{$name}") != std::string::npos;
        std::vector<std::string> missing, unnamed;
        for (const char* language : kLanguages) {
            // German may be absent from story 4 on. A German text that does exist there is still
            // held to the heroine name rule, because only the missing case looks at this flag.
            bool required = std::string(language) != "German" || story_ <= 3;
            const std::string* text = column(language);
            if (!text || text->empty()) {
                if (required) missing.push_back(language);
                continue;
            }
            if (namesHeroine && text->find("{$name}") == std::string::npos) unnamed.push_back(language);
        }
        auto list = [](const std::vector<std::string>& v) {
            std::string out;
            for (auto& s : v) out += (out.empty() ? "" : ", ") + s;
            return out;
        };
        if (!missing.empty())
            problems_.push_back(where + "text \"" + key + "\" has no " + list(missing) + " text");
        if (!unnamed.empty())
            problems_.push_back(where + "text \"" + key +
                                "\" names the heroine ({$name}) in English but not in " + list(unnamed));
    }

    const Content& content_;
    int story_;
    const Content::File& scene_;
    std::vector<std::string>& problems_;
    std::vector<std::string>& warnings_;
    SceneObjects objects_;
};

}  // namespace

void StoryContentRules::check(const Content& content, std::vector<std::string>& problems,
                              std::vector<std::string>& warnings) {
    // Scenes without an entry in the content get no key here, which lets the second loop tell a
    // missing scene from a scene whose chapters name nothing.
    std::map<int, std::set<std::string>> named;  // story → flowchart files its chapters name
    std::set<int> placeholders;
    for (int story = 1; story <= kStories; ++story) {
        auto it = content.scenes.find(state::GameConstants::getSceneName(story));
        if (it == content.scenes.end()) continue;
        size_t before = warnings.size();
        named[story] = StoryCheck(content, story, it->second, problems, warnings).run();
        // The set is also empty for a scene that cannot be read or has no levels, but those cases
        // add no warning, so comparing the warning count singles out the placeholder.
        if (named[story].empty() && warnings.size() > before) placeholders.insert(story);
    }
    for (auto& [file, f] : content.flowcharts) {
        int story = storyOfFlowchart(file);
        // Skips files that belong to no story, which arrive here as 0, and those of placeholder
        // scenes, whose chapters were never examined.
        if (story < 1 || story > kStories || placeholders.count(story)) continue;
        if (!named.count(story)) {
            // Flowcharts checked on their own, outside a bundle and without any scene, may lack
            // their story scene; in other content its absence is a problem.
            if (content.bundle || !content.scenes.empty())
                problems.push_back(f.label + ": belongs to story " + std::to_string(story) +
                                   ", whose scene " + state::GameConstants::getSceneName(story) +
                                   " is not in " + content.label);
            continue;
        }
        if (!named[story].count(file))
            problems.push_back(f.label + ": no chapter of " + state::GameConstants::getSceneName(story) +
                               " names this flowchart (no \"Levels/Level<c>\" holds it); it is never played");
    }
}

void StoryContentRules::install() {
    flow::ContentValidator::addRule("story scenes", &StoryContentRules::check);
}

// Installed with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&StoryContentRules::install), true);

}  // namespace content
