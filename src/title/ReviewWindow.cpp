#include "title/ReviewWindow.h"

#include "audio/ButtonExtensions.h"
#include "engine/IfAlive.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "sharing/LinkSettings.h"
#include "userdata/Database.h"

namespace mivora::title {

using userdata::ReviewTypes;

void ReviewWindow::Setup() {
    windows::Window<std::string, rx::Unit>::Setup();
    Wire(yesButton.Get(), [] {
        Answer(ReviewTypes::Wrote);
        engine::UrlOpener::OpenURL(sharing::LinkSettings::Read().ReviewUrl());
    });
    Wire(noButton.Get(), [] { Answer(ReviewTypes::Block); });
    Wire(laterButton.Get(), [] { Answer(ReviewTypes::Later); });
}

// While the dialog grows its answers take no tap: the click that brought the user here must
// not answer a question they have not seen yet.
rx::CompletionStream ReviewWindow::ShowAsObservable(std::string) {
    return rx::Create<rx::Unit>(
        engine::IfAlive(this, [](ReviewWindow& window, rx::ObserverPtr<rx::Unit> sink) {
            window.AnswersTakeTaps(false);
            return window.ShowAnimation()
                .Tap(engine::IfAlive(
                    &window, [](ReviewWindow& shown, const rx::Unit&) { shown.AnswersTakeTaps(true); }))
                .Subscribe(sink);
        }));
}

void ReviewWindow::AnswersTakeTaps(bool value) {
    for (engine::Button* button : {yesButton.Get(), noButton.Get(), laterButton.Get()}) {
        if (button) {
            button->Interactable(value);
        }
    }
}

// Each answer has a throttle of its own: a second, different answer tapped while the dialog is
// still shrinking is acted on too, and the later one is what the record keeps.
void ReviewWindow::Wire(engine::Button* button, std::function<void()> action) {
    audio::ButtonExtensions::OnClickWithSe(*button, audio::SePlayer::SeTypes::Button)
        .ThrottleFirst(1.0)
        .FlatMap([this](const rx::Unit&) { return HideAnimation(); })
        .Subscribe([action](const rx::Unit&) { action(); })
        .AddTo(*this);
}

void ReviewWindow::Answer(ReviewTypes reviewType) {
    userdata::Database database;
    database.UUser().ReviewType(reviewType);
}

} // namespace mivora::title
