/*
 * Breaks styled text into positioned lines. ParseRichText() or PlainText() yields runs,
 * SplitChunks() decodes them into unbreakable chunks, and LineBuilder packs these into lines and
 * writes them to the result. Glyphs hold views and pointers into the runs, so the runs must stay
 * alive and unchanged until Layout() returns. Widths, ascents and line heights come from the
 * Measurer and share its units, as must maxWidth; a negative maxWidth turns wrapping off.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>

namespace mivora::engine {

namespace {

// Decodes one UTF-8 sequence at i, advancing i; a malformed byte reads as U+FFFD.
char32_t Decode(std::string_view s, std::size_t& i) {
    // Plain char may be signed, which would spoil the comparisons and shifts below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The leading bits tell the length: 0xe3 >> 4 is 0xe, so three bytes. A continuation byte on
    // its own matches nothing and gives 0.
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    // Also catches a sequence cut off by the end of the text, before any byte past it is read.
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xfffd;
    }
    // The mask keeps the payload of the first byte, 0x0f for three bytes. E3 81 82 goes from 0x3
    // to 0xc1 to 0x3042.
    char32_t c = length == 1 ? b : static_cast<char32_t>(b & (0x7f >> length));
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xc0) != 0x80) {
            // Steps over the first byte only, so the bytes after it are read on their own: E3 41
            // 42 gives U+FFFD, A, B.
            ++i;
            return 0xfffd;
        }
        c = (c << 6) | (next & 0x3f);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

bool IsSpace(char32_t c) {
    // 0x3000 is the full-width space of Japanese text.
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool InList(char32_t c, std::u32string_view list) {
    return list.find(c) != std::u32string_view::npos;
}

// One code point of the text with the style it is drawn in.
struct Glyph {
    // A view into the run's text, not a copy.
    std::string_view utf8;
    const TextLayout::Style* style;
    char32_t c;
};

// The smallest piece a line may not break inside, with its width measured in one go.
struct Chunk {
    std::vector<Glyph> glyphs;
    float width = 0.0f;
    // Kept apart from width, because it takes room only when more text follows on the same line.
    float trailingSpace = 0.0f;
    // A newline chunk holds one glyph with empty text, there for its style.
    bool newline = false;
};

// The order of the tests matters. Spaces stay with what precedes them, so "ab  cd" splits into "ab
// " and "cd"; after a space a break is allowed whatever follows, before the word and punctuation
// rules get a say.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) {
        return false;
    }
    if (IsSpace(before)) {
        return true;
    }
    if (TextLayout::IsWordCharacter(before) && TextLayout::IsWordCharacter(after)) {
        return false;
    }
    return !TextLayout::NoBreakBefore(after) && !TextLayout::NoBreakAfter(before);
}

// Pieces of consecutive glyphs in the same style.
std::vector<TextLayout::Piece> Pieces(const std::vector<Glyph>& glyphs) {
    std::vector<TextLayout::Piece> pieces;
    for (const Glyph& g : glyphs) {
        // Styles are compared by value, so neighbouring runs that look alike join into one piece
        // and are measured as one string.
        if (pieces.empty() || !(pieces.back().style == *g.style)) {
            pieces.push_back({{}, *g.style, 0.0f, 0.0f});
        }
        pieces.back().text.append(g.utf8);
    }
    return pieces;
}

float Measure(const std::vector<Glyph>& glyphs, TextLayout::Measurer& measurer) {
    float width = 0.0f;
    for (const auto& piece : Pieces(glyphs)) {
        width += measurer.Width(piece.text, piece.style);
    }
    return width;
}

// The trailing space is the full width less the visible width. A chunk of spaces alone has width 0
// and counts entirely as trailing space.
void MeasureChunk(Chunk& chunk, TextLayout::Measurer& measurer) {
    std::size_t end = chunk.glyphs.size();
    while (end > 0 && IsSpace(chunk.glyphs[end - 1].c)) {
        --end;
    }
    std::vector<Glyph> visible(chunk.glyphs.begin(), chunk.glyphs.begin() + static_cast<long>(end));
    chunk.width = Measure(visible, measurer);
    chunk.trailingSpace = Measure(chunk.glyphs, measurer) - chunk.width;
}

std::vector<Chunk> SplitChunks(const std::vector<TextLayout::Run>& runs, TextLayout::Measurer& measurer) {
    std::vector<Chunk> chunks;
    // Carried from run to run, so a tag inside a word makes no break: "ab<b>cd</b>" stays one
    // chunk with two styles.
    char32_t previous = 0;
    bool startNew = true;
    for (const auto& run : runs) {
        std::string_view text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t start = i;
            char32_t c = Decode(text, i);
            // Dropped without touching previous, so "\r\n" acts like "\n".
            if (c == '\r') {
                continue;
            }
            if (c == '\n') {
                chunks.push_back({{{text.substr(start, 0), &run.style, c}}, 0.0f, 0.0f, true});
                startNew = true;
                previous = 0;
                continue;
            }
            // After a line feed, and at the start, a new chunk is required: there is no text chunk
            // at the back to add to.
            if (startNew || CanBreakBetween(previous, c)) {
                chunks.emplace_back();
            }
            chunks.back().glyphs.push_back({text.substr(start, i - start), &run.style, c});
            startNew = false;
            previous = c;
        }
    }
    // Measuring waits until the split is complete, since a chunk can grow across several runs.
    for (Chunk& chunk : chunks) {
        if (!chunk.newline) {
            MeasureChunk(chunk, measurer);
        }
    }
    return chunks;
}

// Collects glyphs for the current line and, in Finish(), turns them into a line below the previous
// ones. Chunks must come in text order, and the last line needs a closing Finish() from the
// caller.
class LineBuilder {
public:
    LineBuilder(float maxWidth, float lineSpacing, TextLayout::Measurer& measurer, TextLayout::Result& result)
        : maxWidth_(maxWidth), lineSpacing_(lineSpacing), measurer_(measurer), result_(result) {}

    void Add(const Chunk& chunk) {
        if (chunk.newline) {
            // The line feed's own style gives a blank line its height.
            Finish(chunk.glyphs.front().style);
            return;
        }
        // The space before the chunk counts, its trailing space does not. With a limit of 100, a
        // line of 60 and a pending space of 5, a chunk of 35 still fits and one of 36 wraps.
        bool fits = maxWidth_ < 0.0f || width_ + pendingSpace_ + chunk.width <= maxWidth_;
        // An empty line is never finished here, so a chunk too wide for any line adds no blank
        // line before it.
        if (!fits && !glyphs_.empty()) {
            Finish(nullptr);
        }
        // Tested after the wrap above, so a chunk is split only when it is too wide for a line of
        // its own.
        if (glyphs_.empty() && maxWidth_ >= 0.0f && chunk.width > maxWidth_) {
            SplitOversized(chunk);
            return;
        }
        Append(chunk);
    }

    void Finish(const TextLayout::Style* emptyStyle) {
        // Trailing spaces leave the pieces too, so they are not drawn.
        while (!glyphs_.empty() && IsSpace(glyphs_.back().c)) {
            glyphs_.pop_back();
        }
        TextLayout::Line line;
        float x = 0.0f;
        for (auto& piece : Pieces(glyphs_)) {
            // Measured anew because a piece can join several chunks; x is the sum of the pieces
            // before it.
            piece.width = measurer_.Width(piece.text, piece.style);
            piece.x = x;
            x += piece.width;
            // The largest ascent and line height on the line count, so mixed sizes share one line
            // without the tallest being cut short.
            line.ascent = std::max(line.ascent, measurer_.Ascent(piece.style));
            line.height = std::max(line.height, measurer_.LineHeight(piece.style));
            line.pieces.push_back(std::move(piece));
        }
        line.width = width_;
        if (line.pieces.empty()) {
            // With no glyph to measure, a blank line takes the given style or else that of the
            // last text added.
            const TextLayout::Style& style = emptyStyle ? *emptyStyle : lastStyle_;
            line.ascent = measurer_.Ascent(style);
            line.height = measurer_.LineHeight(style);
        }
        // Spacing stretches the height but not the ascent. A height of 30 at spacing 1.5 becomes
        // 45, so the next line's top lies 45 further down.
        line.height *= lineSpacing_;
        line.top = result_.height;
        result_.height += line.height;
        result_.width = std::max(result_.width, line.width);
        result_.lines.push_back(std::move(line));
        glyphs_.clear();
        width_ = 0.0f;
        pendingSpace_ = 0.0f;
    }

    bool Empty() const { return glyphs_.empty(); }

private:
    void Append(const Chunk& chunk) {
        if (glyphs_.empty()) {
            // A wrapped line starts with its first visible character, not the space before it.
            std::size_t first = 0;
            while (first < chunk.glyphs.size() && IsSpace(chunk.glyphs[first].c) && !result_.lines.empty()) {
                ++first;
            }
            glyphs_.insert(glyphs_.end(), chunk.glyphs.begin() + static_cast<long>(first),
                           chunk.glyphs.end());
        } else {
            glyphs_.insert(glyphs_.end(), chunk.glyphs.begin(), chunk.glyphs.end());
        }
        // The earlier chunk's trailing space is added now that text follows it: 60 with 5 pending
        // and a chunk of 35 makes 100.
        width_ += (width_ > 0.0f ? pendingSpace_ : 0.0f) + chunk.width;
        pendingSpace_ = chunk.trailingSpace;
        if (!chunk.glyphs.empty()) {
            lastStyle_ = *chunk.glyphs.back().style;
        }
        // Spaces at the end of a line take no room: pendingSpace_ counts only once more follows.
    }

    // A piece that cannot break and is wider than a whole line: break it between characters
    // after all, and say that the text overflowed.
    void SplitOversized(const Chunk& chunk) {
        result_.overflowsWidth = true;
        for (const Glyph& glyph : chunk.glyphs) {
            Chunk single;
            single.glyphs.push_back(glyph);
            MeasureChunk(single, measurer_);
            // With a limit of 25 and characters 10 wide, each line takes two. The test for glyphs
            // lets a character wider than the limit stand on a line alone.
            if (!glyphs_.empty() && width_ + pendingSpace_ + single.width > maxWidth_) {
                Finish(nullptr);
            }
            // The last part stays open, so the next chunk may continue on its line.
            Append(single);
        }
    }

    float maxWidth_;
    float lineSpacing_;
    TextLayout::Measurer& measurer_;
    TextLayout::Result& result_;
    std::vector<Glyph> glyphs_;
    float width_ = 0.0f;
    float pendingSpace_ = 0.0f;
    // Survives Finish(), so a blank line can still take its height from the text before it.
    TextLayout::Style lastStyle_{};
};

bool ParseColor(std::string_view hex, std::uint32_t& rgb) {
    // Six digits exactly, after the #; three-digit colours are refused.
    if (hex.size() != 7 || hex[0] != '#') {
        return false;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < hex.size(); ++i) {
        char c = hex[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) {
            return false;
        }
        // Each digit shifts the earlier ones up by four bits, so "#ff8000" ends as 0xff8000. The
        // output is written only once all digits are valid.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    rgb = value;
    return true;
}

bool ParseSize(std::string_view digits, int& size) {
    // Four digits at most keep the value at 9999 or below, far from overflowing an int.
    if (digits.empty() || digits.size() > 4) {
        return false;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // A size of 0 is refused, so its tag stays in the text.
    if (value <= 0) {
        return false;
    }
    size = value;
    return true;
}

// Open tags in nesting order; the style of the text is the base with every open tag applied.
class TagStack {
public:
    explicit TagStack(const TextLayout::Style& base) : base_(base) {}

    // Applies the tag (the text between < and >) and returns true when it is one we know.
    bool Apply(std::string_view tag) {
        Tag parsed;
        if (tag == "b") {
            parsed.kind = 'b';
        } else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), parsed.rgb)) {
            parsed.kind = 'c';
        } else if (tag.substr(0, 5) == "size=" && ParseSize(tag.substr(5), parsed.size)) {
            parsed.kind = 's';
        } else if (tag == "/b" || tag == "/color" || tag == "/size") {
            // The letter after the slash matches the kinds stored above, which therefore need
            // distinct first letters.
            return Close(tag[1]);
        } else {
            // ParseRichText() then leaves the tag in the text as typed.
            return false;
        }
        open_.push_back(parsed);
        return true;
    }

    // Builds the style from the base each time, so closing a tag brings back the enclosing one's
    // value. For colour and size the innermost open tag wins.
    TextLayout::Style Current() const {
        TextLayout::Style style = base_;
        for (const Tag& t : open_) {
            if (t.kind == 'b') {
                style.bold = true;
            } else if (t.kind == 'c') {
                style.rgb = t.rgb;
            } else {
                style.size = t.size;
            }
        }
        return style;
    }

private:
    struct Tag {
        char kind = 0;
        std::uint32_t rgb = 0;
        int size = 0;
    };

    // Closes the innermost open tag of that kind ('b', 'c'olor or 's'ize).
    bool Close(char kind) {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->kind == kind) {
                // base() of the next reverse iterator points at the same element as it. Tags
                // opened later stay open: in "<b><color=#ff0000>x</b>y" the y is still red but no
                // longer bold.
                open_.erase(std::next(it).base());
                return true;
            }
        }
        // A closing tag with nothing to close counts as text.
        return false;
    }

    TextLayout::Style base_;
    std::vector<Tag> open_;
};

} // namespace

bool TextLayout::NoBreakBefore(char32_t c) {
    // Closing marks, prolonged sound and small kana stay with the character before them.
    static constexpr std::u32string_view list =
        U"。、！？」』）ー・：；，．〕］｝〉》】〙〗‐゠–〜～…‥ゝゞヽヾ々"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U",.!?:;)]}\"'%";
    return InList(c, list);
}

// Opening brackets move to the next line along with what they enclose.
bool TextLayout::NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view list = U"「『（〔［｛〈《【〘〖([{";
    return InList(c, list);
}

// Hyphens and slashes count, so "and/or" or a long path is one chunk and breaks inside only
// through SplitOversized(). The last range covers accented Latin letters.
bool TextLayout::IsWordCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' ||
           c == '-' || c == '_' || c == '/' || c == '@' || c == '#' || c == '&' || c == '=' ||
           (c >= 0xc0 && c <= 0x24f);
}

std::vector<TextLayout::Run> TextLayout::PlainText(std::string_view text, const Style& base) {
    return {{std::string(text), base}};
}

std::vector<TextLayout::Run> TextLayout::ParseRichText(std::string_view text, const Style& base) {
    std::vector<Run> runs;
    TagStack tags(base);
    auto emit = [&](std::string_view part) {
        if (part.empty()) {
            return;
        }
        Style style = tags.Current();
        // Joins parts whose style came out equal, so "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text.append(part);
        } else {
            runs.push_back({std::string(part), style});
        }
    };
    std::size_t i = 0;
    std::size_t textStart = 0;
    while (i < text.size()) {
        // A '<' without any later '>' is ordinary text.
        std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        // The tag is tried on a copy, so tags still holds the old style when the text before it is
        // emitted.
        TagStack next = tags;
        if (close != std::string_view::npos && next.Apply(text.substr(i + 1, close - i - 1))) {
            emit(text.substr(textStart, i - textStart));
            tags = std::move(next);
            i = close + 1;
            textStart = i;
        } else {
            // Moves on by one character, not past the '>', so in "a < b <b>c" the failed first '<'
            // does not hide the real tag after it.
            ++i;
        }
    }
    emit(text.substr(textStart));
    return runs;
}

std::string TextLayout::StripTags(std::string_view text) {
    std::string out;
    // The style passed in has no effect on the text that comes out.
    for (const Run& run : ParseRichText(text, Style{})) {
        out += run.text;
    }
    return out;
}

TextLayout::Result TextLayout::Layout(const std::vector<Run>& runs, float maxWidth, float lineSpacing,
                                      Measurer& measurer) {
    Result result;
    LineBuilder builder(maxWidth, lineSpacing, measurer, result);
    std::vector<Chunk> chunks = SplitChunks(runs, measurer);
    for (const Chunk& chunk : chunks) {
        builder.Add(chunk);
    }
    // Closes the last open line. Text ending in a line feed gets a blank line more, so "a\n" has
    // two lines, while empty text has none.
    if (!builder.Empty() || (!chunks.empty() && chunks.back().newline)) {
        builder.Finish(runs.empty() ? nullptr : &runs.back().style);
    }
    // Catches a line still wider than the limit. Without a limit overflowsWidth stays false.
    if (maxWidth >= 0.0f && result.width > maxWidth) {
        result.overflowsWidth = true;
    }
    return result;
}

} // namespace mivora::engine
