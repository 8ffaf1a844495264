#pragma once

#include "engine/Scene.h"

namespace mivora::scenes {

// The app's own notices (results that cannot be saved, master data that cannot be used): one
// message window above every screen and transition, with a veil under it that takes the taps
// meant for the screen behind while it is up. Built into the common scene, which stays for the
// whole run.
class NoticeLayout {
public:
    static constexpr const char* CanvasName = "NoticeCanvas";
    static constexpr const char* WindowPath = "/NoticeCanvas/NoticeWindow";
    static constexpr const char* VeilPath = "/NoticeCanvas/NoticeVeil";
    static constexpr int CanvasOrder = 2000; // above the system canvas and its transitions

    static void Build(engine::Scene scene);
};

} // namespace mivora::scenes
