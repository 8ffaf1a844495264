/*
 * Plays sequences on a simulated frame loop and checks when their parts start, end and call back,
 * and what values they leave. Times in seconds are compared as frame numbers, so a step that is
 * one frame early or late fails. Timeline builds the nested groups for the placement test, while
 * the other tests build small sequences of their own. Each test drives a TweenFrames of its own,
 * and nothing moves until that is stepped.
 */
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivora::tween {
namespace {

using testing::Property;
using testing::TweenFrames;

// Join starts a group alongside the one placed before it, Append starts it at the sequence's
// current end, and Alone leaves it out of the sequence.
enum class Placement { Join, Append, Alone };

struct Step {
    Placement placement;
    // The delay goes on the group and not on the tween inside it. Both times are in seconds.
    float delay;
    float duration;
};

// Builds the timeline an animated panel builds: every step is a group (a nested sequence) with
// its own delay, holding one tween; a step placed neither way plays on its own.
struct Timeline {
    SequencePtr main = Sequence::Create();
    std::vector<Property<float>> properties;
    std::vector<int> startFrames;
    std::vector<int> endFrames;
    // 0 means not completed, because the first frame played is number 1. An entry of startFrames
    // or endFrames that stays 0 reads the same way.
    int completedAt = 0;

    // The vectors get their full size before the loop and never grow, so p and the accessors made
    // from it stay valid. The callbacks hold this and the address of frames, so a Timeline must
    // not be copied or moved while its tweens can play, and frames must outlive them.
    Timeline(const std::vector<Step>& steps, TweenFrames& frames)
        : properties(steps.size()), startFrames(steps.size()), endFrames(steps.size()) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            auto group = Sequence::Create();
            auto& p = properties[i];
            auto tween = To(p.Getter(), p.Setter(), 1.0f, steps[i].duration);
            tween->OnPlay([this, i, &frames] { startFrames[i] = frames.FrameNumber(); })
                .OnComplete([this, i, &frames] { endFrames[i] = frames.FrameNumber(); });
            group->Append(tween);
            group->SetDelay(steps[i].delay);
            // An Alone group matches neither branch. It stays outside main, which neither plays it
            // nor waits for it.
            if (steps[i].placement == Placement::Join) {
                main->Join(group);
            } else if (steps[i].placement == Placement::Append) {
                main->Append(group);
            }
        }
        main->OnComplete([this, &frames] { completedAt = frames.FrameNumber(); });
    }
};

// Frame numbers on a 1/60 s loop: second s is frame 60 s.
TEST(SequenceTest, PlacesGroupsOnItsTimelineExactly) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> startFrames;
        std::vector<int> endFrames;
        int completedAt;
    };
    // A part without a delay starts on frame 1, the first update. One that follows another starts
    // on the frame where that one ends, hence 30 in both lists of the second case. In the third
    // case the joined group counts its 0.1 s from the end of the first group's 0.2 s delay: it
    // starts at 0.3 s, frame 18, and ends at 0.8 s, frame 48. In the fourth, the last group
    // follows the 1.0 s length and not the shorter joined group: 1.0 + 0.1 s is frame 66.
    const Case cases[] = {
        {"joined with delay 0.2, duration 0.5 ends at 0.7", {{Placement::Join, 0.2f, 0.5f}}, {12}, {42}, 42},
        {"two appended 0.5 s steps end at 1.0",
         {{Placement::Append, 0, 0.5f}, {Placement::Append, 0, 0.5f}},
         {1, 30},
         {30, 60},
         60},
        {"joined with 0.1 to a first with 0.2 starts at 0.3",
         {{Placement::Join, 0.2f, 0.5f}, {Placement::Join, 0.1f, 0.5f}},
         {12, 18},
         {42, 48},
         48},
        {"appended after a longer joined group starts at the length",
         {{Placement::Append, 0, 1.0f}, {Placement::Join, 0, 0.5f}, {Placement::Append, 0.1f, 0.2f}},
         {1, 1, 66},
         {60, 30, 78},
         78},
        {"a step placed neither way plays alone and the sequence does not wait",
         {{Placement::Append, 0, 0.5f}, {Placement::Alone, 0, 2.0f}},
         {1, 1},
         {30, 120},
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenFrames frames;
        Timeline timeline(c.steps, frames);
        // 200 frames are 3.3 s, more than the longest case, the 2 s step that plays alone.
        frames.Frames(200);
        EXPECT_EQ(timeline.startFrames, c.startFrames);
        EXPECT_EQ(timeline.endFrames, c.endFrames);
        EXPECT_EQ(timeline.completedAt, c.completedAt);
        for (const auto& p : timeline.properties) {
            EXPECT_EQ(p.value, 1.0f);
        }
    }
}

TEST(SequenceTest, AnEmptySequenceCompletesOnTheNextUpdate) {
    TweenFrames frames;
    int completedAt = 0;
    // Completion waits for an update, so a callback attached after Create is still in time to be
    // called.
    Sequence::Create()->OnComplete([&] { completedAt = frames.FrameNumber(); });
    EXPECT_EQ(completedAt, 0);
    frames.Frame();
    EXPECT_EQ(completedAt, 1);
}

TEST(SequenceTest, ZeroLengthGroupsLandTheirEndValuesOnTheNextUpdateInOrder) {
    TweenFrames frames;
    Property<float> p;
    auto main = Sequence::Create();
    // Both groups sit at time 0 and write the same property, so the final 7 shows that they ran in
    // the order they were appended.
    for (float target : {3.0f, 7.0f}) {
        auto group = Sequence::Create();
        group->Append(To(p.Getter(), p.Setter(), target, 0.0f));
        main->Append(group);
    }
    bool done = false;
    main->OnComplete([&] { done = true; });
    frames.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(p.value, 7.0f);
}

TEST(SequenceTest, GroupEaseMapsGroupTimeWhileItsTweensKeepTheirDefault) {
    struct Case {
        EaseType groupEase;
        EaseType tweenEase;
        float expectedAtHalf;
    };
    // An unset ease means linear for a group but OutQuad for a tween. If the group took OutQuad as
    // well, the first case would give OutQuad(0.75) = 0.9375 and not 0.75. In the third, group
    // time 0.25 gives 1 - 0.75^2 = 0.4375.
    const Case cases[] = {
        {EaseType::Unset, EaseType::Unset, 0.75f},    // linear group, OutQuad tween
        {EaseType::InQuad, EaseType::Linear, 0.25f},  // group time 0.5 -> 0.25
        {EaseType::InQuad, EaseType::Unset, 0.4375f}, // OutQuad(0.25)
        {EaseType::Linear, EaseType::Linear, 0.5f},
    };
    for (const auto& c : cases) {
        TweenFrames frames;
        Property<float> p;
        auto tween = To(p.Getter(), p.Setter(), 1.0f, 1.0f);
        tween->SetEase(c.tweenEase);
        auto group = Sequence::Create();
        group->Append(tween);
        group->SetEase(c.groupEase);
        auto main = Sequence::Create();
        main->Append(group);
        frames.Frames(30);
        EXPECT_NEAR(p.value, c.expectedAtHalf, 1e-4f)
            << EaseTypeName(c.groupEase) << "/" << EaseTypeName(c.tweenEase);
    }
}

// 0.2 s frames never land on the 0.5 s boundary: the frame that crosses it must fire the callback
// and already move the next tween by the time left over.
TEST(SequenceTest, LeftoverTimeFlowsIntoTheCallbackAndTheMoveAfterIt) {
    TweenFrames frames(0.2f);
    Property<float> first, second;
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    seq->Append(To(first.Getter(), first.Setter(), 1.0f, 0.5f)->SetEase(EaseType::Linear));
    seq->AppendCallback([&] { log.push_back("callback@" + std::to_string(frames.FrameNumber())); });
    seq->Append(To(second.Getter(), second.Setter(), 1.0f, 0.5f)->SetEase(EaseType::Linear));
    frames.Frames(2);
    // Two frames reach 0.4 s, short of the boundary, so the second move must not have written
    // anything yet.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(second.writes, 0);
    frames.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"callback@3"}));
    EXPECT_EQ(first.value, 1.0f);
    // Frame 3 reaches 0.6 s. The 0.1 s past the boundary is a fifth of the second move.
    EXPECT_NEAR(second.value, 0.2f, 1e-4f);
}

TEST(SequenceTest, ConsecutiveMovesOfOnePropertyChainEvenWhenAFrameSpansBoth) {
    TweenFrames frames(0.4f);
    Property<Vector2> position;
    auto seq = Sequence::Create();
    seq->Append(To(position.Getter(), position.Setter(), Vector2(100, 0), 0.5f)->SetEase(EaseType::Linear));
    seq->Append(To(position.Getter(), position.Setter(), Vector2(100, 50), 0.5f)->SetEase(EaseType::Linear));
    // The second move must read its start value only after the first has landed on 100. Had it
    // read x at the last frame, 80, x would now be 80 + 20 * 0.6 = 92. Its y is 0.3 s into 0.5 s,
    // so 50 * 0.6 = 30.
    frames.Frames(2); // 0.8 s: the second move starts from where the first one ended
    EXPECT_NEAR(position.value.x, 100.0f, 1e-4f);
    EXPECT_NEAR(position.value.y, 30.0f, 1e-4f);
}

TEST(SequenceTest, CallbacksInsertIntervalsAndKill) {
    TweenFrames frames;
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    // The text is captured by value as a pointer, which is fine for string literals; log and
    // frames are captured by reference and must outlive the sequences.
    auto mark = [&](const char* what) {
        return [&log, &frames, what] {
            log.push_back(what + std::string("@") + std::to_string(frames.FrameNumber()));
        };
    };
    seq->AppendCallback(mark("a"));
    seq->AppendInterval(0.5);
    seq->AppendCallback(mark("b"));
    seq->InsertCallback(0.25, mark("c"));
    // A callback beyond the current end stretches the sequence to 2.0 s. That is why "done" is not
    // in the log at frame 60, although the last appended part is over at frame 30.
    seq->InsertCallback(2.0, mark("d"));
    seq->OnComplete(mark("done"));
    frames.Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "c@15", "b@30"}));
    // A plain Kill drops what is still to come: frame 180 is past 2.0 s, yet neither "d" nor
    // "done" is logged.
    seq->Kill();
    frames.Frames(120);
    EXPECT_EQ(log.size(), 3u);

    log.clear();
    auto other = Sequence::Create();
    other->InsertCallback(1.0, mark("late"));
    other->OnComplete(mark("done"));
    // No frame runs between creating this sequence and killing it, so both entries carry the
    // current frame, 60 + 120 = 180.
    other->Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"late@180", "done@180"}))
        << "completing runs what it jumps over";
}

TEST(SequenceTest, LoopsRepeatCallbacksAndRestartValues) {
    TweenFrames frames;
    Property<float> p;
    int calls = 0;
    auto seq = Sequence::Create();
    seq->AppendCallback([&] { ++calls; });
    seq->Append(To(p.Getter(), p.Setter(), 1.0f, 0.5f)->SetEase(EaseType::Linear));
    seq->SetLoops(3, LoopType::Restart);
    // 45 frames are 0.75 s: one full loop of 0.5 s and half of the second. The callback at the
    // start of the loop has run twice, and the value has gone back to 0 and climbed to 0.5.
    frames.Frames(45);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    frames.Frames(100);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(p.value, 1.0f);
}

TEST(SequenceTest, AStepPutIntoASequenceNoLongerPlaysOnItsOwn) {
    TweenFrames frames;
    Property<float> p;
    auto tween = To(p.Getter(), p.Setter(), 1.0f, 0.5f);
    auto seq = Sequence::Create();
    seq->AppendInterval(1.0);
    seq->Append(tween);
    // Playing on its own, the tween would have finished by frame 30. Inside the sequence it waits
    // for the interval, which ends on frame 60.
    frames.Frames(59);
    EXPECT_EQ(p.writes, 0);
    frames.Frames(31);
    EXPECT_EQ(p.value, 1.0f);
    // Neither the sequence nor the tween it took in may stay behind in the manager once both are
    // over.
    EXPECT_EQ(frames.Manager().ActiveCount(), 0u);
}

} // namespace
} // namespace mivora::tween
