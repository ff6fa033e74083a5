#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/audio/Audio.h"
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

static bool readCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldContext& ctx,
                      std::string& error) {
    if (!j.is_array()) return error = "expected an array of calls", false;
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& c = j[i];
        if (!c.is_object() || !c.contains("target") || !c.contains("type") || !c.contains("method"))
            return error = "call " + std::to_string(i) + " needs target, type and method", false;
        for (auto& [k, v] : c.items())
            if (k != "target" && k != "type" && k != "method" && k != "arg" && k != "args")
                return error = "call " + std::to_string(i) + ": unknown key \"" + k + "\"", false;
        PersistentCall& call = out[i];
        if (!fieldio::read(c["type"], call.type) || !fieldio::read(c["method"], call.method))
            return error = "call " + std::to_string(i) + ": type and method must be strings", false;
        auto argText = [](const nlohmann::json& a) {
            if (a.is_string()) return a.get<std::string>();
            if (a.is_boolean()) return std::string(a.get<bool>() ? "true" : "false");
            return a.dump();
        };
        if (c.contains("arg")) call.args.push_back(argText(c["arg"]));
        if (c.contains("args")) {
            if (!c["args"].is_array())
                return error = "call " + std::to_string(i) + ": args must be an array", false;
            for (auto& a : c["args"]) call.args.push_back(argText(a));
        }
        const ComponentType* type = ComponentRegistry::find(call.type);
        if (!type)
            return error = "call " + std::to_string(i) + ": unknown component type \"" + call.type + "\"",
                   false;
        if (!type->operations.count(call.method))
            return error = "call " + std::to_string(i) + ": " + call.type + " has no operation \"" +
                           call.method + "\"",
                   false;
        std::string path;
        if (!fieldio::read(c["target"], path))
            return error = "call " + std::to_string(i) + ": target must be a path", false;
        GameObject** target = &call.target;
        std::string typeName = call.type;
        ctx.deferred.push_back([target, path, typeName, &ctx](std::string& err) {
            *target = ctx.resolve(path, err);
            return *target != nullptr;
        });
    }
    return true;
}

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
    ComponentRegistry::add<RawImage>("RawImage")
        .field("texture", &RawImage::texture)
        .field("color", &RawImage::color);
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
    ComponentRegistry::add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
    StaticReset::add([] {
        Audio::reset();
        Button::clickSound.clear();
    });
    registerAnimatorComponents();
}

}  // namespace engine
