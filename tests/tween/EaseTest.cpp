/*
 * Checks the ease curves against a table of values, then the lookups by name and number, then the
 * fallbacks for unknown input. The curve test walks the table, finds each curve by its name and
 * evaluates it at the shared points. The lookups answer unknown input with an empty result, while
 * the parse functions return a default and log a warning that names the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"

namespace {

using tween::Ease;
using tween::EaseType;

// Each curve's closed form evaluated at t = 0.1, 0.25, 0.5, 0.75, 0.9.
struct Expected {
    const char* name;
    std::vector<double> values;
};
// For example, easeOutQuad at 0.1 is 1 - 0.9^2 = 0.19, and easeInOutCubic at 0.25 is 4 * 0.25^3 =
// 0.0625. The back, elastic and spring rows leave [0, 1] on purpose: easeOutBack is 1.087697 at
// half time, so results must not be clamped.
const std::vector<Expected> closedForms = {
    {"linear", {0.1, 0.25, 0.5, 0.75, 0.9}},
    {"easeInQuad", {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {"easeOutQuad", {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {"easeInOutQuad", {0.02, 0.125, 0.5, 0.875, 0.98}},
    {"easeInCubic", {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {"easeOutCubic", {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {"easeInOutCubic", {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {"easeInQuart", {0.0001, 0.00390625, 0.0625, 0.3164062, 0.6561}},
    {"easeOutQuart", {0.3439, 0.6835938, 0.9375, 0.9960938, 0.9999}},
    {"easeInOutQuart", {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {"easeInQuint", {1e-05, 0.0009765625, 0.03125, 0.2373047, 0.59049}},
    {"easeOutQuint", {0.40951, 0.7626953, 0.96875, 0.9990234, 0.99999}},
    {"easeInOutQuint", {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {"easeInSine", {0.01231166, 0.07612047, 0.2928932, 0.6173166, 0.8435655}},
    {"easeOutSine", {0.1564345, 0.3826834, 0.7071068, 0.9238795, 0.9876883}},
    {"easeInOutSine", {0.02447174, 0.1464466, 0.5, 0.8535534, 0.9755283}},
    {"easeInExpo", {0.001953125, 0.005524272, 0.03125, 0.1767767, 0.5}},
    {"easeOutExpo", {0.5, 0.8232233, 0.96875, 0.9944757, 0.9980469}},
    {"easeInOutExpo", {0.001953125, 0.015625, 0.5, 0.984375, 0.9980469}},
    {"easeInCirc", {0.005012563, 0.03175416, 0.1339746, 0.3385622, 0.5641101}},
    {"easeOutCirc", {0.4358899, 0.6614378, 0.8660254, 0.9682458, 0.9949874}},
    {"easeInOutCirc", {0.01010205, 0.0669873, 0.5, 0.9330127, 0.9898979}},
    {"easeInBack", {-0.01431422, -0.06413656, -0.0876975, 0.1825903, 0.591172}},
    {"easeOutBack", {0.408828, 0.8174097, 1.087697, 1.064137, 1.014314}},
    {"easeInOutBack", {-0.03751855, -0.09968184, 0.5, 1.099682, 1.037519}},
    {"easeInElastic", {0.001953125, -0.005524272, -0.015625, 0.08838835, -0.25}},
    {"easeOutElastic", {1.25, 0.9116117, 1.015625, 1.005524, 0.9980469}},
    {"easeInOutElastic", {0.0003391566, 0.01196944, 0.5, 0.9880306, 0.9996608}},
    {"easeInBounce", {0.011875, 0.02734375, 0.234375, 0.5273438, 0.924375}},
    {"easeOutBounce", {0.075625, 0.4726562, 0.765625, 0.9726562, 0.988125}},
    {"easeInOutBounce", {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
    {"spring", {0.9141469, 1.206145, 0.9647952, 1.004251, 0.995539}},
};
// Entry i belongs to entry i of every row's values, so the points and the rows must change
// together.
const float points[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

TEST(EaseTest, EveryCurveFollowsItsClosedFormAndEndsExactly) {
    // A curve added to Ease needs a row here; until then this stops the test.
    ASSERT_EQ(static_cast<int>(closedForms.size()), Ease::count);
    for (const auto& curve : closedForms) {
        SCOPED_TRACE(curve.name);
        auto type = Ease::fromName(curve.name);
        ASSERT_TRUE(type.has_value());
        // The tolerance covers float rounding and the table's own rounding, such as 0.3164062 for
        // 0.31640625.
        for (size_t i = 0; i < curve.values.size(); ++i)
            EXPECT_NEAR(Ease::evaluate(*type, points[i]), curve.values[i], 2e-6) << "t = " << points[i];
        // The ends are compared exactly, since a tween must land on its target. The formula alone
        // would not do for each curve: easeInExpo, 2^(10(t - 1)), gives about 0.001 at t = 0.
        EXPECT_EQ(Ease::evaluate(*type, 0), 0.0f);
        EXPECT_EQ(Ease::evaluate(*type, 1), 1.0f);
        // Outside [0, 1] the curve holds its end values.
        EXPECT_EQ(Ease::evaluate(*type, -0.5f), 0.0f);
        EXPECT_EQ(Ease::evaluate(*type, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a plain range check would let it through; the
        // start value is expected.
        EXPECT_EQ(Ease::evaluate(*type, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, NamesAndStoredNumbersMapToTheCurves) {
    // The stored numbers run from 0 to count - 1 without gaps, and each name must lead back to its
    // own curve.
    for (int i = 0; i < Ease::count; ++i) {
        auto type = static_cast<EaseType>(i);
        EXPECT_EQ(Ease::fromName(Ease::name(type)), type);
        EXPECT_EQ(Ease::fromInt(i), type);
    }
    // Numbers stored with content.
    EXPECT_EQ(Ease::fromInt(0), EaseType::easeInQuad);
    // Reordering the enumeration would give existing content other curves. Linear is 21, so a
    // stored 0 means easeInQuad and not "no easing".
    EXPECT_EQ(Ease::fromInt(21), EaseType::linear);
    EXPECT_EQ(Ease::fromInt(27), EaseType::easeOutBack);
    EXPECT_EQ(Ease::fromInt(31), EaseType::easeInOutElastic);
    // Case does not matter.
    EXPECT_EQ(Ease::fromName("EASEINOUTSINE"), EaseType::easeInOutSine);
    EXPECT_EQ(Ease::fromName("Linear"), EaseType::linear);
    EXPECT_FALSE(Ease::fromName("easeSideways"));
    EXPECT_FALSE(Ease::fromInt(-1));
    // The count itself is one past the last curve.
    EXPECT_FALSE(Ease::fromInt(Ease::count));
}

TEST(EaseTest, UnknownEaseAndLoopNamesFallBackWithAWarning) {
    // Emptied first, so the messages found below come from this test.
    engine::Log::clear();
    EXPECT_EQ(Ease::parse("easeSideways", "test call"), EaseType::linear);
    EXPECT_TRUE(engine::Log::contains("test call: unknown ease type \"easeSideways\", using linear"));
    // The overload for numbers falls back in the same way, and its message shows the bare number
    // without quotes.
    EXPECT_EQ(Ease::parse(99, "test call"), EaseType::linear);
    EXPECT_TRUE(engine::Log::contains("unknown ease type 99"));
    EXPECT_EQ(tween::parseLoopType("bounce", "test call"), tween::LoopType::none);
    EXPECT_TRUE(engine::Log::contains("test call: unknown loop type \"bounce\", using none"));
    EXPECT_EQ(tween::parseLoopType(7, "test call"), tween::LoopType::none);

    EXPECT_EQ(tween::loopTypeFromName("pingPong"), tween::LoopType::pingPong);
    // A hyphen is accepted as well as a different case.
    EXPECT_EQ(tween::loopTypeFromName("ping-pong"), tween::LoopType::pingPong);
    EXPECT_EQ(tween::loopTypeFromName("LOOP"), tween::LoopType::loop);
    EXPECT_EQ(tween::loopTypeFromInt(0), tween::LoopType::none);
    EXPECT_EQ(tween::loopTypeFromInt(2), tween::LoopType::pingPong);
}

}  // namespace
