/*
 * Keeps the last reported pointer position and selected control in one process-wide record and
 * answers hit tests from it. The input side writes through the setters, and the two tests only
 * read. The raycaster sits in a separate static, so a reset of the pointer record leaves it
 * installed.
 */
#include "screens/MiscHelper.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"

namespace screens {

namespace {
struct PointerState {
    engine::Vec2 position;
    engine::GameObject* selected = nullptr;
};
PointerState& pointer() {
    static PointerState p;
    return p;
}
MiscHelper::Raycaster& raycaster() {
    static MiscHelper::Raycaster r;
    return r;
}

// Depth-first search that compares addresses only, so the target may already be a destroyed
// object.
bool contains(const engine::GameObject& node, const engine::GameObject* target) {
    if (&node == target) return true;
    for (const auto& child : node.children())
        if (contains(*child, target)) return true;
    return false;
}

// Whether the object still lives in one of the loaded scenes (the persistent one included); a selection
// whose object was destroyed is forgotten.
bool isLive(const engine::GameObject* object) {
    // The object is dereferenced for pendingDestroy() only after its address was found in a loaded
    // scene; reading it earlier could touch freed memory.
    if (!object || !engine::Engine::hasCurrent()) return false;
    for (engine::Scene* scene : engine::Engine::current().scenes())
        for (const auto& root : scene->roots())
            if (contains(*root, object)) return !object->pendingDestroy();
    return false;
}

bool named(const engine::GameObject* object, const char* name) { return object && object->name() == name; }
}  // namespace

bool MiscHelper::IsPointerOverUIObject() {
    // Calling an empty std::function throws, so a missing raycaster has to answer false first.
    if (!raycaster()) return false;
    return !raycaster()(pointer().position).empty();
}

bool MiscHelper::isPointerOverPauseItems() {
    engine::GameObject* selected = selectedObject();
    if (!selected) return false;
    engine::GameObject* parent = selected->parent();
    engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
    // For Canvas > Panel > Button with Button selected, the grandparent matches. A control without
    // a parent gives null for both, which named() turns into false.
    return named(grandparent, "Canvas") || named(parent, "ButtonGroup") || named(parent, "TopPanel") ||
           named(parent, "PauseObject");
}

void MiscHelper::setRaycaster(Raycaster r) { raycaster() = std::move(r); }
void MiscHelper::setPointerPosition(engine::Vec2 canvasPoint) { pointer().position = canvasPoint; }
engine::Vec2 MiscHelper::pointerPosition() { return pointer().position; }
void MiscHelper::setSelectedObject(engine::GameObject* control) { pointer().selected = control; }

engine::GameObject* MiscHelper::selectedObject() {
    // A dead selection is cleared here, on reading, so later calls return nullptr straight away.
    if (!isLive(pointer().selected)) pointer().selected = nullptr;
    return pointer().selected;
}

void MiscHelper::resetStatics() { pointer() = PointerState{}; }

void MiscHelper::describe(engine::TypeBuilder<MiscHelper>& t) {
    t.name("MiscHelper");
    t.resetWith(&resetStatics);
    t.op("IsPointerOverUIObject", &IsPointerOverUIObject)
        .op("isPointerOverPauseItems", &isPointerOverPauseItems);
}
static const engine::TypeRegistrar<MiscHelper> registrar;

}  // namespace screens
