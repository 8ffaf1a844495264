#pragma once

#include "framework/SceneBase.h"

#include <string>

namespace mivora::engine {
class Button;
class Entity;
} // namespace mivora::engine

namespace mivora::windows {
class MessageWindow;
}

namespace mivora::title {

class HelpGroup;
class ReviewWindow;

// The home screen: starts its music and the banner, prepares the cloud record of the next
// diagnosis, asks for a review when it is due, and wires play, help and the four links.
class TitleScene : public framework::SceneBase {
public:
    // Set by the layout.
    engine::Button* helpButton = nullptr;
    HelpGroup* helpGroup = nullptr;
    engine::Button* playguideButton = nullptr;
    engine::Button* policyButton = nullptr;
    engine::Button* twitterButton = nullptr;
    engine::Button* blogButton = nullptr;
    windows::MessageWindow* messageWindow = nullptr;
    // Covers the screen under the message window while the play guide is open.
    engine::Entity* touchBlock = nullptr;
    ReviewWindow* reviewWindow = nullptr;
    engine::Button* playButton = nullptr;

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
    void WireHelp();
    void WirePlay();
    void WirePlayguide();
    void WireTwitter();
    void WireLinks();
    void OnPlay();
    void OnTwitter();

    bool isShowHelp = true;
    std::string playguideMessage = BuildPlayguideMessage();
};

} // namespace mivora::title
