#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tween/Args.h"

// The tweening facility: moves, scales and value animations driven by the frame loop.
//
// Arguments every tween reads (keys without regard to case):
//   "name"             string  a name for stopping the tween by name
//   "time"             number  seconds from start to end (default 1; 0 ends on the next frame)
//   "delay"            number  seconds to wait before starting (default 0); the start values are taken then
//   "easetype"         EaseType, its name ("easeInOutSine") or its number (default easeOutExpo);
//                              an unknown one is logged and linear is used
//   "looptype"         LoopType, its name ("pingPong") or its number (default none); an unknown one is
//                              logged and none is used
//   "ignoretimescale"  bool    advance by real time instead of the game's scaled time
//   "oncomplete"       callback, or the name of an operation of "oncompletetarget"'s registered components
//   "oncompletetarget" object  when given, "oncomplete" runs only while this object lives
//   "oncompleteparams" string, number or bool: the argument of an "oncomplete" operation
// "oncomplete" runs when the tween reaches its end: once for a tween without loop, at the end of every
// cycle of a looping one and each time a ping-pong tween arrives at either end (at most once a frame).
//
// A tween advances while its target is active and dies with it: once the target is destroyed (or is being
// destroyed this frame) nothing of the tween runs again, no callback included. A stopped tween calls
// nothing. A new move of an object replaces the move running on it, a new scale the running scale, when
// the new one starts (after its delay).
//
// Bad arguments are logged with the tween and the object's path; a tween that cannot run is not started
// and the call returns false.
namespace tween {

// Moves the target. Reads "position" (a Vec3, or an object whose world position is the destination,
// taken when the call is made), and the single axes "x", "y", "z" (numbers that replace that axis of
// the destination; with no "position" the other axes stay where they are). "isLocal": the destination
// vector and axes are in the parent's space instead of world space (an object destination is always
// reached in world space). "anchored": move the RectTransform's anchored position instead (x and y;
// an object destination gives its own anchored position).
bool moveTo(engine::GameObject* target, const Args& args);
bool moveTo(engine::GameObject* target, const engine::Vec3& position, float time, const Args& extra = {});
bool moveTo(engine::GameObject* target, engine::GameObject* destination, float time, const Args& extra = {});

// Scales the target's local scale. Reads "scale" (a Vec3, or an object whose local scale is the
// destination) and the single axes "x", "y", "z".
bool scaleTo(engine::GameObject* target, const Args& args);
bool scaleTo(engine::GameObject* target, const engine::Vec3& scale, float time, const Args& extra = {});

// Animates a number from "from" to "to" (both required), handing each frame's value to "onupdate"
// (a callback taking a float; "onupdatetarget" guards it like "oncompletetarget"). The owner object
// bounds the tween's life.
bool valueTo(engine::GameObject* owner, const Args& args);
bool valueTo(engine::GameObject* owner, float from, float to, float time, UpdateCallback onUpdate,
             const Args& extra = {});

// Stops the tweens of an object (all, or those of one name); returns how many were stopped.
int stopTweens(engine::GameObject* target);
int stopTweens(engine::GameObject* target, const std::string& name);
// Tweens of the object running or waiting for their delay (of one name when given).
int tweenCount(engine::GameObject* target);
int tweenCount(engine::GameObject* target, const std::string& name);

}  // namespace tween
