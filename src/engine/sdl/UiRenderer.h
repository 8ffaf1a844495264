#pragma once

#include "base/Color.h"
#include "base/Rect.h"
#include "engine/sdl/DrawList.h"
#include "engine/ui/Affine2.h"

#include <memory>

namespace mivora::engine {
class Canvas;
class Entity;
class Image;
class Label;
class Sprite;
} // namespace mivora::engine

namespace mivora::engine::sdl {

class TextureCache;

// Draws the loaded scenes: the screen black, each camera's viewport in its background colour,
// then every root canvas in draw order, clipped to its viewport, its objects in hierarchy
// order with their transforms and alphas multiplied down. Window and offscreen targets share
// this code, so a headless picture is what a user sees.
class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

    // Works out the frame and draws it, unless it would draw exactly what the last frame drew
    // (the target then still shows it) and `evenIfUnchanged` is false. Whether it drew.
    bool DrawFrame(bool evenIfUnchanged = true);

private:
    struct Context {
        Affine2 toScreen;
        Rect rect;
        float alpha = 1.0f;
        float pixelsPerUnit = 1.0f;
    };

    void DrawCameras();
    void DrawCanvas(Canvas& canvas);
    void DrawEntity(Entity& entity, const Context& parent, bool isCanvasRoot, Canvas& canvas);
    void DrawImage(const Image& image, const Context& context, mivora::Color tint);
    void DrawLabel(const Label& label, const Context& context, mivora::Color tint);
    // One quad of the local space, textured with part of a sprite (or plain when none).
    void DrawQuad(const Affine2& toScreen, const Rect& rect, const Rect& uv,
                  const std::shared_ptr<Sprite>& sprite, mivora::Color color, bool snapToPixels);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    DrawList frame_;
    DrawList lastFrame_;
    bool hasDrawn_ = false;
};

} // namespace mivora::engine::sdl
