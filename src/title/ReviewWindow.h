#pragma once

#include "rx/Unit.h"
#include "userdata/ReviewTypes.h"
#include "windows/Window.h"

#include <functional>
#include <string>

namespace mivora::engine {
class Button;
}

namespace mivora::title {

// Asks whether the user would like to review the app in the store: yes opens the store page,
// no and later only remember the answer. Each answer closes the dialog first and is acted on
// once it has shrunk away.
class ReviewWindow : public windows::Window<std::string, rx::Unit> {
public:
    // Set by the layout.
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::Button* laterButton = nullptr;

    // Hidden at scale 0, with the three answers wired for the life of the window.
    void Setup() override;
    // Opens the dialog; delivers as soon as it is fully open, not when the user answers. The
    // answers take taps from then on.
    rx::CompletionStream ShowAsObservable(std::string parameters) override;

private:
    void Wire(engine::Button* button, std::function<void()> action);
    static void Answer(userdata::ReviewTypes reviewType);
    void AnswersTakeTaps(bool value);
};

} // namespace mivora::title
