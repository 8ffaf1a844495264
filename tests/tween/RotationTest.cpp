/*
 * Runs rotation tweens and shakes frame by frame and looks at the angles they write. The rotation
 * tests compare the value halfway and at the end, which shows both the path taken and the final
 * angle. The shake tests record a whole run or read the generated swings, with fixed seeds so that
 * runs can be compared.
 */
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mivora::tween {
namespace {

using testing::Property;
using testing::TweenFrames;

TEST(RotationTest, BeyondThreeSixtyTurnsTheAnglesShortestWayTakesTheShortPath) {
    struct Case {
        RotateMode mode;
        float from, to;
        float half, end;
    };
    // Fast shortens the turn but does not wrap the result: 350 to 10 is -340, taken as +20, so it
    // passes 360 and ends at 370. A half turn from 0 to 180 keeps its positive direction.
    const Case cases[] = {
        {RotateMode::FastBeyond360, 0, 360, 180, 360},
        {RotateMode::FastBeyond360, 0, 720, 360, 720},
        {RotateMode::Fast, 0, 360, 0, 0},
        {RotateMode::Fast, 350, 10, 360, 370},
        {RotateMode::Fast, 10, 350, 0, -10},
        {RotateMode::Fast, 0, 270, -45, -90},
        {RotateMode::Fast, -30, 0, -15, 0},
        {RotateMode::Fast, 0, 180, 90, 180},
    };
    for (const auto& c : cases) {
        TweenFrames frames;
        Property<Vector3> rotation{{0, 0, c.from}};
        ToRotation(rotation.Getter(), rotation.Setter(), {0, 0, c.to}, 1.0f, c.mode)
            ->SetEase(EaseType::Linear);
        // 30 frames of 1/60 s are half of the one-second tween, and the linear ease makes that
        // half of the angle too.
        frames.Frames(30);
        EXPECT_NEAR(rotation.value.z, c.half, 1e-3f)
            << RotateModeName(c.mode) << " " << c.from << " -> " << c.to;
        frames.Frames(30);
        EXPECT_EQ(rotation.value.z, c.end) << RotateModeName(c.mode) << " " << c.from << " -> " << c.to;
    }
}

TEST(RotationTest, ShortestWayPlayedAtOnceLeavesTheOrientationUnchanged) {
    TweenFrames frames;
    Property<Vector3> rotation;
    ToRotation(rotation.Getter(), rotation.Setter(), {0, 0, 360}, 0.0f, RotateMode::Fast);
    frames.Frame();
    EXPECT_EQ(rotation.value, Vector3(0, 0, 0));
    // The turn of 360 shrinks to nothing, yet the tween still writes its end value once.
    EXPECT_EQ(rotation.writes, 1);
}

struct ShakeRun {
    // No axis starts at 0, so a shake that ended at the origin would be caught.
    Vector3 start{1, 2, 30};
    std::vector<Vector3> path;
};

ShakeRun Shake(std::uint32_t seed, bool fadeOut, Vector3 strength = {0, 0, 5}) {
    TweenFrames frames;
    ShakeRun run;
    Property<Vector3> rotation{run.start};
    auto shake = ShakeRotation(rotation.Getter(), rotation.Setter(), 0.5f, strength, 20, 120.0f, fadeOut);
    shake->SetSeed(seed);
    // The shake lasts 30 frames; the ten after it show that the value stays put once it has ended.
    for (int i = 0; i < 40; ++i) {
        frames.Frame();
        run.path.push_back(rotation.value);
    }
    return run;
}

TEST(ShakeTest, EndsExactlyWhereItStartedAndStaysWithinItsStrength) {
    for (bool fadeOut : {false, true}) {
        ShakeRun run = Shake(7, fadeOut);
        EXPECT_EQ(run.path.back(), run.start);
        // A shake that never moved would pass each limit in the loop, so the widest swing is
        // tracked as well.
        float widest = 0.0f;
        for (const auto& v : run.path) {
            EXPECT_EQ(v.x, run.start.x) << "no strength about x";
            EXPECT_EQ(v.y, run.start.y) << "no strength about y";
            EXPECT_LE(std::fabs(v.z - run.start.z), 5.0f + 1e-4f);
            widest = std::max(widest, std::fabs(v.z - run.start.z));
        }
        EXPECT_GT(widest, 1.0f) << "it must actually shake";
    }
}

TEST(ShakeTest, TheSameSeedShakesTheSameWayAndFadeOutShrinksTheSwings) {
    EXPECT_EQ(Shake(42, false).path, Shake(42, false).path);
    EXPECT_NE(Shake(42, false).path, Shake(43, false).path);

    TweenFrames frames;
    Property<Vector3> a, b;
    auto plain = ShakeRotation(a.Getter(), a.Setter(), 1.0f, {10, 10, 10}, 20, 90.0f, false);
    auto fading = ShakeRotation(b.Getter(), b.Setter(), 1.0f, {10, 10, 10}, 20, 90.0f, true);
    plain->SetSeed(5);
    fading->SetSeed(5);
    frames.Frame();
    ASSERT_EQ(fading->Swings().size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        // Both shakes share a seed, so only the fade separates them: swing 0 keeps its full size,
        // swing 10 half, and swing 19 a twentieth.
        float shrink = static_cast<float>(20 - i) / 20.0f;
        EXPECT_NEAR(fading->Swings()[i].z, plain->Swings()[i].z * shrink, 1e-4f);
    }
}

} // namespace
} // namespace mivora::tween
