/*
 * Checks the arguments of a tween call and turns them into a Tweener::Spec, which is handed to the
 * Tweener of the target object. Each call wraps its Args in a Reader, finds the Tweener, reports
 * unknown keys, reads the shared settings and then its own destination or range. The spec is added
 * only as the last step, so a call that returns false has started nothing. The typed overloads
 * pack their parameters into an Args and go through the same path. Stopping and counting just ask
 * a Tweener that is already there.
 */
#include "tween/Tween.h"

#include <cmath>
#include <optional>
#include <set>

#include "engine/Log.h"
#include "engine/Value.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tweener.h"

namespace tween {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Vec3;
using Kind = Tweener::Kind;

// The cases follow the order of alternatives in Args::Value, so a change to that variant has to be
// repeated here. The default stands for index 9, the update callback.
const char* describe(const Args::Value& v) {
    switch (v.index()) {
        case 0:
            return "a bool";
        case 1:
            return "an integer";
        case 2:
            return "a number";
        case 3:
            return "a string";
        case 4:
            return "a vector";
        case 5:
            return "an object";
        case 6:
            return "an ease type";
        case 7:
            return "a loop type";
        case 8:
            return "a callback";
        default:
            return "an update callback";
    }
}

void wrongType(const std::string& where, const std::string& key, const Args::Value& v,
               const std::string& wanted) {
    Log::error(where + ": argument \"" + key + "\" must be " + wanted + ", not " + describe(v));
}

// Reads the arguments of one call, logging each bad one against the call.
class Reader {
  public:
    // Keeps a reference to the arguments, so they must outlive the Reader. The functions below
    // hold both within a single call.
    Reader(const Args& args, std::string where) : args_(args), where_(std::move(where)) {}
    const std::string& where() const { return where_; }
    const Args::Value* get(const std::string& key) const { return args_.get(key); }

    // Takes a float or an int, but not a bool or a numeric string. nullopt covers an absent key as
    // well as a bad value; only the bad value is logged, so a caller that must tell them apart
    // checks get() first.
    std::optional<float> number(const std::string& key) const {
        const Args::Value* v = args_.get(key);
        if (!v) return std::nullopt;
        float f;
        if (auto* p = std::get_if<float>(v))
            f = *p;
        else if (auto* i = std::get_if<int>(v))
            f = static_cast<float>(*i);
        else {
            wrongType(where_, key, *v, "a number");
            return std::nullopt;
        }
        // Rejecting NaN and infinity here keeps them out of destinations, value ranges and
        // durations alike.
        if (!std::isfinite(f)) {
            Log::error(where_ + ": argument \"" + key + "\" is not a finite number");
            return std::nullopt;
        }
        return f;
    }
    // A duration: negative values count as 0.
    float seconds(const std::string& key, float fallback) const {
        // An absent or unusable value gives the fallback: with a fallback of 1, the string "2"
        // logs an error and yields 1, while -0.5 logs one and yields 0.
        auto f = number(key);
        if (!f) return fallback;
        if (*f < 0) {
            Log::error(where_ + ": argument \"" + key + "\" is negative, using 0");
            return 0;
        }
        return *f;
    }
    // Absent means false. An int counts as true unless it is 0, but a string such as "true" is a
    // wrong type and reads as false.
    bool flag(const std::string& key) const {
        const Args::Value* v = args_.get(key);
        if (!v) return false;
        if (auto* b = std::get_if<bool>(v)) return *b;
        if (auto* i = std::get_if<int>(v)) return *i != 0;
        wrongType(where_, key, *v, "a bool");
        return false;
    }
    // An absent key and a wrong type both give an empty string; only the wrong type is logged.
    std::string text(const std::string& key) const {
        const Args::Value* v = args_.get(key);
        if (!v) return "";
        if (auto* s = std::get_if<std::string>(v)) return *s;
        wrongType(where_, key, *v, "a string");
        return "";
    }
    // The default depends on what went wrong: no key gives easeOutExpo, while an unknown name,
    // number or type gives linear.
    EaseType ease() const {
        const Args::Value* v = args_.get("easetype");
        if (!v) return EaseType::easeOutExpo;
        // Even a real EaseType goes through the int check, because a cast can hold a value outside
        // the enum.
        if (auto* e = std::get_if<EaseType>(v)) return Ease::parse(static_cast<int>(*e), where_);
        if (auto* i = std::get_if<int>(v)) return Ease::parse(*i, where_);
        if (auto* s = std::get_if<std::string>(v)) return Ease::parse(*s, where_);
        wrongType(where_, "easetype", *v, "an ease type");
        return EaseType::linear;
    }
    // Accepts the enum, its number or its name. Everything unusable ends as none, so a bad loop
    // type makes the tween run once instead of failing the call.
    LoopType loop() const {
        const Args::Value* v = args_.get("looptype");
        if (!v) return LoopType::none;
        if (auto* l = std::get_if<LoopType>(v)) return parseLoopType(static_cast<int>(*l), where_);
        if (auto* i = std::get_if<int>(v)) return parseLoopType(*i, where_);
        if (auto* s = std::get_if<std::string>(v)) return parseLoopType(*s, where_);
        wrongType(where_, "looptype", *v, "a loop type");
        return LoopType::none;
    }
    // Ties a callback to an object's lifetime through the life token of that object's Tweener. An
    // absent key, a null object or a wrong type returns the guard without an object, which
    // readCommon treats as no target given.
    Tweener::Guard guard(const std::string& key) const {
        Tweener::Guard g;
        const Args::Value* v = args_.get(key);
        if (!v) return g;
        auto* o = std::get_if<GameObject*>(v);
        if (!o) {
            wrongType(where_, key, *v, "an object");
            return g;
        }
        if (!*o) return g;
        // Set before the token is looked up, so a guard for an object under destruction still
        // names its object and stays distinct from an empty guard.
        g.object = *o;
        if (Tweener* t = Tweener::of(*o))
            g.alive = t->lifeToken();  // otherwise expired: it is being destroyed
        return g;
    }
    // Unknown keys are only reported and the call goes on. The known names must be in lower case,
    // since Args::keys() returns them that way.
    void ignoreUnknown(const std::set<std::string>& known) const {
        for (const std::string& key : args_.keys())
            if (!known.count(key)) Log::info(where_ + ": ignores argument \"" + key + "\"");
    }

  private:
    const Args& args_;
    std::string where_;
};

// The keys readCommon reads, in lower case. A shared argument added there must be listed here too,
// or its use is logged as ignored.
const std::set<std::string> commonKeys = {"name",
                                          "time",
                                          "delay",
                                          "easetype",
                                          "looptype",
                                          "ignoretimescale",
                                          "oncomplete",
                                          "oncompletetarget",
                                          "oncompleteparams"};

std::set<std::string> keysWith(std::initializer_list<const char*> extra) {
    std::set<std::string> keys = commonKeys;
    keys.insert(extra.begin(), extra.end());
    return keys;
}

// Fills in the settings that all tween kinds share. Bad values are logged and replaced by
// defaults, or left unset, so none of them stops the tween from starting.
bool readCommon(const Reader& in, Tweener::Spec& spec) {
    spec.name = in.text("name");
    spec.time = in.seconds("time", 1);
    spec.delay = in.seconds("delay", 0);
    spec.ease = in.ease();
    spec.loop = in.loop();
    spec.ignoreTimeScale = in.flag("ignoretimescale");
    // Must be read before "oncomplete", whose string form is accepted only if this guard has an
    // object.
    spec.completeGuard = in.guard("oncompletetarget");
    if (const Args::Value* v = in.get("oncomplete")) {
        if (auto* fn = std::get_if<Callback>(v)) {
            spec.onComplete = *fn;
        } else if (auto* op = std::get_if<std::string>(v)) {
            // A callback can run on its own, but an operation name needs an object to act on.
            // Without one the name is dropped and the tween still runs.
            if (!spec.completeGuard.object) {
                Log::error(in.where() + ": \"oncomplete\" names the operation \"" + *op +
                           "\" but no \"oncompletetarget\" is given");
            } else {
                spec.completeOperation = *op;
            }
        } else {
            wrongType(in.where(), "oncomplete", *v, "a callback or an operation name");
        }
    }
    // A single value becomes a list of one string: 3 gives "3" and true gives "true".
    if (const Args::Value* v = in.get("oncompleteparams")) {
        if (auto* s = std::get_if<std::string>(v))
            spec.completeParams = {*s};
        else if (auto* i = std::get_if<int>(v))
            spec.completeParams = {std::to_string(*i)};
        else if (auto* f = std::get_if<float>(v))
            spec.completeParams = {engine::valueToString(engine::Value(*f))};
        else if (auto* b = std::get_if<bool>(v))
            spec.completeParams = {*b ? "true" : "false"};
        else
            wrongType(in.where(), "oncompleteparams", *v, "a string, a number or a bool");
    }
    return true;
}

// The single axes "x", "y", "z": each given one replaces that axis of the destination. False when one
// has the wrong type (already logged).
bool readAxes(const Reader& in, Tweener::Spec& spec, bool haveDestination, bool& anyAxis) {
    const char* keys[3] = {"x", "y", "z"};
    float* dest[3] = {&spec.to.x, &spec.to.y, &spec.to.z};
    anyAxis = false;
    for (int i = 0; i < 3; ++i) {
        // A full destination drives all three axes, otherwise just the given ones are driven. With
        // position (1, 2, 3) and y = 5 the target goes to (1, 5, 3); with y = 5 alone, x and z are
        // not driven.
        spec.axes[i] = haveDestination;
        if (!in.get(keys[i])) continue;
        auto f = in.number(keys[i]);
        // A bad axis fails the whole call, unlike a bad shared setting, because the target would
        // otherwise go to the wrong place.
        if (!f) return false;
        *dest[i] = *f;
        spec.axes[i] = true;
        anyAxis = true;
    }
    return true;
}

// Accepts a null target because the text is built before the target is checked; the error then
// reads "tween moveTo on (no object): no target object".
std::string describeCall(const char* op, GameObject* target) {
    return std::string("tween ") + op + " on " + (target ? target->path() : std::string("(no object)"));
}

// Yields nullptr after logging in two cases: a null target is an error, while an object already
// being destroyed is only a warning. Callers return false for both.
Tweener* targetTweener(GameObject* target, const std::string& where) {
    if (!target) {
        Log::error(where + ": no target object");
        return nullptr;
    }
    Tweener* t = Tweener::of(target);
    if (!t) Log::warning(where + ": the object is being destroyed, nothing is started");
    return t;
}

}  // namespace

bool moveTo(GameObject* target, const Args& args) {
    Reader in(args, describeCall("moveTo", target));
    Tweener* tweener = targetTweener(target, in.where());
    if (!tweener) return false;
    // Runs after the target check, so a call that cannot start does not also list its unknown
    // keys.
    in.ignoreUnknown(keysWith({"position", "x", "y", "z", "islocal", "anchored"}));
    Tweener::Spec spec;
    spec.where = in.where();
    readCommon(in, spec);
    bool anchored = in.flag("anchored");
    spec.isLocal = in.flag("islocal");
    spec.kind = anchored ? Kind::moveAnchored : Kind::move;
    // target is known to be non-null here, as targetTweener has already turned a null one away.
    if (anchored && !target->getComponent<engine::RectTransform>()) {
        Log::error(in.where() + ": \"anchored\" is set but the object has no RectTransform");
        return false;
    }
    bool haveDestination = false;
    if (const Args::Value* v = in.get("position")) {
        if (auto* p = std::get_if<Vec3>(v)) {
            spec.to = *p;
        } else if (auto* o = std::get_if<GameObject*>(v)) {
            // An object awaiting destruction counts as missing, just like a null pointer.
            if (!*o || (*o)->pendingDestroy()) {
                Log::error(in.where() + ": the destination object is missing");
                return false;
            }
            if (anchored) {
                auto* rect = (*o)->getComponent<engine::RectTransform>();
                if (!rect) {
                    Log::error(in.where() + ": the destination " + (*o)->path() + " has no RectTransform");
                    return false;
                }
                // Anchored positions have two axes, so z is filled with 0 and switched off further
                // down.
                spec.to = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
            } else {
                // The position is read once, when the call is made, so the tween does not follow a
                // destination that moves later.
                spec.to = (*o)->position();
                // Overrides "islocal" for an object destination. Single axes given beside it are
                // then not local either.
                spec.isLocal = false;
            }
        } else {
            wrongType(in.where(), "position", *v, "a vector or an object");
            return false;
        }
        haveDestination = true;
    }
    bool anyAxis = false;
    // Comes after "position" so that single axes replace parts of it, whichever order the
    // arguments were set in.
    if (!readAxes(in, spec, haveDestination, anyAxis)) return false;
    // Has to precede the check below: an anchored move given only "z" is left without an axis and
    // is reported.
    if (anchored) spec.axes[2] = false;
    if (!spec.axes[0] && !spec.axes[1] && !spec.axes[2]) {
        Log::error(in.where() + ": needs \"position\" or one of \"x\", \"y\"" + (anchored ? "" : ", \"z\""));
        return false;
    }
    tweener->add(std::move(spec));
    return true;
}

bool moveTo(GameObject* target, const Vec3& position, float time, const Args& extra) {
    // Works on a copy, leaving the caller's extra arguments unchanged. Explicit parameters replace
    // "position" and "time" in it, but an "x" in extra still overrides that axis.
    Args args = extra;
    return moveTo(target, args.set("position", position).set("time", time));
}

// A null destination is stored as an object argument, so it ends in the missing destination error
// rather than a type error.
bool moveTo(GameObject* target, GameObject* destination, float time, const Args& extra) {
    Args args = extra;
    return moveTo(target, args.set("position", destination).set("time", time));
}

// Follows the steps of moveTo without the local and anchored variants. "scale" takes a vector or
// an object to copy from, and "x", "y" and "z" replace single axes.
bool scaleTo(GameObject* target, const Args& args) {
    Reader in(args, describeCall("scaleTo", target));
    Tweener* tweener = targetTweener(target, in.where());
    if (!tweener) return false;
    in.ignoreUnknown(keysWith({"scale", "x", "y", "z"}));
    Tweener::Spec spec;
    spec.where = in.where();
    spec.kind = Kind::scale;
    readCommon(in, spec);
    bool haveDestination = false;
    if (const Args::Value* v = in.get("scale")) {
        if (auto* s = std::get_if<Vec3>(v)) {
            spec.to = *s;
        } else if (auto* o = std::get_if<GameObject*>(v)) {
            if (!*o || (*o)->pendingDestroy()) {
                Log::error(in.where() + ": the object to take the scale from is missing");
                return false;
            }
            // Copies the other object's local scale at the time of the call; later changes to it
            // have no effect.
            spec.to = (*o)->localScale;
        } else {
            wrongType(in.where(), "scale", *v, "a vector or an object");
            return false;
        }
        haveDestination = true;
    }
    bool anyAxis = false;
    if (!readAxes(in, spec, haveDestination, anyAxis)) return false;
    if (!haveDestination && !anyAxis) {
        Log::error(in.where() + ": needs \"scale\" or one of \"x\", \"y\", \"z\"");
        return false;
    }
    tweener->add(std::move(spec));
    return true;
}

bool scaleTo(GameObject* target, const Vec3& scale, float time, const Args& extra) {
    Args args = extra;
    return scaleTo(target, args.set("scale", scale).set("time", time));
}

// Drives a plain number instead of a property of the object. The owner supplies the Tweener that
// holds the tween, and "from" and "to" are both required.
bool valueTo(GameObject* owner, const Args& args) {
    Reader in(args, describeCall("valueTo", owner));
    Tweener* tweener = targetTweener(owner, in.where());
    if (!tweener) return false;
    in.ignoreUnknown(keysWith({"from", "to", "onupdate", "onupdatetarget"}));
    Tweener::Spec spec;
    spec.where = in.where();
    spec.kind = Kind::value;
    readCommon(in, spec);
    // Checks presence first, since number() returns nullopt for a missing key without logging
    // anything.
    for (const char* key : {"from", "to"})
        if (!in.get(key)) {
            Log::error(in.where() + ": needs \"" + key + "\"");
            return false;
        }
    auto from = in.number("from");
    auto to = in.number("to");
    // Tested only after both were read, so two bad values are both logged in one call.
    if (!from || !to) return false;
    spec.fromValue = *from;
    spec.toValue = *to;
    // Optional: without it, or with a wrong type, the tween still runs and can still complete. A
    // callback that takes no argument is stored as a Callback and counts as a wrong type here.
    if (const Args::Value* v = in.get("onupdate")) {
        if (auto* fn = std::get_if<UpdateCallback>(v))
            spec.onUpdate = *fn;
        else
            wrongType(in.where(), "onupdate", *v, "a callback taking the value");
    }
    spec.updateGuard = in.guard("onupdatetarget");
    tweener->add(std::move(spec));
    return true;
}

bool valueTo(GameObject* owner, float from, float to, float time, UpdateCallback onUpdate,
             const Args& extra) {
    // The named parameters win over the same keys in extra, which is copied and not modified.
    Args args = extra;
    return valueTo(
        owner, args.set("from", from).set("to", to).set("time", time).set("onupdate", std::move(onUpdate)));
}

// Looks for an existing Tweener instead of calling Tweener::of as the starting functions do. A
// null target or an object without one gives 0.
int stopTweens(GameObject* target) {
    if (!target) return 0;
    auto* t = target->getComponent<Tweener>();
    return t ? t->stop() : 0;
}

// As above, but passes the name on to the Tweener; it is the "name" argument the tween was started
// with.
int stopTweens(GameObject* target, const std::string& name) {
    if (!target) return 0;
    auto* t = target->getComponent<Tweener>();
    return t ? t->stop(name) : 0;
}

// Shares the null handling of stopTweens, so it can be asked about an object that has never had a
// tween.
int tweenCount(GameObject* target) {
    if (!target) return 0;
    auto* t = target->getComponent<Tweener>();
    return t ? t->count() : 0;
}

int tweenCount(GameObject* target, const std::string& name) {
    if (!target) return 0;
    auto* t = target->getComponent<Tweener>();
    return t ? t->count(name) : 0;
}

}  // namespace tween
