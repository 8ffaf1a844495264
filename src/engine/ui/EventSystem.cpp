/*
 * Queues pointer, finger and key input and, in Dispatch, turns it into presses, releases and
 * clicks on the topmost graphic. Finger input is first reduced to a single pointer, which a second
 * finger cancels. A press climbs from the graphic it hits to the nearest active button and
 * remembers it; the release repeats the search and can click only if it arrives at the same
 * button. IsReachable and Click use that search directly, without the queue.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Entity.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rectangle.h"

namespace mivora::engine {

namespace {

EventSystem*& CurrentSystem() {
    static EventSystem* current = nullptr;
    return current;
}

bool IsHittable(const Graphic& graphic) {
    return graphic.RaycastTarget() && graphic.IsActiveAndEnabled() &&
           AlphaGroup::HierarchyBlocksRaycasts(graphic.GetEntity());
}

// Where an entity's rectangle lies: the same walk down the tree as drawing.
struct Placement {
    Affine2 toCanvas;
    Rect rect;
};

// The point is taken back into the rectangle's local space, so rotated and scaled elements are
// tested exactly. One scaled to zero has no inverse and is never hit.
bool Contains(const Placement& placement, Vector2 canvasPoint) {
    Affine2 inverse;
    return placement.toCanvas.Inverse(inverse) && placement.rect.Contains(inverse.Apply(canvasPoint));
}

// Children draw after (on top of) their parent and later siblings on top of earlier ones, so
// the search runs the draw order backwards: last child first, the entity itself last.
Graphic* TopmostIn(Entity& entity, const Placement& parent, bool isCanvasRoot, Vector2 canvasPoint) {
    if (!entity.ActiveSelf() || entity.IsDestroyed()) {
        return nullptr;
    }
    // An entity without a Rectangle hands its parent's placement on to its children unchanged.
    Placement placement = parent;
    if (Rectangle* rect = entity.GetComponent<Rectangle>()) {
        placement.toCanvas =
            isCanvasRoot ? rect->LocalToCanvas() : parent.toCanvas * rect->LocalToParent(parent.rect);
        placement.rect = isCanvasRoot ? rect->LocalRect() : rect->LocalRectIn(parent.rect);
    }
    // Children are searched even when the point lies outside this entity, so a child that sticks
    // out of its parent can still be hit.
    const auto& children = entity.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* hit = TopmostIn(**it, placement, false, canvasPoint)) {
            return hit;
        }
    }
    auto graphics = entity.GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (IsHittable(**it) && Contains(placement, canvasPoint)) {
            return *it;
        }
    }
    return nullptr;
}

} // namespace

EventSystem::EventSystem() {
    previous_ = CurrentSystem();
    CurrentSystem() = this;
}

EventSystem::~EventSystem() {
    // Puts back the system that was current at construction, so nested systems must be destroyed
    // in reverse order of creation.
    CurrentSystem() = previous_;
}

EventSystem* EventSystem::Current() {
    return CurrentSystem();
}

void EventSystem::QueuePointer(bool down, Vector2 screenPosition) {
    queue_.push_back({down ? PointerEvent::Kinds::Down : PointerEvent::Kinds::Up, screenPosition});
}

void EventSystem::QueueFinger(std::int64_t finger, bool down, Vector2 screenPosition) {
    if (down) {
        fingers_.insert(finger);
        if (fingers_.size() == 1 && !gesture_) {
            QueuePointer(true, screenPosition);
        } else if (!gesture_) {
            // The cancel is queued once per gesture, and the gesture lasts until the last finger
            // lifts. Down 1, down 2, up 1, down 3, up 2, up 3 queues just a Down and a Cancel.
            gesture_ = true;
            QueueCancel();
        }
        return;
    }
    fingers_.erase(finger);
    if (!gesture_) {
        QueuePointer(false, screenPosition);
    } else if (fingers_.empty()) {
        gesture_ = false;
    }
}

void EventSystem::ForgetFingers() {
    fingers_.clear();
    gesture_ = false;
}

void EventSystem::QueueCancel() {
    queue_.push_back({PointerEvent::Kinds::Cancel, {}});
}

void EventSystem::QueueKey(Keys key) {
    keys_.push_back(key);
}

void EventSystem::Dispatch() {
    // The queue is emptied before handlers run, so pointer events they add wait for the next
    // Dispatch. Keys are taken afterwards, so a key queued by a pointer handler still goes out in
    // this call.
    auto events = std::move(queue_);
    queue_.clear();
    for (const PointerEvent& e : events) {
        switch (e.kind) {
        case PointerEvent::Kinds::Down:
            Press(e.position);
            break;
        case PointerEvent::Kinds::Up:
            Release(e.position);
            break;
        case PointerEvent::Kinds::Cancel:
            Release(std::nullopt);
            break;
        }
    }
    auto keys = std::move(keys_);
    keys_.clear();
    for (Keys key : keys) {
        onKey.Emit(key);
    }
}

Graphic* EventSystem::RaycastTop(Vector2 screenPosition) {
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->PixelRect().Contains(screenPosition)) {
            continue;
        }
        if (Graphic* hit =
                TopmostIn(canvas->GetEntity(), Placement{}, true, canvas->ScreenToCanvas(screenPosition))) {
            return hit;
        }
    }
    return nullptr;
}

Button* EventSystem::HandlerOf(Graphic* graphic) {
    for (Entity* e = graphic ? &graphic->GetEntity() : nullptr; e; e = e->Parent()) {
        for (Button* button : e->GetComponents<Button>()) {
            // A disabled button is passed over in favour of one further up, but a non-interactable
            // one is still returned and so absorbs the tap.
            if (button->IsActiveAndEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

bool EventSystem::IsReachable(Button& button) {
    auto* rect = button.GetEntity().GetComponent<Rectangle>();
    std::optional<Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt;
    if (!centre || !button.IsInteractable()) {
        return false;
    }
    // A graphic in front of the centre makes the button unreachable, unless it belongs to the
    // button's own subtree and leads back to it.
    return HandlerOf(RaycastTop(*centre)) == &button;
}

bool EventSystem::Click(Button& button) {
    if (!IsReachable(button)) {
        return false;
    }
    button.PointerDown();
    button.PointerUp(true);
    return true;
}

void EventSystem::Press(Vector2 position) {
    // A second press without a release (a lost event): the first one ends quietly.
    Release(std::nullopt);
    pointerDown_ = true;
    Graphic* hit = RaycastTop(position);
    Button* button = HandlerOf(hit);
    pressed_ = Ref<Button>(button);
    onPress.Emit(position, hit ? &hit->GetEntity() : nullptr);
    if (button) {
        button->PointerDown();
    }
}

void EventSystem::Release(std::optional<Vector2> position) {
    // Ignores an Up that arrives after a Cancel has already ended the press.
    if (!pointerDown_) {
        return;
    }
    pointerDown_ = false;
    Button* button = pressed_.Get();
    pressed_.Reset();
    if (button) {
        // Without a position the button gets false: it leaves its pressed state and does not
        // click.
        button->PointerUp(position && HandlerOf(RaycastTop(*position)) == button);
    }
}

} // namespace mivora::engine
