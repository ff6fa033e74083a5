#pragma once
#include <optional>
#include <string>

namespace tween {

// Easing curves. The numeric values are stored with story content, so the order never changes; new curves
// go at the end.
enum class EaseType {
    easeInQuad = 0,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

// Evaluation and naming of the easing curves.
class Ease {
  public:
    static constexpr int count = static_cast<int>(EaseType::easeInOutElastic) + 1;

    // Eased progress for t in [0, 1] (clamped): exactly 0 at t = 0 and 1 at t = 1; back, elastic and
    // spring curves overshoot in between.
    static float evaluate(EaseType type, float t);

    // The curve's name as content writes it ("easeInOutSine", "linear"); matched without regard to case.
    static const char* name(EaseType type);
    static std::optional<EaseType> fromName(const std::string& name);
    static std::optional<EaseType> fromInt(int value);

    // As fromName / fromInt, falling back to linear with a logged warning that names the caller.
    static EaseType parse(const std::string& name, const std::string& where);
    static EaseType parse(int value, const std::string& where);
};

}  // namespace tween
