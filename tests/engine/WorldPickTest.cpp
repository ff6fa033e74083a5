/*
 * Checks how canvas points map to the world, which object a point picks, and how the touch camera
 * pans, zooms, taps and glides. Each case or test builds its own scene with one camera at the
 * origin, except the picking test, which moves one camera through its cases. The canvas is 1080 by
 * 1920 pixels with y pointing down, while world y points up. The camera size is half the visible
 * height in units, and the expected numbers follow from it.
 */
#include "engine/WorldPick.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/TouchCamera.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::BoxCollider2D;
using engine::Camera;
using engine::GameObject;
using engine::TouchCamera;
using engine::Vec2;
using engine::WorldPick;

struct World {
    testing_support::TestEngine t;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    TouchCamera* touch = nullptr;

    World() {
        cameraObject = t->createObject("Camera");
        camera = cameraObject->addComponent<Camera>();
        touch = cameraObject->addComponent<TouchCamera>();
        // The picture is 21.6 by 38.4 units. At the largest size, 19.2, the view reaches 19.2
        // units up and down and 19.2 * 1080 / 1920 = 10.8 to each side, so it shows the whole
        // picture with no room to pan.
        touch->boundsMin = {-10.8f, -19.2f};
        touch->boundsMax = {10.8f, 19.2f};
        touch->minSize = 2.4f;
        touch->maxSize = 19.2f;
        cameraObject->localPosition = {0, 0, -10};
    }
    // Makes a pickable object. Its sprite renderer has no sprite and only supplies the layer and
    // order that decide which object is in front; the collider has a size of its own.
    GameObject* box(const std::string& name, Vec2 at, Vec2 size, const std::string& layer = "Default",
                    int order = 0) {
        GameObject* o = t->createObject(name);
        o->localPosition = {at.x, at.y, 0};
        auto* c = o->addComponent<BoxCollider2D>();
        c->size = size;
        auto* r = o->addComponent<engine::SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return o;
    }
    Vec2 centre() const { return camera->centre(); }
};

TEST(WorldPick, CanvasPointsMapToTheWorldAtEveryZoom) {
    struct Case {
        float size;
        Vec2 cameraAt;
        Vec2 canvas;
        Vec2 world;
    };
    const Case cases[] = {
        {9.6f, {0, 0}, {540, 960}, {0, 0}},     // the centre of the canvas is the camera
        {9.6f, {0, 0}, {0, 0}, {-5.4f, 9.6f}},  // top left: 100 pixels a unit
        {9.6f, {3, -2}, {1080, 1920}, {8.4f, -11.6f}},
        {4.8f, {0, 0}, {0, 0}, {-2.7f, 4.8f}},  // zoomed in twice: 200 pixels a unit
        {19.2f, {1, 1}, {540, 0}, {1, 20.2f}},  // zoomed out: 50 pixels a unit
    };
    for (const Case& c : cases) {
        World w;
        w.camera->orthographicSize = c.size;
        w.cameraObject->localPosition = {c.cameraAt.x, c.cameraAt.y, -10};
        Vec2 p = w.camera->canvasToWorld(c.canvas);
        EXPECT_NEAR(p.x, c.world.x, 1e-4);
        EXPECT_NEAR(p.y, c.world.y, 1e-4);
        // Starts from the expected world point and not from p, so an error in one direction can't
        // cancel out an error in the other.
        Vec2 back = w.camera->worldToCanvas(c.world);
        EXPECT_NEAR(back.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(back.y, c.canvas.y, 1e-3);
    }
}

TEST(WorldPick, TheFrontmostActiveEnabledColliderUnderThePointIsHit) {
    World w;
    // Back spans -2 to 2 on both axes and the three others lie within it without touching each
    // other. Each point below is therefore over at most two colliders, and a single rule decides
    // between them.
    GameObject* back = w.box("Back", {0, 0}, {4, 4}, "Default", 0);
    GameObject* front = w.box("Front", {1, 1}, {2, 2}, "Layer_5", 0);
    GameObject* later = w.box("LaterSameOrder", {-1, -1}, {1, 1}, "Default", 0);
    GameObject* offLayer = w.box("HigherOrder", {1.5f, -1.5f}, {1, 1}, "Default", 3);
    struct Case {
        const char* what;
        float size;
        Vec2 cameraAt;
        Vec2 world;
        GameObject* expected;
    };
    const Case cases[] = {
        {"only the back box", 9.6f, {0, 0}, {-1.5f, 1.5f}, back},
        {"a front layer beats the order", 9.6f, {0, 0}, {1.5f, 1.5f}, front},
        {"the later object of equal order", 9.6f, {0, 0}, {-1, -1}, later},
        {"a higher order on the same layer", 9.6f, {0, 0}, {1.5f, -1.5f}, offLayer},
        {"outside everything", 9.6f, {0, 0}, {5, 5}, nullptr},
        {"zoomed in and moved", 2.4f, {1, 1}, {1.9f, 1.9f}, front},
        {"zoomed out", 19.2f, {-3, 2}, {-1.9f, 1.9f}, back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.camera->orthographicSize = c.size;
        w.cameraObject->localPosition = {c.cameraAt.x, c.cameraAt.y, -10};
        // The world point goes to the canvas and back through the same camera, so each case also
        // tests picking at its zoom and position.
        auto hit = WorldPick::atCanvas(w.t.engine(), *w.camera, w.camera->worldToCanvas(c.world));
        EXPECT_EQ(hit.object, c.expected);
        EXPECT_NEAR(hit.point.x, c.world.x, 1e-3);
    }
    // Disabled colliders and inactive objects are not hit; the one behind is.
    front->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(WorldPick::atWorld(w.t.engine(), {1.5f, 1.5f}).object, back);
    back->setActive(false);
    // Front's collider is still disabled, so with Back inactive nothing is left under this point.
    EXPECT_EQ(WorldPick::atWorld(w.t.engine(), {1.5f, 1.5f}).object, nullptr);
}

TEST(WorldPick, AColliderWithoutASizeTakesItsSpritesRectangleAndTheObjectsScale) {
    World w;
    GameObject* o = w.t->createObject("Lamp");
    o->localPosition = {2, 3, 0};
    o->localScale = {0.5f, 0.5f, 1};
    auto* r = o->addComponent<engine::SpriteRenderer>();
    r->sprite = std::make_shared<engine::Sprite>();
    r->sprite->texture = std::make_shared<engine::Texture>();
    r->sprite->texture->width = 200;  // 2 x 4 units at 100 pixels a unit, halved by the scale
    r->sprite->texture->height = 400;
    o->addComponent<BoxCollider2D>();
    Vec2 min, max;
    ASSERT_TRUE(o->getComponent<BoxCollider2D>()->worldBounds(min, max));
    // The halved sprite is 1 by 2 units around (2, 3), which gives 1.5 to 2.5 across and 2 to 4
    // up. The two picks below fall just inside and just outside that rectangle.
    EXPECT_NEAR(min.x, 1.5f, 1e-5);
    EXPECT_NEAR(max.x, 2.5f, 1e-5);
    EXPECT_NEAR(min.y, 2, 1e-5);
    EXPECT_NEAR(max.y, 4, 1e-5);
    EXPECT_EQ(WorldPick::atWorld(w.t.engine(), {2.4f, 3.9f}).object, o);
    EXPECT_EQ(WorldPick::atWorld(w.t.engine(), {2.6f, 3}).object, nullptr);
}

TEST(TouchCamera, PanAndZoomStayInsideThePicture) {
    struct Case {
        const char* what;
        float startSize;
        std::function<void(TouchCamera&)> gesture;
        float size;
        Vec2 centre;
    };
    const Case cases[] = {
        {"a drag to the right shows what is to the left",
         9.6f,
         [](TouchCamera& t) {
             // At size 9.6 a unit is 100 pixels, so 200 pixels move the camera 2 units against the
             // drag.
             t.pan({200, 0});
         },
         9.6f,
         {-2, 0}},
        {"a drag far up stops at the bottom edge",
         9.6f,
         [](TouchCamera& t) {
             // A drag up has negative y and uncovers what is below. The view reaches 9.6 units
             // down, so its centre stops at -19.2 + 9.6 = -9.6.
             t.pan({0, -100000});
         },
         9.6f,
         {0, -9.6f}},
        {"a drag far to the left stops at the right edge",
         9.6f,
         [](TouchCamera& t) {
             // The view is 5.4 units wide to each side, so its centre stops at 10.8 - 5.4 = 5.4.
             t.pan({-100000, 0});
         },
         9.6f,
         {5.4f, 0}},
        {"zooming out stops where the whole picture shows",
         9.6f,
         [](TouchCamera& t) {
             // The size is divided by the factor: 9.6 / 0.01 = 960, held to the largest size.
             t.zoom(0.01f, {540, 960});
         },
         19.2f,
         {0, 0}},
        {"zooming in stops at the smallest size",
         9.6f,
         [](TouchCamera& t) {
             // 9.6 / 100 = 0.096 is held to the smallest size. The fixed point is the middle of
             // the canvas, so the centre doesn't move.
             t.zoom(100, {540, 960});
         },
         2.4f,
         {0, 0}},
        {"a zoom keeps the point under the fingers",
         9.6f,
         [](TouchCamera& t) {
             // The top left corner shows world point (-5.4, 9.6). At size 4.8 the view reaches 2.7
             // and 4.8 units from its centre, so the centre must move to (-2.7, 4.8) for that
             // corner to stay put.
             t.zoom(2, {0, 0});
         },
         4.8f,
         {-2.7f, 4.8f}},
        {"nonsense is ignored",
         9.6f,
         [](TouchCamera& t) {
             t.zoom(std::numeric_limits<float>::quiet_NaN(), {0, 0});
             // Holding the result to the edges isn't enough here: that would leave the camera at
             // -5.4 instead of where it was.
             t.pan({std::numeric_limits<float>::infinity(), 0});
         },
         9.6f,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.camera->orthographicSize = c.startSize;
        c.gesture(*w.touch);
        EXPECT_NEAR(w.camera->orthographicSize, c.size, 1e-4);
        EXPECT_NEAR(w.centre().x, c.centre.x, 1e-3);
        EXPECT_NEAR(w.centre().y, c.centre.y, 1e-3);
    }
}

TEST(TouchCamera, ADisabledCameraIgnoresGesturesButStillReportsTapsAndPicksFirst) {
    World w;
    GameObject* o = w.box("Cup", {1, 1}, {1, 1});
    std::vector<std::string> events;
    auto picks = w.touch->addPickListener(
        [&](BoxCollider2D* c, engine::Vec3) { events.push_back("pick " + c->gameObject()->name()); });
    auto taps = w.touch->addTapListener(
        [&](Vec2 p, bool, bool) { events.push_back("tap " + std::to_string(int(p.x))); });
    w.touch->setEnabled(false);
    // If these two took effect, the centre would leave 0 and the size would drop to 4.8.
    w.touch->pan({300, 300});
    w.touch->zoom(2, {540, 960});
    EXPECT_NEAR(w.centre().x, 0, 1e-5);
    EXPECT_NEAR(w.camera->orthographicSize, 9.6f, 1e-5);
    ASSERT_TRUE(TouchCamera::tap(w.t.engine(), w.camera->worldToCanvas({1, 1})));
    ASSERT_TRUE(TouchCamera::tap(w.t.engine(), w.camera->worldToCanvas({-4, -4})));
    // For one tap the pick comes before the tap event. The second tap hits no collider, so it
    // gives a tap event alone. At 100 pixels a unit, x = 1 lands on 540 + 100 = 640 and x = -4 on
    // 540 - 400 = 140.
    EXPECT_EQ(events, (std::vector<std::string>{"pick Cup", "tap 640", "tap 140"}));
    (void)o;
}

TEST(TouchCamera, AGlideReachesItsTargetHeldInsideThePicture) {
    World w;
    w.touch->focusTime = 0.5f;
    w.touch->focusOn({3, 4, 0});
    EXPECT_TRUE(w.touch->gliding());
    w.t.frames(15);
    // The bounds are loose on purpose, so the test asks only for movement under way and not for a
    // certain easing curve.
    EXPECT_GT(w.centre().x, 0.1f);
    EXPECT_LT(w.centre().x, 2.9f) << "half way";
    w.t.frames(30);
    EXPECT_FALSE(w.touch->gliding());
    EXPECT_NEAR(w.centre().x, 3, 1e-4);
    EXPECT_NEAR(w.centre().y, 4, 1e-4);
    // The target is held like a pan: 10.8 - 5.4 = 5.4 across and -19.2 + 9.6 = -9.6 down.
    w.touch->focusOn({10, -19, 0});  // a corner: the view stops at the edges
    w.t.frames(40);
    EXPECT_NEAR(w.centre().x, 5.4f, 1e-4);
    EXPECT_NEAR(w.centre().y, -9.6f, 1e-4);
}

}  // namespace
