/*
 * Records a frame's draws as plain commands, compares them with another frame's and replays them
 * to SDL. Begin comes first: it empties the list and sets the target size that DropHidden tests
 * against. Draws are then appended in paint order; those that may cover the whole target go
 * through Add, which can discard what they hide, and Clip and Unclip track the clip for that test.
 * Replay leaves the list unchanged, so it can still be compared afterwards. Textures are held by
 * bare pointer and must live until the replay.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>

namespace mivora::engine::sdl {

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Exact comparison is intended here: even a shift of a fraction of a pixel makes the commands
// differ.
bool Same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

void Modulate(SDL_Texture* texture, DrawList::Rgba color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

} // namespace

// Compares every field whatever the kind. That works because Of starts from a default Command, so
// fields a kind does not use are equal on both sides. A field added to Command must be added here
// too, or a change in it would go unnoticed.
bool DrawList::Command::operator==(const Command& other) const {
    return kind == other.kind && blend == other.blend && color == other.color && Same(rect, other.rect) &&
           Same(target, other.target) && texture == other.texture && textureId == other.textureId &&
           angle == other.angle &&
           std::equal(std::begin(corners), std::end(corners), std::begin(other.corners),
                      [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); });
}

DrawList::Command DrawList::Of(Kind kind, SDL_BlendMode blend, Rgba color) {
    Command command;
    command.kind = kind;
    command.blend = blend;
    command.color = color;
    return command;
}

bool DrawList::operator==(const DrawList& other) const {
    return commands_ == other.commands_;
}

void DrawList::Begin(int width, int height) {
    commands_.clear();
    width_ = width;
    height_ = height;
    // The old clip_ may stay, since it is read only while clipped_ is true.
    clipped_ = false;
}

void DrawList::Unclip() {
    commands_.push_back(Of(Kind::Unclip));
    clipped_ = false;
}

void DrawList::Clip(const SDL_Rect& rect) {
    Command command = Of(Kind::Clip);
    command.rect = rect;
    commands_.push_back(command);
    clipped_ = true;
    // Kept beside the command so that DropHidden knows the clip in force without searching back
    // through the list.
    clip_ = rect;
}

// Covering means reaching past all four edges, not matching them. On an 800 by 600 target, {-10,
// -10, 820, 620} ends at 810 and 610 and counts; {0, 0, 799.5, 600} leaves half a column open and
// does not.
void DrawList::DropHidden(const SDL_FRect& covers) {
    bool wholeTarget = covers.x <= 0.0f && covers.y <= 0.0f &&
                       covers.x + covers.w >= static_cast<float>(width_) &&
                       covers.y + covers.h >= static_cast<float>(height_);
    // A clip smaller than the target would cut the covering draw, and the earlier picture would
    // still show outside it.
    bool clipLetsAllThrough = !clipped_ || (clip_.x <= 0 && clip_.y <= 0 && clip_.x + clip_.w >= width_ &&
                                            clip_.y + clip_.h >= height_);
    if (!wholeTarget || !clipLetsAllThrough) {
        return;
    }
    // Clips stay: they are state, not pixels. The clear stays too: it is nearly free, and a
    // tiled GPU would otherwise load the old picture first.
    commands_.erase(std::remove_if(commands_.begin(), commands_.end(),
                                   [](const Command& c) {
                                       // Clips must keep their order with the draws that follow:
                                       // without them the covering draw could be replayed under a
                                       // clip that was not in force when it was recorded.
                                       return c.kind != Kind::Unclip && c.kind != Kind::Clip &&
                                              c.kind != Kind::Fill;
                                   }),
                    commands_.end());
}

void DrawList::Add(const Command& command, const SDL_FRect& covers) {
    // Both conditions are needed: a blended draw, or one with alpha below 255, leaves the earlier
    // commands in the list even when it spans the target.
    if (command.blend == SDL_BLENDMODE_NONE && command.color.a == 255) {
        // Runs before the push, as the new command is of a kind that DropHidden would remove as
        // well.
        DropHidden(covers);
    }
    commands_.push_back(command);
}

void DrawList::Fill(Rgba color) {
    Command command = Of(Kind::Fill);
    command.color = color;
    commands_.push_back(command);
}

void DrawList::FillRect(const SDL_Rect& rect, Rgba color, SDL_BlendMode blend) {
    Command command = Of(Kind::FillRect, blend, color);
    command.rect = rect;
    // The float copy serves only the covering test; the command keeps the integer rectangle, which
    // Replay draws.
    Add(command, {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                  static_cast<float>(rect.h)});
}

void DrawList::FillRect(const SDL_FRect& rect, Rgba color, SDL_BlendMode blend) {
    Command command = Of(Kind::FillRectF, blend, color);
    command.target = rect;
    Add(command, rect);
}

DrawList::Command DrawList::OfTexture(Kind kind, SDL_BlendMode blend, SDL_Texture* texture,
                                      std::uint64_t textureId, const SDL_Rect& source,
                                      const SDL_FRect& target, Rgba modulation) {
    Command command = Of(kind, blend, modulation);
    command.rect = source;
    command.target = target;
    command.texture = texture;
    command.textureId = textureId;
    return command;
}

void DrawList::Copy(SDL_Texture* texture, std::uint64_t textureId, const SDL_Rect& source,
                    const SDL_FRect& target, Rgba modulation, SDL_BlendMode blend) {
    Add(OfTexture(Kind::Copy, blend, texture, textureId, source, target, modulation), target);
}

void DrawList::CopyRotated(SDL_Texture* texture, std::uint64_t textureId, const SDL_Rect& source,
                           const SDL_FRect& target, double angle, Rgba modulation) {
    Command command =
        OfTexture(Kind::CopyRotated, SDL_BLENDMODE_BLEND, texture, textureId, source, target, modulation);
    command.angle = angle;
    // Bypasses Add: the draw is blended, and a turned rectangle can leave the corners of its
    // target bare, so it must not hide anything.
    commands_.push_back(command);
}

void DrawList::Quad(SDL_Texture* texture, std::uint64_t textureId, const SDL_Vertex (&corners)[4]) {
    Command command = Of(Kind::Quad, SDL_BLENDMODE_BLEND);
    command.texture = texture;
    command.textureId = textureId;
    std::copy(std::begin(corners), std::end(corners), std::begin(command.corners));
    commands_.push_back(command);
}

// Blend mode, draw colour and texture modulation persist in SDL between calls, so each drawing
// case sets what it depends on instead of relying on the command before it.
void DrawList::Replay(SDL_Renderer* renderer) const {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Command& c : commands_) {
        switch (c.kind) {
        case Kind::Unclip:
            SDL_RenderSetClipRect(renderer, nullptr);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(renderer, &c.rect);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(renderer);
            break;
        case Kind::FillRect:
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.rect);
            break;
        case Kind::FillRectF:
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.target);
            break;
        case Kind::Copy:
            Modulate(c.texture, c.color);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderCopyF(renderer, c.texture, &c.rect, &c.target);
            break;
        case Kind::CopyRotated:
            Modulate(c.texture, c.color);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            // The null centre turns the picture about the middle of its target; the angle is in
            // degrees, clockwise.
            SDL_RenderCopyExF(renderer, c.texture, &c.rect, &c.target, c.angle, nullptr, SDL_FLIP_NONE);
            break;
        case Kind::Quad:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            if (c.texture) {
                // The corners carry their own colours, and a tint left on the texture by an
                // earlier Copy would multiply into them.
                Modulate(c.texture, {255, 255, 255, 255});
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(renderer, c.texture, c.corners, 4, indices, 6);
            break;
        }
    }
}

} // namespace mivora::engine::sdl
