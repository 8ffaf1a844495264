#pragma once

#include "engine/Ref.h"
#include "rx/Disposable.h"

#include <string>

namespace mivora::engine {
class Engine;
class Entity;
class Label;
} // namespace mivora::engine

namespace mivora::app {

// A short line over every screen for a moment ("コピーしました"): what the desktop did where
// nothing else on screen would show it. It takes no tap, so it never stands in the way; a new
// notice replaces the one showing. It lives in the scene that outlasts every scene change.
class DesktopNotice {
public:
    static constexpr const char* ObjectName = "DesktopNotice";
    static constexpr double ShowSeconds = 2.5;
    // Above the transitions' canvas, so a notice stays readable while the scene changes.
    static constexpr int CanvasSortOrder = 2000;

    explicit DesktopNotice(engine::Engine& engine);
    ~DesktopNotice();
    DesktopNotice(const DesktopNotice&) = delete;
    DesktopNotice& operator=(const DesktopNotice&) = delete;

    void Show(const std::string& text);
    // The text on screen now; empty when no notice shows.
    std::string Text() const;

private:
    void Build();
    void Hide();

    engine::Engine& engine_;
    engine::Ref<engine::Entity> panel_;
    engine::Ref<engine::Label> label_;
    rx::Disposable hideTimer_;
};

} // namespace mivora::app
