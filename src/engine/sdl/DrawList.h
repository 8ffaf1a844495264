#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace mivora::engine::sdl {

// The renderer calls of one frame, kept as data so a frame can be compared with the one before
// it and sent to SDL only when the picture changes. Most frames of a running tween (a text that
// types itself out, a timer) show exactly what the last one showed; on a phone each drawn frame
// costs the browser a copy of the whole canvas, so an unchanged one is better not drawn at all.
class DrawList {
public:
    struct Rgba {
        Uint8 r;
        Uint8 g;
        Uint8 b;
        Uint8 a;
        bool operator==(const Rgba&) const = default;
    };

    // Starts a new frame for a target of this size.
    void Begin(int width, int height);
    bool Empty() const { return commands_.empty(); }
    std::size_t Size() const { return commands_.size(); }

    // No clip rect: the whole target.
    void Unclip();
    void Clip(const SDL_Rect& rect);
    // The whole target (within the clip) in one colour, no blending.
    void Fill(Rgba color);
    void FillRect(const SDL_Rect& rect, Rgba color, SDL_BlendMode blend);
    void FillRect(const SDL_FRect& rect, Rgba color, SDL_BlendMode blend);
    // `textureId` tells textures apart beyond their pointer, which SDL may hand out again once
    // a texture is destroyed. SDL_BLENDMODE_NONE only for a texture that is opaque all over
    // and drawn at full alpha: the same picture at less cost.
    void Copy(SDL_Texture* texture, std::uint64_t textureId, const SDL_Rect& source, const SDL_FRect& target,
              Rgba modulation, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void CopyRotated(SDL_Texture* texture, std::uint64_t textureId, const SDL_Rect& source,
                     const SDL_FRect& target, double angle, Rgba modulation);
    // Two triangles 0-1-2 and 0-2-3 of four corners, blended; plain when `texture` is null.
    void Quad(SDL_Texture* texture, std::uint64_t textureId, const SDL_Vertex (&corners)[4]);

    // Sends every call to `renderer`, in order.
    void Replay(SDL_Renderer* renderer) const;

    bool operator==(const DrawList& other) const;

private:
    enum class Kind : std::uint8_t { Unclip, Clip, Fill, FillRect, FillRectF, Copy, CopyRotated, Quad };
    struct Command {
        Kind kind = Kind::Unclip;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        Rgba color{};
        SDL_Rect rect{};
        SDL_FRect target{};
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        double angle = 0.0;
        SDL_Vertex corners[4]{};
        bool operator==(const Command& other) const;
    };

    static Command Of(Kind kind, SDL_BlendMode blend = SDL_BLENDMODE_NONE, Rgba color = {});
    // A copy of part of a texture, plain or rotated.
    static Command OfTexture(Kind kind, SDL_BlendMode blend, SDL_Texture* texture, std::uint64_t textureId,
                             const SDL_Rect& source, const SDL_FRect& target, Rgba modulation);
    // An unblended draw over the whole of what the clip lets through, where that is the whole
    // target: nothing drawn before it can show, so it need not be drawn (on a phone's software
    // GL a full-screen layer is the dearest part of a frame).
    void Add(const Command& command, const SDL_FRect& covers);
    void DropHidden(const SDL_FRect& covers);

    std::vector<Command> commands_;
    int width_ = 0;
    int height_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{};
};

} // namespace mivora::engine::sdl
