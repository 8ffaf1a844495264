#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "windows/Window.h"

#include <string>

namespace mivora::windows {

// The general message dialog: a text and, optionally, a close button. The text appears only once
// the window has fully grown and the close button works only from then on, so nobody closes a
// window they could not read yet; taps on it count at most once a second.
//
//   messageWindow->ShowAsObservable("お疲れ様でした。\n")
//       .Subscribe([this](const rx::Unit&) { /* closed and fully hidden */ })
//       .AddTo(*this);
class MessageWindow : public Window<std::string, rx::Unit> {
public:
    static constexpr double CloseThrottleSeconds = 1.0;

    // Set by the layout, before the object wakes (a window may have no close button).
    engine::Button* CloseButton() const { return closeButton.Get(); }
    void CloseButton(engine::Button* value);
    engine::Label* MessageLabel() const { return messageLabel.Get(); }
    void MessageLabel(engine::Label* value) { messageLabel = engine::Ref<engine::Label>(value); }

    void Setup() override;
    // Opens the window with the message; delivers once the user has closed it and it is hidden.
    // Each subscription shows the window once; disposing it before the close leaves the window
    // open and no longer reports the close.
    rx::CompletionStream ShowAsObservable(std::string message) override;

protected:
    void Awake() override;

private:
    void ListenToCloseButton();
    void SetOpen(bool open, const std::string& text);

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Label> messageLabel;
    rx::Subject<rx::Unit> subject;
    bool awoken = false;
    bool listening = false;
};

} // namespace mivora::windows
