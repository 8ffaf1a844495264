#pragma once

#include "engine/Signal.h"
#include "engine/ui/EventSystem.h"

namespace mivora::engine {
class Button;
class Engine;
} // namespace mivora::engine

namespace mivora::app {

// Desktop habits, so every screen can be finished without a pointer:
//   1 … 9, 0, -, ^   the nth button of the screen on top: the answers of a question, the
//                    buttons of a dialog, of the result's detail, of the help row
//   Space, Enter     the screen's main button (play, a dialog's main answer or とじる, the
//                    result's tap message and touch area, the detail's way home)
//   Escape           back or close where the screen has one (a dialog, the ad's close button ×, the
//                    detail back home, the open help row shut)
// A key clicks the button exactly as a tap at its centre would, so its sound and throttle apply
// and whatever covers it (a window, a blocker, a panel still opening) blocks the key too.
class KeyHabits {
public:
    KeyHabits(engine::Engine& engine, engine::EventSystem& events);
    ~KeyHabits();
    KeyHabits(const KeyHabits&) = delete;
    KeyHabits& operator=(const KeyHabits&) = delete;

    // The button the key would press now, or none.
    static engine::Button* TargetFor(engine::Engine& engine, engine::EventSystem::Keys key);
    // 0 to 11 for the number-row keys, -1 for the others.
    static int AnswerIndexOf(engine::EventSystem::Keys key);

private:
    static engine::Button* AnswerButton(engine::Engine& engine, int index);

    engine::Engine& engine_;
    engine::EventSystem& events_;
    engine::Signal<engine::EventSystem::Keys>::Connection connection_;
};

} // namespace mivora::app
