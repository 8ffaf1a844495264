#pragma once

#include "diagnosis/ResultData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "question/AnswerPanel.h"
#include "rx/AsyncSubject.h"
#include "rx/Observable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mivora::question {

// A fixed set of answer buttons in one of three layouts. For each question it is shown with the
// answers, reports the first one tapped and is hidden again. All buttons of a question report
// into one asynchronous subject: the first tap decides, and a tap made while the buttons are
// still sliding in is kept for whoever asks for the answer a moment later.
class AnswerController : public engine::Component {
public:
    enum class AnswerTypes : std::int32_t { Two = 0, Four = 1, Twelve = 2 };

    class AnswerListArguments {
    public:
        std::int32_t MQuestionId() const { return mQuestionId; }
        void MQuestionId(std::int32_t value) { mQuestionId = value; }
        // Entry i goes to button i.
        const std::vector<AnswerPanel::AnswerArguments>& Answers() const { return answers; }
        std::vector<AnswerPanel::AnswerArguments>& Answers() { return answers; }
        void Answers(std::vector<AnswerPanel::AnswerArguments> value) { answers = std::move(value); }

    private:
        std::int32_t mQuestionId = 0;
        std::vector<AnswerPanel::AnswerArguments> answers;
    };

    static std::string AnswerTypesName(AnswerTypes value);
    // The buttons each layout needs (the column takes as many as its longest answer list).
    static std::size_t RequiredPanels(AnswerTypes value);

    // Set by the layout.
    AnswerTypes AnswerType() const { return answerType; }
    void AnswerType(AnswerTypes value) { answerType = value; }
    void AnswerPanels(const std::vector<AnswerPanel*>& panels);
    std::vector<AnswerPanel*> AnswerPanels() const;
    const AnswerListArguments& Args() const { return args; }

    // Puts the buttons at their starting places for the layout and deactivates them.
    void Setup();
    // Prepares, activates and shows one button per answer; delivers when all have appeared.
    rx::CompletionStream Show(AnswerListArguments arguments);
    // One ResultData, the first answer tapped since the last Show, then the end.
    rx::Observable<diagnosis::ResultData> ToAnswer();
    // Hides and deactivates every button, used by this question or not.
    rx::CompletionStream Hide();

protected:
    void Awake() override;

private:
    void SetupTwo(const std::vector<AnswerPanel*>& panels);
    void SetupFour(const std::vector<AnswerPanel*>& panels);
    void SetupTwelve(const std::vector<AnswerPanel*>& panels);

    AnswerTypes answerType = AnswerTypes::Four;
    std::vector<engine::Ref<AnswerPanel>> answerPanels;
    AnswerListArguments args;
    rx::AsyncSubject<std::int32_t> subject;
};

} // namespace mivora::question
