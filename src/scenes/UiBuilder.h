#pragma once

#include "base/Color.h"
#include "base/Vector2.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"

#include <string>

namespace mivora::engine {
class Entity;
class Image;
class Button;
} // namespace mivora::engine

namespace mivora::scenes {

// Small helpers for writing layouts as code, so every scene builds its objects the same way.
// Positions are anchored positions in the parent's units (y up); anchors and pivots are 0..1.
class UiBuilder {
public:
    // A root canvas of the 640 x 1136 portrait layout that follows width or height by screen shape.
    static engine::Entity* Canvas(engine::Scene scene, const std::string& name, int sortOrder);
    // A child object with a rectangle: anchored at `anchor` (pivot the same), of `size`, at `position`.
    static engine::Entity* Node(engine::Entity* parent, const std::string& name, Vector2 anchor, Vector2 size,
                                Vector2 position = {});
    // A child that fills its parent.
    static engine::Entity* Fill(engine::Entity* parent, const std::string& name);

    // An image of a packaged sprite (none: a plain colour). Sliced when the sprite has borders.
    static engine::Image* AddImage(engine::Entity* entity, const std::string& spritePath,
                                   Color tint = Color());
    static engine::Image* AddColor(engine::Entity* entity, Color color);
    static engine::Label*
    AddLabel(engine::Entity* entity, const std::string& text, int size, Color color,
             engine::Label::Alignments alignment = engine::Label::Alignments::MiddleCenter,
             bool bold = false);
    // A button whose picture is the sprite, with a bold label filling it.
    static engine::Button* AddButton(engine::Entity* entity, const std::string& spritePath,
                                     const std::string& text, int textSize = 30,
                                     Color textColor = Color::FromHex(0x22304A));
};

} // namespace mivora::scenes
