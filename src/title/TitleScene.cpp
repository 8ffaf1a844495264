#include "title/TitleScene.h"

#include "ads/AdMob.h"
#include "audio/BgmPlayer.h"
#include "audio/ButtonExtensions.h"
#include "cloud/FirebaseConnerctor.h"
#include "cloud/UResult.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/LateAssets.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ScaleTransition.h"
#include "framework/SceneChanger.h"
#include "masterdata/Constant.h"
#include "masterdata/ResourceLoader.h"
#include "platform/android/JavaException.h"
#include "rx/Timer.h"
#include "sharing/LinkSettings.h"
#include "sharing/Twitter.h"
#include "title/HelpGroup.h"
#include "title/ReviewRule.h"
#include "title/ReviewWindow.h"
#include "userdata/Database.h"
#include "windows/MessageWindow.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace mivora::title {

using audio::ButtonExtensions;
using audio::SePlayer;
using masterdata::Constant;

namespace {

std::string Demangled(const std::type_info& type) {
    return engine::TypeName::Qualified(type.name()).value_or(type.name());
}

// The failure as the error renders itself: its type, then its message. An Android failure names
// its Java class, which is what the phone would show.
std::string FailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::android::JavaException& e) {
        return e.JavaClassName() + ": " + e.what();
    } catch (const std::exception& e) {
        return Demangled(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

std::string TitleScene::BuildPlayguideMessage() {
    const char* lines[] = {
        "質問の答えとしてあなたに当てはまるものを回答してください。",
        "",
        "回答は選択肢の中から該当するもの、または近いものを選んでタップしてください。",
        "",
        "すべての質問に回答することで、あなたがどんな動物のタイプかを診断します。",
        "",
        "",
        "※あくまでも予想ですので、すべてが当てはまるとは限りません。",
        "",
        "※質問の中で回答したデータは、結果の診断でしか利用されません。",
    };
    std::string message;
    for (const char* line : lines) {
        message += line;
        message += "\n";
    }
    return message;
}

void TitleScene::SceneAwake(std::any context, std::any history,
                            rx::ObserverPtr<rx::Unit> onSceneInitialized) {
    reviewWindow->Setup();
    userdata::Database database;
    auto result = std::make_shared<cloud::UResult>();
    result->UUserId = database.UUser().Id();
    cloud::FirebaseConnerctor::Instance().Result(result);
    // Without a page to review on (the browser build has no store page of its own) the prompt
    // would ask for something the user cannot do; the record keeps its state for a build that has one.
    if (!sharing::LinkSettings::Read().ReviewUrl().empty() && ReviewRule::Apply(database.UUser())) {
        reviewWindow->ShowAsObservable("").Subscribe().AddTo(*this);
    }
    framework::SceneBase::SceneAwake(std::move(context), std::move(history), std::move(onSceneInitialized));
}

void TitleScene::SceneStart() {
    PlayHomeBgm();
    framework::SceneBase::SceneStart();
    if (ads::AdMob* adMob = ads::AdMob::Instance()) {
        adMob->RequestBanner();
    }
    WireHelp();
    WirePlay();
    WirePlayguide();
    WireTwitter();
    WireLinks();
}

// The browser brings the title's music with the next screen's resources, a moment after the
// title is up: it starts as soon as it is in.
void TitleScene::PlayHomeBgm() {
    if (engine::LateAssets::IsPending(Constant::SoundPaths::HomeBgmPath)) {
        if (!waitingForHomeBgm) {
            waitingForHomeBgm = true;
            homeBgmWait =
                rx::Timer(HomeBgmLookSeconds, HomeBgmLookSeconds)
                    .Subscribe(engine::IfAlive(
                        this, [](TitleScene& scene, const std::int64_t&) { scene.LookForHomeBgm(); }))
                    .AddTo(*this);
        }
        return;
    }
    if (audio::BgmPlayer* bgm = audio::BgmPlayer::Instance()) {
        bgm->SetBgm(masterdata::ResourceLoader::Instance().LoadAudioClip(Constant::SoundPaths::HomeBgmPath));
        bgm->Play();
    }
}

void TitleScene::LookForHomeBgm() {
    if (!engine::LateAssets::IsPending(Constant::SoundPaths::HomeBgmPath)) {
        homeBgmWait.Dispose();
        waitingForHomeBgm = false;
        PlayHomeBgm();
    }
}

// Every subscription below is tied to this object, so none of the callbacks outlives it.
void TitleScene::WireHelp() {
    ButtonExtensions::OnClickWithSe(*helpButton, SePlayer::SeTypes::Button)
        .ThrottleFirst(1.0)
        .FlatMap([this](const rx::Unit&) { return isShowHelp ? helpGroup->Show() : helpGroup->Hide(); })
        .Subscribe([this](const rx::Unit&) { isShowHelp = !isShowHelp; })
        .AddTo(*this);
}

void TitleScene::WirePlay() {
    ButtonExtensions::OnClickWithSe(*playButton, SePlayer::SeTypes::Button2)
        .Subscribe([this](const rx::Unit&) { OnPlay(); })
        .AddTo(*this);
}

void TitleScene::OnPlay() {
    // Disabled before anything else, so a second tap in the same moment starts nothing.
    playButton->Enabled(false);
    userdata::Database database;
    database.UUser().AddExeCount();
    framework::SceneChanger::Instance()->Next(Constant::SceneNames::Question,
                                              std::make_shared<framework::ScaleTransition>(), false);
}

void TitleScene::WirePlayguide() {
    ButtonExtensions::OnClickWithSe(*playguideButton, SePlayer::SeTypes::Button)
        .ThrottleFirst(LinkThrottleSeconds)
        .FlatMap([this](const rx::Unit&) {
            touchBlock->SetActive(true);
            return messageWindow->ShowAsObservable(playguideMessage);
        })
        .Subscribe([this](const rx::Unit&) { touchBlock->SetActive(false); })
        .AddTo(*this);
}

void TitleScene::WireTwitter() {
    ButtonExtensions::OnClickWithSe(*twitterButton, SePlayer::SeTypes::Button)
        .ThrottleFirst(LinkThrottleSeconds)
        .Subscribe([this](const rx::Unit&) { OnTwitter(); })
        .AddTo(*this);
}

void TitleScene::OnTwitter() {
    try {
        sharing::Twitter twitter;
        twitter.ViewProfile();
    } catch (...) {
        // Neither the app nor the web took the profile: say so in the user's words and stay on
        // the screen; what failed is for the log.
        engine::Log::Warning("Twitter: " + FailureText(std::current_exception()));
        messageWindow->ShowAsObservable(TwitterFailedMessage).Subscribe().AddTo(*this);
    }
}

void TitleScene::WireLinks() {
    ButtonExtensions::OnClickWithSe(*policyButton, SePlayer::SeTypes::Button)
        .ThrottleFirst(LinkThrottleSeconds)
        .Subscribe([](const rx::Unit&) { engine::UrlOpener::OpenURL(Constant::PolicyUrl); })
        .AddTo(*this);
    // The blog link alone is silent.
    ButtonExtensions::OnClickAsObservable(*blogButton)
        .ThrottleFirst(LinkThrottleSeconds)
        .Subscribe([](const rx::Unit&) { engine::UrlOpener::OpenURL(Constant::BlogUrl); })
        .AddTo(*this);
}

} // namespace mivora::title
