#include "windows/MessageWindow.h"

#include "audio/ButtonExtensions.h"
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
    engine::Ref<MessageWindow> self(this);
    rx::CompletionStream closed = subject.AsObservable().First().FlatMap([self](const rx::Unit&) {
        MessageWindow* window = self.Get();
        return window ? window->HideAnimation() : rx::Never<rx::Unit>();
    });
    return rx::Create<rx::Unit>([self, message, closed](rx::ObserverPtr<rx::Unit> sink) {
        MessageWindow* window = self.Get();
        if (!window) {
            return rx::Disposable();
        }
        // The opening belongs to the window, not to the caller: it finishes even if the caller leaves.
        window->ShowAnimation()
            .Subscribe([self, message](const rx::Unit&) {
                if (MessageWindow* shown = self.Get()) {
                    shown->SetOpen(true, message);
                }
            })
            .AddTo(*window);
        // A caller still waiting when the window goes is let go with it.
        return closed
            .Tap([self](const rx::Unit&) {
                if (MessageWindow* hidden = self.Get()) {
                    hidden->SetOpen(false, "");
                }
            })
            .Subscribe(sink)
            .AddTo(*window);
    });
}

} // namespace mivora::windows
