#pragma once

#include "engine/Signal.h"
#include "engine/ui/EventSystem.h"

namespace mivora::engine {
class Button;
class Engine;
} // namespace mivora::engine

namespace mivora::app {

// Desktop habits: the number row presses the answer buttons of the control on screen (1 to 9,
// then 0, - and ^ for the tenth to twelfth), and Space or Enter presses the one primary button
// there is (play, a message window's close, the tap message, the touch area). A key clicks the
// button exactly as a tap at its centre would, so its sound and throttle apply and whatever
// covers it blocks the key too.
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
    static engine::Button* PrimaryButton(engine::Engine& engine);

    engine::Engine& engine_;
    engine::EventSystem& events_;
    engine::Signal<engine::EventSystem::Keys>::Connection connection_;
};

} // namespace mivora::app
