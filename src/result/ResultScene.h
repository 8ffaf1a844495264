#pragma once

#include "framework/SceneBase.h"
#include "masterdata/Constant.h"
#include "result/ResultSceneParameters.h"
#include "rx/Observable.h"
#include "tween/Tween.h"

#include <array>
#include <memory>

namespace mivora::engine {
class AlphaGroup;
class Button;
class Rectangle;
} // namespace mivora::engine

namespace mivora::result {

class AnimalIcon;
class ResultDetail;
class ResultTitle;

// The controller of the result screen: on wake it uploads the diagnosis; on start it plays the
// result music and blinks the tap message. The first tap sends the crowd of animals off in
// three waves and a whale, then the title and icon appear, the screen is saved as the run's
// screenshot and, once the file is on disk, a touch area opens the detail.
class ResultScene : public framework::SceneBase {
public:
    using Parameters = ResultSceneParameters;

    static constexpr int AnimalCount = 16;
    // How long the touch area waits for the screenshot file before it opens without it.
    static constexpr double CaptureWaitLimit = 3.0;

    // Set by the layout. The touch area's and the detail's objects start inactive.
    engine::AlphaGroup* tapMessage = nullptr;
    tween::TweenPtr blink;
    std::array<engine::Rectangle*, AnimalCount> animals{};
    result::AnimalIcon* animalIcon = nullptr;
    result::ResultTitle* resultTitle = nullptr;
    engine::Button* touchArea = nullptr;
    result::ResultDetail* resultDetail = nullptr;

    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override;
    void SceneStart() override;

private:
    // The parameters and both master-data rows are there: the reveal can run.
    bool CanReveal() const;
    void StartBlink();
    void ConnectReveal();
    void ConnectTouchArea();
    void OfferWayHome();
    void RequestCapture();
    // Plays the whole animal animation; one value when it has ended, 7 s after subscription.
    rx::CompletionStream AnimalEffect();
    // Polls once per frame until the screenshot file exists (or the wait limit has passed).
    rx::CompletionStream SaveCapture();

    std::shared_ptr<Parameters> parameters;
    bool revealable = false;
};

} // namespace mivora::result
