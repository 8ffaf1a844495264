#include "windows/MessageWindow.h"

#include "audio/ButtonExtensions.h"
#include "engine/IfAlive.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "rx/Return.h"

namespace mivora::windows {

void MessageWindow::CloseButton(engine::Button* value) {
    closeButton = engine::Ref<engine::Button>(value);
    if (awoken) {
        ListenToCloseButton();
    }
}

void MessageWindow::Awake() {
    awoken = true;
    ListenToCloseButton();
}

void MessageWindow::ListenToCloseButton() {
    engine::Button* button = closeButton.Get();
    if (!button || listening) {
        return;
    }
    listening = true;
    button->Enabled(false);
    // The sound comes before the throttle: every tap is heard, only the first in a second counts.
    rx::Subject<rx::Unit> taps = subject;
    audio::ButtonExtensions::OnClickWithSe(*button, audio::SePlayer::SeTypes::Button)
        .ThrottleFirst(CloseThrottleSeconds)
        .Subscribe([taps](const rx::Unit& unit) { taps.OnNext(unit); })
        .AddTo(*this);
}

void MessageWindow::SetOpen(bool open, const std::string& text) {
    if (engine::Button* button = closeButton.Get()) {
        button->Enabled(open);
    }
    if (engine::Label* label = messageLabel.Get()) {
        label->Text(text);
    }
}

void MessageWindow::Setup() {
    Window::Setup();
    if (engine::Label* label = messageLabel.Get()) {
        label->Text("");
    }
}

rx::CompletionStream MessageWindow::ShowAsObservable(std::string message) {
    rx::CompletionStream closed = subject.AsObservable().First().FlatMap(engine::IfAlive(
        this, [](MessageWindow& window, const rx::Unit&) { return window.HideAnimation(); },
        rx::Never<rx::Unit>()));
    return rx::Create<rx::Unit>(engine::IfAlive(this, [message, closed](MessageWindow& window,
                                                                        rx::ObserverPtr<rx::Unit> sink) {
        // The opening belongs to the window, not to the caller: it finishes even if the caller leaves.
        window.ShowAnimation()
            .Subscribe(engine::IfAlive(
                &window, [message](MessageWindow& shown, const rx::Unit&) { shown.SetOpen(true, message); }))
            .AddTo(window);
        // A caller still waiting when the window goes is let go with it.
        return closed
            .Tap(engine::IfAlive(&window,
                                 [](MessageWindow& hidden, const rx::Unit&) { hidden.SetOpen(false, ""); }))
            .Subscribe(sink)
            .AddTo(window);
    }));
}

} // namespace mivora::windows
