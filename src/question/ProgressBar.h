#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "question/ProgressHandle.h"

namespace mivora::question {

// The bar at the top of the question screen. It counts the answers and creeps towards their
// share of the whole diagnosis a little every frame, so each answer fills it smoothly; at every
// stage boundary its handle shows the next picture.
class ProgressBar : public engine::Component {
public:
    // The fill step per frame (not scaled by frame time).
    static constexpr float FillStep = 0.002f;
    // The profile questions come before the first stage of the master data.
    static constexpr int ProfileQuestionCount = 3;

    // Set by the layout.
    engine::Slider* ProgressSlider() const { return progressSlider.Get(); }
    void ProgressSlider(engine::Slider* value) { progressSlider = engine::Ref<engine::Slider>(value); }
    question::ProgressHandle* ProgressHandle() const { return progressHandle.Get(); }
    void ProgressHandle(question::ProgressHandle* value) {
        progressHandle = engine::Ref<question::ProgressHandle>(value);
    }

    float MaxQuestionValue() const { return maxQuestionValue; }
    float CurrentQuestionValue() const { return currentQuestionValue; }

    // Counts one answer and shows the next picture at a stage boundary, fades it out otherwise.
    void Next();

protected:
    void Update() override;

private:
    bool AtStageBoundary() const;

    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<question::ProgressHandle> progressHandle;
    float maxQuestionValue = 23.0f;
    float currentQuestionValue = 0.0f;
};

} // namespace mivora::question
