#include "question/AnswerPanel.h"

#include "question/BalancedLines.h"

#include "audio/ButtonExtensions.h"
#include "engine/Entity.h"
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
    engine::Ref<AnswerPanel> self(this);
    return PanelBase::Prepare(panelContext).Tap([self, panelContext](const rx::Unit&) {
        AnswerPanel* panel = self.Get();
        if (!panel) {
            return;
        }
        if (auto* arguments = std::any_cast<std::shared_ptr<AnswerArguments>>(&panelContext);
            arguments && *arguments) {
            panel->Listen(**arguments);
        } else {
            engine::Log::Warning(panel->GetEntity().Name() + " was prepared without AnswerArguments.");
        }
    });
}

void AnswerPanel::Listen(const AnswerArguments& arguments) {
    if (engine::Label* label = answerMessage.Get()) {
        BalancedLines::SetText(*label, arguments.Text());
    }
    engine::Button* button = AnswerButton();
    if (!button) {
        return;
    }
    rx::ObserverPtr<std::int32_t> observer = arguments.Observer();
    std::int32_t id = arguments.MAnswerId();
    disposable.Add(audio::ButtonExtensions::OnClickWithSe(*button, audio::SePlayer::SeTypes::Button)
                       .First()
                       .Subscribe([observer, id](const rx::Unit&) {
                           if (observer) {
                               observer->OnNext(id);
                               observer->OnCompleted();
                           }
                       }));
}

rx::CompletionStream AnswerPanel::Show() {
    return PanelBase::Show();
}

rx::CompletionStream AnswerPanel::Hide() {
    engine::Ref<AnswerPanel> self(this);
    return PanelBase::Hide().Tap([self](const rx::Unit&) {
        if (AnswerPanel* panel = self.Get()) {
            panel->disposable.Dispose();
            panel->disposable = rx::CompositeDisposable();
        }
    });
}

} // namespace mivora::question
