#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "masterdata/Constant.h"
#include "rx/Observable.h"

namespace mivora::result {

// The names of the diagnosed colour and animal, written on a plate that then turns upright.
// Sits on an object with a rectangle; its starting rotation comes from the layout.
class ResultTitle : public engine::Component {
public:
    static constexpr float TurnDuration = 0.6f;
    // For calmer screens the sign does not swing up: it stands up unseen and fades in.
    static constexpr float CalmFadeDuration = 0.3f;

    // Set by the layout.
    engine::Label* ColorTypeLabel() const { return colorTypeLabel.Get(); }
    void ColorTypeLabel(engine::Label* value) { colorTypeLabel = engine::Ref<engine::Label>(value); }
    engine::Label* AnimalTypeLabel() const { return animalTypeLabel.Get(); }
    void AnimalTypeLabel(engine::Label* value) { animalTypeLabel = engine::Ref<engine::Label>(value); }

    // Subscribing fills the labels and starts the turn to (0, 0, 0) the shortest way; one value
    // when the turn has finished. Disposing the subscription does not stop the turn.
    rx::CompletionStream ShowAsObservable(masterdata::Constant::AnimalTypes animalType,
                                          masterdata::Constant::ColorTypes colorType);

protected:
    void OnAttach() override;

private:
    void FillLabels(masterdata::Constant::AnimalTypes animalType, masterdata::Constant::ColorTypes colorType);

    engine::Ref<engine::Label> colorTypeLabel;
    engine::Ref<engine::Label> animalTypeLabel;
};

} // namespace mivora::result
