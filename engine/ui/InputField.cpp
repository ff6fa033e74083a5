/*
 * Keeps the text of an entry field and tells listeners about it. New text passes through
 * setText(), which repairs, shortens and compares it before the value-changed listeners run;
 * submit() runs the end-edit listeners after that. Both listener maps draw their ids from one
 * counter.
 */
#include "engine/ui/InputField.h"

#include "engine/ComponentRegistry.h"
#include "engine/Utf8.h"

namespace engine {

// A byte of the form 10xxxxxx only continues a character, so it is not counted: "é" is two bytes
// and counts as 1.
size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Prefix(const std::string& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut falls where the next character begins, so none is split: "aéb" with n = 2
            // gives "aé", 3 bytes.
            if (count == n) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

void InputField::setText(const std::string& typed) {
    // Typed text comes from the keyboard or a terminal; broken bytes are replaced as it enters.
    const std::string text = Utf8::repaired(typed);
    std::string limited = characterLimit > 0 ? utf8Prefix(text, static_cast<size_t>(characterLimit)) : text;
    if (limited == text_) return;
    text_ = limited;
    for (auto& [id, fn] : std::map<int, std::function<void(const std::string&)>>(changed_))
        if (changed_.count(id)) fn(text_);
}
void InputField::submit(const std::string& text) {
    // This may find the text unchanged and return early; the end-edit listeners run all the same,
    // with the stored text and not the raw one.
    setText(text);
    for (auto& [id, fn] : std::map<int, std::function<void(const std::string&)>>(endEdit_))
        if (endEdit_.count(id)) fn(text_);
}
Subscription InputField::addValueChangedListener(std::function<void(const std::string&)> fn) {
    changed_[++next_] = std::move(fn);
    return life_.subscription([this, id = next_] { changed_.erase(id); });
}
Subscription InputField::addEndEditListener(std::function<void(const std::string&)> fn) {
    endEdit_[++next_] = std::move(fn);
    return life_.subscription([this, id = next_] { endEdit_.erase(id); });
}

void InputField::describe(engine::TypeBuilder<InputField>& t) {
    t.name("InputField")
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &InputField::interactable)
        .field("placeholder", &InputField::placeholder)
        .field("text", &InputField::text_);
}

static const engine::TypeRegistrar<InputField> registrar;

}  // namespace engine
