/*
 * Keeps a text's layout and picture in step with the text, style, scale, size and colour they were
 * made from. Text and the style setters here drop both through Invalidate; the const Layout and
 * Rendered calls rebuild them on demand in mutable fields. A second slot holds the text expected
 * next: Upcoming names it, a repeated Rendered call fills it, and Text moves it into place when
 * the guess was right.
 */
#include "engine/ui/Label.h"

#include "engine/Sprite.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/TextRenderer.h"
#include "tween/Tween.h"

#include <cmath>

namespace mivora::engine {

namespace {

// Clamped before rounding: 0.5 gives 128 and 1.2 gives 255. Alpha is left out, so a fade does not
// change the layout's colour key and the picture is kept.
std::uint32_t ToRgb(const mivora::Color& c) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// The alignments run row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 here and 5
// / 3 = 1 gives 0.5 in AlignY. Both depend on that order.
float AlignX(Label::Alignments a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}

// 0 top, 0.5 middle, 1 bottom.
float AlignY(Label::Alignments a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

} // namespace

void Label::Text(std::string value) {
    if (value == text_) {
        return;
    }
    if (prepared_.made && value == prepared_.text) {
        text_ = std::move(value);
        upcoming_.clear();
        layout_ = std::move(prepared_.layout);
        // Valid only under the keys it was made with: if the scale, size or colour differs at the
        // next draw, LayoutFor sees the mismatch and lays the text out again.
        layoutValid_ = true;
        layoutScale_ = prepared_.scale;
        layoutSize_ = prepared_.size;
        layoutColor_ = prepared_.color;
        rendered_ = std::move(prepared_.picture);
        renderedScale_ = prepared_.scale;
        renderedUses_ = 0;
        prepared_ = {};
        return;
    }
    text_ = std::move(value);
    Invalidate();
}

bool Label::Typing() const {
    // The label does not keep the tween alive; one that is already gone counts as ended.
    std::shared_ptr<const tween::Tween> typing = typing_.lock();
    return typing && typing->IsActive();
}

void Label::Upcoming(std::string value) {
    if (value == text_ || value == prepared_.text) {
        return;
    }
    upcoming_ = std::move(value);
    prepared_ = {};
}

void Label::FontSize(int value) {
    if (value != fontSize_) {
        // Zero and negative sizes fall back to the default.
        fontSize_ = value > 0 ? value : DefaultFontSize;
        Invalidate();
    }
}

void Label::FontStyle(FontStyles value) {
    fontStyle_ = value;
    Invalidate();
}

void Label::LineSpacing(float value) {
    lineSpacing_ = value;
    Invalidate();
}

void Label::RichText(bool value) {
    richText_ = value;
    Invalidate();
}

void Label::Wrap(bool value) {
    wrap_ = value;
    Invalidate();
}

void Label::Invalidate() {
    layoutValid_ = false;
    rendered_.reset();
    // Made in the old style, so it goes too; upcoming_ stays, and a later draw can prepare it
    // afresh.
    prepared_ = {};
}

TextLayout::Style Label::BaseStyle() const {
    return {fontStyle_ == FontStyles::Bold, fontSize_, ToRgb(Color())};
}

const TextLayout::Result& Label::Layout(float pixelsPerUnit) const {
    return LayoutFor(pixelsPerUnit, GetRectangle().Size());
}

const TextLayout::Result& Label::LayoutFor(float pixelsPerUnit, Vector2 size) const {
    std::uint32_t rgb = ToRgb(Color());
    if (layoutValid_ && layoutScale_ == pixelsPerUnit && layoutSize_ == size && layoutColor_ == rgb) {
        return layout_;
    }
    layout_ = MakeLayout(text_, pixelsPerUnit, size);
    layoutValid_ = true;
    layoutScale_ = pixelsPerUnit;
    layoutSize_ = size;
    layoutColor_ = rgb;
    // The picture shows the old layout, so it must go even when its scale still matches.
    rendered_.reset();
    return layout_;
}

TextLayout::Result Label::MakeLayout(const std::string& text, float pixelsPerUnit, Vector2 size) const {
    TextLayout::Style base = BaseStyle();
    auto runs = richText_ ? TextLayout::ParseRichText(text, base) : TextLayout::PlainText(text, base);
    for (auto& run : runs) {
        // Whole pixels, at least one: size 26 at a scale of 1.5 becomes 39.
        run.style.size =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(run.style.size) * pixelsPerUnit)));
    }
    // Layout works in pixels, so the width is scaled as well; a negative one stands for no
    // wrapping.
    float maxWidth = wrap_ ? size.x * pixelsPerUnit : -1.0f;
    return TextLayout::Layout(runs, maxWidth, lineSpacing_, TextRenderer::Current());
}

void Label::PrepareUpcoming(float pixelsPerUnit, Vector2 size) const {
    std::uint32_t rgb = ToRgb(Color());
    if (upcoming_.empty() ||
        (prepared_.made && prepared_.text == upcoming_ && prepared_.scale == pixelsPerUnit &&
         prepared_.size == size && prepared_.color == rgb)) {
        return;
    }
    prepared_.text = upcoming_;
    prepared_.layout = MakeLayout(upcoming_, pixelsPerUnit, size);
    prepared_.picture =
        TextRenderer::Current().Render(prepared_.layout, AlignX(alignment_), 1.0f / pixelsPerUnit);
    prepared_.scale = pixelsPerUnit;
    prepared_.size = size;
    prepared_.color = rgb;
    prepared_.made = true;
}

bool Label::Overflows(float pixelsPerUnit) const {
    const auto& layout = Layout(pixelsPerUnit);
    // Half a pixel of slack: rounding of glyph metrics must not count as overflowing.
    return layout.overflowsWidth || layout.height > GetRectangle().Size().y * pixelsPerUnit + 0.5f;
}

Vector2 Label::PreferredSize(float pixelsPerUnit) const {
    const auto& layout = Layout(pixelsPerUnit);
    return {layout.width / pixelsPerUnit, layout.height / pixelsPerUnit};
}

std::shared_ptr<engine::Sprite> Label::Rendered(float pixelsPerUnit, Vector2& offset) const {
    return Rendered(pixelsPerUnit, GetRectangle().LocalRect(), offset);
}

std::shared_ptr<engine::Sprite> Label::Rendered(float pixelsPerUnit, const Rect& r, Vector2& offset) const {
    // This refers to layout_ itself; PrepareUpcoming writes only to prepared_, so the reference
    // still holds below.
    const auto& layout = LayoutFor(pixelsPerUnit, r.Size());
    if (!rendered_ || renderedScale_ != pixelsPerUnit) {
        rendered_ = TextRenderer::Current().Render(layout, AlignX(alignment_), 1.0f / pixelsPerUnit);
        renderedScale_ = pixelsPerUnit;
        renderedUses_ = 0;
    } else if (renderedUses_ > 0) {
        // The picture was already shown in an earlier frame: this one has time for the next.
        PrepareUpcoming(pixelsPerUnit, r.Size());
    }
    ++renderedUses_;
    if (!rendered_) {
        return nullptr;
    }
    float blockWidth = layout.width / pixelsPerUnit;
    float blockHeight = layout.height / pixelsPerUnit;
    // In a rectangle 200 wide, a block of 80 starts 0, 60 or 120 units in. With y up, the top is
    // measured down from YMax.
    float left = r.x + (r.width - blockWidth) * AlignX(alignment_);
    float top = r.YMax() - (r.height - blockHeight) * AlignY(alignment_);
    // The picture has one spare pixel on each side for glyphs that reach past their advance.
    offset = {left - 1.0f / pixelsPerUnit, top - rendered_->Height()};
    return rendered_;
}

} // namespace mivora::engine
