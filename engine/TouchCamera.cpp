/*
 * Pans, zooms and glides a camera by moving its object and setting its orthographic size, and
 * passes taps to listeners. Pan, zoom and focusOn all use clampView, which settles the size first
 * because the visible half extents, and so the allowed centre, depend on it. Pan and zoom cancel a
 * running glide; focusOn only records its two ends, and update moves the view between them.
 */
#include "engine/TouchCamera.h"

#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WorldPick.h"

namespace engine {

Subscription TouchCamera::addTapListener(TapListener listener) {
    taps_[++nextId_] = std::move(listener);
    // Ids are not reused, so a removal can only erase its own listener; life_ expires with this
    // camera, after which the removal is not run.
    return life_.subscription([this, id = nextId_] { taps_.erase(id); });
}
Subscription TouchCamera::addPickListener(PickListener listener) {
    picks_[++nextId_] = std::move(listener);
    return life_.subscription([this, id = nextId_] { picks_.erase(id); });
}

Camera* TouchCamera::camera() const { return gameObject() ? gameObject()->getComponent<Camera>() : nullptr; }

void TouchCamera::awake() { clampView(); }

float TouchCamera::sizeLimit() const {
    float limit = maxSize > 0 ? maxSize : Camera::kDefaultSize;
    if (hasBounds()) {
        float aspect = Camera::kCanvasWidth / Camera::kCanvasHeight;
        // Half the bounds' height, and half their width divided by the aspect: bounds 20 wide and
        // 8 high at an aspect of 2 allow min(4, 5) = 4.
        limit = std::min({limit, (boundsMax.y - boundsMin.y) / 2, (boundsMax.x - boundsMin.x) / 2 / aspect});
    }
    return limit;
}

void TouchCamera::clampView() {
    Camera* cam = camera();
    if (!cam) return;
    float hi = sizeLimit();
    // std::clamp needs lo <= hi, so a minimum above the limit gives way to it; a minimum of zero
    // or less fixes the size at the limit.
    float lo = std::min(minSize > 0 ? minSize : hi, hi);
    // std::clamp would let a NaN through.
    if (!std::isfinite(cam->orthographicSize)) cam->orthographicSize = hi;
    cam->orthographicSize = std::clamp(cam->orthographicSize, lo, hi);
    if (!hasBounds()) return;
    Vec2 half = cam->halfExtents();
    Vec3 p = gameObject()->position();
    auto fit = [](float v, float lo, float hi, float half) {
        // With bounds 0 to 10, a half of 3 turns v = 9 into 7; a half of 6 cannot fit, so the view
        // is centred at 5.
        if (hi - lo <= 2 * half) return (lo + hi) / 2;
        return std::clamp(v, lo + half, hi - half);
    };
    float x = std::isfinite(p.x) ? p.x : 0, y = std::isfinite(p.y) ? p.y : 0;
    gameObject()->setPosition(
        {fit(x, boundsMin.x, boundsMax.x, half.x), fit(y, boundsMin.y, boundsMax.y, half.y), p.z});
}

void TouchCamera::pan(Vec2 delta) {
    Camera* cam = camera();
    if (!cam || !enabled() || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    gliding_ = false;
    float ppu = cam->pixelsPerUnit();
    Vec3 p = gameObject()->position();
    // The camera moves against the drag; canvas y grows downwards and world y upwards, hence the
    // opposite signs.
    gameObject()->setPosition({p.x - delta.x / ppu, p.y + delta.y / ppu, p.z});
    clampView();
}

void TouchCamera::zoom(float factor, Vec2 at) {
    Camera* cam = camera();
    if (!cam || !enabled() || !std::isfinite(factor) || factor <= 0 || !std::isfinite(at.x) ||
        !std::isfinite(at.y))
        return;
    gliding_ = false;
    Vec2 before = cam->canvasToWorld(at);
    cam->orthographicSize /= factor;
    clampView();
    // Measured after clampView, so the shift matches the size actually reached, not the one asked
    // for.
    Vec2 after = cam->canvasToWorld(at);
    Vec3 p = gameObject()->position();
    gameObject()->setPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
    // Holding the point in place may have pushed the view over an edge; the bounds win.
    clampView();
}

void TouchCamera::focusOn(Vec3 target) {
    if (!camera() || !enabled() || !std::isfinite(target.x) || !std::isfinite(target.y)) return;
    Vec3 p = gameObject()->position();
    glideFrom_ = {p.x, p.y};
    // Where the view can actually go: the target's centre held inside the bounds.
    gameObject()->setPosition({target.x, target.y, p.z});
    clampView();
    Vec3 q = gameObject()->position();
    glideTo_ = {q.x, q.y};
    // The move was only a probe for the clamped target; the glide starts from the old place.
    gameObject()->setPosition(p);
    glideElapsed_ = 0;
    gliding_ = true;
}

void TouchCamera::update() {
    if (!gliding_) return;
    glideElapsed_ += Time::deltaTime();
    float t = focusTime > 0 ? std::clamp(glideElapsed_ / focusTime, 0.0f, 1.0f) : 1.0f;
    // Smoothstep eases both ends: 0.15 s into a 0.6 s glide gives t = 0.25 and e = 0.0625 * 2.5,
    // about 0.156.
    float e = t * t * (3 - 2 * t);
    Vec3 p = gameObject()->position();
    gameObject()->setPosition({glideFrom_.x + (glideTo_.x - glideFrom_.x) * e,
                               glideFrom_.y + (glideTo_.y - glideFrom_.y) * e, p.z});
    if (t >= 1) gliding_ = false;
}

TouchCamera* TouchCamera::live(const Engine& engine) {
    Camera* cam = Camera::main(engine);
    if (!cam) return nullptr;
    auto* touch = cam->gameObject()->getComponent<TouchCamera>();
    return touch && touch->gameObject()->activeInHierarchy() ? touch : nullptr;
}

bool TouchCamera::tap(const Engine& engine, Vec2 canvasPoint) {
    TouchCamera* touch = live(engine);
    if (!touch) return false;
    Camera* cam = touch->camera();
    WorldHit hit = WorldPick::atCanvas(engine, *cam, canvasPoint);
    // Copies: a listener may remove listeners or end the scene.
    if (hit) {
        Vec3 at = hit.object->position();
        auto picks = touch->picks_;
        for (auto& [id, fn] : picks)
            if (fn) fn(hit.collider, at);
    }
    auto taps = touch->taps_;
    // Reports a plain tap: the doubleTap and longTap flags are both false here.
    for (auto& [id, fn] : taps)
        if (fn) fn(canvasPoint, false, false);
    return true;
}

void TouchCamera::describe(engine::TypeBuilder<TouchCamera>& t) {
    t.name("TouchCamera")
        .field("boundsMin", &TouchCamera::boundsMin)
        .field("boundsMax", &TouchCamera::boundsMax)
        .field("minSize", &TouchCamera::minSize)
        .field("maxSize", &TouchCamera::maxSize)
        .field("focusTime", &TouchCamera::focusTime);
}

static const engine::TypeRegistrar<TouchCamera> registrar;

}  // namespace engine
