#pragma once

#include "engine/Entity.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "framework/SceneBase.h"
#include "rx/Disposable.h"
#include "title/HelpGroup.h"
#include "title/ReviewWindow.h"
#include "windows/MessageWindow.h"

#include <string>

namespace mivora::title {

// The home screen: starts its music and the banner, prepares the cloud record of the next
// diagnosis, asks for a review when it is due, and wires play, help and the four links.
class TitleScene : public framework::SceneBase {
public:
    // Set by the layout.
    engine::Button* HelpButton() const { return helpButton.Get(); }
    void HelpButton(engine::Button* value) { helpButton = engine::Ref<engine::Button>(value); }
    title::HelpGroup* HelpGroup() const { return helpGroup.Get(); }
    void HelpGroup(title::HelpGroup* value) { helpGroup = engine::Ref<title::HelpGroup>(value); }
    engine::Button* PlayguideButton() const { return playguideButton.Get(); }
    void PlayguideButton(engine::Button* value) { playguideButton = engine::Ref<engine::Button>(value); }
    engine::Button* PolicyButton() const { return policyButton.Get(); }
    void PolicyButton(engine::Button* value) { policyButton = engine::Ref<engine::Button>(value); }
    engine::Button* TwitterButton() const { return twitterButton.Get(); }
    void TwitterButton(engine::Button* value) { twitterButton = engine::Ref<engine::Button>(value); }
    engine::Button* BlogButton() const { return blogButton.Get(); }
    void BlogButton(engine::Button* value) { blogButton = engine::Ref<engine::Button>(value); }
    windows::MessageWindow* MessageWindow() const { return messageWindow.Get(); }
    void MessageWindow(windows::MessageWindow* value) {
        messageWindow = engine::Ref<windows::MessageWindow>(value);
    }
    // Covers the screen under the message window while the play guide is open.
    engine::Entity* TouchBlock() const { return touchBlock.Get(); }
    void TouchBlock(engine::Entity* value) { touchBlock = engine::Ref<engine::Entity>(value); }
    title::ReviewWindow* ReviewWindow() const { return reviewWindow.Get(); }
    void ReviewWindow(title::ReviewWindow* value) { reviewWindow = engine::Ref<title::ReviewWindow>(value); }
    engine::Button* PlayButton() const { return playButton.Get(); }
    void PlayButton(engine::Button* value) { playButton = engine::Ref<engine::Button>(value); }

    // A link opens once however fast it is tapped: a double click starts one browser.
    static constexpr double LinkThrottleSeconds = 1.0;
    static constexpr const char* TwitterFailedMessage =
        "Twitterのページを開けませんでした。\nしばらくしてから、もう一度お試しください。";

    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override;
    void SceneStart() override;

    // True while the next help tap slides the links out.
    bool IsShowHelp() const { return isShowHelp; }
    const std::string& PlayguideMessage() const { return playguideMessage; }

    // The play guide, one line each, every line ending with a line break.
    static std::string BuildPlayguideMessage();

private:
    // How often the title looks whether its music, still on its way, has come.
    static constexpr double HomeBgmLookSeconds = 0.25;

    void PlayHomeBgm();
    void LookForHomeBgm();
    void WireHelp();
    void WirePlay();
    void WirePlayguide();
    void WireTwitter();
    void WireLinks();
    void OnPlay();
    void OnTwitter();

    engine::Ref<engine::Button> helpButton;
    engine::Ref<title::HelpGroup> helpGroup;
    engine::Ref<engine::Button> playguideButton;
    engine::Ref<engine::Button> policyButton;
    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::Button> blogButton;
    engine::Ref<windows::MessageWindow> messageWindow;
    engine::Ref<engine::Entity> touchBlock;
    engine::Ref<title::ReviewWindow> reviewWindow;
    engine::Ref<engine::Button> playButton;
    rx::Disposable homeBgmWait;
    bool waitingForHomeBgm = false;
    bool isShowHelp = true;
    std::string playguideMessage = BuildPlayguideMessage();
};

} // namespace mivora::title
