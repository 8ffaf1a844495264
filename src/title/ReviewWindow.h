#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "rx/Unit.h"
#include "userdata/ReviewTypes.h"
#include "windows/Window.h"

#include <functional>
#include <string>

namespace mivora::title {

// Asks whether the user would like to review the app in the store: yes opens the store page,
// no and later only remember the answer. Each answer closes the dialog first and is acted on
// once it has shrunk away.
class ReviewWindow : public windows::Window<std::string, rx::Unit> {
public:
    // Set by the layout.
    engine::Button* YesButton() const { return yesButton.Get(); }
    void YesButton(engine::Button* value) { yesButton = engine::Ref<engine::Button>(value); }
    engine::Button* NoButton() const { return noButton.Get(); }
    void NoButton(engine::Button* value) { noButton = engine::Ref<engine::Button>(value); }
    engine::Button* LaterButton() const { return laterButton.Get(); }
    void LaterButton(engine::Button* value) { laterButton = engine::Ref<engine::Button>(value); }

    // Hidden at scale 0, with the three answers wired for the life of the window.
    void Setup() override;
    // Opens the dialog; delivers as soon as it is fully open, not when the user answers. The
    // answers take taps from then on.
    rx::CompletionStream ShowAsObservable(std::string parameters) override;

private:
    void Wire(engine::Button* button, std::function<void()> action);
    static void Answer(userdata::ReviewTypes reviewType);
    void AnswersTakeTaps(bool value);

    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Button> laterButton;
};

} // namespace mivora::title
