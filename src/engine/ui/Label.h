#pragma once

#include "base/Rect.h"
#include "base/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mivora::tween {
class Tween;
}

namespace mivora::engine {

class Sprite;

// UTF-8 text in Noto Sans CJK JP, laid out inside its rectangle: lines break where Japanese
// allows it (never before 。、！？」』）ー or small kana, never after 「『（) and between words
// elsewhere; rich-text tags <b>, <color=#rrggbb> and <size=N> style parts of it. The picture
// of the text is made again only when what it shows changes.
class Label : public Graphic {
public:
    enum class FontStyles : int { Regular = 0, Bold = 1 };
    enum class Alignments : int {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    static constexpr int DefaultFontSize = 26;

    const std::string& Text() const { return text_; }
    void Text(std::string value);
    // The text likely to be set next (a typing tween's next character). Its picture is made at
    // a later draw of the present one, a frame where nothing changes, and taken up as it is
    // when that text comes; any other text is made as usual.
    void Upcoming(std::string value);
    // The typing tween that is writing the text out, if any: until it has ended, what the label
    // shows is not yet what it says.
    void TypedBy(std::weak_ptr<const tween::Tween> typing) { typing_ = std::move(typing); }
    bool Typing() const;
    int FontSize() const { return fontSize_; }
    void FontSize(int value);
    FontStyles FontStyle() const { return fontStyle_; }
    void FontStyle(FontStyles value);
    Alignments Alignment() const { return alignment_; }
    void Alignment(Alignments value) { alignment_ = value; }
    // A multiple of the natural line height.
    float LineSpacing() const { return lineSpacing_; }
    void LineSpacing(float value);
    // False: tags are shown as typed.
    bool RichText() const { return richText_; }
    void RichText(bool value);
    // False: lines break only at line feeds and may run out of the rectangle sideways.
    bool Wrap() const { return wrap_; }
    void Wrap(bool value);

    // The text laid out for the current rectangle at `pixelsPerUnit` (1 at the reference
    // resolution). Cached until something that changes it changes.
    const TextLayout::Result& Layout(float pixelsPerUnit = 1.0f) const;
    // Whether the text needs more room than the rectangle has: a line wider than it (a word
    // that cannot break) or more lines than fit its height.
    bool Overflows(float pixelsPerUnit = 1.0f) const;
    // The size the text takes, in layout units.
    Vector2 PreferredSize(float pixelsPerUnit = 1.0f) const;

    // The picture of the text at `pixelsPerUnit`, made on demand; none for empty text or when
    // no font could be opened. Its size is in layout units (the text's own bounds) and its
    // offset places its bottom-left corner in the label's local space.
    std::shared_ptr<engine::Sprite> Rendered(float pixelsPerUnit, Vector2& offset) const;
    // The same for a known local rect (the renderer has it at hand).
    std::shared_ptr<engine::Sprite> Rendered(float pixelsPerUnit, const Rect& localRect,
                                             Vector2& offset) const;

private:
    const TextLayout::Result& LayoutFor(float pixelsPerUnit, Vector2 size) const;
    TextLayout::Result MakeLayout(const std::string& text, float pixelsPerUnit, Vector2 size) const;
    void PrepareUpcoming(float pixelsPerUnit, Vector2 size) const;
    void Invalidate();
    TextLayout::Style BaseStyle() const;

    std::string text_;
    int fontSize_ = DefaultFontSize;
    FontStyles fontStyle_ = FontStyles::Regular;
    Alignments alignment_ = Alignments::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool wrap_ = true;

    mutable TextLayout::Result layout_;
    mutable bool layoutValid_ = false;
    mutable float layoutScale_ = 0.0f;
    mutable Vector2 layoutSize_{};
    mutable std::uint32_t layoutColor_ = 0;
    mutable std::shared_ptr<engine::Sprite> rendered_;
    mutable float renderedScale_ = 0.0f;
    // How often the present picture was handed out: the upcoming one is made only once it was.
    mutable int renderedUses_ = 0;

    // The upcoming text's layout and picture, valid for the scale, size and colour they were made at.
    struct Prepared {
        std::string text;
        bool made = false;
        TextLayout::Result layout;
        std::shared_ptr<engine::Sprite> picture;
        float scale = 0.0f;
        Vector2 size{};
        std::uint32_t color = 0;
    };
    std::string upcoming_;
    mutable Prepared prepared_;
    std::weak_ptr<const tween::Tween> typing_;
};

} // namespace mivora::engine
