/*
 * Ties one answer to one button: Prepare sets the label and starts listening for a click, and the
 * click sends the answer's id to the observer that came with the arguments. The click subscription
 * is held in disposable until Hide has finished or the panel is destroyed.
 */
#include "question/AnswerPanel.h"

#include "question/BalancedLines.h"

#include "audio/ButtonExtensions.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <memory>

namespace mivora::question {

void AnswerPanel::OnAttach() {
    PanelBase::OnAttach();
    if (!GetEntity().GetComponent<engine::Button>()) {
        GetEntity().AddComponent<engine::Button>();
    }
}

void AnswerPanel::OnDestroy() {
    disposable.Dispose();
}

engine::Button* AnswerPanel::AnswerButton() const {
    engine::Button* button = answerButton.Get();
    return button ? button : GetEntity().GetComponent<engine::Button>();
}

rx::CompletionStream AnswerPanel::Prepare(std::any panelContext) {
    return PanelBase::Prepare(panelContext)
        .Tap(engine::IfAlive(this, [panelContext](AnswerPanel& panel, const rx::Unit&) {
            // The context must hold exactly a shared_ptr to AnswerArguments: another type gives a
            // null pointer here, and an empty shared_ptr fails the second test; both end in the
            // warning.
            if (auto* arguments = std::any_cast<std::shared_ptr<AnswerArguments>>(&panelContext);
                arguments && *arguments) {
                panel.Listen(**arguments);
            } else {
                engine::Log::Warning(panel.GetEntity().Name() + " was prepared without AnswerArguments.");
            }
        }));
}

void AnswerPanel::Listen(const AnswerArguments& arguments) {
    if (engine::Label* label = answerMessage.Get()) {
        BalancedLines::SetText(*label, arguments.Text());
    }
    engine::Button* button = AnswerButton();
    if (!button) {
        return;
    }
    // Copied out because the click may come after the arguments are gone.
    rx::ObserverPtr<std::int32_t> observer = arguments.Observer();
    std::int32_t id = arguments.MAnswerId();
    disposable.Add(audio::ButtonExtensions::OnClickWithSe(*button, audio::SePlayer::SeTypes::Button)
                       .First()
                       .Subscribe([observer, id](const rx::Unit&) {
                           if (observer) {
                               observer->OnNext(id);
                               // An asynchronous subject passes its value on only at completion,
                               // so OnNext alone would deliver nothing.
                               observer->OnCompleted();
                           }
                       }));
}

rx::CompletionStream AnswerPanel::Show() {
    return PanelBase::Show();
}

rx::CompletionStream AnswerPanel::Hide() {
    return PanelBase::Hide().Tap(engine::IfAlive(this, [](AnswerPanel& panel, const rx::Unit&) {
        panel.disposable.Dispose();
        // A disposed composite disposes of whatever is added to it, so without a new one the next
        // Listen would hear no click.
        panel.disposable = rx::CompositeDisposable();
    }));
}

} // namespace mivora::question
