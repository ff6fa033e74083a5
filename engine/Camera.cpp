/*
 * Converts between world units and the fixed reference canvas, and picks the camera to draw with.
 * Both conversions use the same centre and scale, so each undoes the other. The y axis flips on
 * the way, because world y grows upwards and canvas y downwards.
 */
#include "engine/Camera.h"

#include "engine/ComponentRegistry.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Vec2 Camera::centre() const {
    if (!gameObject()) return {};
    Vec3 p = gameObject()->position();
    return {p.x, p.y};
}

float Camera::pixelsPerUnit() const {
    // Zero, negative, infinite and NaN sizes fall back to the default. With 9.6 the scale is 1920
    // / 2 / 9.6 = 100.
    float size = std::isfinite(orthographicSize) && orthographicSize > 0 ? orthographicSize : kDefaultSize;
    return kCanvasHeight / 2 / size;
}

Vec2 Camera::halfExtents() const {
    float ppu = pixelsPerUnit();
    return {kCanvasWidth / 2 / ppu, kCanvasHeight / 2 / ppu};
}

Vec2 Camera::worldToCanvas(Vec2 world) const {
    Vec2 c = centre();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + kCanvasWidth / 2, kCanvasHeight / 2 - (world.y - c.y) * ppu};
}

Vec2 Camera::canvasToWorld(Vec2 canvas) const {
    Vec2 c = centre();
    float ppu = pixelsPerUnit();
    return {c.x + (canvas.x - kCanvasWidth / 2) / ppu, c.y + (kCanvasHeight / 2 - canvas.y) / ppu};
}

Camera* Camera::main(const Engine& engine) {
    auto firstIn = [](const Scene& s) -> Camera* {
        if (s.unloading) return nullptr;
        for (auto& root : s.roots())
            for (Camera* c : root->getComponentsInChildren<Camera>())
                if (c->enabled() && !c->gameObject()->pendingDestroy()) return c;
        return nullptr;
    };
    auto scenes = engine.scenes();  // loaded scenes in load order, then the persistent one
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        // The persistent scene is the last entry of the list, so the reverse walk meets it first.
        // It is skipped here and asked only after the others have none.
        if (*it == scenes.back()) continue;
        if (Camera* c = firstIn(**it)) return c;
    }
    return scenes.empty() ? nullptr : firstIn(*scenes.back());
}

void Camera::describe(engine::TypeBuilder<Camera>& t) {
    t.name("Camera").field("orthographicSize", &Camera::orthographicSize);
}

static const engine::TypeRegistrar<Camera> registrar;

}  // namespace engine
