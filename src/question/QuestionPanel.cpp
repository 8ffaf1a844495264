/*
 * Types a question into a label and lets it be finished early or cleared. Prepare stores the
 * arguments, StartTyping turns them into a text tween, and ShowImmediately and Hide act on that
 * same tween, so Prepare has to deliver before Show for the right message to appear. The caller
 * hears from Show when the tween starts to play, not when the text is complete.
 */
#include "question/QuestionPanel.h"

#include "audio/ButtonExtensions.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "question/BalancedLines.h"
#include "question/ProgressBar.h"
#include "rx/Return.h"
#include "tween/EaseType.h"

namespace mivora::question {

namespace {

// The length the typing time is measured in: UTF-16 units of the whole text, tags included.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) are skipped, so a character counts once, at its lead byte.
        // A four-byte sequence counts 2, as it needs a surrogate pair: "a本" gives 2, a lone emoji
        // also 2.
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// The message as it will stand once typed, with its line break chosen beforehand, so the typing
// never moves a half-typed word to the next line. The label keeps what it showed.
std::string TypedForm(engine::Label& label, const std::string& message) {
    // SetText tries out its breaks in the label itself, so the text on show is saved here and put
    // back afterwards.
    std::string shown = label.Text();
    BalancedLines::SetText(label, message);
    std::string typed = label.Text();
    label.Text(shown);
    return typed;
}

} // namespace

void QuestionPanel::Start() {
    PanelBase::Start();
    auto* button = GetEntity().GetComponent<engine::Button>();
    if (!button) {
        return;
    }
    audio::ButtonExtensions::OnClickWithSe(*button, audio::SePlayer::SeTypes::Button)
        .FlatMap(engine::IfAlive(
            this, [](QuestionPanel& panel, const rx::Unit&) { return panel.ShowImmediately(); },
            rx::ReturnUnit()))
        .Subscribe()
        .AddTo(*this);
}

rx::CompletionStream QuestionPanel::Prepare(std::any panelContext) {
    return PanelBase::Prepare(panelContext)
        .Tap(engine::IfAlive(
            this, [panelContext](QuestionPanel& panel, const rx::Unit&) { panel.Store(panelContext); }));
}

void QuestionPanel::Store(const std::any& panelContext) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // context and an empty shared_ptr both end up in the branch that clears the label.
    auto* arguments = std::any_cast<std::shared_ptr<QuestionArguments>>(&panelContext);
    args = arguments ? *arguments : nullptr;
    if (args) {
        return;
    }
    // Nothing sensible to type: show nothing rather than what the last question left behind.
    engine::Log::Warning(GetEntity().Name() + " was prepared without QuestionArguments; it stays empty.");
    if (engine::Label* label = questionMessage.Get()) {
        label->Text("");
    }
}

rx::CompletionStream QuestionPanel::Show() {
    return rx::Create<rx::Unit>(
        engine::IfAlive(this, [](QuestionPanel& panel, rx::ObserverPtr<rx::Unit> sink) {
            panel.StartTyping([sink] {
                sink->OnNext(rx::Unit{});
                sink->OnCompleted();
            });
        }));
}

void QuestionPanel::StartTyping(const std::function<void()>& onPlay) {
    engine::Label* label = questionMessage.Get();
    // Without a label there is nothing to type, but the caller still waits for Show, so it is told
    // at once.
    if (!label) {
        onPlay();
        return;
    }
    std::string message = args ? args->Message() : std::string();
    // The length is taken from the message itself, not from the typed form, so a line feed put in
    // for balance adds no time: 20 units at 0.1 give a duration of 2.
    float duration = baseDoTextSpeed * static_cast<float>(Utf16Length(message));
    currentTextTwinner = engine::UiTweens::Text(*label, TypedForm(*label, message), duration, true);
    currentTextTwinner->SetEase(tween::EaseType::Linear);
    currentTextTwinner->OnPlay(onPlay);
}

rx::CompletionStream QuestionPanel::ShowImmediately() {
    return rx::ReturnUnit().Tap(engine::IfAlive(this, [](QuestionPanel& panel, const rx::Unit&) {
        // The tween is null before the first Show and after Hide, so a tap at those times does
        // nothing.
        if (panel.currentTextTwinner) {
            panel.currentTextTwinner->Complete();
        }
    }));
}

rx::CompletionStream QuestionPanel::Hide() {
    return rx::ReturnUnit().Tap(engine::IfAlive(this, [](QuestionPanel& panel, const rx::Unit&) {
        if (panel.currentTextTwinner) {
            // The tween goes first; were it still running, it would write into the label again
            // after the text is cleared.
            panel.currentTextTwinner->Kill(false);
            panel.currentTextTwinner.reset();
        }
        if (engine::Label* label = panel.questionMessage.Get()) {
            label->Text("");
        }
    }));
}

void QuestionPanel::Next() {
    if (question::ProgressBar* bar = progressBar.Get()) {
        bar->Next();
    }
}

} // namespace mivora::question
