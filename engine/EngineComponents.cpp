/*
 * Turns the JSON call lists of scene data into PersistentCall records and queues the set-up of the
 * engine's component types. Reading has two stages: type, method and arguments are checked and
 * stored at once, while each target path waits as an entry in ctx.deferred. Until those entries
 * have run, the output vector and the context must stay where they are.
 */
#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/TypeRegistry.h"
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

bool readPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldContext& ctx,
                         std::string& error) {
    if (!j.is_array()) return error = "expected an array of calls", false;
    out.clear();
    // Sized once before the loop, because the deferred entries keep the address of each call's
    // target; growing the vector later could move the calls and leave those pointers dangling.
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
        // Arguments are kept as text. A string is taken bare, since dump() would put quotes round
        // it; the number 5 becomes the text 5.
        auto argText = [](const nlohmann::json& a) {
            if (a.is_string()) return a.get<std::string>();
            if (a.is_boolean()) return std::string(a.get<bool>() ? "true" : "false");
            return a.dump();
        };
        // A single arg goes in front of the list, so "arg": 1 with "args": [2, 3] gives 1, 2, 3.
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
        // The path is a local and is copied, but ctx is held by reference and must outlive the
        // entry. A path that resolves to null makes the entry return false.
        ctx.deferred.push_back([target, path, typeName, &ctx](std::string& err) {
            *target = ctx.resolve(path, err);
            return *target != nullptr;
        });
    }
    return true;
}

void registerEngineComponents() {
    // Static state outlives any one engine, so it is cleared through a reset callback.
    StaticReset::add([] {
        Audio::reset();
        Button::clickSound.clear();
    });
    registerAnimatorComponents();
}

// Runs with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (TypeRegistry::enqueue(&registerEngineComponents), true);

}  // namespace engine
