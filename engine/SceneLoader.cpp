/*
 * Builds a scene from JSON text, and clones an object from the JSON it was built from. Both go
 * through Build: object() creates an object with its components and then its children, depth
 * first, while field readers may queue references in the context. resolve() runs that queue once
 * the objects exist, so a reference may name an object that comes later in the file. Meanwhile the
 * target scene is marked as unloading. The first failure ends the work with a message that says
 * where it happened.
 */
#include "engine/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/JsonReader.h"

namespace engine {
using nlohmann::json;

struct SceneLoader::Build {
    std::string file;
    FieldContext ctx;
    // Context of each deferred reference, for the error message.
    std::vector<std::string> deferredWhere;

    // Builds one entry and, by recursion, its children. After a failure, out tells how far it got:
    // null means nothing was attached, otherwise a partly built object already hangs in the tree
    // and the caller must get rid of it. build() drops the whole scene, cloneObject() detaches the
    // object.
    bool object(const std::shared_ptr<const json>& doc, const json& j, GameObject* parent, Scene* scene,
                const std::string& parentPath, GameObject*& out, std::string& error) {
        if (!j.is_object())
            return error = file + ": " + (parentPath.empty() ? "<root>" : parentPath) +
                           ": object entry is not a JSON object",
                   false;
        // On a const json, operator[] needs the key to exist, so contains() is tested first here
        // and below.
        const bool named = j.contains("name") && j["name"].is_string();
        std::string name = named ? j["name"].get<std::string>() : "";
        std::string where = parentPath.empty() ? name : parentPath + "/" + name;
        auto fail = [&](const std::string& what) {
            error = file + ": " + (where.empty() ? "<unnamed>" : where) + ": " + what;
            return false;
        };
        if (!named || name.empty()) return fail("object has no name (a non-empty string)");
        // Unknown keys are errors, so a misspelt "childen" is reported instead of silently losing
        // the children.
        for (auto& [key, value] : j.items())
            if (key != "name" && key != "active" && key != "position" && key != "scale" &&
                key != "rotation" && key != "tag" && key != "components" && key != "children")
                return fail("unknown key \"" + key + "\"");
        // Until it is attached below, this pointer owns the object, so an early return deletes it.
        auto owned = std::make_unique<GameObject>(name);
        GameObject* go = owned.get();
        // Shares the document so the sub-tree stays valid for clones.
        go->sourceData = std::shared_ptr<const void>(doc, &j);
        if (j.contains("active")) {
            bool active;
            if (!fieldio::read(j["active"], active)) return fail("field active: expected a boolean");
            go->activeSelf_ = active;
        }
        if (j.contains("tag") && (!fieldio::read(j["tag"], go->tag) || go->tag.empty()))
            return fail("field tag: expected a non-empty string");
        if (j.contains("position") && !fieldio::read(j["position"], go->localPosition))
            return fail("field position: expected [x, y, z]");
        if (j.contains("scale") && !fieldio::read(j["scale"], go->localScale))
            return fail("field scale: expected [x, y, z]");
        if (j.contains("rotation") && !fieldio::read(j["rotation"], go->localEulerAngles))
            return fail("field rotation: expected [x, y, z]");
        // From here the parent or the scene owns the object. Moving the unique_ptr does not move
        // the object, so go stays valid.
        if (parent) {
            go->parent_ = parent;
            parent->children_.push_back(std::move(owned));
        } else {
            scene->adoptRoot(std::move(owned));
        }
        out = go;
        if (j.contains("components")) {
            if (!j["components"].is_array()) return fail("components: expected an array");
            for (auto& cj : j["components"]) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    return fail("component without a type");
                std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = ComponentRegistry::find(typeName);
                if (!type || !type->create) return fail("unknown component type \"" + typeName + "\"");
                auto comp = type->create();
                comp->hasUpdate_ = type->hasUpdate;
                comp->hasFixedUpdate_ = type->hasFixedUpdate;
                Component* raw = comp.get();
                // The component is linked to its object before its fields are read, so a field
                // reader already finds it in place.
                raw->gameObject_ = go;
                raw->typeName_ = typeName;
                go->components_.push_back(std::move(comp));
                // This json type keeps its keys sorted, so fields are applied in alphabetical
                // order, not in file order.
                for (auto& [key, value] : cj.items()) {
                    if (key == "type") continue;
                    if (key == "enabled") {
                        if (!value.is_boolean()) return fail(typeName + ".enabled: expected a boolean");
                        raw->enabled_ = value.get<bool>();
                        continue;
                    }
                    auto f = type->fields.find(key);
                    if (f == type->fields.end()) return fail(typeName + ": unknown field \"" + key + "\"");
                    size_t before = ctx.deferred.size();
                    std::string ferr;
                    if (!f->second(raw, value, ctx, ferr)) return fail(typeName + "." + key + ": " + ferr);
                    // Keeps deferredWhere in step with ctx.deferred, since resolve() uses one
                    // index for both. A field that queues three references adds the same label
                    // three times.
                    for (size_t i = before; i < ctx.deferred.size(); ++i)
                        deferredWhere.push_back(where + ": " + typeName + "." + key);
                }
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) return fail("children: expected an array");
            for (auto& ch : j["children"]) {
                GameObject* child = nullptr;
                if (!object(doc, ch, go, scene, where, child, error)) return false;
            }
        }
        return true;
    }

    // Call this only after object() has succeeded for the whole tree, or references to objects not
    // yet built would fail.
    bool resolve(std::string& error) {
        for (size_t i = 0; i < ctx.deferred.size(); ++i) {
            std::string err;
            if (!ctx.deferred[i](err)) {
                error = file + ": " + deferredWhere[i] + ": " + err;
                return false;
            }
        }
        return true;
    }
};

// The path starts at a root of the scene, for clones as well. Without a scene, the path is
// reported as missing.
GameObject* FieldContext::resolve(const std::string& path, std::string& error) const {
    GameObject* go = scene ? scene->find(path) : nullptr;
    if (!go) error = "reference to a missing object path \"" + path + "\"";
    return go;
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& name, const std::string& text,
                                          const std::string& file, std::string& error) {
    // Shared because each object's sourceData points into this document, which therefore lives as
    // long as the last object built from it.
    auto doc = std::make_shared<json>();
    std::string parseError;
    *doc = JsonReader::parse(text, parseError);
    // A parse failure arrives as a discarded value, with the reason in parseError.
    if (doc->is_discarded()) {
        error = file + ": not valid JSON: " + parseError;
        return nullptr;
    }
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        error = file + ": a scene file needs an \"objects\" array";
        return nullptr;
    }
    // A "name" key is accepted, but the scene takes its name from the argument.
    for (auto& [key, value] : doc->items())
        if (key != "objects" && key != "name" && key != "comment") {
            error = file + ": unknown key \"" + key + "\"";
            return nullptr;
        }
    auto scene = std::make_unique<Scene>(name);
    scene->unloading = true;  // not live while it is being built
    SceneLoader::Build b;
    b.file = file;
    b.ctx.scene = scene.get();
    try {
        for (auto& oj : (*doc)["objects"]) {
            GameObject* go = nullptr;
            // Returning destroys the scene and with it the objects built so far.
            if (!b.object(doc, oj, nullptr, scene.get(), "", go, error)) return nullptr;
        }
        if (!b.resolve(error)) return nullptr;
    } catch (const json::exception& e) {
        // A field reader that met a value of a type it does not take.
        error = file + ": " + e.what();
        return nullptr;
    }
    scene->unloading = false;
    return scene;
}

// Does a full build and discards the scene, so it reports the same errors as a real load, missing
// references included.
bool SceneLoader::validate(const std::string& name, const std::string& text, const std::string& file,
                           std::string& error) {
    return build(name, text, file, error) != nullptr;
}

GameObject* SceneLoader::cloneObject(const GameObject& original, GameObject* parent, Scene* scene,
                                     std::string& error) {
    if (!original.sourceData) {
        error = "the object was not built from scene data";
        return nullptr;
    }
    // sourceData points at this object's own entry but shares ownership of the whole document.
    // Passing it on as doc lets the clone keep the document alive too, so a clone can itself be
    // cloned.
    const json& j = *static_cast<const json*>(original.sourceData.get());
    auto doc = std::static_pointer_cast<const json>(original.sourceData);
    SceneLoader::Build b;
    b.file = "clone of " + original.path();
    // A given parent decides the scene; the scene argument counts only for a clone that becomes a
    // root.
    Scene* target = parent ? parent->scene() : scene;
    if (!target) {
        error = "no scene to clone into";
        return nullptr;
    }
    b.ctx.scene = target;
    GameObject* go = nullptr;
    // Remembered so that a scene that was already unloading stays so: unloading true gives wasLive
    // false, and the flag is set back to true.
    bool wasLive = !target->unloading;
    target->unloading = true;  // hooks run once the copy is complete
    bool ok = b.object(doc, j, parent, target, parent ? parent->path() : "", go, error) && b.resolve(error);
    target->unloading = !wasLive;
    if (!ok) {
        // The partial copy is already attached, so it has to be taken out of its owner. Erasing
        // the pointer, or dropping the one releaseRoot() returns, deletes it with its children.
        if (go) {
            if (go->parent_)
                std::erase_if(go->parent_->children_, [go](auto& p) { return p.get() == go; });
            else
                target->releaseRoot(go);
        }
        return nullptr;
    }
    // Only the top object takes over the original's current transform and active flag. Its
    // children and the component fields start from the JSON values, whatever has changed in the
    // original since.
    go->localPosition = original.localPosition;
    go->localScale = original.localScale;
    go->localEulerAngles = original.localEulerAngles;
    go->activeSelf_ = original.activeSelf();
    return go;
}

}  // namespace engine
