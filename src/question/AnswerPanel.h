#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/PanelBase.h"
#include "rx/CompositeDisposable.h"
#include "rx/Observer.h"

#include <cstdint>
#include <string>

namespace mivora::question {

// One answer button. Prepared with an answer it shows the text and reports the answer's id to
// its observer on the first tap; hiding stops it listening, so a button that slides away can
// no longer answer.
class AnswerPanel : public framework::PanelBase {
public:
    class AnswerArguments {
    public:
        std::int32_t MAnswerId() const { return mAnswerId; }
        void MAnswerId(std::int32_t value) { mAnswerId = value; }
        const std::string& Text() const { return text; }
        void Text(std::string value) { text = std::move(value); }
        // Where the button reports MAnswerId; the controller fills it in.
        const rx::ObserverPtr<std::int32_t>& Observer() const { return observer; }
        void Observer(rx::ObserverPtr<std::int32_t> value) { observer = std::move(value); }

    private:
        std::int32_t mAnswerId = 0;
        std::string text;
        rx::ObserverPtr<std::int32_t> observer;
    };

    // Set by the layout; the button defaults to the one on the panel's own object.
    engine::Button* AnswerButton() const;
    void AnswerButton(engine::Button* value) { answerButton = engine::Ref<engine::Button>(value); }
    engine::Label* AnswerMessage() const { return answerMessage.Get(); }
    void AnswerMessage(engine::Label* value) { answerMessage = engine::Ref<engine::Label>(value); }

    // The context is a std::shared_ptr<AnswerArguments>.
    rx::CompletionStream Prepare(std::any panelContext = {}) override;
    rx::CompletionStream Show() override;
    rx::CompletionStream Hide() override;

protected:
    void OnAttach() override;
    void OnDestroy() override;

private:
    void Listen(const AnswerArguments& arguments);

    engine::Ref<engine::Button> answerButton;
    engine::Ref<engine::Label> answerMessage;
    rx::CompositeDisposable disposable;
};

} // namespace mivora::question
