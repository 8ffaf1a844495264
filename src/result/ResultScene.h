#pragma once

#include "engine/Ref.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rectangle.h"
#include "framework/SceneBase.h"
#include "masterdata/Constant.h"
#include "result/AnimalIcon.h"
#include "result/ResultDetail.h"
#include "result/ResultSceneParameters.h"
#include "result/ResultTitle.h"
#include "result/StagedEffects.h"
#include "result/StagedPictures.h"
#include "rx/Observable.h"
#include "tween/Tween.h"

#include <array>
#include <memory>

namespace mivora::result {

// The controller of the result screen: on wake it uploads the diagnosis; on start it plays the
// result music and blinks the tap message. The first tap sends the crowd of animals off in
// three waves and a whale, then the title and icon appear, the screen is saved as the run's
// screenshot and, once the file is on disk, a touch area opens the detail.
class ResultScene : public framework::SceneBase {
public:
    using Parameters = ResultSceneParameters;

    static constexpr int AnimalCount = 16;
    // For calmer screens the crowd does not fly off: it fades out, is set where the flight would
    // have left it, and fades in again, this long each way.
    static constexpr float CalmFadeDuration = 0.3f;
    // How long the touch area waits for the screenshot file before it opens without it.
    static constexpr double CaptureWaitLimit = 3.0;

    // Set by the layout. The touch area's and the detail's objects start inactive.
    engine::AlphaGroup* TapMessage() const { return tapMessage.Get(); }
    void TapMessage(engine::AlphaGroup* value) { tapMessage = engine::Ref<engine::AlphaGroup>(value); }
    // The crowd in the order of its slots; an empty slot only waits out its moves.
    void Animals(const std::array<engine::Rectangle*, AnimalCount>& value);
    result::AnimalIcon* AnimalIcon() const { return animalIcon.Get(); }
    void AnimalIcon(result::AnimalIcon* value) { animalIcon = engine::Ref<result::AnimalIcon>(value); }
    result::ResultTitle* ResultTitle() const { return resultTitle.Get(); }
    void ResultTitle(result::ResultTitle* value) { resultTitle = engine::Ref<result::ResultTitle>(value); }
    engine::Button* TouchArea() const { return touchArea.Get(); }
    void TouchArea(engine::Button* value) { touchArea = engine::Ref<engine::Button>(value); }
    result::ResultDetail* ResultDetail() const { return resultDetail.Get(); }
    void ResultDetail(result::ResultDetail* value) {
        resultDetail = engine::Ref<result::ResultDetail>(value);
    }
    // The layout's big pictures, loaded behind the scene change's cover before the scene says it
    // is ready.
    result::StagedPictures& Pictures() { return pictures; }

    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override;
    void SceneStart() override;

private:
    // The parameters and both master-data rows are there: the reveal can run.
    bool CanReveal() const;
    // One share of what the cover hides per call, the pictures first; true once all is in.
    bool StageStep();
    void StartBlink();
    void ConnectReveal();
    void ConnectTouchArea();
    void OfferWayHome();
    // Makes ready what the screenshot needs, in a frame that does little.
    void PrepareCapture();
    void RequestCapture();
    // Plays the whole animal animation; one value when it has ended, 7 s after subscription
    // (0.6 s for calmer screens).
    rx::CompletionStream AnimalEffect();
    // The calm form of the animation: the same end, reached by a fade.
    void CalmAnimalEffect(tween::Sequence& main);
    // Polls once per frame until the screenshot file exists (or the wait limit has passed).
    rx::CompletionStream SaveCapture();

    engine::Ref<engine::AlphaGroup> tapMessage;
    std::array<engine::Ref<engine::Rectangle>, AnimalCount> animals;
    engine::Ref<result::AnimalIcon> animalIcon;
    engine::Ref<result::ResultTitle> resultTitle;
    engine::Ref<engine::Button> touchArea;
    engine::Ref<result::ResultDetail> resultDetail;
    result::StagedPictures pictures;
    result::StagedEffects effects;
    tween::TweenPtr blink;
    std::shared_ptr<Parameters> parameters;
    bool revealable = false;
};

} // namespace mivora::result
