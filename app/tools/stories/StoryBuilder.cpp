/*
 * Turns story manifests and chapter scripts into flowcharts, a localization table and a scene per
 * story, collected in memory as a map from path to text. `run` calls `buildStory` for each chosen
 * story, which parses, compiles, merges in rows kept from the table on disk, and hands over its
 * files only when nothing is wrong or missing. `run` then adds the list of tables and compares
 * every collected file with the disk, writing or reporting those that differ. Problems in the
 * sources gather in `Diagnostics` while the work goes on, so one run can show many of them.
 */
#include "app/tools/stories/StoryBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "app/tools/stories/JsonFormat.h"
#include "app/tools/stories/StorySceneWriter.h"
#include "app/tools/stories/StoryScriptParser.h"
#include "localization/CSVReader.h"
#include "state/GameConstants.h"

namespace stories {
namespace fs = std::filesystem;
namespace {

std::string num(long n) { return std::to_string(n); }

// Reads in binary mode, so line endings arrive unchanged and the content can be compared byte for
// byte. When the file cannot be opened, `text` keeps its old value; an empty file counts as read.
bool readFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream os;
    os << in.rdbuf();
    text = os.str();
    return true;
}

// Writes through a temporary file renamed over the old one, so a reader never sees half a file.
bool writeFile(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // A failure here needs no check of its own: without the folder, opening the temporary file
    // fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing before the test flushes the buffer, so an error that shows only at that point,
        // such as a full disk, is caught before the rename replaces the old file.
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Quotes a field only when it holds a comma, a quote or a line break, or begins or ends with a
// space. Inner quotes are doubled: say "hi" becomes "say ""hi""".
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos &&
        (s.empty() || (s.front() != ' ' && s.back() != ' ')))
        return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

// A folder counts only if its name is exactly Story and a number without leading zeros, and it
// holds a story.txt. A missing assets/stories gives an empty list, not an error.
std::vector<int> StoryBuilder::storiesIn(const std::string& root) {
    std::vector<int> out;
    const fs::path dir = fs::path(root) / "assets" / "stories";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    static const std::regex folder(R"(Story([1-9][0-9]*))");
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && std::regex_match(name, m, folder) &&
            fs::exists(entry.path() / "story.txt"))
            out.push_back(std::stoi(m[1]));
    }
    // Directory order is unspecified. Sorting the numbers rather than the names puts story 10
    // after story 9.
    std::sort(out.begin(), out.end());
    return out;
}

// Chapter 2 of story 5 goes to assets/flowcharts/Story5/Chapter2.json, and chapter 2 of story 7 to
// assets/bundles/Story7/flowcharts/Story7Chapter2.json. `buildStory` also uses this path to find
// chapters that have a flowchart but no script.
std::string StoryBuilder::flowchartPath(int story, int chapter) {
    if (isDownloaded(story))
        return "assets/bundles/Story" + num(story) + "/flowcharts/Story" + num(story) + "Chapter" +
               num(chapter) + ".json";
    return "assets/flowcharts/Story" + num(story) + "/Chapter" + num(chapter) + ".json";
}

// This is the tail of `flowchartPath`, counted from assets/ for a built-in story and from the
// bundle's own folder for a downloaded one. Change the two together, or the reference no longer
// names the file that was written.
std::string StoryBuilder::flowchartReference(int story, int chapter) {
    if (isDownloaded(story)) return "flowcharts/Story" + num(story) + "Chapter" + num(chapter) + ".json";
    return "flowcharts/Story" + num(story) + "/Chapter" + num(chapter) + ".json";
}

// The header fixes the column order, and each row's texts are written in the order they are held,
// with no padding, so they must already follow it.
std::string StoryBuilder::csv(const std::vector<LocalizationRow>& rows) {
    std::string out = "KEY,English,French,Italian,German,Spanish,Portuguese,Russian\n";
    for (auto& r : rows) {
        out += csvField(r.key);
        for (auto& t : r.texts) out += "," + csvField(t);
        out += "\n";
    }
    return out;
}

// The JSON is parsed only to validate it and to see which tables are listed. New names are
// inserted into the original text, which keeps the file's own layout. On an error the text comes
// back unchanged and `error` is set.
std::string StoryBuilder::registerTables(const std::string& text, const std::vector<int>& stories,
                                         std::string& error) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("files") || !parsed["files"].is_array()) {
        error = "assets/resources/Localization.json has no list \"files\"";
        return text;
    }
    std::string out = text;
    for (int story : stories) {
        const std::string name = "Story" + num(story) + ".csv";
        bool listed = false;
        for (auto& f : parsed["files"]) listed = listed || (f.is_string() && f.get<std::string>() == name);
        if (listed) continue;
        // Searched afresh for each story, because the previous insertion moved the end of the
        // list. The new name goes after the last quote before the closing bracket: ["A.csv"]
        // becomes ["A.csv", "Story5.csv"].
        const auto files = out.find("\"files\"");
        const auto close = out.find(']', files);
        const auto lastQuote = out.rfind('"', close);
        // The key with its quotes is 7 characters long, so a last quote before `files + 7` belongs
        // to the key itself. The list then holds no name to insert after, and an empty list is
        // reported as an error.
        if (files == std::string::npos || close == std::string::npos || lastQuote == std::string::npos ||
            lastQuote < files + 7) {
            error = "assets/resources/Localization.json: cannot find the end of the list \"files\"";
            return text;
        }
        out.insert(lastQuote + 1, ", \"" + name + "\"");
    }
    return out;
}

// Each result completes the phrase "needs ..." that `run` prints. Chapters 1 to 3 face the longer
// opening rules, and in story 2 chapters 1 to 10 do: chapter 4 needs 60 lines in story 2 but 15 in
// story 5.
std::vector<std::string> StoryBuilder::shortfalls(int story, const ChapterStats& s) {
    std::vector<std::string> out;
    const bool opening = s.chapter <= (story == 2 ? 10 : 3);
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) out.push_back(what);
    };
    if (opening) {
        need(s.minLines >= 60, "at least 60 lines on every way (the shortest has " + num(s.minLines) + ")");
        need(s.places >= 2, "at least two places (" + num(s.places) + ")");
        need(s.choices >= 3, "at least three choices (" + num(s.choices) + ")");
        need(s.premium >= 1, "a premium option");
        need(s.namesHeroine, "the heroine's name {$name}");
        need(s.savePoints >= 2, "at least two save points (" + num(s.savePoints) + ")");
        need(s.staged, "characters on the stage");
    } else {
        need(s.minLines >= 15, "at least 15 lines on every way (the shortest has " + num(s.minLines) + ")");
        need(s.choices >= 1, "a choice");
        need(s.savePoints >= 1, "a save point");
    }
    return out;
}

bool StoryBuilder::pictureExists(const std::string& root, const std::string& name) {
    std::error_code ec;
    const fs::path assets = fs::path(root) / "assets";
    if (fs::exists(assets / "images" / (name + ".png"), ec) ||
        fs::exists(assets / "resources" / (name + ".bytes"), ec))
        return true;
    // Looks in each folder directly under packs. The error code overloads keep a missing packs
    // folder from throwing: the loop simply does not run and the picture counts as absent.
    for (auto it = fs::directory_iterator(assets / "packs", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (fs::exists(it->path() / (name + ".bytes"), ec)) return true;
    return false;
}

// Returns false only for errors. A story that waits for pictures or chapters returns true with
// `missingArt` filled and `files` untouched, so the caller has to look at both. With a null
// `missingArt`, neither pictures nor unscripted chapters are checked and the files are handed over
// regardless.
bool StoryBuilder::buildStory(const std::string& root, int story, FileSet& files, Diagnostics& diagnostics,
                              std::vector<ChapterStats>* stats, std::vector<std::string>* missingArt,
                              const std::string& artRoot, bool partial) {
    // A separate list for this story, so errors of stories built earlier do not make this one
    // fail. It is appended to the shared list on every way out.
    Diagnostics d;
    const std::string folder = "assets/stories/Story" + num(story);
    const fs::path dir = fs::path(root) / folder;
    std::string text;
    if (!readFile(dir / "story.txt", text)) {
        d.error(folder + "/story.txt", 1, "cannot read the manifest");
        diagnostics.append(d);
        return false;
    }
    Manifest manifest = StoryScriptParser::parseManifest(folder + "/story.txt", text, d);
    if (manifest.story != story)
        d.error(manifest.file, 1,
                "the folder Story" + num(story) + " holds the manifest of story " + num(manifest.story));
    // After a mismatch is reported, the folder's number wins, so the keys and paths made from here
    // on belong to the folder being built.
    manifest.story = story;
    StoryCompiler compiler(manifest, d);
    std::vector<LocalizationRow> rows = compiler.manifestRows();
    FileSet out;
    std::set<std::string> pictures;
    std::vector<int> chapters;
    {
        static const std::regex chapterFile(R"(Chapter([1-9][0-9]*)\.txt)");
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(dir, ec)) {
            std::smatch m;
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, m, chapterFile)) chapters.push_back(std::stoi(m[1]));
        }
        std::sort(chapters.begin(), chapters.end());
    }
    // A story without chapter scripts yet (its manifest landed first) writes nothing: its tables may still
    // be hand-made.
    if (chapters.empty()) {
        // Returning true with no files and nothing missing is how `run` recognizes a story without
        // chapter scripts. Errors in the manifest still make it fail.
        diagnostics.append(d);
        if (missingArt) missingArt->clear();
        return d.empty();
    }
    for (size_t i = 0; i < chapters.size(); ++i) {
        const int c = chapters[i];
        const std::string file = folder + "/Chapter" + num(c) + ".txt";
        // With the chapters sorted, the one at index i must be i + 1. Given chapters 1, 2 and 4,
        // index 2 holds 4 instead of 3, and the message says that chapter 4 follows chapter 2.
        if (c != static_cast<int>(i) + 1) {
            d.error(file, 1,
                    "chapter " + num(c) + " follows chapter " + num(i == 0 ? 0 : chapters[i - 1]) +
                        ": the chapters are numbered 1, 2, 3 ... without a gap");
        }
        if (!readFile(dir / ("Chapter" + num(c) + ".txt"), text)) {
            d.error(file, 1, "cannot read the chapter");
            continue;
        }
        ChapterScript script = StoryScriptParser::parseChapter(file, text, story, d);
        if (script.number != c)
            d.error(file, 1, "the file Chapter" + num(c) + ".txt holds `chapter " + num(script.number) + "`");
        script.number = c;
        CompiledChapter compiled = compiler.compile(std::move(script));
        rows.insert(rows.end(), compiled.rows.begin(), compiled.rows.end());
        out[flowchartPath(story, c)] = JsonFormat::flowchart(compiled.flowchart);
        // Gathers the backgrounds and props the commands show. The set keeps each name once, so a
        // missing picture used in several chapters is reported a single time.
        for (auto& block : compiled.flowchart["blocks"])
            for (auto& command : block["commands"])
                for (const char* field : {"bgname", "propname"})
                    if (command.contains(field) && command[field].is_string())
                        pictures.insert(command[field].get<std::string>());
        // Stored even if the story turns out to have errors, so `--stats` and `--strict` still
        // cover the chapters that were compiled.
        if (stats) stats->push_back(compiled.stats);
    }
    // Chapters without a script keep their hand-written flowchart, and the table keeps the rows that are
    // not the scripts' (those of such chapters, of the story's other screens).
    const int total = state::GameConstants::totalChaptersInStory(story);
    // Scripted chapters plus those whose flowchart is already on disk. The scene is built from
    // this list, and the search for missing chapters below uses it too.
    std::vector<int> present = chapters;
    for (int c = 1; c <= total; ++c) {
        std::error_code ec;
        if (std::find(chapters.begin(), chapters.end(), c) == chapters.end() &&
            fs::exists(fs::path(root) / flowchartPath(story, c), ec))
            present.push_back(c);
    }
    std::sort(present.begin(), present.end());
    const std::string table = "assets/localization/Story" + num(story) + ".csv";
    {
        std::string old;
        // Having no table yet is not an error; there are just no rows to keep. A table that exists
        // but cannot be parsed is one, since writing over it would lose the rows that are not
        // generated.
        if (readFile(fs::path(root) / table, old)) {
            std::vector<std::vector<std::string>> records;
            std::vector<int> lines;
            std::string error;
            int errorLine = 0;
            if (!localization::CSVReader::readAll(old, records, lines, error, errorLine)) {
                d.error(table, errorLine, "cannot read the table to keep its other rows: " + error);
            } else {
                std::set<std::string> generated;
                for (auto& r : rows) generated.insert(r.key);
                // Decides which old rows are dropped. The prefix test removes lines that a
                // scripted chapter no longer contains, even though their keys are not generated
                // any more. The underscore matters: S5C1_ matches S5C1_001 but not S5C10_001,
                // which belongs to chapter 10.
                auto owned = [&](const std::string& key) {
                    if (generated.count(key) || key == StoryCompiler::castKey(story, "You")) return true;
                    for (int c : chapters)
                        if (key.rfind("S" + num(story) + "C" + num(c) + "_", 0) == 0) return true;
                    return false;
                };
                // Starts at 1 to skip the header, which `csv` writes anew. Kept rows follow the
                // generated ones in their old order, so building again from the same sources gives
                // the same table.
                for (size_t i = 1; i < records.size(); ++i) {
                    if (records[i].empty() || owned(records[i][0])) continue;
                    LocalizationRow kept;
                    kept.key = records[i][0];
                    kept.texts.assign(records[i].begin() + 1, records[i].end());
                    rows.push_back(std::move(kept));
                }
            }
        }
    }
    out[table] = csv(rows);
    // The story's scene: the shared template, the cast, the chapters and the story's own fragments.
    {
        const std::string templateFile = "assets/stories/SceneTemplate.json";
        std::string templateText;
        nlohmann::ordered_json sceneTemplate;
        // The order of the tests matters: the text is parsed only once it has been read, and the
        // object is inspected only once parsing succeeded. Passing false to `parse` gives a
        // discarded value instead of an exception.
        if (!readFile(fs::path(root) / templateFile, templateText) ||
            (sceneTemplate = nlohmann::ordered_json::parse(templateText, nullptr, false)).is_discarded() ||
            !sceneTemplate.is_object() || !sceneTemplate.contains("objects")) {
            d.error(templateFile, 1, "cannot read the story scene template (a JSON scene)");
        } else {
            std::vector<std::pair<std::string, nlohmann::ordered_json>> extras;
            for (auto& extra : manifest.sceneExtras) {
                const std::string file = folder + "/" + extra;
                std::string extraText;
                // A name containing ".." is refused before any read. A bad fragment is skipped
                // after its error, so the remaining ones are still examined in the same run.
                if (extra.find("..") != std::string::npos || !readFile(dir / extra, extraText)) {
                    d.error(manifest.file, 1,
                            "cannot read the scene fragment " + extra + " (a file of the story folder)");
                    continue;
                }
                auto fragment = nlohmann::ordered_json::parse(extraText, nullptr, false);
                if (fragment.is_discarded()) {
                    d.error(file, 1, "the scene fragment is not JSON");
                    continue;
                }
                extras.emplace_back(file, fragment);
            }
            auto scene = StorySceneWriter::scene(sceneTemplate, manifest, present, extras, d);
            out[StorySceneWriter::scenePath(story)] = JsonFormat::document(scene);
            for (auto& p : StorySceneWriter::pictures(manifest)) pictures.insert(p);
        }
    }
    diagnostics.append(d);
    // Any error ends the build here, before pictures are looked up, so a story with errors is not
    // also reported as waiting.
    if (!d.empty()) return false;
    std::vector<std::string> missing;
    for (auto& p : pictures)
        if (missingArt && !pictureExists(artRoot.empty() ? root : artRoot, p)) missing.push_back(p);
    // The story's scene plays every chapter: it is written once each has a script or a flowchart.
    if (missingArt && !partial) {
        // Groups neighbouring missing chapters into one entry. With 8 chapters of which 1, 2, 3
        // and 5 are present, the result is "Chapter4.txt" and "Chapter6.txt to Chapter8.txt".
        // Setting `c` to `last` continues the search after the group.
        for (int c = 1; c <= total; ++c) {
            if (std::find(present.begin(), present.end(), c) != present.end()) continue;
            int last = c;
            while (last < total && std::find(present.begin(), present.end(), last + 1) == present.end())
                ++last;
            missing.push_back("Chapter" + num(c) + ".txt" +
                              (last > c ? " to Chapter" + num(last) + ".txt" : ""));
            c = last;
        }
    }
    if (missingArt) *missingArt = missing;
    // The only place where results leave this function, so a story adds all of its files or none.
    if (missing.empty()) files.insert(out.begin(), out.end());
    return true;
}

// The picture's name must come first and end at the first tab, because `run` cuts the line there
// to look the picture up.
std::vector<std::string> StoryBuilder::pictureList(const Manifest& m) {
    std::vector<std::string> out;
    const std::string s = "S" + num(m.story);
    for (auto& p : m.places)
        out.push_back(s + "_BG_" + p.id + "\tbackground 1080x1920\t" + p.description +
                      (p.art.empty() ? "" : ": " + p.art));
    for (auto& p : m.props) out.push_back(s + "_Prop_" + p.id + "\tprop\t" + p.art);
    for (auto& c : m.cast)
        out.push_back(s + "_" + c.id + "_Body\tfigure 600x1400\t" + c.name.english + " " + c.color + ": " +
                      c.look);
    return out;
}

int StoryBuilder::run(const BuildOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<int> stories = options.only.empty() ? storiesIn(options.root) : options.only;
    if (stories.empty()) {
        out << "no story folder (assets/stories/Story<n>/story.txt) under " << options.root << "\n";
        return 0;
    }
    // This mode reads manifests only and returns before any build, so chapter scripts are not
    // opened.
    if (options.pictures) {
        Diagnostics d;
        for (int story : stories) {
            const std::string file = "assets/stories/Story" + num(story) + "/story.txt";
            std::string text;
            if (!readFile(fs::path(options.root) / file, text)) {
                d.error(file, 1, "cannot read the manifest");
                continue;
            }
            const Manifest m = StoryScriptParser::parseManifest(file, text, d);
            for (auto& line : pictureList(m)) {
                const std::string name = line.substr(0, line.find('\t'));
                const bool exists =
                    pictureExists(options.artRoot.empty() ? options.root : options.artRoot, name);
                // Puts the state between the name and the kind: NAME, tab, prop becomes NAME, tab,
                // missing, tab, prop. A missing picture does not affect the exit code; only
                // manifest errors do.
                out << line.substr(0, line.find('\t')) << "\t" << (exists ? "drawn" : "missing")
                    << line.substr(line.find('\t')) << "\n";
            }
        }
        for (auto& e : d.list()) err << e.text() << "\n";
        return d.empty() ? 0 : 1;
    }
    FileSet files;
    Diagnostics diagnostics;
    bool failed = false;
    std::vector<int> built;
    for (int story : stories) {
        std::vector<ChapterStats> stats;
        std::vector<std::string> missing;
        // `buildStory` also succeeds when it has nothing to write. An unchanged file count with
        // nothing missing tells that case from a built story, which adds at least its table.
        const size_t before = files.size();
        if (buildStory(options.root, story, files, diagnostics, &stats, &missing, options.artRoot,
                       options.partial)) {
            if (missing.empty() && files.size() == before) {
                out << "Story" << story << " has no chapter scripts yet: nothing written\n";
            } else if (missing.empty()) {
                built.push_back(story);
            } else {
                std::string names;
                for (auto& m : missing) names += (names.empty() ? "" : ", ") + m;
                out << "Story" << story << " waits for " << names << ": not "
                    << (options.check ? "checked" : "written") << "; build it again once they exist\n";
            }
        }
        if (options.stats || options.strict) {
            for (auto& s : stats) {
                const auto missing = shortfalls(story, s);
                if (options.stats)
                    out << "Story" << story << " chapter " << s.chapter << ": " << s.minLines
                        << " lines on the shortest way, " << s.choices << " choices (" << s.options
                        << " options, " << s.premium << " premium), " << s.places << " places, "
                        << s.savePoints << " save points" << (s.namesHeroine ? "" : ", no {$name}")
                        << (s.staged ? "" : ", nobody on the stage") << "\n";
                // A short chapter makes the run exit with 1 but does not hold back the story's
                // files.
                if (options.strict)
                    for (auto& m : missing) {
                        err << "assets/stories/Story" << story << "/Chapter" << s.chapter
                            << ".txt:1: short: needs " << m << "\n";
                        failed = true;
                    }
            }
        }
    }
    for (auto& d : diagnostics.list()) err << d.text() << "\n";
    if (!diagnostics.empty()) {
        err << diagnostics.size() << (diagnostics.size() == 1 ? " error" : " errors")
            << "; the stories with errors were not " << (options.check ? "checked" : "written") << "\n";
        failed = true;
    }
    // The list of localization tables names every built story's table.
    if (!built.empty()) {
        const std::string path = "assets/resources/Localization.json";
        std::string text, error;
        if (!readFile(fs::path(options.root) / path, text)) {
            err << path << ":1: cannot read the list of localization tables\n";
            return 1;
        }
        files[path] = registerTables(text, built, error);
        if (!error.empty()) {
            err << path << ":1: " << error << "\n";
            return 1;
        }
    }
    int differ = 0;
    // The map is ordered by path, so messages come in the same order on each run. Files whose
    // bytes already match are left alone, which keeps their modification times.
    for (auto& [path, content] : files) {
        std::string old;
        const bool exists = readFile(fs::path(options.root) / path, old);
        if (exists && old == content) continue;
        if (options.check) {
            err << (exists ? "differs: " : "missing: ") << path << "\n";
            ++differ;
            continue;
        }
        std::string error;
        // A failed write is reported and the loop moves on, so the other files are still updated
        // while the exit code becomes 1.
        if (!writeFile(fs::path(options.root) / path, content, error)) {
            err << error << "\n";
            failed = true;
            continue;
        }
        out << "wrote " << path << "\n";
    }
    if (differ) {
        err << differ << (differ == 1 ? " file differs" : " files differ")
            << " from what the scripts make: run build/app/tools/starling-build-stories\n";
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace stories
