/*
 * Turns one parsed chapter script into the flowchart JSON the game plays, with its localization
 * rows and statistics. The steps run in a fixed order: texts get keys, statements are checked,
 * falling off a block becomes a jump, what follows a choice is folded into the branches, the stage
 * is traced along the ways between blocks, and then the commands are written. Tracing and writing
 * share one walk over the statements, so both see the same stage. Errors go to the diagnostics and
 * do not stop the run. The manifest supplies the cast, places and props.
 */
#include "app/tools/stories/StoryCompiler.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <regex>

#include "state/GameConstants.h"
#include "story/AnimationNames.h"

namespace stories {
namespace {

using Json = nlohmann::ordered_json;
using K = Statement::Kind;

constexpr const char* kStartBlock = "New Block";  // the block a direct chapter start runs
// The flowchart variable that holds the number of spots. declare() reserves the name,
// recordStage() writes it, line() reads it and emit() declares it, so all four must use this
// constant.
constexpr const char* kStageCount = "stageCount";
constexpr double kWalkSeconds = 1.2;
constexpr int kWalkEase = 23;
// Stands for "no way to the end". It is a quarter of the largest long, so a line count can be
// added to it without overflow before std::min brings the sum back to this value.
constexpr long kNoWay = std::numeric_limits<long>::max() / 4;

std::string num(long n) { return std::to_string(n); }

// Pads to at least three digits, so keys sort in script order up to 999: 7 gives "007", while 1000
// gives "1000".
std::string threeDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// Member name -> value in one of the game's secondary animation lists.
const std::map<std::string, int>& members(story::SecondaryList list) {
    // Filled on the first request for a list and kept for the rest of the run. The returned
    // reference stays valid when other lists are added, because std::map does not move its
    // elements.
    static std::map<story::SecondaryList, std::map<std::string, int>> cache;
    auto& m = cache[list];
    if (m.empty())
        for (int v = 0; v < story::AnimationNames::secondaryCount(list); ++v)
            m[story::AnimationNames::secondaryMember(list, v)] = v;
    return m;
}

// The mouth a face keeps while nobody speaks (the mouth list: 0 anger, 1 bored, 2 disgust, 3 happiness,
// 4 none).
int restingMouth(const std::string& animation) {
    static const std::set<std::string> happy = {"Happiness", "Smiling", "Laughter", "Victorious",
                                                "Greeting",  "Dancing", "EyeWink",  "Mischief"};
    // A name that matches none of these tests, such as "Walking" or "Idle1", ends at 4, no mouth.
    if (happy.count(animation)) return 3;
    if (animation == "Anger" || animation == "Irritated") return 0;
    if (animation == "Disgust") return 2;
    if (animation == "Bored") return 1;
    return 4;
}

// The speaking mouth by the length of the line: 5 speaking, 6 short, 7 extra short; 4 (none) for the
// heroine's thoughts, written in parentheses.
int speakingMouth(const std::string& speaker, const std::string& english) {
    // The size test keeps front() and back() off an empty string. Only the heroine's lines are
    // treated as thoughts; a cast member's line in parentheses still gets a speaking mouth.
    if (speaker == "You" && english.size() >= 2 && english.front() == '(' && english.back() == ')') return 4;
    // Lengths are bytes of the English text, whatever language is shown: 24 gives 7, 25 to 60 give
    // 6, and 61 or more give 5.
    if (english.size() <= 24) return 7;
    if (english.size() <= 60) return 6;
    return 5;
}

// A value that several ways through the chapter may or may not agree on. Once `known` is false it
// stays false under merge(), and `value` is then just what one of the ways left behind and must
// not be used. Merging "Park" with "Cafe" gives an unknown slot that still holds "Park".
template <class T>
struct Slot {
    bool known = true;
    T value{};
    bool operator==(const Slot&) const = default;
    void merge(const Slot& o) {
        if (!known || !o.known || value != o.value) known = false;
    }
};

// What the stage shows at a point of the chapter, as far as every way to that point agrees.
struct StageState {
    // False until some way reaches this point, and false again after a jump, choice or end. A
    // state that is not live carries no information, so merge() ignores it on one side and
    // overwrites it on the other.
    bool live = false;
    Slot<std::string> place, prop, dress;
    Slot<std::vector<std::string>> stage;
    bool cut = true;  // no line has been shown since the last place change
    bool operator==(const StageState&) const = default;
    void merge(const StageState& o) {
        if (!o.live) return;
        if (!live) {
            *this = o;
            return;
        }
        place.merge(o.place);
        prop.merge(o.prop);
        dress.merge(o.dress);
        stage.merge(o.stage);
        // One way that has already shown a line is enough to clear the flag, so the next
        // arrangement walks on instead of appearing at once, provided the ways agree on the stage.
        cut = cut && o.cut;
    }
};

// The kinds after which control does not go on to the next statement of the sequence. A choice
// counts here although its menus do not stop the block in the game, which is why
// foldAfterChoices() has to exist.
bool isTerminator(K k) { return k == K::Jump || k == K::Choice || k == K::End || k == K::Hidden; }

// Tells whether control can run past the end of a sequence. An empty sequence can, so an `if`
// without an else branch does not end the way, even when its then branch jumps.
bool canFallOff(const std::vector<Statement>& seq) {
    for (auto& s : seq) {
        if (isTerminator(s.kind)) return false;
        if (s.kind == K::If && !canFallOff(s.then) && !canFallOff(s.otherwise)) return false;
    }
    return true;
}

// Looks through nested branches too, since a choice deep inside an inner `if` has the same effect
// on what follows the outer one.
bool containsChoice(const std::vector<Statement>& seq) {
    for (auto& s : seq) {
        if (s.kind == K::Choice) return true;
        if (s.kind == K::If && (containsChoice(s.then) || containsChoice(s.otherwise))) return true;
    }
    return false;
}

// A menu does not stop its block, so nothing may run after a choice: what follows an `if` one of whose
// branches offers a choice moves into the branches that go on.
std::vector<Statement> foldAfterChoices(std::vector<Statement> seq) {
    for (size_t k = 0; k < seq.size(); ++k) {
        Statement& s = seq[k];
        if (s.kind != K::If) continue;
        // For example, `if x { choice } else { line A }; line B; -> Next` becomes `if x { choice }
        // else { line A; line B; -> Next }`. The branch with the choice gets nothing, as it cannot
        // fall off its end.
        if (containsChoice(s.then) || containsChoice(s.otherwise)) {
            // The tail is copied out before resize() cuts it off, because both branches may need
            // it. The copies keep their localization keys and choice marks, since those were set
            // before folding.
            std::vector<Statement> rest(seq.begin() + static_cast<long>(k) + 1, seq.end());
            seq.resize(k + 1);
            Statement& i = seq[k];
            if (canFallOff(i.then)) i.then.insert(i.then.end(), rest.begin(), rest.end());
            if (canFallOff(i.otherwise)) i.otherwise.insert(i.otherwise.end(), rest.begin(), rest.end());
            // The branch now holds the moved tail as well, which may contain another `if` with a
            // choice, so it is folded again. Nothing is left after this `if`, so the loop can
            // return.
            i.then = foldAfterChoices(std::move(i.then));
            i.otherwise = foldAfterChoices(std::move(i.otherwise));
            return seq;
        }
        s.then = foldAfterChoices(std::move(s.then));
        s.otherwise = foldAfterChoices(std::move(s.otherwise));
    }
    return seq;
}

// What the first `set` of a variable decided: its type, and the line that later type conflicts
// point to.
struct VariableInfo {
    bool isBoolean = false;
    int line = 0;
};

// Compiles a single chapter and is meant for one run(): its counters, tables and collected lists
// are not reset. It edits the script it is given, writing keys, choice marks and extra jumps into
// it and rearranging its branches, so the caller has to hand over a copy it can spare.
class ChapterCompiler {
  public:
    ChapterCompiler(const Manifest& m, ChapterScript& c, Diagnostics& d) : m_(m), c_(c), d_(d) {
        // Story 2, chapter 3 gives "S2C3", the start of the chapter's text keys and save point
        // keys, and also its localizationId.
        prefix_ = "S" + num(m.story) + "C" + num(c.number);
        // The heroine comes first, then the cast in manifest order. This order also decides the
        // order of the off-stage moves and of the stage variables in the output.
        figures_.push_back("You");
        for (auto& member : m.cast) figures_.push_back(member.id);
    }

    CompiledChapter run() {
        CompiledChapter out;
        out.number = c_.number;
        out.stats.chapter = c_.number;
        const bool hiddenChapter = StoryCompiler::isHiddenObjectChapter(m_.story, c_.number);
        hiddenChapter_ = hiddenChapter;
        // The index must be complete before check() runs, because options and jumps may lead to
        // blocks further down. With a repeated name the first block keeps it, and the later one is
        // reported again by checkWays(), as no jump can lead to it.
        for (auto& b : c_.blocks) {
            if (blockIndex_.count(b.name))
                error(b.line, "a second block " + b.name + " (the first is on line " +
                                  num(c_.blocks[blockIndex_[b.name]].line) + ")");
            else
                blockIndex_[b.name] = c_.blocks.size() > 0 ? static_cast<int>(&b - &c_.blocks[0]) : 0;
        }
        // Keys are given before folding copies statements, so a line that ends up in two branches
        // has one key and one row.
        giveKeys(out.rows);
        for (auto& b : c_.blocks) check(b.body, out.stats);
        // This has to come before the jumps are added and the branches folded: conditions_ holds
        // pointers into the statement vectors, and both of those steps can move the statements
        // elsewhere.
        checkVariables();
        // A block that reaches its end goes on with the next one.
        for (size_t i = 0; i < c_.blocks.size(); ++i) {
            ScriptBlock& b = c_.blocks[i];
            if (!canFallOff(b.body)) continue;
            if (i + 1 == c_.blocks.size()) {
                error(lastLine(b), std::string("the chapter can end here without `") +
                                       (hiddenChapter ? "hidden" : "end") +
                                       "`: the last block must end with it");
                continue;
            }
            // The fall-through becomes an ordinary jump, so the way checks, the line count, the
            // stage tracing and the output need no special case for it. It borrows the block's
            // last line number, having none of its own.
            Statement jump;
            jump.kind = K::Jump;
            jump.line = lastLine(b);
            jump.name = c_.blocks[i + 1].name;
            b.body.push_back(jump);
        }
        // Folding comes after the added jumps so that a jump behind an `if` with a choice moves
        // into the branches with the rest. Otherwise it would run right after the menus were put
        // up.
        for (auto& b : c_.blocks) b.body = foldAfterChoices(std::move(b.body));
        checkWays();
        // Must finish before emit(), which needs the entry state of each block and the final word
        // on whether stage variables are in use.
        analyse();
        out.stats.minLines = minLines();
        out.flowchart = emit(out.stats);
        return out;
    }

  private:
    // -----------------------------------------------------------------------------------------------------
    // Keys and checks

    void error(int line, const std::string& message) { d_.error(c_.file, line, message); }

    // The highest line number in the block, nested branches and options included. It is where
    // errors about the end of the block are reported.
    int lastLine(const ScriptBlock& b) const {
        int line = b.line;
        std::function<void(const std::vector<Statement>&)> walk = [&](const std::vector<Statement>& seq) {
            for (auto& s : seq) {
                line = std::max(line, s.line);
                walk(s.then);
                walk(s.otherwise);
                for (auto& o : s.options) line = std::max(line, o.line);
            }
        };
        walk(b.body);
        return line;
    }

    // Writes the new key into the script text, where the commands pick it up later, and adds the
    // matching row. A row holds the English first, then one text per translation tag in tag order;
    // a missing translation is filled with the English.
    void row(ScriptText& t, std::vector<LocalizationRow>& rows) {
        t.key = prefix_ + "_" + threeDigits(++keyCount_);
        LocalizationRow r;
        r.key = t.key;
        r.texts.push_back(t.english);
        for (auto& tag : translationTags()) {
            auto it = t.translations.find(tag);
            r.texts.push_back(it != t.translations.end() ? it->second : t.english);
        }
        rows.push_back(std::move(r));
    }

    // Numbers the texts in script order: a speech before the options that follow it, the then
    // branch before the else branch. Inserting a line therefore shifts the keys of the texts after
    // it.
    void giveKeys(std::vector<LocalizationRow>& rows) {
        std::function<void(std::vector<Statement>&)> walk = [&](std::vector<Statement>& seq) {
            for (auto& s : seq) {
                if (s.kind == K::Speech || s.kind == K::Narration) row(s.text, rows);
                for (auto& o : s.options) row(o.text, rows);
                walk(s.then);
                walk(s.otherwise);
            }
        };
        for (auto& b : c_.blocks) walk(b.body);
    }

    bool known(const std::string& id) const {
        return std::find(figures_.begin(), figures_.end(), id) != figures_.end();
    }

    void checkAnimation(int line, const std::string& animation, story::SecondaryList list) {
        if (!members(list).count(animation))
            error(line, "unknown animation \"" + animation +
                            "\" (see the animation table: Anger, Smiling, Talking, ...)");
    }

    void declare(int line, const std::string& name, bool isBoolean) {
        static const std::set<std::string> game = {"name", "HasCoins", "Character", "isDialogueUnlocked",
                                                   kStageCount};
        // Besides the fixed names, "stage" followed by a figure's id is reserved: with Anna in the
        // cast "stageAnna" is refused, while "stageFright" is allowed unless someone is called
        // Fright. These are the names positionVariable() builds.
        if (game.count(name) || (name.rfind("stage", 0) == 0 && known(name.substr(5)))) {
            error(line, "\"" + name + "\" is the game's variable; choose another name");
            return;
        }
        auto it = variables_.find(name);
        // The first `set` fixes the type, and a later one of the other type is an error. The order
        // of first use is kept separately because the map sorts by name.
        if (it == variables_.end()) {
            variables_[name] = {isBoolean, line};
            variableOrder_.push_back(name);
        } else if (it->second.isBoolean != isBoolean) {
            error(line, "\"" + name + "\" is a " + (it->second.isBoolean ? "true/false" : "number") +
                            " variable (line " + num(it->second.line) + ")");
        }
    }

    void checkTextVariables(const ScriptText& t) {
        static const std::regex var(R"(\{\$([^}]*)\})");
        for (auto it = std::sregex_iterator(t.english.begin(), t.english.end(), var);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            // Just collected here, since the variable may be set further down in the chapter;
            // checkVariables() looks the names up once all blocks have been read. {$name} is the
            // game's own and needs no `set`.
            if (name != "name") pendingTextVariables_.push_back({t.line, name});
        }
    }

    void check(std::vector<Statement>& seq, ChapterStats& stats) {
        bool ended = false;
        for (size_t k = 0; k < seq.size(); ++k) {
            Statement& s = seq[k];
            // The first unreachable statement is reported and the rest of the sequence is left
            // unchecked, so mistakes further down show up only after this one is gone.
            if (ended) {
                error(s.line, "this line is never reached: the way ended on the line before");
                ended = false;  // once per sequence is enough
                break;
            }
            switch (s.kind) {
                case K::Place:
                    if (!m_.place(s.name)) error(s.line, "unknown place " + s.name + " (not in story.txt)");
                    placesShown_.insert(s.name);
                    break;
                case K::Prop:
                    if (!s.name.empty() && !m_.prop(s.name))
                        error(s.line, "unknown prop " + s.name + " (not in story.txt)");
                    break;
                case K::Stage: {
                    // Spots are addressed by the number of figures, as in "Stage/Spots4/P3", and
                    // four is the largest arrangement a script may ask for.
                    if (s.ids.size() > 4) error(s.line, "at most four stand on the stage");
                    std::set<std::string> seen;
                    for (auto& id : s.ids) {
                        if (!known(id)) error(s.line, "unknown character " + id + " (not in the cast)");
                        if (!seen.insert(id).second) error(s.line, id + " stands on the stage twice");
                    }
                    if (!s.ids.empty()) stats.staged = true;
                    break;
                }
                case K::Face:
                    if (!known(s.name)) error(s.line, "unknown character " + s.name + " (not in the cast)");
                    checkAnimation(s.line, s.animation, story::SecondaryList::SetAnimation);
                    break;
                case K::Speech:
                    if (!known(s.name))
                        error(s.line, "unknown speaker " + s.name + " (not in the cast; the heroine is You)");
                    checkAnimation(s.line, s.animation, story::SecondaryList::SayAnimationNew);
                    [[fallthrough]];
                case K::Narration:
                    if (s.text.english.find("{$name}") != std::string::npos) stats.namesHeroine = true;
                    checkTextVariables(s.text);
                    break;
                case K::Choice: {
                    ++stats.choices;
                    if (s.options.size() < 2 || s.options.size() > 4)
                        error(s.line, "a choice has two to four options, this one " +
                                          num(static_cast<long>(s.options.size())));
                    // The question must stand directly before the choice in the same sequence. A
                    // choice that opens a branch is an error even if a line stands right before
                    // the `if`.
                    if (k == 0 || (seq[k - 1].kind != K::Speech && seq[k - 1].kind != K::Narration))
                        error(s.line,
                              "a choice comes right after the line that asks it (a speech or `>` line)");
                    else
                        seq[k - 1].asksChoice = true;
                    for (auto& o : s.options) {
                        ++stats.options;
                        if (o.premium) ++stats.premium;
                        if (o.premium) premium_ = true;
                        if (!blockIndex_.count(o.target))
                            error(o.line, "no block " + o.target + " in this chapter");
                        if (o.premium && o.target == "Start")
                            error(o.line, "a premium option cannot lead back to the start");
                        checkTextVariables(o.text);
                    }
                    break;
                }
                case K::Jump:
                    if (!blockIndex_.count(s.name)) error(s.line, "no block " + s.name + " in this chapter");
                    break;
                case K::Set:
                    declare(s.line, s.variable, s.isBoolean);
                    break;
                case K::If:
                    // Variables may be set later in the chapter, so the condition is kept for
                    // checkVariables(). The pointer stays good only while the statement vectors
                    // are left unchanged.
                    conditions_.push_back(&s);
                    check(s.then, stats);
                    check(s.otherwise, stats);
                    break;
                case K::Save:
                    ++stats.savePoints;
                    break;
                case K::End:
                    if (hiddenChapter_)
                        error(s.line, "chapter " + num(c_.number) +
                                          " hands over to its hidden-object level: end it with `hidden`");
                    break;
                case K::Hidden:
                    if (!hiddenChapter_)
                        error(s.line, "chapter " + num(c_.number) + " of story " + num(m_.story) +
                                          " has no hidden-object level: end it with `end`");
                    break;
                default:
                    break;
            }
            // An `if` ends the way only when neither branch can fall off its end, the same rule
            // canFallOff() applies.
            if (isTerminator(s.kind) || (s.kind == K::If && !canFallOff(s.then) && !canFallOff(s.otherwise)))
                ended = true;
        }
    }

    // Conditions and texts name variables declared anywhere in the chapter.
    void checkVariables() {
        // Variables a condition may use without a `set` in the script, with true for the boolean
        // ones. They are looked up first, and declare() keeps scripts from setting them.
        static const std::map<std::string, bool> game = {
            {"HasCoins", true}, {"Character", false}, {"isDialogueUnlocked", true}};
        for (Statement* s : conditions_) {
            const Condition& c = s->condition;
            bool isBoolean;
            if (auto g = game.find(c.variable); g != game.end())
                isBoolean = g->second;
            else if (auto v = variables_.find(c.variable); v != variables_.end())
                isBoolean = v->second.isBoolean;
            else {
                error(s->line, "unknown variable \"" + c.variable + "\" (it is never set in this chapter)");
                continue;
            }
            if (isBoolean != c.isBoolean)
                error(s->line,
                      "\"" + c.variable + "\" is a " + (isBoolean ? "true/false" : "number") + " variable");
        }
        for (auto& [line, name] : pendingTextVariables_)
            if (!variables_.count(name))
                error(line, "the text names {$" + name + "}, which is no variable of this chapter");
    }

    // -----------------------------------------------------------------------------------------------------
    // Ways through the chapter

    void targets(const std::vector<Statement>& seq, std::vector<std::string>& out, bool& ends) const {
        for (auto& s : seq) {
            if (s.kind == K::Jump) out.push_back(s.name);
            if (s.kind == K::Choice)
                for (auto& o : s.options) out.push_back(o.target);
            if (s.kind == K::End || s.kind == K::Hidden) ends = true;
            targets(s.then, out, ends);
            targets(s.otherwise, out, ends);
        }
    }

    void checkWays() {
        const size_t n = c_.blocks.size();
        // Edges between blocks by index, gathered from nested branches too. Unknown targets are
        // dropped here, as check() has already reported them.
        std::vector<std::vector<int>> next(n);
        std::vector<bool> ends(n, false);
        for (size_t i = 0; i < n; ++i) {
            std::vector<std::string> t;
            bool e = false;
            targets(c_.blocks[i].body, t, e);
            ends[i] = e;
            for (auto& name : t)
                if (auto it = blockIndex_.find(name); it != blockIndex_.end()) next[i].push_back(it->second);
        }
        std::vector<bool> reached(n, false);
        // Marks what can be reached from the first block. A block is marked before it goes on the
        // list, so loops between blocks do not keep this running.
        std::vector<int> todo = {0};
        reached[0] = true;
        while (!todo.empty()) {
            int b = todo.back();
            todo.pop_back();
            for (int t : next[b])
                if (!reached[t]) reached[t] = true, todo.push_back(t);
        }
        // Works backwards from blocks that contain an ending: a block can end if one of its
        // targets can. It repeats until a pass changes nothing, so order and loops do not matter.
        // Two blocks that only jump to each other stay false and are reported.
        std::vector<bool> canEnd = ends;
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < n; ++i)
                if (!canEnd[i])
                    for (int t : next[i])
                        if (canEnd[t]) canEnd[i] = changed = true;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!reached[i])
                error(c_.blocks[i].line,
                      "block " + c_.blocks[i].name + " is never reached (no option or -> leads to it)");
            else if (!canEnd[i])
                error(c_.blocks[i].line, "from block " + c_.blocks[i].name + " the chapter never reaches `" +
                                             (hiddenChapter_ ? "hidden" : "end") + "`");
        }
    }

    // Spoken lines on the shortest way from each block to the end, repeated until nothing changes.
    long minFrom(const std::vector<Statement>& seq, size_t i, long after) const {
        // `after` is the cost of what comes behind this sequence, added only if control falls off
        // its end; an ending returns the count without it.
        long count = 0;
        for (; i < seq.size(); ++i) {
            const Statement& s = seq[i];
            switch (s.kind) {
                case K::Speech:
                case K::Narration:
                    ++count;
                    break;
                case K::If: {
                    // What follows the `if` is counted once and passed to both branches as their
                    // `after`. For `line; if { line; line } else {}; line; end` the rest costs 1,
                    // the branches 3 and 1, and the result is 1 + 1 = 2.
                    const long rest = minFrom(seq, i + 1, after);
                    return std::min(
                        kNoWay, count + std::min(minFrom(s.then, 0, rest), minFrom(s.otherwise, 0, rest)));
                }
                case K::Jump:
                    return std::min(kNoWay, count + blockMin_[index(s.name)]);
                case K::Choice: {
                    long best = kNoWay;
                    for (auto& o : s.options) best = std::min(best, blockMin_[index(o.target)]);
                    return std::min(kNoWay, count + best);
                }
                case K::End:
                case K::Hidden:
                    return count;
                default:
                    break;
            }
        }
        return std::min(kNoWay, count + after);
    }

    size_t index(const std::string& name) const {
        auto it = blockIndex_.find(name);
        // An unknown name maps to the extra last entry, which minLines() leaves at kNoWay, so a
        // bad target does not look like a short way out.
        return it == blockIndex_.end() ? blockMin_.size() - 1 : static_cast<size_t>(it->second);
    }

    long minLines() {
        blockMin_.assign(c_.blocks.size() + 1, kNoWay);  // the last entry stands for an unknown block
        // Values start at kNoWay and only go down, so the loop settles even when blocks jump in
        // circles. If A is `line -> B` and B is `line; line; end`, the first pass finds B = 2 and
        // the second A = 3.
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < c_.blocks.size(); ++i) {
                const long v = minFrom(c_.blocks[i].body, 0, kNoWay);
                if (v < blockMin_[i]) blockMin_[i] = v, changed = true;
            }
        }
        // If no way from the first block reaches an ending, the statistic is 0 instead of the huge
        // marker value.
        return blockMin_.empty() || blockMin_[0] >= kNoWay ? 0 : blockMin_[0];
    }

    // -----------------------------------------------------------------------------------------------------
    // The stage on every way

    StageState startState() const {
        // The stage as the first block finds it: no place, no prop, nobody on stage and the
        // heroine in the story's default outfit. emit() writes the same outfit and empty stage at
        // the top of that block, and the two must stay in step.
        StageState s;
        s.live = true;
        s.dress.value = "S" + num(m_.story) + "_You_Default";
        return s;
    }

    // Follows the stage through a sequence; with `out`, writes the commands.
    StageState walk(const std::vector<Statement>& seq, StageState st, Json* out) {
        for (const Statement& s : seq) {
            // Once the way has jumped, offered a choice or ended, what follows must affect neither
            // the state nor the output.
            if (!st.live) break;
            switch (s.kind) {
                case K::Place:
                    st.place = {true, s.name};
                    st.cut = true;
                    if (out) out->push_back(background(s.name));
                    break;
                case K::Prop:
                    st.prop = {true, s.name};
                    if (out) out->push_back(prop(s.name));
                    break;
                case K::Dress:
                    st.dress = {true, s.name};
                    if (out) out->push_back(dress(s.name));
                    break;
                case K::Stage: {
                    // Figures walk only if the player has already seen the place and the compiler
                    // knows where they stand now. After a place change they are simply there, and
                    // this holds for a second arrangement too, until a line or a wait has passed.
                    const bool instant = st.cut || !st.stage.known;
                    if (out) {
                        if (instant)
                            arrangeAtOnce(s.ids, *out);
                        else
                            walkOn(st.stage.value, s.ids, *out);
                        recordStage(s.ids, *out);
                    }
                    st.stage = {true, s.ids};
                    break;
                }
                case K::Face:
                    if (out) out->push_back(face(s.name, s.animation, 0));
                    break;
                case K::Speech:
                case K::Narration:
                    // Only speech carries stage positions, so narration does not need the
                    // variables. The flag is set while tracing, before any command is written,
                    // which lets recordStage() cover arrangements that come earlier than this
                    // line.
                    if (s.kind == K::Speech && !st.stage.known) stageVariables_ = true;
                    if (out) out->push_back(line(s, st));
                    st.cut = false;
                    break;
                case K::Wait:
                    st.cut = false;
                    if (out) out->push_back(Json{{"type", "Wait"}, {"duration", s.seconds}});
                    break;
                case K::Save:
                    if (out) savePoint(s, st, *out);
                    break;
                case K::Set:
                    if (out) out->push_back(setVariable(s));
                    break;
                case K::Call:
                    if (out) {
                        Json c = {{"type", "CallMethod"}, {"operation", s.name}};
                        if (s.arguments.size() == 1) c["argument"] = s.arguments[0];
                        if (s.arguments.size() > 1) c["arguments"] = s.arguments;
                        out->push_back(c);
                    }
                    break;
                case K::Raw:
                    // Passed on exactly as written. The compiler does not look inside, so a raw
                    // command that changes the place or moves figures leaves the traced state as
                    // it was.
                    if (out) out->push_back(s.command);
                    break;
                case K::If: {
                    if (out) out->push_back(ifCommand(s.condition));
                    // Both branches start from the same state. A branch that jumped away or ended
                    // is not live and drops out of the merge; if both did, the merged state is not
                    // live and the loop stops.
                    StageState a = walk(s.then, st, out);
                    if (out && !s.otherwise.empty()) out->push_back(Json{{"type", "Else"}});
                    StageState b = walk(s.otherwise, st, out);
                    if (out) out->push_back(Json{{"type", "End"}});
                    StageState merged;
                    merged.merge(a);
                    merged.merge(b);
                    st = merged;
                    break;
                }
                case K::Jump:
                    flowInto(s.name, st);
                    if (out) out->push_back(Json{{"type", "Call"}, {"targetBlock", blockName(s.name)}});
                    st.live = false;
                    break;
                case K::Choice:
                    st.cut = false;
                    for (auto& o : s.options) flowInto(o.target, st);
                    if (out) choice(s, *out);
                    st.live = false;
                    break;
                case K::End:
                case K::Hidden:
                    if (out)
                        out->push_back(
                            Json{{"type", "LoadScene"},
                                 {"sceneName", s.kind == K::End ? "EndScene" : "HiddenObjectScene"}});
                    st.live = false;
                    break;
            }
        }
        return st;
    }

    void flowInto(const std::string& block, const StageState& st) {
        auto it = blockIndex_.find(block);
        if (it == blockIndex_.end() || it->second == 0) return;  // the start block sets its stage itself
        StageState& entry = entries_[static_cast<size_t>(it->second)];
        // The entry is compared before and after the merge so that analyse() knows whether another
        // round is needed.
        StageState before = entry;
        entry.merge(st);
        if (!(before == entry)) changed_ = true;
    }

    void analyse() {
        entries_.assign(c_.blocks.size(), StageState{});
        entries_[0] = startState();
        for (int round = 0; round < 1000; ++round) {
            changed_ = false;
            // Each walk works on a copy of the entry state, so a block that jumps to itself can
            // update its entry in the middle of its own walk.
            for (size_t i = 0; i < c_.blocks.size(); ++i)
                if (entries_[i].live) walk(c_.blocks[i].body, entries_[i], nullptr);
            // An entry can only go from not live to live, lose certainty about its four slots one
            // by one, and lose `cut`, so it changes at most six times and the rounds come to a
            // halt.
            if (!changed_) break;
        }
    }

    // -----------------------------------------------------------------------------------------------------
    // Commands

    std::string blockName(const std::string& name) const { return name == "Start" ? kStartBlock : name; }
    std::string buyBlock(const std::string& name) const { return "Buy " + name; }

    Json background(const std::string& place) const {
        return Json{{"type", "StoryBGCommand_Single"}, {"bgname", "S" + num(m_.story) + "_BG_" + place}};
    }

    Json prop(const std::string& id) const {
        // An empty id takes the prop off with a message instead of showing one.
        if (id.empty())
            return Json{{"type", "BroadcastMessengerCommand"},
                        {"listenerName", "WearItem"},
                        {"msgName", StoryCompiler::propObject + "_OFF"}};
        return Json{{"type", "StoryPropCommand"}, {"propname", "S" + num(m_.story) + "_Prop_" + id}};
    }

    Json dress(const std::string& code) const {
        return Json{{"type", "BroadcastMessengerCommand"}, {"listenerName", "WearDress"}, {"msgName", code}};
    }

    Json face(const std::string& who, const std::string& animation, double delay) const {
        const auto& list = members(story::SecondaryList::SetAnimation);
        // The lookup can miss only for a name check() has already reported; the fallback number
        // keeps the output well formed.
        auto it = list.find(animation);
        return Json{{"type", "SetAnimationCommand"},
                    {"character", StoryCompiler::characterPath(who)},
                    {"primaryAnimation", restingMouth(animation)},
                    {"secondaryAnimation", it == list.end() ? 12 : it->second},
                    {"_duration", delay}};
    }

    Json move(const std::string& who, const std::string& to, double seconds, int total, int position,
              bool wait) const {
        Json m = {{"type", "MoveCharacterCommand"},
                  {"character", StoryCompiler::characterPath(who)},
                  {"_toTransform", to},
                  {"_duration", seconds}};
        // An instant move has no course to ease, so the field is left out.
        if (seconds > 0) m["easeType"] = kWalkEase;
        m["waitUntilFinished"] = wait;
        m["totalCharactersInScene"] = total;
        m["characterPositionInScene"] = position;
        return m;
    }

    static std::string spot(size_t count, size_t i) {
        return "Stage/Spots" + std::to_string(count) + "/P" + std::to_string(i);
    }

    Json sort(const std::vector<std::string>& ids) const {
        Json s = {{"type", "SortMultiLayerCommand"}};
        // The first key has no number: three figures give "character", "character2" and
        // "character3".
        for (size_t i = 0; i < ids.size(); ++i)
            s[i == 0 ? "character" : "character" + std::to_string(i + 1)] =
                StoryCompiler::characterPath(ids[i]);
        return s;
    }

    void arrangeAtOnce(const std::vector<std::string>& ids, Json& out) const {
        // Figures that are not in the arrangement are sent off as well. A resumed game or a way
        // with an unknown stage may have anyone anywhere, so nothing is assumed about who was
        // there.
        for (auto& f : figures_)
            if (std::find(ids.begin(), ids.end(), f) == ids.end())
                out.push_back(move(f, "Stage/OffRight", 0, 0, -1, false));
        const int total = static_cast<int>(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            out.push_back(move(ids[i], spot(ids.size(), i), 0, total, static_cast<int>(i), false));
        if (!ids.empty()) out.push_back(sort(ids));
    }

    // The nearer side of a spot: the left half walks off (and on) at the left.
    static std::string side(size_t i, size_t count) {
        // Of three figures the first uses the left side and the other two the right, as 2 * 1 + 1
        // < 3 is false for the middle one. A figure standing alone uses the right.
        return 2 * i + 1 < count ? "Stage/OffLeft" : "Stage/OffRight";
    }

    void walkOn(const std::vector<std::string>& before, const std::vector<std::string>& after,
                Json& out) const {
        // One figure's move, collected first because the walking faces must all go out before the
        // moves and the idle faces after them.
        struct Walk {
            std::string who, to;
            int total, position;
        };
        std::vector<Walk> walks;
        const int total = static_cast<int>(after.size());
        // Those who leave go off at the side nearer to their old spot and get total 0 and position
        // -1, the values for a figure off the stage.
        for (size_t j = 0; j < before.size(); ++j)
            if (std::find(after.begin(), after.end(), before[j]) == after.end())
                walks.push_back({before[j], side(j, before.size()), 0, -1});
        for (size_t i = 0; i < after.size(); ++i) {
            auto was = std::find(before.begin(), before.end(), after[i]);
            if (was == before.end()) {
                // A newcomer is first put, without a walk, just off the side nearer to the new
                // spot; otherwise the walk would start from wherever the figure was last left.
                out.push_back(move(after[i], side(i, after.size()), 0, 0, -1, false));
                walks.push_back({after[i], spot(after.size(), i), total, static_cast<int>(i)});
            } else if (before.size() != after.size() || static_cast<size_t>(was - before.begin()) != i) {
                walks.push_back({after[i], spot(after.size(), i), total, static_cast<int>(i)});
            }
        }
        if (!after.empty()) out.push_back(sort(after));
        for (auto& w : walks) out.push_back(face(w.who, "Walking", 0));
        // Only the last move waits, so the others are started without holding up the script and
        // the figures walk together. All last equally long, so the idle faces come when the
        // walking is over.
        for (size_t k = 0; k < walks.size(); ++k)
            out.push_back(move(walks[k].who, walks[k].to, kWalkSeconds, walks[k].total, walks[k].position,
                               k + 1 == walks.size()));
        for (auto& w : walks) out.push_back(face(w.who, "Idle1", 0));
    }

    static std::string positionVariable(const std::string& id) { return "stage" + id; }

    // In a chapter where the ways into a line disagree about the stage, every arrangement is also kept in
    // variables: the number of spots and each figure's spot (-1 off the stage).
    void recordStage(const std::vector<std::string>& ids, Json& out) const {
        // Without a line that needs the variables nothing is written, and emit() does not declare
        // them either.
        if (!stageVariables_) return;
        out.push_back(Json{
            {"type", "SetVariable"}, {"variable", kStageCount}, {"setOperator", 0}, {"value", ids.size()}});
        for (auto& f : figures_) {
            auto at = std::find(ids.begin(), ids.end(), f);
            const long spot = at == ids.end() ? -1 : static_cast<long>(at - ids.begin());
            out.push_back(Json{{"type", "SetVariable"},
                               {"variable", positionVariable(f)},
                               {"setOperator", 0},
                               {"value", spot}});
        }
    }

    Json line(const Statement& s, const StageState& st) {
        Json l;
        if (s.kind == K::Narration) {
            l = {{"type", "Say"}, {"storyText", s.text.key}};
        } else {
            const auto& list = members(story::SecondaryList::SayAnimationNew);
            auto it = list.find(s.animation);
            // These are Json values so that each can hold either a plain number or a {"var": ...}
            // reference. Position -1 stays for a speaker who is not on the stage, such as a voice
            // from elsewhere.
            Json total = 0, position = -1;
            if (!st.stage.known) {
                // The ways here disagree about the stage: the positions are read when the line plays.
                total = Json{{"var", kStageCount}};
                position = Json{{"var", positionVariable(s.name)}};
            } else {
                total = static_cast<int>(st.stage.value.size());
                auto at = std::find(st.stage.value.begin(), st.stage.value.end(), s.name);
                if (at != st.stage.value.end()) position = static_cast<int>(at - st.stage.value.begin());
            }
            l = {{"type", "SayAnimationNew"},
                 {"character", StoryCompiler::characterPath(s.name)},
                 {"storyText", s.text.key},
                 {"primaryAnimation", speakingMouth(s.name, s.text.english)},
                 {"secondaryAnimation", it == list.end() ? 23 : it->second},
                 {"totalCharactersInScene", total},
                 {"characterPositionInScene", position}};
        }
        // The line that asks a choice does not wait for a click and stays visible, so the menu
        // comes up while the question can still be read.
        if (s.asksChoice) {
            l["waitForClick"] = false;
            l["fadeWhenDone"] = false;
        }
        return l;
    }

    // After a save point the stage is set again: a resumed chapter starts right after it.
    void savePoint(const Statement& s, const StageState& st, Json& out) {
        // Save points are numbered as they are written, "S2C3_Save1" and so on. One that folding
        // copied into two branches gets a number in each, so the keys stay distinct.
        out.push_back(Json{{"type", "SavePoint"},
                           {"savePointKey", prefix_ + "_Save" + num(++saves_)},
                           {"description", s.name}});
        restore(s.line, st, out);
    }

    void restore(int line, const StageState& st, Json& out) {
        // A slot that is not known still holds the value of one of the ways, and restoring it
        // would show the wrong scene to players who came by another. The error is raised only
        // while writing, since tracing skips save points.
        if (!st.place.known || !st.prop.known || !st.dress.known || !st.stage.known) {
            error(line,
                  "the place, prop, outfit or stage here depends on the way the story came; "
                  "set them before the save point, which repeats them for a resumed game");
            return;
        }
        if (!st.place.value.empty()) out.push_back(background(st.place.value));
        if (!st.prop.value.empty()) out.push_back(prop(st.prop.value));
        out.push_back(dress(st.dress.value));
        // Placed at once and not walked on: a resumed game has no earlier arrangement to walk
        // from.
        arrangeAtOnce(st.stage.value, out);
        recordStage(st.stage.value, out);
    }

    Json setVariable(const Statement& s) const {
        Json v = {{"type", "SetVariable"}, {"variable", s.variable}, {"setOperator", s.setOperator}};
        if (s.isBoolean)
            v["value"] = s.flag;
        else
            v["value"] = s.number;
        return v;
    }

    static Json ifCommand(const Condition& c) {
        Json i = {{"type", "If"}, {"variable", c.variable}, {"compareOperator", c.compareOperator}};
        if (c.isBoolean)
            i["value"] = c.flag;
        else
            i["value"] = c.number;
        return i;
    }

    void choice(const Statement& s, Json& out) {
        bool premium = false;
        for (auto& o : s.options) premium = premium || o.premium;
        // Written once, ahead of the menus, however many options are premium.
        if (premium)
            out.push_back(Json{{"type", "CallMethod"}, {"operation", "StoryScript.checkIfAlreadyUnlocked"}});
        for (auto& o : s.options) {
            if (!o.premium) {
                Json menu{{"type", "Menu"}, {"text", o.text.key}, {"targetBlock", blockName(o.target)}};
                if (!o.priceKey.empty()) menu["priceKey"] = o.priceKey;
                out.push_back(menu);
                continue;
            }
            // Bought once in the chapter, the option is free; otherwise it shows its price and its block
            // begins with the spend.
            out.push_back(Json{
                {"type", "If"}, {"variable", "isDialogueUnlocked"}, {"compareOperator", 0}, {"value", true}});
            out.push_back(Json{{"type", "Menu"}, {"text", o.text.key}, {"targetBlock", blockName(o.target)}});
            out.push_back(Json{{"type", "Else"}});
            out.push_back(Json{{"type", "Menu"},
                               {"text", o.text.key},
                               {"targetBlock", buyBlock(o.target)},
                               {"priceKey", "CoinsRequiredForDialgoue"}});
            out.push_back(Json{{"type", "End"}});
            // Two premium options with the same target share one "Buy" block, so the target is
            // noted only once. For a target Kiss, the priced menu leads to "Buy Kiss", which
            // spends the coins and then calls Kiss.
            if (std::find(bought_.begin(), bought_.end(), o.target) == bought_.end())
                bought_.push_back(o.target);
        }
    }

    Json emit(ChapterStats& stats) {
        stats.places = static_cast<int>(placesShown_.size());
        Json blocks = Json::array();
        for (size_t i = 0; i < c_.blocks.size(); ++i) {
            const ScriptBlock& b = c_.blocks[i];
            Json commands = Json::array();
            // The same entry state tracing ended with, so this walk takes the same decisions on
            // walking, positions and save points as the last round of analyse().
            StageState st = entries_[i];
            if (i == 0) {
                // The start point, outfit and empty stage are written out because a way may also
                // jump back here from later in the chapter, with figures still on the stage.
                commands.push_back(Json{{"type", "SavePoint"},
                                        {"savePointKey", prefix_ + "_Start"},
                                        {"description", "Chapter " + num(c_.number)},
                                        {"isStartPoint", true}});
                commands.push_back(dress(startState().dress.value));
                arrangeAtOnce({}, commands);
                recordStage({}, commands);
            }
            if (!st.live)
                st = startState();  // a block never reached (reported) is written as if from the start
            walk(b.body, st, &commands);
            blocks.push_back(Json{{"name", blockName(b.name)}, {"commands", commands}});
        }
        // Comes after the loop over the script's blocks, since it is their choices that fill this
        // list.
        for (auto& target : bought_) {
            Json commands = Json::array();
            commands.push_back(
                Json{{"type", "CallMethod"}, {"operation", "StoryUIScript.useCoinsForDialogue"}});
            commands.push_back(Json{{"type", "Call"}, {"targetBlock", blockName(target)}});
            blocks.push_back(Json{{"name", buyBlock(target)}, {"commands", commands}});
        }
        Json variables = Json::array();
        variables.push_back(Json{{"name", "name"}, {"type", "string"}, {"value", ""}});
        variables.push_back(Json{{"name", "HasCoins"}, {"type", "boolean"}, {"value", false}});
        variables.push_back(Json{{"name", "Character"}, {"type", "integer"}, {"value", 0}});
        // Declared only when the chapter has a premium option, the one case in which choice()
        // writes a test of it.
        if (premium_)
            variables.push_back(Json{{"name", "isDialogueUnlocked"}, {"type", "boolean"}, {"value", false}});
        if (stageVariables_) {
            variables.push_back(Json{{"name", kStageCount}, {"type", "integer"}, {"value", 0}});
            for (auto& f : figures_)
                variables.push_back(Json{{"name", positionVariable(f)}, {"type", "integer"}, {"value", -1}});
        }
        // Script variables start as false or 0 and are listed in the order they are first set,
        // which keeps the output stable from one run to the next.
        for (auto& name : variableOrder_) {
            if (variables_[name].isBoolean)
                variables.push_back(Json{{"name", name}, {"type", "boolean"}, {"value", false}});
            else
                variables.push_back(Json{{"name", name}, {"type", "integer"}, {"value", 0}});
        }
        Json f;
        f["version"] = 1;
        f["localizationId"] = prefix_;
        f["description"] = "Story " + num(m_.story) + ", chapter " + num(c_.number) +
                           ". Made by starling-build-stories from assets/stories/Story" + num(m_.story) +
                           "/Chapter" + num(c_.number) + ".txt: edit the script, not this file.";
        f["variables"] = variables;
        f["blocks"] = blocks;
        return f;
    }

    const Manifest& m_;
    ChapterScript& c_;
    Diagnostics& d_;
    std::string prefix_;
    // Everyone who can stand or speak. An id outside this list is an unknown character.
    std::vector<std::string> figures_;
    std::map<std::string, int> blockIndex_;
    int keyCount_ = 0;
    int saves_ = 0;
    bool premium_ = false;
    bool hiddenChapter_ = false;
    std::map<std::string, VariableInfo> variables_;
    std::vector<std::string> variableOrder_;
    std::vector<Statement*> conditions_;
    // Line and name of each variable mentioned in a text, waiting until all the `set` statements
    // are known.
    std::vector<std::pair<int, std::string>> pendingTextVariables_;
    std::set<std::string> placesShown_;
    // The stage at the start of each block, merged over the ways that lead there and indexed like
    // the blocks.
    std::vector<StageState> entries_;
    bool changed_ = false;
    bool stageVariables_ = false;
    // Fewest lines from each block to an ending, with one more entry at the end for unknown
    // targets.
    std::vector<long> blockMin_;
    std::vector<std::string> bought_;
};

}  // namespace

StoryCompiler::StoryCompiler(const Manifest& manifest, Diagnostics& diagnostics)
    : manifest_(manifest), d_(diagnostics) {}

// The heroine's id is written in capitals here, so story 3 gives "S3_YOU", while a cast id is used
// as it stands, as in "S3_Anna".
std::string StoryCompiler::castKey(int story, const std::string& id) {
    return "S" + std::to_string(story) + "_" + (id == "You" ? std::string("YOU") : id);
}

// A chapter ends with `hidden` exactly when the game's constants give it a hidden-object level;
// check() enforces this both ways.
bool StoryCompiler::isHiddenObjectChapter(int story, int chapter) {
    return state::GameConstants::hiddenObjectLevel(story, chapter).has_value();
}

std::vector<LocalizationRow> StoryCompiler::manifestRows() {
    const Manifest& m = manifest_;
    if (m.cast.size() < 3)
        d_.error(m.file, 1,
                 "a story has at least three cast members, this one " + std::to_string(m.cast.size()));
    if (m.places.size() < 4)
        d_.error(m.file, 1, "a story has at least four places, this one " + std::to_string(m.places.size()));
    std::vector<LocalizationRow> rows;
    // The heroine's name above her lines.
    rows.push_back({castKey(m.story, "You"), {"You", "Toi", "Tu", "Du", "Tú", "Você", "Ты"}});
    for (auto& c : m.cast) {
        LocalizationRow r;
        r.key = castKey(m.story, c.id);
        r.texts.push_back(c.name.english);
        for (auto& tag : translationTags()) {
            auto it = c.name.translations.find(tag);
            r.texts.push_back(it != c.name.translations.end() ? it->second : c.name.english);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Takes the chapter by value because compiling rewrites it. A result comes back even after errors,
// so the caller has to look at the diagnostics before using it.
CompiledChapter StoryCompiler::compile(ChapterScript chapter) {
    ChapterCompiler compiler(manifest_, chapter, d_);
    return compiler.run();
}

}  // namespace stories
