/*
 * Computes where a rectangle lies from its anchors, pivot, offsets and parent. Nothing is cached:
 * sizes and transforms climb the parents on each call, until a root canvas supplies its own size
 * or the parents run out. Local space has its origin at the pivot, and LocalToParent() links it to
 * the parent's local space, which LocalToCanvas() chains upwards.
 */
#include "engine/ui/Rectangle.h"

#include "engine/Entity.h"
#include "engine/ui/Canvas.h"

namespace mivora::engine {

namespace {

// Each axis has its own fraction, as the pivot's x and y may differ.
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

Rectangle* Rectangle::ParentRectangle() const {
    Entity* parent = GetEntity().Parent();
    return parent ? parent->GetComponent<Rectangle>() : nullptr;
}

Canvas* Rectangle::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Entity* e = &GetEntity(); e; e = e->Parent()) {
        if (Canvas* canvas = e->GetComponent<Canvas>()) {
            // Later finds overwrite earlier ones, so the topmost canvas wins over nested ones.
            found = canvas;
        }
    }
    return found;
}

bool Rectangle::DrivenByCanvas() const {
    Canvas* canvas = GetEntity().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

Rect Rectangle::ParentRect() const {
    Rectangle* parent = ParentRectangle();
    // Without a parent rectangle the empty rect makes the anchors count for nothing, leaving
    // sizeDelta as the size.
    return parent ? parent->LocalRect() : Rect{};
}

Vector2 Rectangle::Size() const {
    if (DrivenByCanvas()) {
        return GetEntity().GetComponent<Canvas>()->Size();
    }
    return LocalRectIn(ParentRect()).Size();
}

Rect Rectangle::LocalRectIn(const Rect& parentRect) const {
    // In a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give 780; a pivot of 0.5 then
    // puts the left edge at -390.
    Vector2 size{parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Solves the formula in LocalRectIn() for sizeDelta, so a later change of the parent or anchors
// alters the size again. On a rectangle driven by its canvas Size() ignores the result.
void Rectangle::Size(Vector2 size) {
    Vector2 parent = ParentRect().Size();
    sizeDelta_ = {size.x - parent.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parent.y * (anchorMax_.y - anchorMin_.y)};
}

Vector3 Rectangle::EulerAngles() const {
    Vector3 sum = localEulerAngles_;
    for (Rectangle* r = ParentRectangle(); r; r = r->ParentRectangle()) {
        sum = sum + r->localEulerAngles_;
    }
    return sum;
}

void Rectangle::EulerAngles(Vector3 value) {
    Rectangle* parent = ParentRectangle();
    localEulerAngles_ = parent ? value - parent->EulerAngles() : value;
}

// The pivot, rotation and scale keep their values.
void Rectangle::Stretch() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

void Rectangle::Place(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    // With the pivot on the anchor, anchor (1, 1) and position (-10, -10) put the top right corner
    // 10 units inside the parent's.
    pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

Rect Rectangle::LocalRect() const {
    Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2 Rectangle::LocalToParent(const Rect& parentRect) const {
    // The pivot picks the reference point between the anchors: anchors 0 to 1 and pivot 0.5 give
    // the parent's middle.
    Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    Vector2 reference{parentRect.x + parentRect.width * anchor.x,
                      parentRect.y + parentRect.height * anchor.y};
    // Scale applies first, then rotation, then the move. Both turn about the local origin, which
    // is the pivot, so another order would swing the rectangle away from its place.
    return Affine2::Translation(reference + anchoredPosition_) * Affine2::Rotation(localEulerAngles_.z) *
           Affine2::Scale(localScale_.x, localScale_.y);
}

Affine2 Rectangle::LocalToCanvas() const {
    if (DrivenByCanvas()) {
        Vector2 size = Size();
        // Moves the origin from the pivot to the canvas's bottom left; this rectangle's own
        // anchors, rotation and scale are not used.
        return Affine2::Translation({size.x * pivot_.x, size.y * pivot_.y});
    }
    Rectangle* parent = ParentRectangle();
    if (!parent) {
        return LocalToParent(Rect{});
    }
    return parent->LocalToCanvas() * LocalToParent(parent->LocalRect());
}

std::array<Vector2, 4> Rectangle::CanvasCorners() const {
    Rect r = LocalRect();
    Affine2 m = LocalToCanvas();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
            m.Apply({r.XMax(), r.y})};
}

Vector2 Rectangle::CanvasCenter() const {
    return LocalToCanvas().Apply(LocalRect().Center());
}

std::optional<Vector2> Rectangle::ScreenCenter() const {
    Canvas* canvas = RootCanvas();
    if (!canvas) {
        return std::nullopt;
    }
    return canvas->CanvasToScreen(CanvasCenter());
}

bool Rectangle::ContainsCanvasPoint(Vector2 point) const {
    Affine2 inverse;
    // A transform that cannot be inverted contains no point.
    if (!LocalToCanvas().Inverse(inverse)) {
        return false;
    }
    return LocalRect().Contains(inverse.Apply(point));
}

} // namespace mivora::engine
