#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace stories {

// The parsed form of a story folder's scripts (see docs/story-scripts.md): a manifest and its chapters.
// Every element keeps the line it was written on, so that errors can name it.

// A text the player reads, with its translations by language tag ("fr", "it", "de", "es", "pt", "ru").
struct ScriptText {
    int line = 0;
    std::string english;
    std::map<std::string, std::string> translations;
    std::string key;  // the localization key, given by the compiler
};

struct CastMember {
    int line = 0;
    std::string id;
    ScriptText name;
    std::string color;  // "#RRGGBB"
    std::string look;
};

struct Place {
    int line = 0;
    std::string id;
    std::string description;
    std::string art;
};

struct Prop {
    int line = 0;
    std::string id;
    std::string art;
};

struct Manifest {
    std::string file;
    int story = 0;
    std::vector<CastMember> cast;
    std::vector<Place> places;
    std::vector<Prop> props;
    // Hand-written scene fragments merged into the generated story scene ("scene-extra FILE").
    std::vector<std::string> sceneExtras;
    // A music track list for the scene ("music NAME ..."); empty for the genre's default.
    std::vector<std::string> music;

    const CastMember* member(const std::string& id) const;
    const Place* place(const std::string& id) const;
    const Prop* prop(const std::string& id) const;
};

struct Option {
    int line = 0;
    bool premium = false;
    // `$PriceKey text => Block`: a paid option at another price of the game (an accessory, a dress); it
    // shows that price and its block does the spend itself.
    std::string priceKey;
    ScriptText text;
    std::string target;
};

// A condition of `if`: a boolean variable (`if flag`, `if not flag`) or a comparison of an integer
// variable with a number (`if trust >= 2`).
struct Condition {
    std::string variable;
    bool isBoolean = false;
    int compareOperator = 0;  // the flowchart's: 0 ==, 1 !=, 2 <, 3 >, 4 <=, 5 >=
    long number = 0;
    bool flag = true;
};

struct Statement {
    enum class Kind {
        Place,   // name = place id
        Prop,    // name = prop id, or empty for `prop none`
        Stage,   // ids = who stands where, left to right
        Face,    // name = character, animation
        Dress,   // name = outfit code
        Speech,  // name = speaker, animation, text
        Narration,
        Choice,  // options
        Jump,    // name = target block
        Set,     // variable, setOperator, number/flag, isBoolean
        If,      // condition, then, otherwise
        Save,    // name = description
        Wait,    // seconds
        Call,    // name = operation, arguments
        Raw,     // command
        End,
        Hidden,
    };
    Kind kind = Kind::End;
    int line = 0;
    std::string name;
    std::string animation;
    std::vector<std::string> ids;
    ScriptText text;
    std::vector<Option> options;
    std::string variable;
    int setOperator = 0;
    bool isBoolean = false;
    long number = 0;
    bool flag = false;
    Condition condition;
    std::vector<Statement> then;
    std::vector<Statement> otherwise;
    double seconds = 0;
    nlohmann::ordered_json arguments = nlohmann::ordered_json::array();
    nlohmann::ordered_json command;
    // Set by the compiler: the line is the question of the choice that follows it.
    bool asksChoice = false;
};

struct ScriptBlock {
    int line = 0;
    std::string name;
    std::vector<Statement> body;
};

struct ChapterScript {
    std::string file;
    int number = 0;
    std::vector<ScriptBlock> blocks;
};

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;
};

class Diagnostics {
  public:
    void error(const std::string& file, int line, const std::string& message);
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    const std::vector<Diagnostic>& list() const { return list_; }
    void append(const Diagnostics& other);

  private:
    std::vector<Diagnostic> list_;
};

// The translation tags in the order of the localization table's columns after English.
const std::vector<std::string>& translationTags();
// German is offered inside stories 1 to 3 only; the other stories leave out the `de:` line.
bool storyHasGerman(int story);

}  // namespace stories
