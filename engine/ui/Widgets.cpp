/*
 * Gives the interactive UI components their behaviour and registers them, along with the display
 * components and the audio source, by name. A setter stores the new value before it tells anyone,
 * and runs listeners only on a real change; a button runs them on each accepted click. Calls set
 * up in JSON are checked by readCalls(), get their target objects later through ctx.deferred, and
 * are run by name through ComponentRegistry in invokePersistentCalls().
 */
#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Runs the calls in list order. One that fails is logged with `where` in front and the rest still
// run; results are dropped.
void invokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& where) {
    for (const auto& call : calls) {
        Value result;
        std::string error;
        if (!ComponentRegistry::call(call.target, call.type, call.method, call.args, result, error))
            Log::error(where + ": " + error);
    }
}

// Ids only grow, so the id of a removed listener is not given out again, and the map's order by id
// is the order of adding.
Button::ListenerId Button::addListener(std::function<void()> fn) {
    listeners_[++next_] = std::move(fn);
    return next_;
}
void Button::removeListener(ListenerId id) { listeners_.erase(id); }
void Button::removeAllListeners() { listeners_.clear(); }

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    invokePersistentCalls(onClick, "button " + gameObject()->path());
    // The loop walks a copy, so a listener may add or remove listeners while it runs. count()
    // skips one removed by an earlier listener; one added now waits for the next click.
    for (auto& [id, fn] : std::map<ListenerId, std::function<void()>>(listeners_))
        if (listeners_.count(id)) fn();
    return true;
}

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before anything is called: a listener that sets the same state again returns at the
    // check above instead of looping.
    isOn_ = on;
    invokePersistentCalls(onValueChangedCalls, "toggle " + (gameObject() ? gameObject()->path() : std::string()));
    for (auto& [id, fn] : std::map<int, std::function<void(bool)>>(listeners_))
        if (listeners_.count(id)) fn(on);
}
int Toggle::addListener(std::function<void(bool)> fn) {
    listeners_[++next_] = std::move(fn);
    return next_;
}
void Toggle::removeListener(int id) { listeners_.erase(id); }
bool Toggle::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    setIsOn(!isOn_);
    return true;
}

// Limits, rounds and compares, in that order, so listeners get the value as stored. Setting a
// value that ends up equal to the current one tells nobody.
void Slider::setValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // The cast drops the fraction, so 0.5 is added first: 2.4 becomes 2.9 and then 2, while 2.6
    // becomes 3.1 and then 3.
    if (wholeNumbers) v = static_cast<float>(static_cast<int>(v + 0.5f));
    if (v == value_) return;
    value_ = v;
    for (auto& [id, fn] : std::map<int, std::function<void(float)>>(listeners_))
        if (listeners_.count(id)) fn(v);
}
float Slider::normalizedValue() const {
    // Equal ends give 0 instead of a division by zero. A reversed range works too: from 10 to 0,
    // the value 4 gives (4 - 10) / (0 - 10) = 0.6.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}
int Slider::addListener(std::function<void(float)> fn) {
    listeners_[++next_] = std::move(fn);
    return next_;
}
void Slider::removeListener(int id) { listeners_.erase(id); }

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Counts character starts and cuts just before the one that would exceed n. With n = 0 it stops at
// the first start and returns an empty string; a text of n characters or fewer comes back whole.
std::string utf8Prefix(const std::string& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

void InputField::setText(const std::string& text) {
    // The limit counts characters, so the stored text may have more bytes than characterLimit.
    // Zero or a negative limit leaves the text as it is.
    std::string limited = characterLimit > 0 ? utf8Prefix(text, static_cast<size_t>(characterLimit)) : text;
    if (limited == text_) return;
    text_ = limited;
    for (auto& [id, fn] : std::map<int, std::function<void(const std::string&)>>(changed_))
        if (changed_.count(id)) fn(text_);
}
void InputField::submit(const std::string& text) {
    setText(text);
    for (auto& [id, fn] : std::map<int, std::function<void(const std::string&)>>(endEdit_))
        if (endEdit_.count(id)) fn(text_);
}
int InputField::addValueChangedListener(std::function<void(const std::string&)> fn) {
    changed_[++next_] = std::move(fn);
    return next_;
}
int InputField::addEndEditListener(std::function<void(const std::string&)> fn) {
    endEdit_[++next_] = std::move(fn);
    return next_;
}
// Both kinds of listener take their ids from the same counter, so an id is in one map at most and
// erasing it from both cannot hit a second listener.
void InputField::removeListener(int id) {
    changed_.erase(id);
    endEdit_.erase(id);
}

void Dropdown::setValue(int index) {
    // Without options the upper bound would be -1, below the lower bound, which std::clamp does
    // not allow; so this case is taken first. With three options, 7 becomes 2 and -1 becomes 0.
    if (options.empty()) index = 0;
    else index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    // Done even when the index stays the same, because the option's text or the caption label may
    // have been replaced since.
    refreshShownValue();
    if (!changed) return;
    for (auto& [id, fn] : std::map<int, std::function<void(int)>>(listeners_))
        if (listeners_.count(id)) fn(index);
}
void Dropdown::refreshShownValue() {
    // value_ is also bound as a plain field and may not have gone through setValue(), so its range
    // is checked here. Without a label or a matching option the caption keeps its old text.
    if (captionText && value_ >= 0 && value_ < static_cast<int>(options.size())) captionText->text = options[value_];
}
int Dropdown::addListener(std::function<void(int)> fn) {
    listeners_[++next_] = std::move(fn);
    return next_;
}
void Dropdown::removeListener(int id) { listeners_.erase(id); }

namespace {
// One volume for the whole program, not one for each AudioSource; registerEngineComponents() adds
// a reset that puts it back to 1.
float listenerVolumeValue = 1;
}
float AudioSource::listenerVolume() { return listenerVolumeValue; }
void AudioSource::setListenerVolume(float v) { listenerVolumeValue = std::clamp(v, 0.0f, 1.0f); }

// Fills `out` from a JSON array of calls. On the first bad entry it returns false with the reason
// in `error`, and `out` may then be partly filled.
static bool readCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldContext& ctx, std::string& error) {
    if (!j.is_array()) return error = "expected an array of calls", false;
    out.clear();
    // Sized once, before the loop: the deferred steps below keep pointers into the elements, and
    // growing the vector later would leave them dangling.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& c = j[i];
        if (!c.is_object() || !c.contains("target") || !c.contains("type") || !c.contains("method"))
            return error = "call " + std::to_string(i) + " needs target, type and method", false;
        // An unknown key is an error, so a misspelt optional key such as "arg" is reported instead
        // of being ignored.
        for (auto& [k, v] : c.items())
            if (k != "target" && k != "type" && k != "method" && k != "arg" && k != "args")
                return error = "call " + std::to_string(i) + ": unknown key \"" + k + "\"", false;
        PersistentCall& call = out[i];
        if (!fieldio::read(c["type"], call.type) || !fieldio::read(c["method"], call.method))
            return error = "call " + std::to_string(i) + ": type and method must be strings", false;
        // Arguments are kept as text: a string without its quotes, true as "true", and anything
        // else as its JSON form, so 2.5 becomes "2.5".
        auto argText = [](const nlohmann::json& a) {
            if (a.is_string()) return a.get<std::string>();
            if (a.is_boolean()) return std::string(a.get<bool>() ? "true" : "false");
            return a.dump();
        };
        // The single "arg" goes before the list: "arg": "a" with "args": [1, true] gives "a", "1",
        // "true".
        if (c.contains("arg")) call.args.push_back(argText(c["arg"]));
        if (c.contains("args")) {
            if (!c["args"].is_array()) return error = "call " + std::to_string(i) + ": args must be an array", false;
            for (auto& a : c["args"]) call.args.push_back(argText(a));
        }
        // Type and operation are looked up while reading, so a wrong name fails here and not at
        // the first click. The type must therefore be registered before such data is read.
        const ComponentType* type = ComponentRegistry::find(call.type);
        if (!type) return error = "call " + std::to_string(i) + ": unknown component type \"" + call.type + "\"", false;
        if (!type->operations.count(call.method))
            return error = "call " + std::to_string(i) + ": " + call.type + " has no operation \"" + call.method + "\"",
                   false;
        std::string path;
        if (!fieldio::read(c["target"], path)) return error = "call " + std::to_string(i) + ": target must be a path", false;
        GameObject** target = &call.target;
        std::string typeName = call.type;
        // The target stays unresolved until this step runs. It holds the path by value but the
        // context by reference and the target by address, so both the context and the vector must
        // stay in place until then.
        ctx.deferred.push_back([target, path, typeName, &ctx](std::string& err) {
            *target = ctx.resolve(path, err);
            return *target != nullptr;
        });
    }
    return true;
}

// The strings are the names that data uses, so renaming a member is harmless while changing a
// string breaks the data that uses it.
void registerEngineComponents() {
    ComponentRegistry::add<RectTransform>("RectTransform")
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot);
    ComponentRegistry::add<Text>("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
    ComponentRegistry::add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("imageType", &Image::type)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
    ComponentRegistry::add<RawImage>("RawImage").field("texture", &RawImage::texture).field("color", &RawImage::color);
    // onClick needs its own reader because its entries are checked against the registry and their
    // targets are resolved later.
    ComponentRegistry::add<Button>("Button")
        .field("interactable", &Button::interactable)
        .custom("onClick", [](Button* b, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
            return readCalls(j, b->onClick, ctx, e);
        });
    ComponentRegistry::add<Toggle>("Toggle")
        .field("interactable", &Toggle::interactable)
        .field("isOn", &Toggle::isOn_)
        .custom("onValueChanged", [](Toggle* t, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
            return readCalls(j, t->onValueChangedCalls, ctx, e);
        });
    ComponentRegistry::add<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value_);
    ComponentRegistry::add<InputField>("InputField")
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &InputField::interactable)
        .field("placeholder", &InputField::placeholder)
        .field("text", &InputField::text_);
    // value is bound to value_ directly: writing it through the field does not clamp it, update
    // the caption or run listeners.
    ComponentRegistry::add<Dropdown>("Dropdown")
        .field("options", &Dropdown::options)
        .field("captionText", &Dropdown::captionText)
        .field("interactable", &Dropdown::interactable)
        .field("value", &Dropdown::value_);
    ComponentRegistry::add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX);
    // Play and Stop are registered as operations, which lets a call in JSON name them as its
    // method; readCalls() rejects a method that is not among a type's operations.
    ComponentRegistry::add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
    StaticReset::add([] { AudioSource::setListenerVolume(1); });
    registerAnimatorComponents();
}

}  // namespace engine
