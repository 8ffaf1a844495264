#pragma once

#include "engine/Ref.h"
#include "framework/SceneBase.h"
#include "question/QuestionService.h"
#include "windows/MessageWindow.h"

#include <string>

namespace mivora::question {

// The scene where a diagnosis runs: it starts the diagnosis, thanks the user when it is done,
// shows a video while the result is "being prepared", and moves on to the result with the very
// parameters object the diagnosis produced.
class QuestionScene : public framework::SceneBase {
public:
    QuestionScene();

    // Set by the layout.
    windows::MessageWindow* MessageWindow() const { return messageWindow.Get(); }
    void MessageWindow(windows::MessageWindow* value) {
        messageWindow = engine::Ref<windows::MessageWindow>(value);
    }
    QuestionService* Service() const { return service.Get(); }
    void Service(QuestionService* value) { service = engine::Ref<QuestionService>(value); }

    const std::string& Message() const { return message; }
    // What the message window says when the diagnosis could not finish.
    static const std::string& FailureMessage();

    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override;
    void SceneStart() override;

private:
    void PlayMusic();
    void RunDiagnosis();
    void OnDiagnosisFailed(std::exception_ptr error);

    engine::Ref<windows::MessageWindow> messageWindow;
    engine::Ref<QuestionService> service;
    std::string message;
};

} // namespace mivora::question
