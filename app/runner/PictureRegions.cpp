/*
 * Turns the view of a touch camera into a numbered text menu. Labels and tagged objects are
 * projected to canvas points, sorted into a fixed grid and joined into words per cell; a cell also
 * gets the point a tap should use. Points hold for the view at the time of take(), so after a pan
 * or zoom a new one is needed.
 */
#include "app/runner/PictureRegions.h"

#include <algorithm>

#include "app/window/InputRouter.h"
#include "app/window/Picker.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TouchCamera.h"
#include "hidden_object/HOGameplayScript.h"
#include "hidden_object/PictureLabel.h"
#include "localization/TextLocalization.h"

namespace app {

namespace {

// The words of a region come from the localization table: "HO_REGION_" + row + "_" + column.
const char* kRowKeys[PictureRegions::kRows] = {"TOP", "UPPER_MIDDLE", "LOWER_MIDDLE", "BOTTOM"};
const char* kColumnKeys[PictureRegions::kColumns] = {"LEFT", "CENTRE", "RIGHT"};

struct Part {
    engine::Vec2 at;  // canvas point
    std::string words;
    bool object = false;  // a findable object (not a part of the place)
};

// The described parts and the standing objects of the pictures in view.
std::vector<Part> parts(engine::Engine& engine, const engine::Camera& camera) {
    std::vector<Part> out;
    auto canvasOf = [&](const engine::GameObject& o) {
        engine::Vec3 p = o.position();
        return camera.worldToCanvas({p.x, p.y});
    };
    for (engine::Scene* s : engine.scenes())
        for (auto& root : s->roots())
            for (auto* label : root->getComponentsInChildren<hidden_object::PictureLabel>())
                out.push_back(
                    {canvasOf(*label->gameObject()), localization::TextLocalization::Get(label->key)});
    // Objects found by tag come after the labels, so a region's words name the place first and the
    // things in it second.
    for (engine::GameObject* o :
         engine.findGameObjectsWithTag(hidden_object::HOGameplayScript::hiddenObjectTag))
        out.push_back({canvasOf(*o), localization::TextLocalization::Get(o->name()), true});
    return out;
}

}  // namespace

PictureRegions PictureRegions::take(engine::Engine& engine) {
    PictureRegions result;
    engine::TouchCamera* touch = engine::TouchCamera::live(engine);
    engine::Camera* camera = touch ? touch->camera() : nullptr;
    if (!touch || !camera) return result;
    result.live = true;
    // A smaller orthographic size shows less of the world: half the default size gives a zoom of
    // 2.
    result.zoom = engine::Camera::kDefaultSize / camera->orthographicSize;
    std::vector<Part> all = parts(engine, *camera);
    float cw = engine::Camera::kCanvasWidth / kColumns, ch = engine::Camera::kCanvasHeight / kRows;
    int number = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            Region r;
            // On the 1080x1920 canvas a cell is 360x480; column 2, row 1 (from 0) has its centre
            // at 900, 720.
            r.centre = {cw * (static_cast<float>(col) + 0.5f), ch * (static_cast<float>(row) + 0.5f)};
            // Skipped before the count goes up, so the numbers offered have no gaps.
            if (!Picker::uiUnder(engine, r.centre).empty()) continue;
            r.number = ++number;
            r.target = r.centre;
            bool named = false;
            r.where = localization::TextLocalization::Get(std::string("HO_REGION_") + kRowKeys[row] + "_" +
                                                          kColumnKeys[col]);
            for (const Part& p : all) {
                // The lower edge belongs to the cell and the upper edge to the next, so a point on
                // a border is named once.
                bool inside =
                    p.at.x >= cw * static_cast<float>(col) && p.at.x < cw * static_cast<float>(col + 1) &&
                    p.at.y >= ch * static_cast<float>(row) && p.at.y < ch * static_cast<float>(row + 1);
                if (!inside || p.words.empty()) continue;
                r.words += (r.words.empty() ? "" : ", ") + p.words;
                // The first object whose own point is free of the interface becomes the target;
                // labels do not move it.
                if (p.object && !named && Picker::uiUnder(engine, p.at).empty()) {
                    r.target = p.at;
                    named = true;
                }
            }
            result.regions.push_back(r);
        }
    return result;
}

bool PictureRegions::zoomInto(engine::Engine& engine, const Region& region) {
    InputRouter router(engine);
    engine::Vec2 middle{engine::Camera::kCanvasWidth / 2, engine::Camera::kCanvasHeight / 2};
    // The pan comes first because the centre was measured in the present view. A centre at 180,
    // 240 gives a pan of 360, 720.
    if (!router.pan({middle.x - region.centre.x, middle.y - region.centre.y})) return false;
    return router.zoom(2, middle);
}

}  // namespace app
