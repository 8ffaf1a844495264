/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state
 * between calls. Ease picks the formula by a switch: the power, exponential, elastic and bounce
 * curves go through helpers, while the sine, circular and back curves are computed in place. A
 * separate table turns enum values into names by their number.
 */
#include "tween/Ease.h"

#include <cmath>
#include <cstddef>

namespace mivora::tween {

namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float BackC1 = 1.70158f;
// About 2.595, used by InOutBack, which halves its result. InBack dips to about -0.1 with c1;
// halving that would leave only -0.05, and the larger constant brings the dip back to about -0.1.
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1.0f;
// Sets the swing of the sine: with 10t in its argument, one full wave lasts 0.3 of the progress.
// ElasticC5 with 20t gives 0.225.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// The in/out halves of a power curve: In(t) = t^n, Out(t) = 1 - (1 - t)^n,
// InOut(t) = 2^(n-1) t^n for t < 1/2, else 1 - (2 - 2t)^n / 2.
float InPower(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float OutPower(float t, int n) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5 and 1 - 1/2 =
    // 0.5.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) / 2.0f;
}

// Piecewise parabolas of falling bounces: 7.5625 t^2, then three smaller arcs.
float OutBounce(float t) {
    // n1 is d1 squared, so the first arc reaches exactly 1 at t = 1/2.75. Changing one constant
    // alone would make the curve jump between arcs.
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        // Centres the parabola on the middle of its arc, where it is lowest at 0.75; at both edges
        // it is 0.25 + 0.75 = 1.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Elastic(EaseType ease, float t) {
    // The ends are returned exactly, since the formulas can miss them: InElastic at 0 would give
    // about -0.0005. Progress outside [0, 1] is clamped too.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    switch (ease) {
    case EaseType::InElastic: // -2^(10t - 10) sin((10t - 10.75) 2pi/3)
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticC4);
    case EaseType::OutElastic: // 2^(-10t) sin((10t - 0.75) 2pi/3) + 1
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticC4) + 1.0f;
    default: // mirrored halves of 2^(+-(20t - 10)) sin((20t - 11.125) 2pi/4.5)
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                   : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5) / 2.0f +
                         1.0f;
    }
}

float Expo(EaseType ease, float t) {
    // Without this InExpo would start at 2^-10, about 0.001, and OutExpo would end as far short of
    // 1.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    switch (ease) {
    case EaseType::InExpo: // 2^(10t - 10)
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case EaseType::OutExpo: // 1 - 2^(-10t)
        return 1.0f - std::pow(2.0f, -10.0f * t);
    default: // 2^(20t - 10) / 2, then (2 - 2^(10 - 20t)) / 2
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    }
}

} // namespace

float Ease(EaseType ease, float t) {
    switch (ease) {
    case EaseType::Linear: // t
        return t;
    case EaseType::InSine: // 1 - cos(t pi/2)
        return 1.0f - std::cos(t * Pi / 2.0f);
    case EaseType::OutSine: // sin(t pi/2)
        return std::sin(t * Pi / 2.0f);
    case EaseType::InOutSine: // (1 - cos(t pi)) / 2
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case EaseType::InQuad: // t^2
        return InPower(t, 2);
    case EaseType::Unset:
    case EaseType::OutQuad: // 1 - (1 - t)^2
        return OutPower(t, 2);
    case EaseType::InOutQuad: // 2t^2 | 1 - (2 - 2t)^2 / 2
        return InOutPower(t, 2);
    case EaseType::InCubic: // t^3
        return InPower(t, 3);
    case EaseType::OutCubic: // 1 - (1 - t)^3
        return OutPower(t, 3);
    case EaseType::InOutCubic: // 4t^3 | 1 - (2 - 2t)^3 / 2
        return InOutPower(t, 3);
    case EaseType::InQuart: // t^4
        return InPower(t, 4);
    case EaseType::OutQuart: // 1 - (1 - t)^4
        return OutPower(t, 4);
    case EaseType::InOutQuart: // 8t^4 | 1 - (2 - 2t)^4 / 2
        return InOutPower(t, 4);
    case EaseType::InQuint: // t^5
        return InPower(t, 5);
    case EaseType::OutQuint: // 1 - (1 - t)^5
        return OutPower(t, 5);
    case EaseType::InOutQuint: // 16t^5 | 1 - (2 - 2t)^5 / 2
        return InOutPower(t, 5);
    case EaseType::InExpo:
    case EaseType::OutExpo:
    case EaseType::InOutExpo:
        return Expo(ease, t);
    case EaseType::InCirc: // 1 - sqrt(1 - t^2)
        return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::OutCirc: // sqrt(1 - (t - 1)^2)
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::InOutCirc: // (1 - sqrt(1 - 4t^2)) / 2 | (sqrt(1 - (2 - 2t)^2) + 1) / 2
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case EaseType::InElastic:
    case EaseType::OutElastic:
    case EaseType::InOutElastic:
        return Elastic(ease, t);
    case EaseType::InBack: // c3 t^3 - c1 t^2, c1 = 1.70158, c3 = c1 + 1
        return BackC3 * t * t * t - BackC1 * t * t;
    case EaseType::OutBack: // 1 + c3 (t - 1)^3 + c1 (t - 1)^2
        // The base t - 1 is negative before the end; pow still gives a real number because the
        // exponents are whole.
        return 1.0f + BackC3 * std::pow(t - 1.0f, 3.0f) + BackC1 * std::pow(t - 1.0f, 2.0f);
    case EaseType::InOutBack: // the InBack and OutBack shapes with c2 = 1.525 c1, each over half the time
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) +
                           2.0f) /
                              2.0f;
    case EaseType::InBounce: // 1 - OutBounce(1 - t)
        // Runs the bounces backwards and upside down, so the smallest comes first.
        return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce:
        return OutBounce(t);
    case EaseType::InOutBounce: // (1 - OutBounce(1 - 2t)) / 2 | (1 + OutBounce(2t - 1)) / 2
        // Each half runs a whole bounce curve at double speed and half height: t = 0.25 gives (1 -
        // 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a number outside the enum, which then eases linearly.
    return t;
}

const char* EaseTypeName(EaseType ease) {
    // Indexed by the enum's value, so the order must match EaseType exactly; a new curve needs its
    // entry at the same place.
    static const char* const names[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
    };
    // A negative value turns into a huge unsigned one, so the single upper check below catches it
    // as well.
    auto index = static_cast<std::size_t>(ease);
    return index < sizeof(names) / sizeof(names[0]) ? names[index] : "Unknown";
}

} // namespace mivora::tween
