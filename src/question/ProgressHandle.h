#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mivora::question {

// The knob of the progress bar. It wiggles now and then so the eye finds it (not on calmer
// screens), and shows a new picture each time the diagnosis reaches a new stage.
class ProgressHandle : public engine::Component {
public:
    static constexpr double FirstShakeSeconds = 1.0;
    static constexpr double ShakeIntervalSeconds = 3.0;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeStrength = 5.0f;
    static constexpr int ShakeVibrato = 20;
    static constexpr float ShakeRandomness = 120.0f;
    static constexpr float FadeDuration = 0.5f;

    // Set by the layout: the picture and the pictures in stage order.
    engine::Image* CatfoodImage() const { return catfoodImage.Get(); }
    void CatfoodImage(engine::Image* value) { catfoodImage = engine::Ref<engine::Image>(value); }
    void CatfoodSprites(std::vector<std::shared_ptr<engine::Sprite>> value) {
        catfoodSprites = std::move(value);
    }
    std::int32_t CurrentIndex() const { return currentIndex; }

    // Shows the next picture, fading it in. More boundaries than pictures keep the last picture.
    void Next();
    // Fades the picture out.
    void Hide();

protected:
    void OnAttach() override;
    void Awake() override;

private:
    void FadeTo(float alpha, float duration);
    void Shake();

    engine::Ref<engine::Image> catfoodImage;
    std::vector<std::shared_ptr<engine::Sprite>> catfoodSprites;
    std::int32_t currentIndex = -1;
    tween::TweenPtr fade;
};

} // namespace mivora::question
