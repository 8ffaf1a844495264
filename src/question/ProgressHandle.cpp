/*
 * Wiggles the knob on a repeating timer and swaps its picture with a fade. Fades go through
 * FadeTo, which holds the running one in a single field, so a later call replaces an earlier one.
 * The wiggle turns the rectangle while fades change the image's alpha, so the two can overlap.
 */
#include "question/ProgressHandle.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "rx/Timer.h"

#include <algorithm>

namespace mivora::question {

void ProgressHandle::OnAttach() {
    if (!GetEntity().GetComponent<engine::Rectangle>()) {
        GetEntity().AddComponent<engine::Rectangle>();
    }
}

void ProgressHandle::Awake() {
    rx::Timer(FirstShakeSeconds, ShakeIntervalSeconds)
        .Subscribe(engine::IfAlive(this, [](ProgressHandle& handle, const std::int64_t&) { handle.Shake(); }))
        .AddTo(*this);
}

void ProgressHandle::Shake() {
    // A wiggle has no calm form: for calmer screens the knob keeps still.
    if (engine::Engine::Current().ReducedMotion()) {
        return;
    }
    engine::UiTweens::ShakeRotation(*GetEntity().GetComponent<engine::Rectangle>(), ShakeDuration,
                                    {0.0f, 0.0f, ShakeStrength}, ShakeVibrato, ShakeRandomness, false);
}

// The index starts at -1, so the first call shows picture 0; with three pictures the fourth call
// reaches index 3, which is held at 2. It advances even without an image.
void ProgressHandle::Next() {
    engine::Image* image = catfoodImage.Get();
    ++currentIndex;
    if (!image) {
        return;
    }
    // Zero duration blanks the image at once, so the swap is not seen.
    FadeTo(0.0f, 0.0f);
    if (!catfoodSprites.empty()) {
        std::size_t index = std::min(static_cast<std::size_t>(currentIndex), catfoodSprites.size() - 1);
        image->Sprite(catfoodSprites[index]);
    }
    FadeTo(1.0f, FadeDuration);
}

void ProgressHandle::Hide() {
    FadeTo(0.0f, FadeDuration);
}

void ProgressHandle::FadeTo(float alpha, float duration) {
    engine::Image* image = catfoodImage.Get();
    if (!image) {
        return;
    }
    // One fade at a time: a fade-in must not fight the fade-out of the answer before.
    if (fade) {
        fade->Kill(false);
        fade.reset();
    }
    if (duration <= 0.0f) {
        image->Alpha(alpha);
        return;
    }
    fade = engine::UiTweens::Fade(*image, alpha, duration);
}

} // namespace mivora::question
