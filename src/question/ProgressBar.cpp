/*
 * Counts answers and lets the slider creep after the count. Next raises the count and has the
 * handle show or fade its picture, while Update lifts the slider by one fixed step a frame until
 * it reaches the count's share of the maximum.
 */
#include "question/ProgressBar.h"

#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "masterdata/MasterDataManager.h"
#include "question/ProgressHandle.h"

namespace mivora::question {

void ProgressBar::Next() {
    currentQuestionValue += 1.0f;
    question::ProgressHandle* handle = progressHandle.Get();
    bool boundary = AtStageBoundary();
    if (!handle) {
        return;
    }
    if (boundary) {
        handle->Next();
    } else {
        handle->Hide();
    }
}

bool ProgressBar::AtStageBoundary() const {
    if (currentQuestionValue == static_cast<float>(ProfileQuestionCount)) {
        return true;
    }
    for (const auto& questionSwitch : *masterdata::MasterDataManager::Instance().MQuestionSwitches()) {
        // EndCount leaves out the profile questions, so they are taken off the count first: an
        // EndCount of 5 matches at the eighth answer, 8 - 3.
        if (static_cast<float>(questionSwitch.EndCount()) == currentQuestionValue - ProfileQuestionCount) {
            return true;
        }
    }
    return false;
}

void ProgressBar::Update() {
    engine::Slider* slider = progressSlider.Get();
    if (slider && slider->Value() < currentQuestionValue / maxQuestionValue) {
        slider->Value(slider->Value() + FillStep);
        // The bar moves on its own, a step a frame: a resting loop must keep the frames coming.
        engine::Engine::Current().RequestFrame();
    }
}

} // namespace mivora::question
