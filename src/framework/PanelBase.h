#pragma once

#include "engine/Component.h"
#include "framework/AnimationParameters.h"
#include "framework/IAnimatable.h"
#include "framework/RectAnimator.h"

#include <memory>
#include <vector>

namespace mivora::engine {
class AlphaGroup;
class Rectangle;
} // namespace mivora::engine

namespace mivora::framework {

// A piece of the interface that comes and goes with an animation described as data: its show
// and hide step lists come from the layout. The animation starts at the call; the status
// changes when the returned stream's value reaches a subscriber.
class PanelBase : public engine::Component, public IAnimatable {
public:
    enum class PanelStatus : int { Default = 0, Showed = 1, Hid = 2 };

    PanelStatus CurrentStatus() const { return currentStatus; }
    bool ShowAtInitialization() const { return showAtInitialization; }
    void ShowAtInitialization(bool value) { showAtInitialization = value; }
    // Set by the layout.
    void SetShowParameters(std::vector<AnimationParameters> steps) { showParameters = std::move(steps); }
    void SetHideParameters(std::vector<AnimationParameters> steps) { hideParameters = std::move(steps); }

    rx::CompletionStream Prepare(std::any panelContext = {}) override;
    rx::CompletionStream Show() override;
    rx::CompletionStream ShowImmediately() override;
    rx::CompletionStream Hide() override;
    rx::CompletionStream HideImmediately() override;

protected:
    void OnAttach() override;
    void Awake() override;

    const std::vector<AnimationParameters>& ShowParameters() const { return showParameters; }
    const std::vector<AnimationParameters>& HideParameters() const { return hideParameters; }
    engine::Rectangle* Rectangle() const { return rectangle; }
    engine::AlphaGroup* AlphaGroup() const { return alphaGroup; }
    framework::RectAnimator& RectAnimator();
    // Wraps a stream so its value sets the status on the way to the subscriber.
    rx::CompletionStream WithStatus(rx::CompletionStream stream, PanelStatus status);

private:
    PanelStatus currentStatus = PanelStatus::Default;
    bool showAtInitialization = true;
    std::vector<AnimationParameters> showParameters;
    std::vector<AnimationParameters> hideParameters;
    // Raw: the panel adds both to its own object when attached; they go only with that object.
    engine::Rectangle* rectangle = nullptr;
    engine::AlphaGroup* alphaGroup = nullptr;
    std::unique_ptr<framework::RectAnimator> rectAnimator;
};

} // namespace mivora::framework
