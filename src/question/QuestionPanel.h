#pragma once

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "framework/PanelBase.h"
#include "question/ProgressBar.h"
#include "tween/TextTween.h"

#include <memory>
#include <string>

namespace mivora::question {

// The current question, typed out at a constant rate. Showing it delivers as soon as the typing
// starts, so the answers can be tapped while the question is still being typed; a tap on the
// panel shows the whole question at once.
class QuestionPanel : public framework::PanelBase {
public:
    class QuestionArguments {
    public:
        QuestionArguments() = default;
        explicit QuestionArguments(std::string message) : message(std::move(message)) {}

        // Rich-text tags allowed.
        const std::string& Message() const { return message; }
        void Message(std::string value) { message = std::move(value); }

    private:
        std::string message;
    };

    // Set by the layout.
    engine::Label* QuestionMessage() const { return questionMessage.Get(); }
    void QuestionMessage(engine::Label* value) { questionMessage = engine::Ref<engine::Label>(value); }
    question::ProgressBar* ProgressBar() const { return progressBar.Get(); }
    void ProgressBar(question::ProgressBar* value) {
        progressBar = engine::Ref<question::ProgressBar>(value);
    }

    float BaseDoTextSpeed() const { return baseDoTextSpeed; }
    const std::shared_ptr<QuestionArguments>& Args() const { return args; }

    // The context is a std::shared_ptr<QuestionArguments>; anything else empties the panel.
    rx::CompletionStream Prepare(std::any panelContext = {}) override;
    rx::CompletionStream Show() override;
    rx::CompletionStream ShowImmediately() override;
    rx::CompletionStream Hide() override;
    // Counts one answer on the progress bar.
    void Next();

protected:
    void Start() override;

private:
    void Store(const std::any& panelContext);
    void StartTyping(const std::function<void()>& onPlay);

    engine::Ref<engine::Label> questionMessage;
    engine::Ref<question::ProgressBar> progressBar;
    float baseDoTextSpeed = 0.1f;
    std::shared_ptr<QuestionArguments> args;
    std::shared_ptr<tween::TextTween> currentTextTwinner;
};

} // namespace mivora::question
