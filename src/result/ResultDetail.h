#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "masterdata/Constant.h"
#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MColorResultModel.h"
#include "rx/Observable.h"
#include "windows/MessageWindow.h"

#include <optional>
#include <string>

namespace mivora::result {

// The last view of the result screen: the animal's picture and name, the full description in
// a message window, and the buttons home, share sheet and LINE. Its object stays inactive until
// the result scene opens it.
class ResultDetail : public engine::Component {
public:
    // Set by the layout.
    engine::Image* AnimalImage() const { return animalImage.Get(); }
    void AnimalImage(engine::Image* value) { animalImage = engine::Ref<engine::Image>(value); }
    engine::Label* AnimalNameLabel() const { return animalNameLabel.Get(); }
    void AnimalNameLabel(engine::Label* value) { animalNameLabel = engine::Ref<engine::Label>(value); }
    windows::MessageWindow* ResultMessage() const { return resultMessage.Get(); }
    void ResultMessage(windows::MessageWindow* value) {
        resultMessage = engine::Ref<windows::MessageWindow>(value);
    }
    engine::Button* HomeButton() const { return homeButton.Get(); }
    void HomeButton(engine::Button* value) { homeButton = engine::Ref<engine::Button>(value); }
    engine::Button* TwitterButton() const { return twitterButton.Get(); }
    void TwitterButton(engine::Button* value) { twitterButton = engine::Ref<engine::Button>(value); }
    engine::Button* LineButton() const { return lineButton.Get(); }
    void LineButton(engine::Button* value) { lineButton = engine::Ref<engine::Button>(value); }

    // How long the view takes to fade in; its buttons take no tap until then.
    static constexpr float OpeningSeconds = 0.5f;
    static constexpr double ShareThrottleSeconds = 1.0;

    // Shown in place of a result that cannot be shown, with the way home.
    static constexpr const char* UnavailableMessage =
        "ごめんなさい、結果を表示できませんでした。\nホームに戻って、もう一度診断してみてください。";

    // "Images/03_Result/01_Animal/03_01_16": the type's number without leading zeros.
    static std::string AnimalImagePath(masterdata::Constant::AnimalTypes animalType);
    // Seven lines, each ending with a line feed: the result in one sentence, the colour type
    // with its description and the animal with its description, with a blank line between.
    static std::string Description(const masterdata::MColorResultModel& color,
                                   const masterdata::MAnimalResultModel& animal);
    // The three lines the share sheet gets in front of the store link.
    static std::string ShareText(const masterdata::MColorResultModel& color,
                                 const masterdata::MAnimalResultModel& animal);
    // What the LINE message is built around: the two names written together.
    static std::string LineResult(const masterdata::MColorResultModel& color,
                                  const masterdata::MAnimalResultModel& animal);

    // Fills the view, opens the message window and connects the three buttons. Called once,
    // right after the object was activated.
    void Show(masterdata::Constant::AnimalTypes animalTypes, masterdata::Constant::ColorTypes colorTypes);
    // For a result the screen cannot show: an apology in the message window and only the home
    // button, so the user is never stuck here.
    void ShowUnavailable();

private:
    bool FindRows(masterdata::Constant::AnimalTypes animalTypes, masterdata::Constant::ColorTypes colorTypes);
    void FadeIn();
    void FillView(masterdata::Constant::AnimalTypes animalTypes);
    void OpenMessage(const std::string& message);
    void ConnectHomeButton();
    void ConnectShareButtons();
    void ShareWithSheet();
    void ShareToLine();
    // Where a friend who receives the share can follow it.
    std::string ShareLink() const;
    static rx::CompletionStream Interstitial();
    static void DeleteCapture();

    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::Label> animalNameLabel;
    engine::Ref<windows::MessageWindow> resultMessage;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::Button> lineButton;
    std::optional<masterdata::MColorResultModel> colorResult;
    std::optional<masterdata::MAnimalResultModel> animalResult;
};

} // namespace mivora::result
