/*
 * Puts a set of answer buttons at their starting places, fills and shows them for a question, and
 * turns the first tap into a ResultData. Awake runs Setup, which leaves the buttons inactive. Show
 * stores the arguments, makes a new subject and gives it as observer to each answer that has a
 * button. ToAnswer listens to that same subject, so it has to be subscribed after Show. Hide sends
 * the buttons out again and deactivates them.
 */
#include "question/AnswerController.h"

#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/ui/Rectangle.h"
#include "rx/Return.h"
#include "rx/WhenAll.h"

#include <memory>

namespace mivora::question {

namespace {

// The starting places: the two buttons wait off screen on either side, the column waits off
// screen on the right, stacked one button height apart, and the grid waits shrunk to nothing.
constexpr float OffScreenX = 640.0f;
// Twelve buttons fill four columns at x -240, -80, 80 and 240, and three rows at y 170.5, -0.5 and
// -171.5.
constexpr float GridColumnStep = 160.0f;
constexpr float GridLeftX = -240.0f;
constexpr float GridTopY = 170.5f;
constexpr float GridRowStep = 171.0f;
constexpr int GridColumns = 4;

void Place(AnswerPanel& panel, Vector2 position) {
    panel.GetEntity().GetComponent<engine::Rectangle>()->AnchoredPosition(position);
}

} // namespace

std::string AnswerController::AnswerTypesName(AnswerTypes value) {
    switch (value) {
    case AnswerTypes::Two:
        return "Two";
    case AnswerTypes::Four:
        return "Four";
    case AnswerTypes::Twelve:
        return "Twelve";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

std::size_t AnswerController::RequiredPanels(AnswerTypes value) {
    switch (value) {
    case AnswerTypes::Two:
        return 2;
    case AnswerTypes::Twelve:
        return 12;
    default:
        return 4;
    }
}

void AnswerController::AnswerPanels(const std::vector<AnswerPanel*>& panels) {
    answerPanels.clear();
    for (AnswerPanel* panel : panels) {
        answerPanels.emplace_back(panel);
    }
}

std::vector<AnswerPanel*> AnswerController::AnswerPanels() const {
    std::vector<AnswerPanel*> panels;
    for (const auto& panel : answerPanels) {
        // A panel that is gone is left out and those behind it move up an index, so the answers go
        // to the live buttons without a gap.
        if (AnswerPanel* live = panel.Get()) {
            panels.push_back(live);
        }
    }
    return panels;
}

void AnswerController::Awake() {
    Setup();
}

void AnswerController::Setup() {
    std::vector<AnswerPanel*> panels = AnswerPanels();
    if (answerType == AnswerTypes::Two) {
        SetupTwo(panels);
    } else if (answerType == AnswerTypes::Twelve) {
        SetupTwelve(panels);
    } else {
        SetupFour(panels);
    }
    for (AnswerPanel* panel : panels) {
        panel->GetEntity().SetActive(false);
    }
}

void AnswerController::SetupTwo(const std::vector<AnswerPanel*>& panels) {
    for (std::size_t i = 0; i < panels.size() && i < 2; ++i) {
        auto* rect = panels[i]->GetEntity().GetComponent<engine::Rectangle>();
        // The first button waits on the right, the second on the left, each at the height it
        // already has; further ones are not moved.
        Place(*panels[i], {i == 0 ? OffScreenX : -OffScreenX, rect->AnchoredPosition().y});
    }
}

void AnswerController::SetupFour(const std::vector<AnswerPanel*>& panels) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Each offset is the button's own height times its index: buttons 100 high go to y 0, -100
        // and -200. The column is even only when the heights are equal.
        float height = panels[i]->GetEntity().GetComponent<engine::Rectangle>()->Size().y;
        Place(*panels[i], {OffScreenX, -static_cast<float>(i) * height});
    }
}

void AnswerController::SetupTwelve(const std::vector<AnswerPanel*>& panels) {
    for (std::size_t i = 0; i < panels.size() && i < 12; ++i) {
        // Filled row by row: button 6 is in row 1, column 2, at x 2 * 160 - 240 = 80 and y 170.5 -
        // 171 = -0.5.
        int row = static_cast<int>(i) / GridColumns;
        int column = static_cast<int>(i) % GridColumns;
        Place(*panels[i], {column * GridColumnStep + GridLeftX, GridTopY - row * GridRowStep});
        panels[i]->GetEntity().GetComponent<engine::Rectangle>()->LocalScale({0.0f, 0.0f, 0.0f});
    }
}

rx::CompletionStream AnswerController::Show(AnswerListArguments arguments) {
    args = std::move(arguments);
    // An asynchronous subject that has completed takes no further answer, so each question needs
    // its own.
    subject = rx::AsyncSubject<std::int32_t>();
    std::vector<AnswerPanel*> panels = AnswerPanels();
    if (args.Answers().size() > panels.size()) {
        engine::Log::Error("Question " + std::to_string(args.MQuestionId()) + " has " +
                           std::to_string(args.Answers().size()) + " answers but " + GetEntity().Name() +
                           " has " + std::to_string(panels.size()) + " buttons: the rest are not shown.");
    }
    std::vector<rx::CompletionStream> shows;
    for (std::size_t i = 0; i < args.Answers().size() && i < panels.size(); ++i) {
        // Set before the copy below, which is what the panel gets; set afterwards, the panel's tap
        // would not reach this subject.
        args.Answers()[i].Observer(subject.AsObserver());
        auto context = std::make_shared<AnswerPanel::AnswerArguments>(args.Answers()[i]);
        // The order matters: the panel is filled, then activated, then shown. If it is destroyed
        // on the way, the plain unit stands in for its Show, so that WhenAll is not left waiting.
        shows.push_back(
            panels[i]
                ->Prepare(context)
                .Tap(engine::IfAlive(
                    panels[i], [](AnswerPanel& live, const rx::Unit&) { live.GetEntity().SetActive(true); }))
                .FlatMap(engine::IfAlive(
                    panels[i], [](AnswerPanel& live, const rx::Unit&) { return live.Show(); },
                    rx::ReturnUnit())));
    }
    return rx::WhenAll(std::move(shows));
}

rx::Observable<diagnosis::ResultData> AnswerController::ToAnswer() {
    return rx::Create<diagnosis::ResultData>(
        engine::IfAlive(this, [](AnswerController& controller, rx::ObserverPtr<diagnosis::ResultData> sink) {
            // Read at subscription, so the id and the subject are those of the latest Show by
            // then; the id is copied, so a later Show cannot change it.
            std::int32_t questionId = controller.args.MQuestionId();
            return controller.subject.AsObservable()
                .Map([questionId](const std::int32_t& answerId) {
                    return diagnosis::ResultData(questionId, answerId);
                })
                .First()
                .Subscribe(sink);
        }));
}

rx::CompletionStream AnswerController::Hide() {
    std::vector<rx::CompletionStream> hides;
    for (AnswerPanel* panel : AnswerPanels()) {
        hides.push_back(panel->Hide().Tap(engine::IfAlive(
            panel, [](AnswerPanel& live, const rx::Unit&) { live.GetEntity().SetActive(false); })));
    }
    return rx::WhenAll(std::move(hides));
}

} // namespace mivora::question
