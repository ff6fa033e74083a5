/*
 * Turns a change of camera size into a value tween: doTween adds start, end and update callback to
 * the arguments it receives and passes them to valueTo.
 */
#include "story/ChangeCameraSize.h"
#include "flow/CommandRegistry.h"

#include <sstream>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "tween/Tween.h"

namespace story {

// False means that no tween was started, as the target has no camera.
bool ChangeCameraSize::doTween(engine::GameObject& target, tween::Args args) {
    auto* camera = target.getComponent<engine::Camera>();
    if (!camera) {
        engine::Log::error(where() + ": " + target.path() + " has no camera; its size is not changed");
        return false;
    }
    // The tween lives as long as the camera's object, so the camera outlives every update.
    args.set("from", camera->orthographicSize)
        .set("to", cameraSize)
        .set("onupdate", tween::UpdateCallback([camera](float size) { camera->orthographicSize = size; }));
    // The start is the size at this moment: a camera at 5 with cameraSize 3 runs from 5 to 3.
    return tween::valueTo(&target, args);
}

std::string ChangeCameraSize::summary() const {
    std::ostringstream out;
    out << "Camera Size " << cameraSize;
    return out.str();
}

void ChangeCameraSize::describe(engine::TypeBuilder<ChangeCameraSize>& t) {
    t.name("ChangeCameraSize").base<StageTweenCommand>().field("cameraSize", &ChangeCameraSize::cameraSize);
}

static const engine::TypeRegistrar<ChangeCameraSize> registrar;

}  // namespace story
