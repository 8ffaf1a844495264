#include "result/ResultDetail.h"

#include "ads/AdMob.h"
#include "audio/ButtonExtensions.h"
#include "cloud/FirebaseConnerctor.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "framework/ScaleTransition.h"
#include "framework/SceneChanger.h"
#include "masterdata/ResourceLoader.h"
#include "result/CapturePaths.h"
#include "result/ResultRows.h"
#include "rx/Rx.h"
#include "sharing/Line.h"
#include "sharing/LinkSettings.h"
#include "sharing/ShareSheet.h"
#include "windows/MessageWindow.h"

#include <cstdint>

namespace mivora::result {

using masterdata::Constant;
using SeTypes = audio::SePlayer::SeTypes;

std::string ResultDetail::AnimalImagePath(Constant::AnimalTypes animalType) {
    return "Images/03_Result/01_Animal/03_01_" + std::to_string(static_cast<std::int32_t>(animalType));
}

std::string ResultDetail::Description(const masterdata::MColorResultModel& color,
                                      const masterdata::MAnimalResultModel& animal) {
    const std::string lines[] = {
        "あなたは" + color.Name() + animal.Name() + "！",
        "",
        "タイプ：" + color.Name(),
        color.Description(),
        "",
        "動物：" + animal.Name(),
        animal.Description(),
    };
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::string ResultDetail::ShareText(const masterdata::MColorResultModel& color,
                                    const masterdata::MAnimalResultModel& animal) {
    return "ルネフィの結果・・・わたしは「" + color.Name() + animal.Name() + "」でした！\n" +
           "約100通りの診断結果でサーバルキャットなどこれまでにない動物であなたの性格を例えます！\n" +
           "誰でも手軽に楽しめるので、ぜひあなたも診断してみよう！ #ルネフィ\n";
}

std::string ResultDetail::LineResult(const masterdata::MColorResultModel& color,
                                     const masterdata::MAnimalResultModel& animal) {
    return color.Name() + animal.Name();
}

void ResultDetail::Show(Constant::AnimalTypes animalTypes, Constant::ColorTypes colorTypes) {
    if (!FindRows(animalTypes, colorTypes)) {
        engine::Log::Error("ResultDetail: no result rows for ColorType " +
                           Constant::ColorTypesName(colorTypes) + ", AnimalType " +
                           Constant::AnimalTypesName(animalTypes) + "; only the way home is offered.");
        ShowUnavailable();
        return;
    }
    FadeIn();
    FillView(animalTypes);
    OpenMessage(Description(*colorResult, *animalResult));
    ConnectHomeButton();
    ConnectShareButtons();
}

void ResultDetail::ShowUnavailable() {
    colorResult.reset();
    animalResult.reset();
    FadeIn();
    // No animal to name and nothing to share: the apology sits in the middle of the window and
    // the home button, the only way on, in the middle below it.
    if (animalNameLabel) {
        animalNameLabel->GetEntity().SetActive(false);
    }
    for (engine::Button* button : {twitterButton.Get(), lineButton.Get()}) {
        if (button) {
            button->GetEntity().SetActive(false);
        }
    }
    if (resultMessage && resultMessage->MessageLabel()) {
        resultMessage->MessageLabel()->Alignment(engine::Label::Alignments::MiddleCenter);
    }
    if (homeButton) {
        auto* rect = homeButton->GetEntity().GetComponent<engine::Rectangle>();
        rect->AnchoredPosition({0.0f, rect->AnchoredPosition().y});
    }
    OpenMessage(UnavailableMessage);
    ConnectHomeButton();
}

bool ResultDetail::FindRows(Constant::AnimalTypes animalTypes, Constant::ColorTypes colorTypes) {
    colorResult = ResultRows::ColorRow(colorTypes);
    animalResult = ResultRows::AnimalRow(animalTypes);
    return colorResult && animalResult;
}

void ResultDetail::FillView(Constant::AnimalTypes animalTypes) {
    if (animalImage) {
        animalImage->Sprite(masterdata::ResourceLoader::Instance().LoadSprite(AnimalImagePath(animalTypes)));
        animalImage->GetEntity().SetActive(true);
    }
    if (animalNameLabel) {
        animalNameLabel->Text(animalResult->Name());
    }
}

void ResultDetail::OpenMessage(const std::string& message) {
    if (resultMessage) {
        resultMessage->ShowAsObservable(message).Subscribe().AddTo(*this);
    }
}

void ResultDetail::ConnectHomeButton() {
    if (!homeButton) {
        return;
    }
    // One tap per visit, as on the title's play button: the way home takes a moment (the ad, the
    // transition), and a second tap in it would queue a second trip to the title.
    audio::ButtonExtensions::OnClickWithSe(*homeButton, SeTypes::Button)
        .Tap([this](const rx::Unit&) { homeButton->Enabled(false); })
        .ObserveOnMainThread()
        .Tap([](const rx::Unit&) { DeleteCapture(); })
        .FlatMap([](const rx::Unit&) { return Interstitial(); })
        // The ad network may report the close on its own thread; scenes change on the main one.
        .ObserveOnMainThread()
        .Subscribe([](const rx::Unit&) {
            framework::SceneChanger::Instance()->Next(Constant::SceneNames::Title,
                                                      std::make_shared<framework::ScaleTransition>(), false);
        })
        .AddTo(*this);
}

// The view fades in over the result and its buttons click only once it is all there: the
// tap that opened it is often the first of a double click, whose second half would otherwise
// land on the share button under the pointer.
void ResultDetail::FadeIn() {
    auto* group = GetEntity().GetComponent<engine::AlphaGroup>();
    if (!group) {
        group = GetEntity().AddComponent<engine::AlphaGroup>();
    }
    group->Alpha(0.0f);
    group->Interactable(false);
    engine::UiTweens::Fade(*group, 1.0f, OpeningSeconds)
        ->OnComplete(engine::IfAlive(group, [](engine::AlphaGroup& opened) { opened.Interactable(true); }));
}

// A share opens another program, so a burst of taps shares once a second at most.
void ResultDetail::ConnectShareButtons() {
    if (twitterButton) {
        audio::ButtonExtensions::OnClickWithSe(*twitterButton, SeTypes::Button)
            .ThrottleFirst(ShareThrottleSeconds)
            .Subscribe([this](const rx::Unit&) { ShareWithSheet(); })
            .AddTo(*this);
    }
    if (lineButton) {
        audio::ButtonExtensions::OnClickWithSe(*lineButton, SeTypes::Button)
            .ThrottleFirst(ShareThrottleSeconds)
            .Subscribe([this](const rx::Unit&) { ShareToLine(); })
            .AddTo(*this);
    }
}

void ResultDetail::ShareWithSheet() {
    cloud::FirebaseConnerctor::Instance().LogEvent("share",
                                                   {{"content_type", "SNS"}, {"item_id", "Twitter"}});
    std::int32_t exeCount = CapturePaths::CurrentExeCount();
    sharing::ShareSheet::Share(ShareText(*colorResult, *animalResult), ShareLink(),
                               CapturePaths::FilePath(exeCount));
}

void ResultDetail::ShareToLine() {
    cloud::FirebaseConnerctor::Instance().LogEvent("share", {{"content_type", "SNS"}, {"item_id", "LINE"}});
    sharing::Line line;
    line.Share(LineResult(*colorResult, *animalResult), ShareLink());
}

// Read at each tap, so a friend always gets the address the settings name now.
std::string ResultDetail::ShareLink() const {
    return sharing::LinkSettings::Read().ShareUrl(static_cast<Constant::AnimalTypes>(animalResult->Id()),
                                                  static_cast<Constant::ColorTypes>(colorResult->Id()));
}

rx::CompletionStream ResultDetail::Interstitial() {
    if (ads::AdMob* adMob = ads::AdMob::Instance()) {
        return adMob->RequestInterstitial();
    }
    // Without the ad object the way home must still work.
    return rx::ReturnUnit();
}

void ResultDetail::DeleteCapture() {
    std::string file = CapturePaths::FilePath(CapturePaths::CurrentExeCount());
    if (engine::Files::Exists(file) && !engine::Files::Delete(file)) {
        engine::Log::Warning("The screenshot could not be deleted: " + file);
    }
}

} // namespace mivora::result
