#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

// Rich-text parsing and line breaking, apart from any font so that the rules can be checked on
// their own. Sizes here are pixels: the caller scales layout units first.
class TextLayout {
public:
    struct Style {
        bool bold = false;
        int size = 26;
        std::uint32_t rgb = 0x000000;
        bool operator==(const Style&) const = default;
    };

    // Measures text in one style, in pixels.
    class Measurer {
    public:
        virtual ~Measurer() = default;
        virtual float Width(std::string_view utf8, const Style& style) = 0;
        virtual float Ascent(const Style& style) = 0;
        // The distance from one baseline to the next at line spacing 1.
        virtual float LineHeight(const Style& style) = 0;
    };

    // A stretch of text in one style, as the tags left it.
    struct Run {
        std::string text;
        Style style;
    };

    // A part of a line in one style, placed from the line's left edge.
    struct Piece {
        std::string text;
        Style style;
        float x = 0.0f;
        float width = 0.0f;
    };

    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        // Top of the line box from the top of the text, and the baseline within the box.
        float top = 0.0f;
        float ascent = 0.0f;
        float height = 0.0f;
    };

    struct Result {
        std::vector<Line> lines;
        float width = 0.0f;
        float height = 0.0f;
        // A piece of text that could not break was wider than the room.
        bool overflowsWidth = false;
    };

    // Tags: <b>...</b>, <color=#rrggbb>...</color>, <size=N>...</size>, nested in any order.
    // Anything that is not a well-formed tag stays as text.
    static std::vector<Run> ParseRichText(std::string_view text, const Style& base);
    static std::vector<Run> PlainText(std::string_view text, const Style& base);
    // The text without its tags, as a reader sees it.
    static std::string StripTags(std::string_view text);

    // Breaks the runs into lines no wider than maxWidth (no limit when maxWidth < 0).
    static Result Layout(const std::vector<Run>& runs, float maxWidth, float lineSpacing, Measurer& measurer);

    // Line-breaking rules for Japanese: characters that may not start a line, and those that
    // may not end one.
    static bool NoBreakBefore(char32_t c);
    static bool NoBreakAfter(char32_t c);
    // Characters that belong to a word (Latin letters, digits): a line breaks between words
    // of them, not inside.
    static bool IsWordCharacter(char32_t c);
};

} // namespace mivora::engine
