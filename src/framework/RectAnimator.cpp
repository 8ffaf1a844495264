/*
 * Builds and starts a tween timeline from a list of animation steps. Each step becomes a group of
 * tweens that run side by side, and its join type decides where the group sits on the timeline.
 * Both public methods share Play; the immediate one only drops durations, delays and easing, so
 * its end is reported the same way. The timeline's completion feeds the returned stream.
 */
#include "framework/RectAnimator.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "rx/Subject.h"
#include "tween/Sequence.h"

namespace mivora::framework {

using engine::UiTweens;

RectAnimator::RectAnimator(engine::Rectangle* rect, engine::AlphaGroup* alphaGroup)
    : targetTransform(rect), targetAlphaGroup(alphaGroup) {}

rx::CompletionStream RectAnimator::PlayRectAnimation(const std::vector<AnimationParameters>& steps) {
    return Play(steps, false);
}

rx::CompletionStream
RectAnimator::PlayRectAnimationImmediately(const std::vector<AnimationParameters>& steps) {
    return Play(steps, true);
}

rx::CompletionStream RectAnimator::Play(const std::vector<AnimationParameters>& steps, bool immediately) {
    rx::Subject<rx::Unit> done;
    tween::SequencePtr timeline = tween::Sequence::Create();
    for (const AnimationParameters& step : steps) {
        tween::SequencePtr group = tween::Sequence::Create();
        float duration = immediately ? 0.0f : step.Duration();
        // Either target may be gone by now; its tweens are then left out and the other target
        // still plays.
        if (engine::Rectangle* rect = targetTransform.Get()) {
            // All tweens of a step are inserted at 0, so position, rotation, scale and alpha
            // change together.
            group->Insert(0.0, UiTweens::AnchorPos(*rect, step.Position(), duration));
            group->Insert(0.0, UiTweens::Rotate(*rect, step.Rotation(), duration,
                                                immediately ? tween::RotateMode::Fast
                                                            : tween::RotateMode::FastBeyond360));
            group->Insert(0.0, UiTweens::Scale(*rect, step.Scale(), duration));
        }
        if (engine::AlphaGroup* alpha = targetAlphaGroup.Get()) {
            group->Insert(0.0, UiTweens::Fade(*alpha, step.Alpha(), duration));
        }
        if (!immediately) {
            group->SetDelay(step.Delay());
            group->SetEase(step.Easing());
        }
        // A step that is neither joined nor appended plays on its own; the timeline does not wait.
        if (step.JoinType() == AnimationParameters::JoinTypes::Append) {
            // Take steps without delays: Append of 0.3 s, Join of 0.5 s, Append of 0.2 s. The
            // first two start together at 0, the third starts at 0.5, when the longer one ends,
            // and the timeline lasts 0.7 s.
            timeline->Append(group);
        } else if (step.JoinType() == AnimationParameters::JoinTypes::Join) {
            timeline->Join(group);
        }
    }
    timeline->OnComplete([done] {
        done.OnNext(rx::Unit{});
        done.OnCompleted();
    });
    return done.AsObservable();
}

} // namespace mivora::framework
