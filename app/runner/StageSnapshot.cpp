/*
 * Reads the live scenes into plain data and turns that data into text. take() looks up the shared
 * background objects by name, collects the active characters that stand at a position of 0 or
 * more, sorts them, and then works out whom each one faces. That last pass needs the complete
 * list, so it cannot be folded into the collecting loop. describe() uses nothing but the stored
 * fields, so it needs no engine.
 */
#include "app/runner/StageSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/LevelDressScript.h"
#include "content/StageBackgrounds.h"
#include "engine/Scene.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/Character.h"
#include "state/GameConstants.h"
#include "story/AccessoryScript.h"
#include "story/InGameSpriteOnOffToggle.h"
#include "story/StageFigure.h"

namespace app {
namespace {

// Searches scene by scene and returns the first match, testing a root's own name before its
// descendants. A scene that is being unloaded is passed over, so an object on its way out is not
// found in place of a live one with the same name.
engine::GameObject* findByName(engine::Engine& engine, const std::string& name) {
    for (engine::Scene* s : engine.scenes()) {
        if (s->unloading) continue;
        for (auto& root : s->roots()) {
            if (root->name() == name) return root.get();
            if (auto* o = root->findDeep(name)) return o;
        }
    }
    return nullptr;
}

// The image a shared background object shows, or "" when it shows none.
std::string shown(engine::Engine& engine, const std::string& objectName) {
    engine::GameObject* o = findByName(engine, objectName);
    // findByName() does not look at the active state, so this check makes an object under a hidden
    // parent count as showing nothing.
    if (!o || !o->activeInHierarchy()) return "";
    auto* r = o->getComponent<engine::SpriteRenderer>();
    if (!r || !r->enabled() || !r->sprite || !r->sprite->texture || r->sprite->texture->width <= 0) return "";
    return r->sprite->name;
}

bool containsYou(std::string s) {
    // The string is a copy and can be lowered in place. The cast to unsigned char matters because
    // tolower() is undefined for negative values, which bytes above 0x7F may have.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s.find("you") != std::string::npos;
}

}  // namespace

StageSnapshot StageSnapshot::take(engine::Engine& engine) {
    StageSnapshot snap;
    using content::StageBackgrounds;
    // The single background object doubles as the sign that a stage is loaded; without it present
    // stays false and describe() gives "".
    if (!findByName(engine, StageBackgrounds::single)) return snap;
    snap.present = true;
    std::vector<std::string> parts;
    for (const std::string* name : {&StageBackgrounds::single, &StageBackgrounds::first,
                                    &StageBackgrounds::second, &StageBackgrounds::opaque})
        if (std::string image = shown(engine, *name); !image.empty()) parts.push_back(image);
    // Two images A and B become "A + B"; one image stands alone.
    for (size_t i = 0; i < parts.size(); ++i) snap.background += (i ? " + " : "") + parts[i];
    snap.prop = shown(engine, StageBackgrounds::prop);

    for (flow::Character* c : flow::Character::activeCharacters()) {
        engine::GameObject* figure = c->figure();
        auto* stage = figure ? figure->getComponent<story::StageFigure>() : nullptr;
        // The test of stage comes first because it also covers a null figure, which the last test
        // dereferences.
        if (!stage || c->characterPositionInScene < 0 || !figure->activeInHierarchy()) continue;
        Figure f;
        f.object = figure->name();
        f.name = c->displayName();
        if (containsYou(f.object) && !state::GameConstants::PlayerName().empty())
            f.name = state::GameConstants::PlayerName();
        f.position = c->characterPositionInScene;
        // The cosine is 1 at 0 degrees and -1 at 180, so a half turn and a negative x scale each
        // flip the figure, and both together cancel out: 180 degrees with scale 1 gives -1, which
        // is facing right.
        float turn = std::cos(figure->localEulerAngles.y * 3.14159265f / 180.0f) * figure->localScale.x;
        f.facingRight = turn < 0;
        f.face = stage->faceAnimation();
        f.mouth = stage->mouthAnimation();
        f.talking = stage->isTalking();
        for (auto& child : figure->children())
            if (auto* r = child->getComponent<engine::SpriteRenderer>()) {
                f.layer = r->sortingLayerName;
                break;
            }
        if (auto* dress = figure->getComponentInChildren<content::LevelDressScript>())
            if (auto* r = dress->gameObject()->getComponent<engine::SpriteRenderer>(); r && r->sprite)
                f.dress = r->sprite->name;
        for (auto& child : figure->children())
            if (child->getComponent<story::InGameSpriteOnOffToggle>() ||
                child->getComponent<story::AccessoryScript>())
                if (auto* r = child->getComponent<engine::SpriteRenderer>();
                    r && r->enabled() && r->sprite && child->activeInHierarchy())
                    f.accessories.push_back(child->name());
        snap.figures.push_back(f);
    }
    // Figures that share a position keep the order in which the characters were listed.
    std::stable_sort(snap.figures.begin(), snap.figures.end(),
                     [](const Figure& a, const Figure& b) { return a.position < b.position; });
    for (Figure& f : snap.figures) {
        const Figure* nearest = nullptr;
        for (const Figure& g : snap.figures) {
            if (&g == &f) continue;
            // The comparison is strict, so a figure at the same position is not faced. With
            // figures at 1, 2 and 4, the one at 2 faces 4 when turned right and 1 when turned
            // left.
            bool ahead = f.facingRight ? g.position > f.position : g.position < f.position;
            if (ahead &&
                (!nearest || std::abs(g.position - f.position) < std::abs(nearest->position - f.position)))
                nearest = &g;
        }
        f.facing = nearest ? nearest->name : "";
    }
    return snap;
}

std::string StageSnapshot::describe() const {
    if (!present) return "";
    std::string out = "Stage: background " + (background.empty() ? std::string("(none)") : background);
    if (!prop.empty()) out += ", prop " + prop;
    out += "\n";
    if (figures.empty()) out += "  nobody on stage\n";
    for (const Figure& f : figures) {
        out += "  " + f.name + " at " + std::to_string(f.position) + ", facing " +
               (f.facingRight ? "right" : "left") + (f.facing.empty() ? "" : " towards " + f.facing) + ", " +
               (f.face.empty() ? "?" : f.face) + ", " + (f.mouth.empty() ? "?" : f.mouth) +
               (f.talking ? ", talking" : "") + (f.dress.empty() ? "" : ", wearing " + f.dress);
        for (const std::string& a : f.accessories) out += ", with " + a;
        out += "\n";
    }
    return out;
}

}  // namespace app
