/*
 * Puts the names of a diagnosis on two labels and brings their plate in, as a stream that does
 * this work anew for each subscription. Attaching comes first, because it provides the rectangle
 * the entrance relies on.
 */
#include "result/ResultTitle.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "result/ResultRows.h"
#include "rx/Rx.h"

namespace mivora::result {

void ResultTitle::OnAttach() {
    // A rectangle from the layout is kept, and with it the starting rotation that the turn begins
    // from.
    if (!GetEntity().GetComponent<engine::Rectangle>()) {
        GetEntity().AddComponent<engine::Rectangle>();
    }
}

void ResultTitle::FillLabels(masterdata::Constant::AnimalTypes animalType,
                             masterdata::Constant::ColorTypes colorType) {
    if (colorTypeLabel) {
        auto row = ResultRows::ColorRow(colorType);
        // A type without a row clears the label, so no earlier text stays on show.
        colorTypeLabel->Text(row ? row->Name() : "");
    }
    if (animalTypeLabel) {
        auto row = ResultRows::AnimalRow(animalType);
        animalTypeLabel->Text(row ? row->Name() : "");
    }
}

rx::CompletionStream ResultTitle::ShowAsObservable(masterdata::Constant::AnimalTypes animalType,
                                                   masterdata::Constant::ColorTypes colorType) {
    return rx::Create<rx::Unit>(
        engine::IfAlive(this, [animalType, colorType](ResultTitle& title, rx::ObserverPtr<rx::Unit> sink) {
            title.FillLabels(animalType, colorType);
            auto& rect = *title.GetEntity().GetComponent<engine::Rectangle>();
            tween::TweenPtr entrance;
            if (engine::Engine::Current().ReducedMotion()) {
                // No turn runs on this path, so the layout's tilt has to go here or the plate
                // would fade in still rotated.
                rect.EulerAngles({0.0f, 0.0f, 0.0f});
                entrance = engine::UiTweens::FadeIn(title.GetEntity(), CalmFadeDuration);
            } else {
                entrance =
                    engine::UiTweens::Rotate(rect, {0.0f, 0.0f, 0.0f}, TurnDuration, tween::RotateMode::Fast);
                entrance->SetEase(tween::EaseType::InSine);
            }
            // Both entrances end here. The value must go before the completion, since a
            // subscription drops whatever follows its end.
            entrance->OnComplete([sink] {
                sink->OnNext(rx::Unit{});
                sink->OnCompleted();
            });
        }));
}

} // namespace mivora::result
