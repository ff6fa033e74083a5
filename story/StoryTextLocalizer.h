#pragma once
#include <memory>
#include <string>
#include <vector>

namespace flow {
class Character;
class Command;
class Flowchart;
}  // namespace flow

namespace story {

// Shows the story texts of a scene in the player's language. Chapter content writes the lines of its
// speech commands, the options of its menus and the names of its characters either as plain text or as
// keys of the localization table ("S2C1_01"); a key is replaced by the table's text for the selected
// language, and relocalize() puts the texts of another language in place after a language change. Plain
// texts are left as written.
class StoryTextLocalizer {
  public:
    // Localizes every speech line and menu option of the flowchart (its data is read if needed).
    void localize(flow::Flowchart& flowchart);
    void localize(flow::Character& character);
    // Writes the selected language's texts again for everything localized so far that still exists.
    void relocalize();
    // Number of texts replaced so far.
    size_t count() const { return entries_.size(); }
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        std::weak_ptr<char> blockAlive;    // commands: the block that owns the command
        flow::Command* command = nullptr;  // a Say or a Menu
        flow::Character* character = nullptr;
        std::string key;
        std::string shown;  // what was written last; a text changed since by someone else is left alone
    };
    std::string* textOf(Entry& entry);
    static std::string lookup(const std::string& key);

    std::vector<Entry> entries_;
};

}  // namespace story
