/*
 * Turns the text of a manifest or a chapter into the structs of StoryScript.h. The text is first
 * cut into trimmed lines that remember their number and indentation; a Reader hands these out
 * through one forward-moving cursor that the parse functions share, so whoever takes a line must
 * also take the translation lines that belong to it. For chapters, ChapterReader calls itself for
 * the branches of an `if` and leaves the line that ends a sequence to its caller. Mistakes go to
 * the diagnostics and reading goes on, so one run reports many of them and the result may be
 * partial.
 */
#include "app/tools/stories/StoryScriptParser.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

namespace stories {
namespace {

struct Line {
    int number = 0;
    // Counted in characters, so a tab weighs as much as a single space.
    int indent = 0;
    std::string content;  // without the indentation and trailing blanks
};

// The carriage return counts as a blank, so files with Windows line ends read the same as others.
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// The meaningful lines: comments (first visible character '#') and blank lines are left out.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that diagnostics name the line
        // an editor shows.
        ++number;
        // Left in place, the mark would stick to the first word, and `story` or `chapter` would
        // not be recognised.
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw = raw.substr(3);  // a byte-order mark
        const std::string content = trim(raw);
        // Only a leading '#' makes a comment, so the colour in a cast line does no harm.
        if (content.empty() || content[0] == '#') continue;
        int indent = 0;
        while (indent < static_cast<int>(raw.size()) && (raw[indent] == ' ' || raw[indent] == '\t')) ++indent;
        out.push_back({number, indent, content});
    }
    return out;
}

// "{$name}" and the other variables a text names.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    // Matches from "{$" to the next "}", braces included. The result is a set, so how often and in
    // what order a text names a variable does not count.
    static const std::regex var(R"(\{\$[^}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), var); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (auto& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}

bool isWord(const std::string& s) {
    // regex_match tests the whole string, so an empty text, a leading digit or a hyphen fails.
    static const std::regex word(R"([A-Za-z][A-Za-z0-9_]*)");
    return std::regex_match(s, word);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The first word and the rest of a line.
std::pair<std::string, std::string> head(const std::string& content) {
    // The content is trimmed beforehand, so the first word is not empty: "set trust + 1" gives
    // "set" and "trust + 1".
    const auto space = content.find_first_of(" \t");
    if (space == std::string::npos) return {content, ""};
    return {content.substr(0, space), trim(content.substr(space))};
}

// The cursor over a file's lines, together with the story number that decides whether German is
// expected. The lines do not change after construction, so a Line reference from peek() or next()
// stays valid while the cursor moves on; the parse functions keep using theirs after reading
// further lines.
class Reader {
  public:
    Reader(const std::string& file, const std::string& text, int story, Diagnostics& d)
        : file_(file), lines_(splitLines(text)), story_(story), d_(d) {}

    void error(int line, const std::string& message) { d_.error(file_, line, message); }
    bool done() const { return at_ >= lines_.size(); }
    // peek() and next() do not check for the end; ask done() first.
    const Line& peek() const { return lines_[at_]; }
    const Line& next() { return lines_[at_++]; }
    // The manifest's reader starts before its story number is known, so this must be called before
    // the first text is read.
    void setStory(int story) { story_ = story; }

    // A translation line ("fr: ...") indented under a text.
    bool atTranslation() const {
        // Indentation is what tells a translation from a speech line such as `fr: ...` at the
        // margin. How deep it is does not matter. Any two small letters match, so that an unknown
        // language is reported as such by readTranslations.
        if (done() || peek().indent == 0) return false;
        static const std::regex tag(R"(^([a-z][a-z]):(.*)$)");
        return std::regex_match(peek().content, tag);
    }

    // Reads the translation lines that follow a text and checks that the story's languages are all there.
    void readTranslations(ScriptText& text) {
        static const std::regex tag(R"(^([a-z][a-z]):(.*)$)");
        const auto& tags = translationTags();
        // A faulty line is consumed and reported, then the loop goes on, so one bad translation
        // does not hide the ones after it.
        while (atTranslation()) {
            const Line& l = next();
            std::smatch m;
            std::regex_match(l.content, m, tag);
            const std::string language = m[1];
            const std::string value = trim(m[2]);
            if (std::find(tags.begin(), tags.end(), language) == tags.end()) {
                error(l.number,
                      "unknown language \"" + language + ":\" (the translations are fr, it, de, es, pt, ru)");
                continue;
            }
            if (language == "de" && !storyHasGerman(story_)) {
                error(
                    l.number,
                    "story " + std::to_string(story_) +
                        " offers no German: leave out the de: line (the German column repeats the English)");
                continue;
            }
            // The first translation of a language is kept.
            if (text.translations.count(language)) {
                error(l.number, "a second " + language + ": line for the same text");
                continue;
            }
            // Nothing is stored for an empty value, so the language is also listed as missing
            // below.
            if (value.empty()) {
                error(l.number, "the " + language + ": translation is empty");
                continue;
            }
            text.translations[language] = value;
        }
        // Gathered first so that one diagnostic names them all. Story 2 needs six languages, story
        // 5 just fr, it, es, pt and ru. The error points to the text's own line, as a missing line
        // has no number.
        std::set<std::string> missing;
        for (auto& language : tags) {
            if (language == "de" && !storyHasGerman(story_)) continue;
            if (!text.translations.count(language)) missing.insert(language + ":");
        }
        if (!missing.empty())
            error(text.line, "missing translation " + joined(missing) + " of \"" + text.english + "\"");
        const auto english = placeholders(text.english);
        for (auto& [language, value] : text.translations) {
            const auto here = placeholders(value);
            if (here == english) continue;
            std::set<std::string> lacking, extra;
            // set_difference needs sorted ranges, which std::set provides. If the English has
            // {$name} and the French {$nom}, both differences are non-empty: the French lacks
            // {$name} and has {$nom} too much.
            std::set_difference(english.begin(), english.end(), here.begin(), here.end(),
                                std::inserter(lacking, lacking.begin()));
            std::set_difference(here.begin(), here.end(), english.begin(), english.end(),
                                std::inserter(extra, extra.begin()));
            if (!lacking.empty())
                error(text.line, "the " + language + ": translation lacks " + joined(lacking));
            if (!extra.empty())
                error(text.line,
                      "the " + language + ": translation has " + joined(extra) + ", the English has not");
        }
    }

    ScriptText text(int line, const std::string& english) {
        ScriptText t;
        t.line = line;
        t.english = english;
        // The translations are read even when the English is empty; otherwise they would be left
        // over for the caller.
        if (english.empty()) error(line, "the text is empty");
        readTranslations(t);
        return t;
    }

    // Translation lines where no text is waiting for them.
    void strayTranslations() {
        while (atTranslation()) error(next().number, "a translation line that follows no text");
    }

    const std::string& file() const { return file_; }
    int story() const { return story_; }

  private:
    std::string file_;
    std::vector<Line> lines_;
    size_t at_ = 0;
    int story_;
    Diagnostics& d_;
};

// `cast ID "English name" #RRGGBB | look`
void readCast(Reader& r, const Line& l, const std::string& rest, Manifest& m) {
    // The raw string needs the delimiter `re` because the pattern itself contains a parenthesis
    // followed by a quote. An id takes no underscore, in step with the speaker pattern in
    // speech().
    static const std::regex cast(
        R"re(^([A-Za-z][A-Za-z0-9]*)\s+"([^"]+)"\s+(#[0-9A-Fa-f]{6})\s*(?:\|\s*(.*))?$)re");
    std::smatch match;
    if (!std::regex_match(rest, match, cast)) {
        r.error(l.number, "write a cast member as: cast ID \"English name\" #RRGGBB | look");
        r.strayTranslations();
        return;
    }
    CastMember c;
    c.line = l.number;
    c.id = match[1];
    c.color = match[3];
    // Brings colours to one spelling: "#c2185b" and "#C2185B" give the same value.
    std::transform(c.color.begin(), c.color.end(), c.color.begin(), ::toupper);
    c.look = trim(match[4]);
    if (c.id == "You") r.error(l.number, "the heroine \"You\" is not a cast member; she is always there");
    // Must come before the push_back below, or the new member would find itself. A duplicate is
    // reported but still added; lookups go on finding the first.
    if (m.member(c.id)) r.error(l.number, "a second cast member " + c.id);
    c.name = r.text(l.number, match[2]);
    m.cast.push_back(std::move(c));
}

// `place ID "English description" | art notes`
void readPlace(Reader& r, const Line& l, const std::string& rest, Manifest& m) {
    static const std::regex place(R"re(^([A-Za-z][A-Za-z0-9]*)\s+"([^"]+)"\s*(?:\|\s*(.*))?$)re");
    std::smatch match;
    if (!std::regex_match(rest, match, place)) {
        r.error(l.number, "write a place as: place ID \"English description\" | art notes");
        return;
    }
    if (m.place(match[1])) r.error(l.number, "a second place " + std::string(match[1]));
    // The fields follow the order of Place: line, id, description, art. Without a `|` part the
    // third group is unmatched and gives an empty string. The description is plain text and takes
    // no translations.
    m.places.push_back({l.number, match[1], match[2], trim(match[3])});
}

// `prop ID | art notes`
void readProp(Reader& r, const Line& l, const std::string& rest, Manifest& m) {
    static const std::regex prop(R"(^([A-Za-z][A-Za-z0-9]*)\s*(?:\|\s*(.*))?$)");
    std::smatch match;
    if (!std::regex_match(rest, match, prop)) {
        r.error(l.number, "write a prop as: prop ID | art notes");
        return;
    }
    // The name is reserved because statement() turns `prop none` into an empty prop name.
    if (match[1] == "none") r.error(l.number, "\"none\" is not a prop name (`prop none` hides the prop)");
    if (m.prop(match[1])) r.error(l.number, "a second prop " + std::string(match[1]));
    m.props.push_back({l.number, match[1], trim(match[2])});
}

// ---------------------------------------------------------------------------------------------------------
// Chapters

struct Terminator {
    std::string word;  // "else", "endif", "==" or "" at the end of the file
    // 0 at the end of the file, where no line ends the sequence.
    int line = 0;
};

// Reads the statements of a chapter by recursive descent: sequence() calls statement(), which
// calls sequence() again for the branches of an `if`. Blocks and branches are delimited by
// keywords; indentation matters just for a choice's options and for translations.
class ChapterReader {
  public:
    ChapterReader(Reader& r) : r_(r) {}

    // Reads statements until a line that ends the sequence: `else`, `endif`, `== Block`, or the end.
    Terminator sequence(std::vector<Statement>& out) {
        while (!r_.done()) {
            const Line& l = r_.peek();
            const auto [word, rest] = head(l.content);
            // The ending line is only looked at, not taken; the caller must call next() for it, or
            // it would meet the same line again. As the word ends at the first blank, a block line
            // needs a space after `==`.
            if (word == "else" || word == "endif" || word == "==") return {word, l.number};
            r_.next();
            statement(l, word, rest, out);
        }
        return {"", 0};
    }

  private:
    // Reads one statement with all the lines that belong to it. A return before the end drops the
    // statement, while some mistakes are reported and the statement kept. Keywords are tried
    // before speech, so `wait Sad: text` is a faulty wait and not a line spoken by someone called
    // wait.
    void statement(const Line& l, const std::string& word, const std::string& rest,
                   std::vector<Statement>& out) {
        Statement s;
        s.line = l.number;
        using K = Statement::Kind;
        auto oneWord = [&](const char* usage) {
            auto w = words(rest);
            if (w.size() != 1 || !isWord(w[0])) {
                r_.error(l.number, std::string("write: ") + usage);
                return false;
            }
            s.name = w[0];
            return true;
        };
        if (word == "place") {
            s.kind = K::Place;
            if (!oneWord("place ID")) return;
        } else if (word == "prop") {
            s.kind = K::Prop;
            if (!oneWord("prop ID (or prop none)")) return;
            // An empty name stands for "no prop" from here on.
            if (s.name == "none") s.name.clear();
        } else if (word == "stage") {
            s.kind = K::Stage;
            // An empty list is accepted, so `stage` may stand alone. A bad name is reported, but
            // the statement is kept.
            s.ids = words(rest);
            for (auto& id : s.ids)
                if (!isWord(id)) r_.error(l.number, "\"" + id + "\" is not a name");
        } else if (word == "face") {
            s.kind = K::Face;
            auto w = words(rest);
            if (w.size() != 2) {
                r_.error(l.number, "write: face ID Animation");
                return;
            }
            s.name = w[0];
            s.animation = w[1];
        } else if (word == "dress") {
            s.kind = K::Dress;
            if (!oneWord("dress OUTFIT_CODE")) return;
        } else if (word == "choice") {
            s.kind = K::Choice;
            if (!rest.empty())
                r_.error(l.number, "`choice` stands alone on its line; its options follow, indented");
            // The options are read even after the error above; otherwise each of them would be
            // reported as an unknown line as well.
            options(l, s);
        } else if (word == "->") {
            s.kind = K::Jump;
            if (!oneWord("-> Block")) return;
        } else if (word == "set") {
            s.kind = K::Set;
            if (!set(l, rest, s)) return;
        } else if (word == "if") {
            s.kind = K::If;
            // condition() may have filled in the variable before it failed, so it is cleared to
            // mark the `if` as unusable. The branches are still read up to `endif`, which keeps
            // the nesting right and reports the mistakes inside them; the statement is dropped
            // further down.
            if (!condition(l, rest, s.condition)) s.condition.variable.clear();
            Terminator t = sequence(s.then);
            if (t.word == "else") {
                r_.next();
                t = sequence(s.otherwise);
                if (t.word == "else") {
                    r_.error(t.line, "a second `else` for the `if` of line " + std::to_string(l.number));
                    r_.next();
                    // The statements after a second `else` are read and thrown away, so that the
                    // `endif` behind them still closes this `if`.
                    std::vector<Statement> ignored;
                    t = sequence(ignored);
                }
            }
            // Without an `endif` the ending line stays where it is, so a following `== Block`
            // still opens its block in parseChapter.
            if (t.word == "endif")
                r_.next();
            else
                r_.error(l.number, "this `if` has no `endif`" +
                                       std::string(t.word == "==" ? " before the next block" : ""));
            if (s.condition.variable.empty()) return;
        } else if (word == "save") {
            s.kind = K::Save;
            s.name = rest;
            if (rest.empty()) r_.error(l.number, "write: save DESCRIPTION (shown in the save list)");
        } else if (word == "wait") {
            s.kind = K::Wait;
            try {
                // stod stops at the first character it cannot use: for "0.5s" it reads 3 of 4
                // characters, which the length test rejects. Throwing here sends that case, a
                // negative number and stod's own failures to the same message.
                size_t used = 0;
                s.seconds = std::stod(rest, &used);
                if (used != rest.size() || s.seconds < 0) throw std::invalid_argument(rest);
            } catch (const std::exception&) {
                r_.error(l.number, "write: wait SECONDS (a number such as 0.5)");
                return;
            }
        } else if (word == "call") {
            s.kind = K::Call;
            if (!call(l, rest, s)) return;
        } else if (word == "raw") {
            s.kind = K::Raw;
            // With `false` as the last argument bad JSON gives a discarded value instead of an
            // exception. The tests below run left to right, so "type" is looked up in an object
            // only.
            s.command = nlohmann::ordered_json::parse(rest, nullptr, false);
            if (s.command.is_discarded() || !s.command.is_object() || !s.command.contains("type") ||
                !s.command["type"].is_string()) {
                r_.error(l.number, "write: raw {\"type\": \"...\", ...} (one flowchart command as JSON)");
                return;
            }
        } else if (word == "end" && rest.empty()) {
            // With words behind it, `end` does not match here and goes on to the speech test, so
            // `end now` is reported as an unknown line.
            s.kind = K::End;
        } else if (word == "hidden" && rest.empty()) {
            s.kind = K::Hidden;
        } else if (word == "chapter") {
            r_.error(l.number, "`chapter` is the first line of the file only");
            return;
        } else if (l.content[0] == '>') {
            s.kind = K::Narration;
            // The sign is cut off by position, so `>Text` and `> Text` read the same.
            s.text = r_.text(l.number, trim(l.content.substr(1)));
        } else if (!speech(l, s)) {
            r_.error(l.number, "unknown line (a speech line is `ID Animation: text` or `ID: text`)");
            r_.strayTranslations();
            return;
        }
        // Reports translation lines under a statement that has no text. Left in place, `fr: Oui`
        // would be read next as speech by someone called fr.
        r_.strayTranslations();
        out.push_back(std::move(s));
    }

    bool speech(const Line& l, Statement& s) {
        // Neither name can contain a colon, so the first colon ends them and later ones belong to
        // the text: "Mara Happy: Note: go" gives Mara, Happy and "Note: go".
        static const std::regex say(R"(^([A-Za-z][A-Za-z0-9]*)(?:\s+([A-Za-z][A-Za-z0-9]*))?\s*:\s*(.*)$)");
        std::smatch m;
        // Fails without a message; the caller reports the unknown line.
        if (!std::regex_match(l.content, m, say)) return false;
        s.kind = Statement::Kind::Speech;
        s.name = m[1];
        s.animation = m[2].matched ? std::string(m[2]) : "Talking";
        s.text = r_.text(l.number, trim(m[3]));
        return true;
    }

    void options(const Line& choiceLine, Statement& s) {
        // The second group must touch the sign. "$Dress Take it => Shop" has the price key Dress
        // and the text "Take it"; "$ Take it => Shop" has no key and is premium. So a plain option
        // needs a blank after its dash, or its first word is taken for a key.
        static const std::regex option(
            R"(^([-$])([A-Za-z][A-Za-z0-9_]*)?\s*(.*?)\s*=>\s*([A-Za-z][A-Za-z0-9_]*)$)");
        // The options end at the first line that is not deeper than `choice` or does not begin
        // with a sign. A jump `->` also begins with a dash, so after a choice it must not be
        // indented deeper than the choice.
        while (!r_.done() && r_.peek().indent > choiceLine.indent &&
               (r_.peek().content[0] == '-' || r_.peek().content[0] == '$')) {
            const Line& l = r_.next();
            std::smatch m;
            if (!std::regex_match(l.content, m, option)) {
                r_.error(l.number,
                         "write an option as: - text => Block (or $ text => Block for a premium one, "
                         "$PriceKey text => Block for one at another price)");
                // Takes the translations of the faulty option out of the way; a `fr:` line left
                // here would end the loop, and the remaining options would be read as statements.
                r_.strayTranslations();
                continue;
            }
            Option o;
            o.line = l.number;
            o.priceKey = m[2];
            if (!o.priceKey.empty() && m[1] != "$")
                r_.error(l.number, "only a paid option ($) names a price key");
            // Premium and a price key exclude each other: `$Key` leaves premium false.
            o.premium = m[1] == "$" && o.priceKey.empty();
            o.target = m[4];
            o.text = r_.text(l.number, m[3]);
            s.options.push_back(std::move(o));
        }
    }

    bool set(const Line& l, const std::string& rest, Statement& s) {
        // The two-character operators stand first in the pattern; otherwise "trust+=2" would match
        // as "+" with the value "=2".
        static const std::regex form(R"(^([A-Za-z][A-Za-z0-9_]*)\s*(\+=|-=|\+|-|=)\s*(\S+)$)");
        std::smatch m;
        if (!std::regex_match(rest, m, form)) {
            r_.error(l.number, "write: set NAME + 1, set NAME - 1, set NAME = 3 or set NAME = true");
            return false;
        }
        s.variable = m[1];
        const std::string op = m[2];
        const std::string value = m[3];
        // The first character is enough, so `+` and `+=` both give 2, `-` and `-=` give 3, and `=`
        // gives 0.
        s.setOperator = op[0] == '+' ? 2 : op[0] == '-' ? 3 : 0;
        if (value == "true" || value == "false") {
            s.isBoolean = true;
            s.flag = value == "true";
            if (s.setOperator != 0) {
                r_.error(l.number, "a true/false variable is set with =");
                return false;
            }
            return true;
        }
        try {
            size_t used = 0;
            s.number = std::stol(value, &used);
            // stol accepts "3x" and stops after one character; comparing the lengths turns that
            // into an error.
            if (used != value.size()) throw std::invalid_argument(value);
        } catch (const std::exception&) {
            r_.error(l.number, "\"" + value + "\" is neither a whole number nor true or false");
            return false;
        }
        return true;
    }

    bool condition(const Line& l, const std::string& rest, Condition& c) {
        // `not` needs a blank after it: "not met" tests met for false, while "notmet" is a
        // variable of its own.
        static const std::regex flag(R"(^(not\s+)?([A-Za-z][A-Za-z0-9_]*)$)");
        static const std::regex compare(R"(^([A-Za-z][A-Za-z0-9_]*)\s*(==|!=|<=|>=|<|>)\s*(\S+)$)");
        std::smatch m;
        if (std::regex_match(rest, m, flag)) {
            c.variable = m[2];
            c.isBoolean = true;
            c.compareOperator = 0;
            c.flag = !m[1].matched;
            return true;
        }
        if (!std::regex_match(rest, m, compare)) {
            r_.error(l.number, "write: if NAME, if not NAME, or if NAME >= 2 (== != < > <= >=)");
            return false;
        }
        c.variable = m[1];
        const std::string op = m[2];
        const std::string value = m[3];
        static const std::map<std::string, int> ops = {{"==", 0}, {"!=", 1}, {"<", 2},
                                                       {">", 3},  {"<=", 4}, {">=", 5}};
        // at() cannot fail here, because the pattern lets through just the six operators in the
        // table.
        c.compareOperator = ops.at(op);
        if (value == "true" || value == "false") {
            if (c.compareOperator > 1) {
                r_.error(l.number, "true and false are compared with == or != only");
                return false;
            }
            c.isBoolean = true;
            // Folds the operator into the expected value, so a boolean condition always leaves
            // with operator 0. "met != true" gives flag false, the same as `not met`, and "met !=
            // false" gives flag true.
            c.flag = (value == "true") == (c.compareOperator == 0);
            c.compareOperator = 0;
            return true;
        }
        try {
            size_t used = 0;
            c.number = std::stol(value, &used);
            if (used != value.size()) throw std::invalid_argument(value);
        } catch (const std::exception&) {
            r_.error(l.number, "\"" + value + "\" is neither a whole number nor true or false");
            return false;
        }
        return true;
    }

    bool call(const Line& l, const std::string& rest, Statement& s) {
        auto [operation, args] = head(rest);
        // Exactly one dot, with a name on both sides.
        static const std::regex op(R"(^[A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_]*$)");
        if (!std::regex_match(operation, op)) {
            r_.error(l.number, "write: call Class.operation [arguments]");
            return false;
        }
        s.name = operation;
        size_t i = 0;
        // Splits the arguments and gives each its JSON type: `3 "3" 0.5 true Mara` becomes the
        // number 3, the text "3", the number 0.5, the boolean true and the text "Mara". Quotes are
        // therefore the way to pass a number or true as text.
        while (i < args.size()) {
            if (args[i] == ' ' || args[i] == '\t') {
                ++i;
                continue;
            }
            if (args[i] == '"') {
                // There is no escape, so a quoted argument runs to the next quote and cannot
                // contain one.
                const auto close = args.find('"', i + 1);
                if (close == std::string::npos) {
                    r_.error(l.number, "an argument's quotes are not closed");
                    return false;
                }
                s.arguments.push_back(args.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            auto end = args.find_first_of(" \t", i);
            if (end == std::string::npos) end = args.size();
            const std::string token = args.substr(i, end - i);
            i = end;
            if (token == "true" || token == "false") {
                s.arguments.push_back(token == "true");
                continue;
            }
            // A decimal number needs digits after the point but not before it: ".5" is a number,
            // while "2." and "1e3" stay text.
            static const std::regex integer(R"(^-?[0-9]+$)"), real(R"(^-?[0-9]*\.[0-9]+$)");
            if (std::regex_match(token, integer))
                s.arguments.push_back(std::stol(token));
            else if (std::regex_match(token, real))
                s.arguments.push_back(std::stod(token));
            else
                s.arguments.push_back(token);
        }
        return true;
    }

    Reader& r_;
};

}  // namespace

Manifest StoryScriptParser::parseManifest(const std::string& file, const std::string& text, Diagnostics& d) {
    Manifest m;
    m.file = file;
    Reader r(file, text, 0, d);
    bool first = true;
    while (!r.done()) {
        const Line& l = r.next();
        const auto [word, rest] = head(l.content);
        if (first) {
            first = false;
            int story = 0;
            try {
                size_t used = 0;
                story = std::stoi(rest, &used);
                // stoi would take "3a" as 3; 0 makes the check below reject it, as it does when
                // stoi throws and `story` keeps its 0.
                if (used != rest.size()) story = 0;
            } catch (const std::exception&) {
            }
            if (word != "story" || story < 1) {
                r.error(l.number, "the manifest begins with: story <number>");
                // Reading goes on as story 1, for which German translations are expected, so that
                // the rest of the manifest is still checked.
                story = 1;
            }
            m.story = story;
            r.setStory(story);
            continue;
        }
        // The read functions have already taken the translations of a text, so an indented line
        // met here belongs to nothing.
        if (l.indent > 0) {
            r.error(l.number,
                    "an indented line that follows no text (translations go right under their text)");
            continue;
        }
        // A further `music` line replaces the tracks of the one before, while `scene-extra` lines
        // add up. A fragment's file name cannot contain a space.
        if (word == "cast")
            readCast(r, l, rest, m);
        else if (word == "place")
            readPlace(r, l, rest, m);
        else if (word == "prop")
            readProp(r, l, rest, m);
        else if (word == "scene-extra" && !rest.empty() && rest.find(' ') == std::string::npos)
            m.sceneExtras.push_back(rest);
        else if (word == "music" && !rest.empty())
            m.music = words(rest);
        else
            r.error(l.number,
                    "unknown line (the manifest has story, cast, place, prop, music and scene-extra lines)");
        r.strayTranslations();
    }
    // `first` is still set when the file has no meaningful line; the manifest then keeps story 0.
    if (first) r.error(1, "the manifest is empty (it begins with: story <number>)");
    return m;
}

ChapterScript StoryScriptParser::parseChapter(const std::string& file, const std::string& text, int story,
                                              Diagnostics& d) {
    ChapterScript c;
    c.file = file;
    Reader r(file, text, story, d);
    if (r.done()) {
        r.error(1, "the chapter is empty (it begins with: chapter <number>)");
        // This is the one case in which the chapter comes back without a block; otherwise there is
        // at least Start.
        return c;
    }
    {
        const Line& l = r.next();
        const auto [word, rest] = head(l.content);
        try {
            size_t used = 0;
            c.number = std::stoi(rest, &used);
            if (used != rest.size()) c.number = 0;
        } catch (const std::exception&) {
        }
        if (word != "chapter" || c.number < 1) r.error(l.number, "the chapter begins with: chapter <number>");
        // Added before the loop, which always writes into the last block. Statements ahead of the
        // first `==` line land in Start.
        c.blocks.push_back({l.number, "Start", {}});
    }
    ChapterReader reader(r);
    while (true) {
        // The reference to the body holds during the call, because `blocks` grows only after
        // sequence() has returned.
        Terminator t = reader.sequence(c.blocks.back().body);
        if (t.word.empty()) break;
        const Line& l = r.next();
        if (t.word == "else" || t.word == "endif") {
            r.error(l.number, "`" + t.word + "` without its `if`");
            // The stray line is skipped, and the statements after it go on filling the same block.
            continue;
        }
        // Cuts off the `==`. When the name is refused no block is opened, so the statements that
        // follow join the block before it.
        const std::string name = trim(l.content.substr(2));
        if (!isWord(name)) {
            r.error(l.number, "write a block as: == Name (one word of letters and digits)");
            continue;
        }
        c.blocks.push_back({l.number, name, {}});
    }
    return c;
}

}  // namespace stories
