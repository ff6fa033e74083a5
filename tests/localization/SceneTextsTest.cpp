#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/Text.h"
#include "flow/Character.h"
#include "flow/SayDialog.h"
#include "localization/TextLocalization.h"
#include "localization/TextLocalize.h"
#include "localization/Utf8Text.h"
#include "state/GameConstants.h"
#include "story/StoryUIScript.h"
#include "tests/support/TestEngine.h"

// Every label of every shipped scene shows a text of the localization table in the selected language.
// The scenes are the files in assets/scenes and the story scenes of the downloadable bundles (a new scene
// is walked without touching this test), each loaded for real in each of the seven languages and run until
// it has started (a story scene until its first line is written). A label passes when
//   - it shows nothing, or no letters at all (numbers, counts such as "0/30", prices, "+");
//   - it shows a text of the table in the selected language, compared by its letters only, so that the
//     numbers filled into a text ("CHAPTER 5", "0 of 78 unlocked"), capitals and punctuation do not count;
//   - each of its parts, split at ", " or " - ", passes ("DRAMA, COMEDY", "Title  -  Chapter 1");
//   - it is hidden and its localizer names a key of the table (it shows that text when it appears);
//   - it shows a name, which stays as it is in every language: a story's title, a character's name or the
//     heroine's name.
// Chapter titles are not names: they are translated (assets/localization/ChapterTitles.csv).
namespace {
using localization::TextLocalization;

const char* const kHeroine = "Ava";

struct SceneFile {
    std::string name;
    std::string bundleFile;  // a story scene of a downloadable bundle: its file; empty for assets/scenes
};

void PrintTo(const SceneFile& scene, std::ostream* os) { *os << scene.name; }

std::vector<SceneFile> shippedScenes() {
    namespace fs = std::filesystem;
    const std::string assets = testing_support::TestEngine::assetsDir();
    std::vector<SceneFile> out;
    for (const auto& entry : fs::directory_iterator(assets + "/scenes"))
        if (entry.path().extension() == ".json") out.push_back({entry.path().stem().string(), ""});
    if (fs::is_directory(assets + "/bundles"))
        for (const auto& story : fs::directory_iterator(assets + "/bundles"))
            if (fs::is_directory(story.path() / "scenes"))
                for (const auto& entry : fs::directory_iterator(story.path() / "scenes"))
                    if (entry.path().extension() == ".json")
                        out.push_back({entry.path().stem().string(), entry.path().string()});
    std::sort(out.begin(), out.end(), [](const SceneFile& a, const SceneFile& b) { return a.name < b.name; });
    return out;
}

std::string upper(const std::string& s) { return localization::Utf8Text::toUpper(s); }

bool hasLetters(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// The letters of a text in capitals: placeholders ("{0}", "{unlocked}"), digits, spaces and ASCII
// punctuation dropped ("CHAPTER 5" and "Chapter" both give "CHAPTER").
std::string letters(const std::string& text) {
    std::string out;
    bool inPlaceholder = false;
    for (unsigned char c : upper(text)) {
        if (c == '{') inPlaceholder = true;
        if (!inPlaceholder && (std::isalpha(c) || c >= 0x80)) out += static_cast<char>(c);
        if (c == '}') inPlaceholder = false;
    }
    return out;
}

std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        size_t comma = text.find(", ", from), dash = text.find(" - ", from);
        size_t at = std::min(comma, dash);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + (at == comma ? 2 : 3);
    }
}

void collect(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
    out.push_back(o);
    for (size_t i = 0; i < o->childCount(); ++i) collect(o->child(i), out);
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The story of a story scene ("Story6Scene" gives 6); 0 for other scenes.
int storyOf(const std::string& scene) {
    if (scene.rfind("Story", 0) != 0 || scene.size() <= 10 || scene.substr(scene.size() - 5) != "Scene")
        return 0;
    const std::string digits = scene.substr(5, scene.size() - 10);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return 0;
    return std::stoi(digits);
}

std::string lastError() {
    const auto& lines = engine::Log::lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->level == engine::Log::Level::Error) return it->text;
    return "";
}

class SceneTexts : public ::testing::TestWithParam<SceneFile> {};

TEST_P(SceneTexts, EveryLabelShowsATextOfTheTableInEveryLanguage) {
    const SceneFile scene = GetParam();
    for (const std::string language :
         {"English", "French", "Italian", "German", "Spanish", "Portuguese", "Russian"}) {
        SCOPED_TRACE(language);
        testing_support::TestEngine game;
        game->device().systemLanguage = language;
        state::GameConstants::currentLanguage.set(language);
        state::GameConstants::isStoryNameGiven.set(true);
        state::GameConstants::previousname.set(kHeroine);
        for (int n = 1; n <= state::GameConstants::totalNumberOfStories; ++n)
            state::GameConstants::PlayerName.set(n, kHeroine);
        TextLocalization::Init();
        ASSERT_TRUE(TextLocalization::SelectLanguage(language));
        const int story = storyOf(scene.name);
        if (story > 0) {
            state::GameConstants::currentStoryNumber.set(story);
            state::GameConstants::currentChapterNumber.set(1);
        }
        int spriteSource = 0;
        if (!scene.bundleFile.empty()) {
            const std::string file = scene.bundleFile, name = scene.name;
            game->addSceneSource([file, name](const std::string& wanted) -> std::optional<std::string> {
                if (wanted != name) return std::nullopt;
                return engine::Files::readAll(file);
            });
            const std::string images =
                std::filesystem::path(file).parent_path().parent_path().string() + "/images/";
            spriteSource = engine::Resources::addSpriteSource(
                [images](const std::string& image) -> std::shared_ptr<engine::Sprite> {
                    auto bytes = engine::Files::readAll(images + image + ".png");
                    std::string error;
                    return bytes ? engine::ImageCodec::decodeSprite(*bytes, image, error) : nullptr;
                });
        }
        struct SourceGone {
            int id;
            ~SourceGone() {
                if (id) engine::Resources::removeSpriteSource(id);
            }
        } sourceGone{spriteSource};

        std::set<std::string> table;
        for (const auto& key : TextLocalization::Keys())
            table.insert(letters(replaced(TextLocalization::Get(key), "{$name}", kHeroine)));
        std::set<std::string> names{letters(kHeroine)};
        for (int n = 1; n <= state::GameConstants::totalNumberOfStories; ++n) {
            names.insert(letters(state::GameConstants::getFullStoryName(n)));
            // The German notice of stories 4 and up is a text of its own, written out in German only.
            names.insert(letters(story::StoryUIScript::germanNoticeText(n)));
        }

        ASSERT_TRUE(game->loadSceneNow(scene.name)) << scene.name << ": " << lastError();
        game.frames(3);
        for (int i = 0; i < 600; ++i) {
            flow::SayDialog* dialog = flow::SayDialog::getSayDialog();
            if (!dialog || !dialog->isWriting()) break;
            game.frames(1);
        }

        for (engine::Scene* s : game->scenes()) {
            std::vector<engine::GameObject*> objects;
            for (auto& root : s->roots()) collect(root.get(), objects);
            for (engine::GameObject* o : objects)
                if (auto* c = o->getComponent<flow::Character>()) names.insert(letters(c->displayName()));
            for (engine::GameObject* o : objects) {
                auto* text = o->getComponent<engine::Text>();
                if (!text) continue;
                const std::string shown = text->text;
                auto* localize = o->getComponent<localization::TextLocalize>();
                if (localize && !o->activeInHierarchy() &&
                    TextLocalization::Exists(localize->key.empty() ? shown : localize->key))
                    continue;
                if (!hasLetters(shown)) continue;
                auto known = [&](const std::string& part) {
                    const std::string l = letters(part);
                    return l.empty() || table.count(l) || names.count(l);
                };
                if (known(shown)) continue;
                const auto pieces = parts(shown);
                if (pieces.size() > 1 && std::all_of(pieces.begin(), pieces.end(), known)) continue;
                ADD_FAILURE() << s->name() << ": " << o->path() << " shows \"" << shown
                              << "\", which is not a text of the table in " << language;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneTexts, ::testing::ValuesIn(shippedScenes()),
                         [](const ::testing::TestParamInfo<SceneFile>& info) { return info.param.name; });

// Every chapter title of every story has a translation in every language, keyed by its English title.
TEST(ChapterTitles, EveryTitleIsTranslatedIntoEveryLanguage) {
    testing_support::TestEngine game;
    TextLocalization::Init();
    std::ifstream in(testing_support::TestEngine::assetsDir() + "/resources/ChapterNames.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    const auto& languages = TextLocalization::AvailableLanguages();
    ASSERT_EQ(languages.size(), 7u);
    for (const auto& [story, titles] : doc.items())
        for (const auto& title : titles) {
            ASSERT_TRUE(title.is_string()) << story;
            const std::string english = title.get<std::string>();
            const auto* texts = TextLocalization::GetAll(english);
            ASSERT_NE(texts, nullptr) << story << ": \"" << english << "\" has no translations";
            ASSERT_EQ(texts->size(), languages.size()) << story << ": " << english;
            for (size_t i = 0; i < languages.size(); ++i) {
                EXPECT_FALSE((*texts)[i].empty()) << story << ": " << english << " in " << languages[i];
                if (languages[i] == "English") {
                    EXPECT_EQ((*texts)[i], english) << story;
                }
            }
        }
}

}  // namespace
