/*
 * Replaces localization keys in speech lines, menu options and character names with the table's
 * text. Each replacement leaves an entry holding the target, the key and the text written, and
 * relocalize() asks textOf() whether the target can still be reached before writing to it.
 */
#include "story/StoryTextLocalizer.h"

#include <algorithm>

#include "flow/Block.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"
#include "flow/commands/Menu.h"
#include "flow/commands/Say.h"
#include "localization/TextLocalization.h"

namespace story {

std::string StoryTextLocalizer::lookup(const std::string& key) {
    return localization::TextLocalization::Get(key);
}

std::string* StoryTextLocalizer::textOf(Entry& entry) {
    if (entry.character) {
        const auto& live = flow::Character::activeCharacters();
        // The stored address is only compared until it is found among the active characters, since
        // the character may be gone.
        if (std::find(live.begin(), live.end(), entry.character) == live.end()) return nullptr;
        return &entry.character->nameText;
    }
    // The command pointer is raw and may be used only while its block's token lives.
    if (entry.blockAlive.expired() || !entry.command) return nullptr;
    if (auto* say = dynamic_cast<flow::Say*>(entry.command)) return &say->storyText;
    if (auto* menu = dynamic_cast<flow::Menu*>(entry.command)) return &menu->text;
    return nullptr;
}

void StoryTextLocalizer::localize(flow::Flowchart& flowchart) {
    for (const auto& block : flowchart.blocks())
        for (const auto& command : block->commands()) {
            std::string* text = nullptr;
            if (auto* say = dynamic_cast<flow::Say*>(command.get()))
                text = &say->storyText;
            else if (auto* menu = dynamic_cast<flow::Menu*>(command.get()))
                text = &menu->text;
            if (!text || text->empty() || !localization::TextLocalization::Exists(*text)) continue;
            Entry entry;
            entry.blockAlive = block->aliveToken();
            entry.command = command.get();
            // The key must be copied before the text is overwritten: "S2C1_01" survives only here.
            entry.key = *text;
            *text = entry.shown = lookup(entry.key);
            entries_.push_back(std::move(entry));
        }
}

void StoryTextLocalizer::localize(flow::Character& character) {
    if (character.nameText.empty() || !localization::TextLocalization::Exists(character.nameText)) return;
    Entry entry;
    entry.character = &character;
    entry.key = character.nameText;
    character.nameText = entry.shown = lookup(entry.key);
    entries_.push_back(std::move(entry));
}

void StoryTextLocalizer::relocalize() {
    for (auto& entry : entries_) {
        std::string* text = textOf(entry);
        // A skipped entry stays in the list and is tried again at the next language change.
        if (!text || *text != entry.shown) continue;
        *text = entry.shown = lookup(entry.key);
    }
}

}  // namespace story
