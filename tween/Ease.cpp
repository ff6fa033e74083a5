/*
 * Turns a curve type and a progress value into eased progress, and converts curves to and from
 * their names and numbers. Evaluation settles both ends of the range first and leaves only the
 * open interval to the formulas. The name table is indexed by the enum's value, so lookups in
 * either direction depend on both keeping the same order. The parse functions wrap the optional
 * lookups and always yield a usable curve.
 */
#include "tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace tween {
namespace {

constexpr double pi = std::numbers::pi;

// Entry i belongs to the enum value i. A curve appended to the enum needs its name here and
// Ease::count moved to the new last value; too short a list would still compile and leave null
// entries.
const char* const names[Ease::count] = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic",
};

std::string lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Four parabolas of the same steepness, each shifted to its own low point, with the offsets chosen
// so that neighbours meet at 1. At t = 2/2.75 the second gives 7.5625 * 0.1818² + 0.75 = 1; at t =
// 6/11 it dips to 0.75.
double outBounce(double t) {
    constexpr double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// In-out curve built from an in curve: the first half runs it at double speed, the second half mirrors it.
template <class In>
double inOut(double t, In in) {
    // The halves meet at 0.5 only if in(1) is 1. For a square curve, t = 0.75 gives 1 - 0.5² / 2 =
    // 0.875.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Expects t strictly between 0 and 1. Some formulas miss their ends slightly: easeInExpo gives
// 2^-10, about 0.001, at t = 0. The circular ones would take the root of a negative number outside
// the range.
double evaluateOpen(EaseType type, double t) {
    constexpr double backC1 = 1.70158;
    constexpr double backC2 = backC1 * 1.525;
    // One more than backC1, so that easeInBack ends at backC3 - backC1 = 1. At t = 0.5 it gives
    // about -0.088, the pull below the start.
    constexpr double backC3 = backC1 + 1;
    constexpr double elasticC4 = 2 * pi / 3;
    constexpr double elasticC5 = 2 * pi / 4.5;
    auto power = [](double n) { return [n](double x) { return std::pow(x, n); }; };
    switch (type) {
        case EaseType::linear:
            return t;
        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return 1 - (1 - t) * (1 - t);
        case EaseType::easeInOutQuad:
            return inOut(t, power(2));
        case EaseType::easeInCubic:
            return t * t * t;
        case EaseType::easeOutCubic:
            return 1 - std::pow(1 - t, 3);
        case EaseType::easeInOutCubic:
            return inOut(t, power(3));
        case EaseType::easeInQuart:
            return std::pow(t, 4);
        case EaseType::easeOutQuart:
            return 1 - std::pow(1 - t, 4);
        case EaseType::easeInOutQuart:
            return inOut(t, power(4));
        case EaseType::easeInQuint:
            return std::pow(t, 5);
        case EaseType::easeOutQuint:
            return 1 - std::pow(1 - t, 5);
        case EaseType::easeInOutQuint:
            return inOut(t, power(5));
        case EaseType::easeInSine:
            return 1 - std::cos(t * pi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * pi / 2);
        case EaseType::easeInOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case EaseType::easeInExpo:
            return std::pow(2, 10 * t - 10);
        case EaseType::easeOutExpo:
            return 1 - std::pow(2, -10 * t);
        case EaseType::easeInOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case EaseType::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc:
            return inOut(t, [](double x) { return 1 - std::sqrt(1 - x * x); });
        case EaseType::spring:
            // A decaying cosine around 1: it starts at 1 - 1 = 0, and cos(4.5 * pi) is 0, so it
            // also arrives at 1.
            return 1 - std::exp(-6 * t) * std::cos(4.5 * pi * t);
        case EaseType::easeInBounce:
            return 1 - outBounce(1 - t);
        case EaseType::easeOutBounce:
            return outBounce(t);
        case EaseType::easeInOutBounce:
            // Each half is a whole bounce at half height, the first one reversed. At t = 0.25 that
            // is (1 - outBounce(0.5)) / 2, about 0.117.
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case EaseType::easeInBack:
            return backC3 * t * t * t - backC1 * t * t;
        case EaseType::easeOutBack:
            return 1 + backC3 * std::pow(t - 1, 3) + backC1 * std::pow(t - 1, 2);
        case EaseType::easeInOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((backC2 + 1) * 2 * t - backC2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((backC2 + 1) * (t * 2 - 2) + backC2) + 2) / 2;
        case EaseType::easeInElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * elasticC4);
        case EaseType::easeOutElastic:
            // The 0.75 shift puts the sine at -1 when t = 0, so the curve starts at 0 there.
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * elasticC4) + 1;
        case EaseType::easeInOutElastic:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * elasticC5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * elasticC5)) / 2 + 1;
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

}  // namespace

float Ease::evaluate(EaseType type, float t) {
    if (!(t > 0)) return 0;  // NaN lands here too
    // Returning the end value here makes a tween land exactly on its destination, whatever
    // rounding the formula has.
    if (t >= 1) return 1;
    return static_cast<float>(evaluateOpen(type, t));
}

const char* Ease::name(EaseType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < count ? names[i] : "linear";
}

// Both sides are folded to lower case, so "EASEINSINE" finds entry 12. An empty or unknown name
// gives nullopt.
std::optional<EaseType> Ease::fromName(const std::string& name) {
    std::string wanted = lower(name);
    for (int i = 0; i < count; ++i)
        if (lower(names[i]) == wanted) return static_cast<EaseType>(i);
    return std::nullopt;
}

// The range check must come before the cast, since the result is later used as a table index and
// in a switch.
std::optional<EaseType> Ease::fromInt(int value) {
    if (value < 0 || value >= count) return std::nullopt;
    return static_cast<EaseType>(value);
}

EaseType Ease::parse(const std::string& name, const std::string& where) {
    if (auto type = fromName(name)) return *type;
    engine::Log::warning(where + ": unknown ease type \"" + name + "\", using linear");
    return EaseType::linear;
}

EaseType Ease::parse(int value, const std::string& where) {
    if (auto type = fromInt(value)) return *type;
    engine::Log::warning(where + ": unknown ease type " + std::to_string(value) + ", using linear");
    return EaseType::linear;
}

}  // namespace tween
