/*
 * Runs the result screen from wake-up to the opening of the detail view. SceneAwake takes the
 * diagnosis out of the context and settles once, in revealable, whether it can be shown;
 * SceneStart then either connects the taps or offers only the way home. The first tap drives one
 * reactive chain: animals, then icon and title together, then the screenshot, then the wait for
 * its file. That wait ends by activating the touch area, whose tap hands over to the detail view.
 * SceneAwake has to run before SceneStart, because the connecting methods dereference parameters
 * on the strength of revealable.
 */
#include "result/ResultScene.h"

#include "ads/AdMob.h"
#include "audio/BgmPlayer.h"
#include "audio/ButtonExtensions.h"
#include "audio/SePlayer.h"
#include "cloud/FirebaseConnerctor.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ScreenCapture.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "masterdata/ResourceLoader.h"
#include "result/AnimalIcon.h"
#include "result/CapturePaths.h"
#include "result/ResultDetail.h"
#include "result/ResultRows.h"
#include "result/ResultTitle.h"
#include "rx/Rx.h"
#include "tween/Tweens.h"

#include <memory>
#include <utility>
#include <vector>

namespace mivora::result {

using masterdata::Constant;
using SeTypes = audio::SePlayer::SeTypes;

namespace {

// Every animal of a wave hops twice, 0.5 s each: to A, then on to B.
struct Hop {
    // Index into the scene's animals array. Over the three waves the slots 0 to 14 each appear
    // exactly once; slot 15 is left for the whale.
    int animal;
    Vector2 a;
    // Also the resting place that the calm form sets directly, so changing it moves the animal in
    // both forms.
    Vector2 b;
};

constexpr float HopDuration = 0.5f;
constexpr int WhaleIndex = 15;
constexpr Vector2 WhaleEnd{-1880.0f, -410.0f};
constexpr float WhaleDuration = 4.0f;

// In the order the animals join their wave; the first of each wave is appended, the others
// joined to it, so the five start together.
const std::vector<std::vector<Hop>>& Waves() {
    // Built on the first call and shared by later ones; AnimalEffect and CalmAnimalEffect read the
    // same table, which keeps their end positions equal.
    static const std::vector<std::vector<Hop>> waves = {
        {{0, {275, 418}, {448, 418}},
         {1, {-119, -174}, {-300, -174}},
         {2, {-44, 595}, {-44, 772}},
         {3, {55, -147}, {205, -297}},
         {14, {-200, 350}, {-350, 250}}},
        {{4, {220, 250}, {420, 100}},
         {9, {-278, 463}, {-430, 463}},
         {11, {-180, 105}, {-330, -45}},
         {12, {134, -174}, {276, -174}},
         {8, {-95, -200}, {-194, -366}}},
        {{5, {195, 510}, {345, 710}},
         {7, {150, 65}, {440, 65}},
         {10, {-190, 300}, {-340, 150}},
         {6, {-240, 505}, {-450, 715}},
         {13, {85, -125}, {85, -420}}},
    };
    return waves;
}

void PlaySe(SeTypes seType) {
    if (auto* se = audio::SePlayer::Instance()) {
        se->Play(seType);
    }
}

// A move of the animal, or, for a slot the layout left empty, the same time spent waiting.
tween::TweenPtr MoveOrWait(engine::Rectangle* animal, Vector2 target, float duration) {
    if (animal) {
        return engine::UiTweens::AnchorPos(*animal, target, duration);
    }
    // An empty slot has to take up its time: if the whale were missing and nothing stood in for
    // it, the reveal would end 4 s early.
    auto wait = tween::Sequence::Create();
    wait->AppendInterval(duration);
    return wait;
}

// Looks for the screenshot file once per frame, until it is there or the wait limit has passed.
class CaptureWait {
public:
    // Returns true when the wait is over, whether the file was found or the limit has passed; the
    // caller can't tell the two apart.
    bool Step() {
        engine::Engine& engine = engine::Engine::Current();
        double now = engine.Time();
        if (firstFrame < 0) {
            // The capture is written at the end of this frame at the earliest: the first look,
            // and its read of the user record, wait for the next one, out of the capture's frame.
            firstFrame = engine.FrameCount();
        }
        if (engine.FrameCount() == firstFrame) {
            return false;
        }
        // The path is worked out once, on the first look, and the limit counts from there. A first
        // look at 10.0 s gives up at 13.0 s.
        if (file.empty()) {
            file = CapturePaths::FilePath(CapturePaths::CurrentExeCount());
            deadline = now + ResultScene::CaptureWaitLimit;
        }
        // Tested before the deadline, so a file that turns up in the very last frame still counts
        // as found and logs no warning.
        if (engine::Files::Exists(file)) {
            return true;
        }
        // The small tolerance keeps floating-point rounding in the summed time from costing one
        // more frame.
        if (now >= deadline - 1e-9) {
            // Opening the detail anyway keeps the screen usable; sharing then goes without a picture.
            engine::Log::Warning("The screenshot did not appear in time, going on without it: " + file);
            return true;
        }
        return false;
    }

private:
    // Negative until the first Step has noted its frame.
    long firstFrame = -1;
    std::string file;
    double deadline = 0.0;
};

} // namespace

void ResultScene::SceneAwake(std::any context, std::any history,
                             rx::ObserverPtr<rx::Unit> onSceneInitialized) {
    // The pointer form of any_cast gives null for a context of another type instead of throwing. A
    // context that holds an empty shared pointer ends up the same way: parameters stays null.
    if (auto* given = std::any_cast<std::shared_ptr<Parameters>>(&context)) {
        parameters = *given;
    }
    if (parameters) {
        engine::Log::Info("ColorType: " + Constant::ColorTypesName(parameters->ColorType()) +
                          ", AnimalType: " + Constant::AnimalTypesName(parameters->AnimalType()));
    } else {
        engine::Log::Error("ResultScene: the context is not a ResultScene.Parameters; only the way home is "
                           "offered.");
    }
    revealable = CanReveal();
    if (parameters && !revealable) {
        engine::Log::Error("ResultScene: the master data has no row for this result; only the way home is "
                           "offered.");
    }
    if (auto* adMob = ads::AdMob::Instance()) {
        adMob->UnLoadBanner();
    }
    // Depends on the parameters alone, so a diagnosis without master-data rows is still pushed.
    if (parameters) {
        auto& cloud = cloud::FirebaseConnerctor::Instance();
        cloud.PushResult(cloud.Result());
    }
    if (revealable) {
        // The reveal's effects reach the page with this screen; each would otherwise be decoded
        // in the frame of the reveal that first plays it.
        for (SeTypes seType : {SeTypes::Gasagasa, SeTypes::Whale, SeTypes::Medal}) {
            effects.Add(seType);
        }
    }
    if (pictures.Left() == 0 && effects.Left() == 0) {
        PrepareCapture();
        framework::SceneBase::SceneAwake(std::move(context), std::move(history),
                                         std::move(onSceneInitialized));
        return;
    }
    // The cover stays until the last staged picture and effect are in. The first share waits for
    // the next frame: this one starts the scene.
    auto waited = std::make_shared<bool>(false);
    // The exchange returns the old flag: false on the first call, which does no work, and true
    // from then on, so StageStep runs from the second call. The base SceneAwake is held back until
    // StageStep returns true, by which time this method has long returned; the lambda therefore
    // keeps copies of its arguments.
    rx::FromRoutine([this, waited] { return std::exchange(*waited, true) ? StageStep() : false; })
        .Subscribe([this, context, history, onSceneInitialized](const rx::Unit&) {
            framework::SceneBase::SceneAwake(context, history, onSceneInitialized);
        })
        .AddTo(*this);
}

bool ResultScene::StageStep() {
    // A frame that brought something in has had its share; the next thing waits for the next one.
    if (pictures.Left() > 0) {
        pictures.Step();
        // False even if that step brought in the last picture, so effects and the capture's
        // preparation never share a frame with a picture.
        return false;
    }
    if (effects.Left() > 0) {
        effects.Step();
        return false;
    }
    // The screenshot comes at the end of the reveal; what it needs made is made here, unseen.
    PrepareCapture();
    return true;
}

// The parameters are tested first because the row lookups dereference them. The rows themselves
// are dropped here; the detail view looks them up again.
bool ResultScene::CanReveal() const {
    return parameters && ResultRows::ColorRow(parameters->ColorType()) &&
           ResultRows::AnimalRow(parameters->AnimalType());
}

void ResultScene::SceneStart() {
    if (auto* bgm = audio::BgmPlayer::Instance()) {
        bgm->SetBgm(
            masterdata::ResourceLoader::Instance().LoadAudioClip(Constant::SoundPaths::ResultBgmPath));
        bgm->Play();
    }
    if (revealable) {
        StartBlink();
        ConnectReveal();
        ConnectTouchArea();
    } else {
        OfferWayHome();
    }
    framework::SceneBase::SceneStart();
}

void ResultScene::Animals(const std::array<engine::Rectangle*, AnimalCount>& value) {
    // The position in the array is kept, since Waves and WhaleIndex address the animals by slot
    // number.
    for (std::size_t i = 0; i < value.size(); ++i) {
        animals[i] = engine::Ref<engine::Rectangle>(value[i]);
    }
}

void ResultScene::StartBlink() {
    if (tapMessage) {
        blink = engine::UiTweens::Fade(*tapMessage, 0.0f, 0.5f);
        // Endless back and forth, 0.5 s each way, so it runs until the reveal kills it.
        blink->SetEase(tween::EaseType::InCubic).SetLoops(-1, tween::LoopType::Yoyo);
    }
}

void ResultScene::ConnectReveal() {
    engine::Button* button = tapMessage ? tapMessage->GetEntity().GetComponent<engine::Button>() : nullptr;
    if (!button || !animalIcon || !resultTitle) {
        return;
    }
    // Copied out so that the lambdas carry plain values and don't reach through parameters later.
    auto animalType = parameters->AnimalType();
    auto colorType = parameters->ColorType();
    audio::ButtonExtensions::OnClickWithSe(*button, SeTypes::Button)
        .Tap([this](const rx::Unit&) {
            // The button sits on this same object, so hiding it also takes away the second tap
            // that would start the reveal again.
            tapMessage->GetEntity().SetActive(false);
            // Blinking on behind the hidden message would keep every later frame busy.
            if (blink) {
                blink->Kill(false);
                blink.reset();
            }
        })
        .FlatMap([this](const rx::Unit&) { return AnimalEffect(); })
        .FlatMap([this, animalType, colorType](const rx::Unit&) {
            // Both start at once, and the chain goes on only when both have finished; the
            // screenshot requested next thus shows icon and title in their final state.
            return rx::WhenAll(
                std::vector<rx::CompletionStream>{animalIcon->ShowAsObservable(animalType, colorType),
                                                  resultTitle->ShowAsObservable(animalType, colorType)});
        })
        .Tap([this](const rx::Unit&) { RequestCapture(); })
        .FlatMap([this](const rx::Unit&) { return SaveCapture(); })
        .Subscribe([this](const rx::Unit&) {
            // Activated only after the wait for the file, so a share from the detail view normally
            // finds its picture.
            if (touchArea) {
                touchArea->GetEntity().SetActive(true);
            }
        })
        .AddTo(*this);
}

void ResultScene::ConnectTouchArea() {
    if (!touchArea || !resultDetail) {
        return;
    }
    auto animalType = parameters->AnimalType();
    auto colorType = parameters->ColorType();
    audio::ButtonExtensions::OnClickWithSe(*touchArea, SeTypes::Button)
        .Subscribe([this, animalType, colorType](const rx::Unit&) {
            // Switched off before the detail opens, as Show connects its buttons on each call and
            // is meant to run once.
            touchArea->GetEntity().SetActive(false);
            // Activation comes first: Show expects an object that is already active.
            resultDetail->GetEntity().SetActive(true);
            resultDetail->Show(animalType, colorType);
        })
        .AddTo(*this);
}

void ResultScene::OfferWayHome() {
    if (tapMessage) {
        tapMessage->GetEntity().SetActive(false);
    }
    if (resultDetail) {
        resultDetail->GetEntity().SetActive(true);
        resultDetail->ShowUnavailable();
    }
}

void ResultScene::PrepareCapture() {
    if (revealable) {
        engine::ScreenCapture::Prepare();
    }
}

void ResultScene::RequestCapture() {
    std::string folder = CapturePaths::FolderPath();
    std::string error;
    // A failure here is only logged and the capture is still requested. If no file comes of it,
    // the wait limit lets the user go on.
    if (!engine::Files::IsDirectory(folder) && !engine::Files::CreateDirectories(folder, &error)) {
        engine::Log::Error("The capture folder could not be created: " + folder + ": " + error);
    }
    // CaptureWait and the detail view read the run number again for themselves; they find this
    // file only while that number stays the same.
    std::int32_t exeCount = CapturePaths::CurrentExeCount();
    engine::Log::Info("Capture path: " + folder);
    engine::ScreenCapture::CaptureScreenshot(CapturePaths::CaptureName(exeCount));
}

rx::CompletionStream ResultScene::AnimalEffect() {
    // The sequence is built on subscription, so the animation starts with the tap and not when the
    // chain is connected.
    return rx::Create<rx::Unit>(engine::IfAlive(this, [](ResultScene& scene, rx::ObserverPtr<rx::Unit> sink) {
        auto main = tween::Sequence::Create();
        main->OnComplete([sink] {
            sink->OnNext(rx::Unit{});
            sink->OnCompleted();
        });
        if (engine::Engine::Current().ReducedMotion()) {
            scene.CalmAnimalEffect(*main);
            return;
        }
        for (const auto& wave : Waves()) {
            // Appended ahead of the wave's moves, so the sound falls on their start: at 0, 1 and 2
            // s. The whale follows at 3 s and ends at 7 s.
            main->AppendCallback([] { PlaySe(SeTypes::Gasagasa); });
            bool first = true;
            for (const Hop& hop : wave) {
                engine::Rectangle* animal = scene.animals[hop.animal].Get();
                auto hops = tween::Sequence::Create();
                hops->Append(MoveOrWait(animal, hop.a, HopDuration));
                hops->Append(MoveOrWait(animal, hop.b, HopDuration));
                // Append puts the wave after everything before it; Join lets the other four start
                // along with it. Appending all five would stretch a wave from 1 s to 5 s.
                if (first) {
                    main->Append(hops);
                } else {
                    main->Join(hops);
                }
                first = false;
            }
        }
        main->AppendCallback([] { PlaySe(SeTypes::Whale); });
        auto whale = tween::Sequence::Create();
        whale->Append(MoveOrWait(scene.animals[WhaleIndex].Get(), WhaleEnd, WhaleDuration));
        main->Append(whale);
    }));
}

void ResultScene::CalmAnimalEffect(tween::Sequence& main) {
    // The parent of slot 0 stands for the whole crowd, so the fade reaches the animals that share
    // this parent. With slot 0 empty no steps are added.
    engine::Rectangle* first = animals[0].Get();
    engine::Entity* crowd = first ? first->GetEntity().Parent() : nullptr;
    if (!crowd) {
        return;
    }
    engine::AlphaGroup& group = engine::AlphaGroup::On(*crowd);
    main.AppendCallback([] { PlaySe(SeTypes::Gasagasa); });
    main.Append(engine::UiTweens::Fade(group, 0.0f, CalmFadeDuration));
    // Runs at 0.3 s, when the group is fully transparent, so the jump isn't seen. Only the second
    // target of each hop matters here: slot 0 goes straight to (448, 418).
    main.AppendCallback(engine::IfAlive(this, [](ResultScene& scene) {
        for (const auto& wave : Waves()) {
            for (const Hop& hop : wave) {
                if (engine::Rectangle* animal = scene.animals[hop.animal].Get()) {
                    animal->AnchoredPosition(hop.b);
                }
            }
        }
        if (engine::Rectangle* whale = scene.animals[WhaleIndex].Get()) {
            whale->AnchoredPosition(WhaleEnd);
        }
        PlaySe(SeTypes::Whale);
    }));
    main.Append(engine::UiTweens::Fade(group, 1.0f, CalmFadeDuration));
}

rx::CompletionStream ResultScene::SaveCapture() {
    return rx::Observable<rx::Unit>([](rx::ObserverPtr<rx::Unit> sink) {
        // Each subscription gets its own wait, with its own first frame and deadline; the shared
        // pointer keeps that state alive from one frame's Step to the next.
        auto wait = std::make_shared<CaptureWait>();
        return rx::FromRoutine([wait] { return wait->Step(); }).Subscribe(sink);
    });
}

} // namespace mivora::result
