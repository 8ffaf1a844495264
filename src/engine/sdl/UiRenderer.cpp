/*
 * Records the whole UI into a frame of draw commands and replays it on the SDL renderer only when
 * it differs from the previous frame or the caller insists. Camera backgrounds come first, then
 * each root canvas, whose entities are walked depth first with transform, rectangle and alpha
 * passed down in a Context. Images and labels both end in DrawQuad, which picks the simplest
 * command that can show the quad. Textures come from the cache, which is purged once the frames
 * have been compared.
 */
#include "engine/sdl/UiRenderer.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace mivora::engine::sdl {

namespace {

constexpr double RadiansToDegrees = 180.0 / 3.14159265358979323846;

// Clamping first keeps colours outside 0 to 1 from wrapping in the cast; 0.5 becomes 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

mivora::Color Multiply(mivora::Color a, mivora::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounds the edges and not the size, so rectangles that share an edge still meet. From 10.4 with
// width 10.4 the edges are 10 and 21, giving width 11, and a neighbour starting at 20.8 begins at
// 21.
SDL_Rect ToSdl(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x));
    int y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.XMax()));
    int y1 = static_cast<int>(std::lround(r.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The tint a button puts on the graphics of its own object.
mivora::Color ButtonTint(const Entity& entity) {
    // Only the first enabled button counts; without one, white leaves the graphics unchanged.
    for (Button* button : entity.GetComponents<Button>()) {
        if (button->Enabled()) {
            return button->CurrentTint();
        }
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

float GroupAlpha(const Entity& entity) {
    float alpha = 1.0f;
    for (AlphaGroup* group : entity.GetComponents<AlphaGroup>()) {
        if (group->Enabled()) {
            alpha *= group->Alpha();
        }
    }
    return alpha;
}

} // namespace

bool UiRenderer::DrawFrame(bool evenIfUnchanged) {
    // Moves the frame recorded last time into lastFrame_, where the comparison below expects it.
    std::swap(frame_, lastFrame_);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    frame_.Begin(width, height);
    frame_.Unclip();
    frame_.Fill({0, 0, 0, 255});
    DrawCameras();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        DrawCanvas(*canvas);
    }
    frame_.Unclip();
    // The first frame is drawn regardless, since there is nothing on screen yet for it to match.
    bool draw = evenIfUnchanged || !hasDrawn_ || !(frame_ == lastFrame_);
    if (draw) {
        frame_.Replay(renderer_);
        hasDrawn_ = true;
    }
    // Only now: the frame just compared may still name textures of sprites that are gone.
    textures_.Purge();
    return draw;
}

void UiRenderer::DrawCameras() {
    std::vector<Camera*> cameras;
    for (const Scene& scene : Engine::Current().Scenes().AllScenes()) {
        for (Entity* root : scene.RootObjects()) {
            for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
                if (camera->IsActiveAndEnabled()) {
                    cameras.push_back(camera);
                }
            }
        }
    }
    // Lower depths are painted first and so end up underneath. The stable sort keeps cameras of
    // equal depth in scene order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* camera : cameras) {
        mivora::Color c = camera->BackgroundColor();
        frame_.FillRect(ToSdl(camera->PixelRect()), {Channel(c.r), Channel(c.g), Channel(c.b), 255},
                        SDL_BLENDMODE_NONE);
    }
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
    Rect pixels = canvas.PixelRect();
    SDL_Rect clip = ToSdl(pixels);
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    frame_.Clip(clip);
    float scale = canvas.ScaleFactor();
    // With scale 2 and an 800 by 600 canvas at the origin, the canvas point (10, 20) lands on
    // screen at (20, 560).
    Context root;
    // Canvas units have y up from the bottom left; the screen has y down from the top left.
    root.toScreen = Affine2{scale, 0.0f, 0.0f, -scale, pixels.x, pixels.y + pixels.height};
    root.pixelsPerUnit = scale;
    DrawEntity(canvas.GetEntity(), root, true, canvas);
}

void UiRenderer::DrawEntity(Entity& entity, const Context& parent, bool isCanvasRoot, Canvas& canvas) {
    if (!entity.ActiveSelf() || entity.IsDestroyed()) {
        return;
    }
    Context context = parent;
    // An entity without a Rectangle keeps its parent's transform and rectangle, so its children
    // are laid out as if it were not there.
    if (Rectangle* rect = entity.GetComponent<Rectangle>()) {
        context.toScreen = isCanvasRoot ? parent.toScreen * rect->LocalToCanvas()
                                        : parent.toScreen * rect->LocalToParent(parent.rect);
        context.rect = isCanvasRoot ? rect->LocalRect() : rect->LocalRectIn(parent.rect);
    }
    // Alpha multiplies down the tree: a group of 0.5 inside another of 0.5 shows at 0.25. At 0 the
    // whole subtree is skipped, since no descendant could become visible again.
    context.alpha *= GroupAlpha(entity);
    if (context.alpha <= 0.0f) {
        return;
    }
    // Applies to this entity's own graphics and is not passed on to the children.
    mivora::Color tint = ButtonTint(entity);
    for (const auto& component : entity.Components()) {
        if (!component->Enabled() || component->IsDestroyed()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawImage(*image, context, tint);
        } else if (auto* label = dynamic_cast<const Label*>(component.get())) {
            DrawLabel(*label, context, tint);
        }
    }
    // Children come after the entity's own components and so paint over them; later siblings cover
    // earlier ones.
    auto children = entity.Children();
    for (const auto& child : children) {
        DrawEntity(*child, context, false, canvas);
    }
}

void UiRenderer::DrawImage(const Image& image, const Context& context, mivora::Color tint) {
    mivora::Color color = Multiply(image.Color(), tint);
    color.a *= context.alpha;
    if (color.a <= 0.0f) {
        return;
    }
    auto sprite = image.Sprite();
    for (const Image::Quad& quad : image.Quads(context.rect)) {
        DrawQuad(context.toScreen, quad.rect, quad.uv, sprite, color, false);
    }
}

void UiRenderer::DrawLabel(const Label& label, const Context& context, mivora::Color tint) {
    // White in place of the label's colour, because the rendered picture brings its text colours
    // with it; only the label's alpha is applied here.
    mivora::Color color = Multiply({1.0f, 1.0f, 1.0f, label.Color().a}, tint);
    color.a *= context.alpha;
    if (color.a <= 0.0f || label.Text().empty()) {
        return;
    }
    Vector2 offset;
    auto picture = label.Rendered(context.pixelsPerUnit, context.rect, offset);
    if (!picture) {
        return;
    }
    Rect rect{offset.x, offset.y, picture->Width(), picture->Height()};
    DrawQuad(context.toScreen, rect, {0.0f, 0.0f, 1.0f, 1.0f}, picture, color, true);
}

void UiRenderer::DrawQuad(const Affine2& m, const Rect& rect, const Rect& uv,
                          const std::shared_ptr<Sprite>& sprite, mivora::Color color, bool snapToPixels) {
    SDL_Texture* texture = textures_.Get(sprite);
    // No sprite means a plain coloured shape, but a sprite without a texture draws nothing, rather
    // than a solid block in its place.
    if (sprite && !texture) {
        return;
    }
    Uint8 r = Channel(color.r);
    Uint8 g = Channel(color.g);
    Uint8 b = Channel(color.b);
    Uint8 a = Channel(color.a);
    Vector2 topLeft = m.Apply({rect.x, rect.YMax()});
    // The lengths of the transformed unit axes give the scale even when the quad is rotated.
    float scaleX = std::hypot(m.a, m.b);
    float scaleY = std::hypot(m.c, m.d);
    float width = rect.width * scaleX;
    float height = rect.height * scaleY;
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    bool axisAligned = m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d < 0.0f;
    // The axes must still be perpendicular, with a tolerance relative to their lengths. The
    // determinant is negative for an unmirrored quad because y flips between canvas and screen.
    bool rotatedOnly = std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * scaleX * scaleY && m.Determinant() < 0.0f;
    if (snapToPixels && axisAligned) {
        // Text keeps its own pixel size, so its glyphs stay as sharp as they were drawn.
        width = std::round(width);
        height = std::round(height);
    }
    SDL_Rect source{};
    std::uint64_t textureId = sprite ? sprite->Id() : 0;
    if (sprite) {
        int pw = sprite->PixelWidth();
        int ph = sprite->PixelHeight();
        // Texture coordinates count up from the bottom, pixel rows down from the top. In a sprite
        // 64 pixels high, uv.y 0.75 with height 0.25 gives row 0 and 16 rows.
        source = {static_cast<int>(std::lround(uv.x * static_cast<float>(pw))),
                  static_cast<int>(std::lround((1.0f - uv.YMax()) * static_cast<float>(ph))),
                  static_cast<int>(std::lround(uv.width * static_cast<float>(pw))),
                  static_cast<int>(std::lround(uv.height * static_cast<float>(ph)))};
    }
    if (axisAligned) {
        // Whole pixels on every edge: neighbouring slices of an image then meet without a seam.
        float left = std::round(topLeft.x);
        float top = std::round(topLeft.y);
        SDL_FRect dst{left, top, std::round(topLeft.x + width) - left, std::round(topLeft.y + height) - top};
        // Rounding can leave nothing of a thin quad: from 10.6 to 11.2 both edges become 11.
        if (dst.w <= 0.0f || dst.h <= 0.0f) {
            return;
        }
        if (texture) {
            // Blending can be skipped only when both the colour's alpha and every texture pixel
            // are full.
            bool opaque = a == 255 && textures_.Opaque(*sprite);
            frame_.Copy(texture, textureId, source, dst, {r, g, b, a},
                        opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        } else {
            // Opaque fills (backgrounds) need no blending, which the software renderer does slowly.
            frame_.FillRect(dst, {r, g, b, a}, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        return;
    }
    if (rotatedOnly && texture) {
        // Rotation about the quad's centre: SDL's angle is clockwise on screen, as is the
        // direction of the local x axis here (screen y runs down).
        Vector2 center = m.Apply(rect.Center());
        // The box is given unrotated around the centre, and the angle turns it. A local x axis
        // that points straight down the screen gives 90 degrees.
        SDL_FRect dst{center.x - width * 0.5f, center.y - height * 0.5f, width, height};
        double angle = std::atan2(m.b, m.a) * RadiansToDegrees;
        frame_.CopyRotated(texture, textureId, source, dst, angle, {r, g, b, a});
        return;
    }
    // Anything else (skewed, mirrored, plain rotated shapes): two triangles.
    Vector2 corners[4] = {m.Apply({rect.x, rect.YMax()}), m.Apply({rect.XMax(), rect.YMax()}),
                          m.Apply({rect.XMax(), rect.y}), m.Apply({rect.x, rect.y})};
    float u0 = uv.x;
    float u1 = uv.XMax();
    float v0 = 1.0f - uv.YMax();
    float v1 = 1.0f - uv.y;
    SDL_Vertex vertices[4];
    // Listed in the same order as the corners: top left, top right, bottom right, bottom left in
    // the quad's own space.
    float us[4] = {u0, u1, u1, u0};
    float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {{corners[i].x, corners[i].y}, {r, g, b, a}, {us[i], vs[i]}};
    }
    frame_.Quad(texture, textureId, vertices);
}

} // namespace mivora::engine::sdl
