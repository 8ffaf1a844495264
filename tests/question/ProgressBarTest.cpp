/*
 * Drives the progress bar of a built diagnosis panel by calling Next directly, then steps frames
 * and reads the handle's picture index, its fade, the slider's value and the handle's rotation.
 * Each test calls BuildWith first, because it sets the bar and handle pointers everything else
 * uses.
 */
#include "support/DiagnosisFixture.h"

#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace mivora::question {
namespace {

class ProgressBarTest : public testing::DiagnosisFixture {
protected:
    // The switch table is written before Build so that the panel is built from it. Each sprite is
    // a separate object, and the tests compare pointers to tell which one is shown.
    void BuildWith(const std::string& switches, std::size_t pictures) {
        WriteTable("MQuestionSwitches", switches);
        Build();
        bar = panel->ProgressBar();
        handle = bar->ProgressHandle();
        for (std::size_t i = 0; i < pictures; ++i) {
            sprites.push_back(engine::Sprite::Solid(4, 4, 0xff000000u + static_cast<std::uint32_t>(i)));
        }
        handle->CatfoodSprites(sprites);
    }
    float Alpha() const { return handle->CatfoodImage()->Alpha(); }
    std::shared_ptr<engine::Sprite> Picture() const { return handle->CatfoodImage()->Sprite(); }
    // No frame passes between the calls, so all n answers fall into the same frame.
    void Answers(int n) {
        for (int i = 0; i < n; ++i) {
            bar->Next();
        }
    }

    ProgressBar* bar = nullptr;
    ProgressHandle* handle = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

// End counts start after the three profile questions: 0 means the 3rd answer and 5 the 8th. Three
// switches thus give two boundaries, and the index stays -1 until the first.
TEST_F(ProgressBarTest, ThePictureChangesAtEachStageBoundaryAndFadesOutOtherwise) {
    // Two switches end at 5 and one at 0, which coincides with the profile questions' end.
    BuildWith(R"([{"Id": 1, "QuestionEndCount": 5}, {"Id": 2, "QuestionEndCount": 5},
                  {"Id": 3, "QuestionEndCount": 0}])",
              3);
    Answers(2);
    EXPECT_EQ(handle->CurrentIndex(), -1);
    Answers(1);
    EXPECT_EQ(handle->CurrentIndex(), 0) << "one picture for one boundary";
    EXPECT_EQ(Picture(), sprites[0]);
    EXPECT_EQ(Alpha(), 0.0f);
    // Checked midway at 0.25 s and again at 0.55 s, when the fade must be complete.
    RunFor(0.25);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 1.0f);
    RunFor(0.3);
    EXPECT_EQ(Alpha(), 1.0f);

    Answers(1); // the 4th: no switch ends at 1
    RunFor(0.25);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.8f);
    RunFor(0.3);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(handle->CurrentIndex(), 0);

    Answers(4); // the 8th ends the stage of five master-data questions
    EXPECT_EQ(handle->CurrentIndex(), 1);
    EXPECT_EQ(Picture(), sprites[1]);
    RunFor(0.6);
    EXPECT_EQ(Alpha(), 1.0f);
}

// Boundaries fall at answers 3, 4 and 5, so the index reaches 2 while the pictures end at 1: the
// index runs on and only the picture is held.
TEST_F(ProgressBarTest, MoreBoundariesThanPicturesKeepShowingTheLast) {
    BuildWith(R"([{"Id": 1, "QuestionEndCount": 1}, {"Id": 2, "QuestionEndCount": 2}])", 2);
    Answers(5);
    EXPECT_EQ(handle->CurrentIndex(), 2);
    EXPECT_EQ(Picture(), sprites[1]);
}

TEST_F(ProgressBarTest, TwentyThreeAnswersFillTheBarTwoThousandthsAFrame) {
    BuildWith("[]", 1);
    engine::Slider* slider = bar->ProgressSlider();
    EXPECT_EQ(slider->Value(), 0.0f);
    Answers(1);
    float before = slider->Value();
    Step();
    EXPECT_FLOAT_EQ(slider->Value() - before, 0.002f);
    RunFor(1.0);
    // One answer is worth 1/23, about 0.0435. Steps of 0.002 first pass that at the 22nd, 0.044,
    // hence the tolerance of one step.
    EXPECT_GE(slider->Value(), 1.0f / 23.0f);
    EXPECT_LE(slider->Value(), 1.0f / 23.0f + 0.002f) << "it stops once past its target";
    Answers(22);
    RunFor(10.0);
    EXPECT_EQ(slider->Value(), 1.0f);
    // A 24th answer must not push the value past 1.
    Answers(1);
    RunFor(1.0);
    EXPECT_EQ(slider->Value(), 1.0f);
}

TEST_F(ProgressBarTest, TheHandleShakesFirstAfterASecondThenEveryThreeSeconds) {
    BuildWith("[]", 1);
    auto* rect = handle->GetEntity().GetComponent<engine::Rectangle>();
    std::vector<double> starts;
    bool shaking = false;
    float largest = 0.0f;
    double created = engine->Time() - engine->DeltaTime();
    RunUntil(
        [&] {
            float z = rect->LocalEulerAngles().z;
            largest = std::max(largest, std::abs(z));
            // Only the change from still to moving counts as a start, so a shake lasting many
            // frames is recorded once.
            if (z != 0.0f && !shaking) {
                starts.push_back(engine->Time() - created);
            }
            shaking = z != 0.0f;
            // Waits for the third shake to end, so the final angle can be checked at rest. Starts
            // are expected near 1, 4 and 7 s, within the 9 s limit.
            return starts.size() == 3 && !shaking;
        },
        9.0);
    ASSERT_EQ(starts.size(), 3u);
    // Each shake shows its first movement on the frame after it was started.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i], 1.0 + 3.0 * i, 2.0 / 60.0) << "shake " << i;
    }
    EXPECT_LE(largest, 5.0f + 1e-3f);
    EXPECT_GT(largest, 0.5f);
    EXPECT_EQ(rect->LocalEulerAngles(), Vector3()) << "each shake ends where it began";
}

TEST_F(ProgressBarTest, ForCalmerScreensTheHandleKeepsStill) {
    engine->ReducedMotion(true);
    // Set before the panel is built, so it already holds when the handle is created.
    BuildWith("[]", 1);
    auto* rect = handle->GetEntity().GetComponent<engine::Rectangle>();
    bool moved = false;
    RunUntil(
        [&] {
            moved = moved || rect->LocalEulerAngles() != Vector3();
            // Never ends the run early: the full 8 s cover the times at which three shakes would
            // otherwise start.
            return false;
        },
        8.0);
    EXPECT_FALSE(moved);
}

} // namespace
} // namespace mivora::question
