/*
 * Finds the frontmost collider under a point by walking the scenes that are not unloading and
 * keeping the hit with the greatest key. atCanvas converts its point through the camera and then
 * uses the same search.
 */
#include "engine/WorldPick.h"

#include <algorithm>
#include <tuple>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SortingLayers.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

WorldHit WorldPick::atWorld(const Engine& engine, Vec2 point) {
    WorldHit best;
    std::tuple<int, int, long> bestKey{0, 0, -1};
    long sequence = 0;
    for (Scene* s : engine.scenes()) {
        if (s->unloading) continue;
        for (auto& root : s->roots())
            for (BoxCollider2D* c : root->getComponentsInChildren<BoxCollider2D>()) {
                ++sequence;
                if (!c->enabled() || c->gameObject()->pendingDestroy() || !c->contains(point)) continue;
                int layer = 0, order = 0;
                if (auto* r = c->gameObject()->getComponent<SpriteRenderer>()) {
                    layer = std::max(0, SortingLayers::indexOf(r->sortingLayerName));
                    order = r->sortingOrder;
                }
                // Tuples compare left to right: layer 0, order 5, sequence 2 beats layer 0, order
                // 3, sequence 9. On equal layer and order, the later collider wins.
                std::tuple<int, int, long> key{layer, order, sequence};
                // The first hit is taken regardless of its key, because a negative order would
                // lose against the initial one.
                if (!best.collider || key > bestKey) {
                    best.collider = c;
                    best.object = c->gameObject();
                    bestKey = key;
                }
            }
    }
    best.point = point;
    return best;
}

WorldHit WorldPick::atCanvas(const Engine& engine, const Camera& camera, Vec2 canvasPoint) {
    return atWorld(engine, camera.canvasToWorld(canvasPoint));
}

}  // namespace engine
