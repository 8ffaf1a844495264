#pragma once

#include "base/Vector2.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace mivora::engine {

class Entity;
class Graphic;

// Turns pointer presses and releases (mouse, touch, or injected by automation) into button
// clicks. A press goes to the topmost raycast target under the pointer, searched in reverse
// draw order, and from it to the nearest button at or above it; that button holds the pointer
// until the release, and clicks only when the release lands on it too.
class EventSystem {
public:
    // The keys that stand in for taps on a desktop: the number row, Space or Enter, and Escape
    // (BackSpace too) for the way back.
    enum class Keys : int {
        Digit0 = 0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Minus,
        Caret,
        Space,
        Enter,
        Escape,
    };

    struct PointerEvent {
        enum class Kinds : int { Down = 0, Up, Cancel };
        Kinds kind = Kinds::Up;
        // Screen pixels, origin at the top left.
        Vector2 position;
    };

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running app (the most recently created one), or none.
    static EventSystem* Current();

    // Queued until the next Dispatch, which the engine's input phase runs.
    void QueuePointer(bool down, Vector2 screenPosition);
    // One finger of a touch screen. A second finger that lands while one is down makes the touch
    // a gesture (a pinch): the press is let go without a click, and no finger of it presses
    // anything until all of them are up.
    void QueueFinger(std::int64_t finger, bool down, Vector2 screenPosition);
    // The screen says one finger alone touches it now, the next to come: fingers whose lift was
    // lost on the way are forgotten, so a lost lift never leaves the screen deaf to taps.
    void ForgetFingers();
    // Lets the press go without a click: the touch became something else (the page under it was
    // panned or zoomed). Its release is then ignored.
    void QueueCancel();
    // Dispatched after the pointer events of the same frame, through onKey.
    void QueueKey(Keys key);
    void Dispatch();
    // Presses, releases or keys wait for the next Dispatch.
    bool HasQueued() const { return !queue_.empty() || !keys_.empty(); }

    // The graphic a tap at this screen point would land on, or none.
    static Graphic* RaycastTop(Vector2 screenPosition);
    // The button that graphic hands the tap to, or none.
    static Button* HandlerOf(Graphic* graphic);
    // Whether a tap at the centre of the button would click it now: it is interactable and
    // nothing that takes taps lies on top of it there.
    static bool IsReachable(Button& button);
    // Presses and releases the button as that tap would, when it is reachable, so a key or an
    // automated press goes through the very click a finger makes. True when it clicked.
    static bool Click(Button& button);

    // Every press and what took it, for automation to explain a blocked tap.
    Signal<Vector2, Entity*> onPress;
    Signal<Keys> onKey;

private:
    void Press(Vector2 position);
    // None: let go without a click.
    void Release(std::optional<Vector2> position);

    std::vector<PointerEvent> queue_;
    std::set<std::int64_t> fingers_;
    bool gesture_ = false;
    std::vector<Keys> keys_;
    Ref<Button> pressed_;
    bool pointerDown_ = false;
    EventSystem* previous_ = nullptr;
};

} // namespace mivora::engine
