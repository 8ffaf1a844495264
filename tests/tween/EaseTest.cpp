/*
 * Checks the easing curves from three sides: rules of shape that hold for a whole list of curves,
 * exact values at chosen points, and how far the elastic and back curves swing past their ends.
 * Each check calls Ease directly with a time from 0 to 1, so no tween or frame loop takes part.
 * Nothing passes from one test to the next.
 */
#include "tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mivora::tween {
namespace {

// A new curve gets the shape checks only once it is added here by hand. Unset is left out; the
// value table covers it and expects what OutQuad gives, 0.75 at 0.5.
constexpr EaseType AllEases[] = {
    EaseType::Linear,       EaseType::InSine,     EaseType::OutSine,     EaseType::InOutSine,
    EaseType::InQuad,       EaseType::OutQuad,    EaseType::InOutQuad,   EaseType::InCubic,
    EaseType::OutCubic,     EaseType::InOutCubic, EaseType::InQuart,     EaseType::OutQuart,
    EaseType::InOutQuart,   EaseType::InQuint,    EaseType::OutQuint,    EaseType::InOutQuint,
    EaseType::InExpo,       EaseType::OutExpo,    EaseType::InOutExpo,   EaseType::InCirc,
    EaseType::OutCirc,      EaseType::InOutCirc,  EaseType::InElastic,   EaseType::OutElastic,
    EaseType::InOutElastic, EaseType::InBack,     EaseType::OutBack,     EaseType::InOutBack,
    EaseType::InBounce,     EaseType::OutBounce,  EaseType::InOutBounce,
};

// The bounce curves are not listed, so they are held to the range 0 to 1 like the plain ones.
bool LeavesUnitRange(EaseType e) {
    return e == EaseType::InElastic || e == EaseType::OutElastic || e == EaseType::InOutElastic ||
           e == EaseType::InBack || e == EaseType::OutBack || e == EaseType::InOutBack;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndStaysInRangeUnlessItOvershoots) {
    for (EaseType e : AllEases) {
        SCOPED_TRACE(EaseTypeName(e));
        EXPECT_NEAR(Ease(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease(e, 1.0f), 1.0f, 1e-6f);
        // The probe is at 0.3 because a symmetric InOut curve passes through 0.5 at 0.5 and would
        // look linear there.
        if (e != EaseType::Linear) {
            EXPECT_NE(Ease(e, 0.3f), 0.3f) << "looks like a linear fallback";
        }
        if (!LeavesUnitRange(e)) {
            for (int i = 0; i <= 100; ++i) {
                float v = Ease(e, static_cast<float>(i) / 100.0f);
                EXPECT_GE(v, -1e-6f);
                EXPECT_LE(v, 1.0f + 1e-6f);
            }
        }
    }
}

TEST(EaseTest, KnownValuesAndOvershoots) {
    struct Case {
        EaseType ease;
        float t;
        float expected;
    };
    // The numbers follow from the formulas: InSine at 1/3 is 1 - cos 30°, InOutQuart at 0.25 is 8
    // * 0.25^4 = 0.03125, and OutBounce first touches 1 at 1 / 2.75.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::Unset, 0.5f, 0.75f},
        {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutQuint, 0.5f, 1.0f - 0.03125f},
        {EaseType::InOutSine, 0.5f, 0.5f},
        {EaseType::InOutQuart, 0.25f, 8.0f * 0.25f * 0.25f * 0.25f * 0.25f},
        {EaseType::InSine, 1.0f / 3.0f, 0.1339746f},
        {EaseType::OutBounce, 1.0f / 2.75f, 1.0f},
        {EaseType::InOutBounce, 0.5f, 0.5f},
        {EaseType::InExpo, 0.5f, 0.03125f},
        {EaseType::OutCirc, 0.5f, 0.8660254f},
        {EaseType::OutElastic, 0.15f, 1.3535534f}, // 1 + 2^-1.5 where the sine peaks
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Ease(c.ease, c.t), c.expected, 1e-5f) << EaseTypeName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, ElasticOvershootsAndBackUndershoots) {
    // Starting from 0 means an InBack that never dips leaves its minimum at 0 and fails below.
    float highestOutElastic = 0.0f, lowestInBack = 0.0f, highestOutBack = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        highestOutElastic = std::max(highestOutElastic, Ease(EaseType::OutElastic, t));
        lowestInBack = std::min(lowestInBack, Ease(EaseType::InBack, t));
        highestOutBack = std::max(highestOutBack, Ease(EaseType::OutBack, t));
    }
    EXPECT_NEAR(highestOutElastic, 1.3731f, 1e-3f); // just before t = 0.15, the crest of its first swing
    EXPECT_NEAR(lowestInBack, -0.0999f, 1e-3f);
    EXPECT_NEAR(highestOutBack, 1.0999f, 1e-3f);
}

} // namespace
} // namespace mivora::tween
