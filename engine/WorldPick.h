#pragma once
#include "engine/Math.h"

namespace engine {

class BoxCollider2D;
class Camera;
class Engine;
class GameObject;

// What a tap on the world hits: the frontmost active, enabled 2D collider under the point.
struct WorldHit {
    BoxCollider2D* collider = nullptr;
    GameObject* object = nullptr;
    Vec2 point;  // the tapped point in world units
    explicit operator bool() const { return collider != nullptr; }
};

// The world pick shared by every presenter and by the game: "frontmost" is the drawing order of world
// sprites (sorting layer, then order in layer, then the later object in scene order), taken from the
// SpriteRenderer on the collider's object; a collider without one counts as the Default layer, order 0.
class WorldPick {
  public:
    static WorldHit atWorld(const Engine& engine, Vec2 worldPoint);
    // The canvas point seen through the camera.
    static WorldHit atCanvas(const Engine& engine, const Camera& camera, Vec2 canvasPoint);
};

}  // namespace engine
