#pragma once

#include "base/Rect.h"
#include "base/Vector2.h"
#include "base/Vector3.h"
#include "engine/Component.h"
#include "engine/ui/Affine2.h"

#include <array>
#include <optional>

namespace mivora::engine {

class Canvas;

// The layout rectangle of a user-interface object, in its parent's layout units with y up.
// The anchors are fractions of the parent's rectangle; the anchored position places this
// rectangle's pivot relative to the anchors' reference point; the size follows the anchors
// plus sizeDelta. Rotation (z of the Euler angles, degrees, counter-clockwise) and scale turn
// and grow the rectangle about its pivot. Children of a rectangle lay out inside it.
//
// The rectangle on a root canvas's object is driven by the canvas: it covers the canvas.
class Rectangle : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(Vector2 value) { anchorMin_ = value; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(Vector2 value) { anchorMax_ = value; }
    Vector2 Pivot() const { return pivot_; }
    void Pivot(Vector2 value) { pivot_ = value; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void AnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(Vector2 value) { sizeDelta_ = value; }

    // The actual size: the parent's size times the anchor span, plus sizeDelta.
    Vector2 Size() const;
    // Sets sizeDelta so that Size() becomes `size` under the current anchors.
    void Size(Vector2 size);

    Vector3 LocalEulerAngles() const { return localEulerAngles_; }
    void LocalEulerAngles(Vector3 value) { localEulerAngles_ = value; }
    // The rotation in world space: the angles of every rectangle up to the canvas, summed
    // (only z turns a 2D layout). Setting it keeps the parents and changes the local angles;
    // angles are never wrapped, so a tween can turn beyond 360 degrees.
    Vector3 EulerAngles() const;
    void EulerAngles(Vector3 value);
    Vector3 LocalScale() const { return localScale_; }
    void LocalScale(Vector3 value) { localScale_ = value; }

    // Anchors 0..1 with no offsets: fills the parent.
    void Stretch();
    // Anchors and pivot at one point of the parent (0..1 each), with a fixed size.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {});

    // This rectangle in its own local space: the pivot is the origin.
    Rect LocalRect() const;
    // From this rectangle's local space to the canvas (canvas units, origin at the canvas's
    // bottom left, y up).
    Affine2 LocalToCanvas() const;
    // The local transform inside the parent's local space, given the parent's local rect.
    Affine2 LocalToParent(const Rect& parentRect) const;
    // LocalRect for a given parent rect: drawing and hit-testing walk down the tree with it
    // instead of climbing to the canvas for every rectangle.
    Rect LocalRectIn(const Rect& parentRect) const;
    // Corners in canvas units: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> CanvasCorners() const;
    Vector2 CanvasCenter() const;
    // Whether a point in canvas units lies inside the (rotated, scaled) rectangle.
    bool ContainsCanvasPoint(Vector2 point) const;

    Rectangle* ParentRectangle() const;
    // The root canvas this rectangle belongs to, or none.
    Canvas* RootCanvas() const;
    // The screen pixel at the centre of the rectangle, where a tap on it lands; none when it
    // is on no canvas.
    std::optional<Vector2> ScreenCenter() const;

private:
    // The rectangle of the parent in its local space, or the canvas's when this one is a root.
    Rect ParentRect() const;
    bool DrivenByCanvas() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 localEulerAngles_{};
    Vector3 localScale_ = Vector3::One();
};

} // namespace mivora::engine
