#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mivora::tween {

// A UTF-8 text as typing sees it: visible characters, each as long as it is in UTF-16 units
// (a character outside the basic plane counts two), and rich-text tags, which take no time and are
// never cut. A slice is always well-formed: tags open inside it are closed at its end.
class TypedText {
public:
    TypedText() = default;
    TypedText(std::string text, bool richText);

    const std::string& Text() const { return text_; }
    // Visible length in UTF-16 units.
    int Units() const { return units_; }
    // The characters whose units lie in [fromUnits, toUnits), with the tags that apply to them.
    // A character split by either bound is left out.
    std::string Slice(int fromUnits, int toUnits) const;

private:
    struct Token {
        std::size_t begin;
        std::size_t length;
        int units; // 0 for a tag
        bool closing;
        std::string name;
    };
    void Cut(bool richText);
    bool ReadTag(std::size_t at, Token& tag) const;
    std::size_t CharLength(std::size_t at) const;

    std::string text_;
    std::vector<Token> tokens_;
    int units_ = 0;
};

} // namespace mivora::tween
