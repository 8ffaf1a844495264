/*
 * Plays the music, runs the diagnosis and leads on to the next scene. RunDiagnosis chains the
 * service, the thank-you window and the video, and carries the parameters pointer past the two
 * steps that deliver only a unit. A failure in that chain goes to OnDiagnosisFailed, which shows
 * an apology and then returns to the title.
 */
#include "question/QuestionScene.h"

#include "ads/VideoAds.h"
#include "audio/BgmPlayer.h"
#include "engine/IfAlive.h"
#include "framework/ScaleTransition.h"
#include "framework/SceneChanger.h"
#include "masterdata/Constant.h"
#include "masterdata/ResourceLoader.h"
#include "rx/Return.h"
#include "rx/UnhandledError.h"

namespace mivora::question {

using Parameters = QuestionService::Parameters;

QuestionScene::QuestionScene() {
    message += "お疲れ様でした。";
    message += "\n";
    message += "ただいま診断中ですので、動画をご覧になってお待ちください。";
    message += "\n";
}

const std::string& QuestionScene::FailureMessage() {
    static const std::string text =
        "申し訳ありません。\n診断を続けられなくなりました。\nタイトルに戻ります。";
    return text;
}

void QuestionScene::SceneAwake(std::any context, std::any history,
                               rx::ObserverPtr<rx::Unit> onSceneInitialized) {
    // The window is set up before the base class gets the observer, so it is ready by the time the
    // scene can be reported as initialized.
    if (windows::MessageWindow* window = messageWindow.Get()) {
        window->Setup();
    }
    SceneBase::SceneAwake(std::move(context), std::move(history), std::move(onSceneInitialized));
}

void QuestionScene::SceneStart() {
    SceneBase::SceneStart();
    PlayMusic();
    RunDiagnosis();
}

void QuestionScene::PlayMusic() {
    if (audio::BgmPlayer* player = audio::BgmPlayer::Instance()) {
        player->SetBgm(masterdata::ResourceLoader::Instance().LoadAudioClip(
            masterdata::Constant::SoundPaths::QuestionBgmPath));
        player->Play();
    }
}

void QuestionScene::RunDiagnosis() {
    QuestionService* diagnosis = service.Get();
    if (!diagnosis) {
        return;
    }
    // Both fallbacks deliver a unit: with no window, or with the scene gone, the chain goes on to
    // the next step instead of stalling.
    auto thank = engine::IfAlive(
        this,
        [](QuestionScene& scene) {
            windows::MessageWindow* window = scene.messageWindow.Get();
            return window ? window->ShowAsObservable(scene.message) : rx::ReturnUnit();
        },
        rx::ReturnUnit());
    diagnosis->Run()
        .FlatMap([thank](const std::shared_ptr<Parameters>& parameters) {
            // The window delivers only a unit, so the parameters are captured and put back into
            // the stream for the steps after it.
            return thank().Map([parameters](const rx::Unit&) { return parameters; });
        })
        .FlatMap([](const std::shared_ptr<Parameters>& parameters) {
            // Requested only after the thank-you window has delivered, so the video does not cover
            // the message. The parameters are handed through in the same way as above.
            return ads::VideoAds::Instance().RequestAsObservable().Map(
                [parameters](const rx::Unit&) { return parameters; });
        })
        .Subscribe(
            [](const std::shared_ptr<Parameters>& parameters) {
                // The last argument is the shared pointer that the service made, so the result
                // scene gets that object itself and not a rebuilt one.
                framework::SceneChanger::Instance()->Next(masterdata::Constant::SceneNames::Result,
                                                          std::make_shared<framework::ScaleTransition>(),
                                                          false, parameters);
            },
            engine::IfAlive(
                this, [](QuestionScene& scene, std::exception_ptr error) { scene.OnDiagnosisFailed(error); }))
        .AddTo(*this);
}

void QuestionScene::OnDiagnosisFailed(std::exception_ptr error) {
    // The error is logged as any unhandled one would be; on top of that the user gets an apology
    // and a way back, instead of a screen that waits for ever.
    rx::ReportUnhandledError(error);
    windows::MessageWindow* window = messageWindow.Get();
    if (!window) {
        return;
    }
    // The scene change hangs on the window's delivery, so the apology comes before the title. The
    // subscription is tied to this scene and ends with it.
    window->ShowAsObservable(FailureMessage())
        .Subscribe([](const rx::Unit&) {
            framework::SceneChanger::Instance()->Next(masterdata::Constant::SceneNames::Title,
                                                      std::make_shared<framework::ScaleTransition>(), false);
        })
        .AddTo(*this);
}

} // namespace mivora::question
