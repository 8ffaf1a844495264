#pragma once

#include <string>

namespace mivora::engine {
class Label;
}

namespace mivora::question {

// Where a short Japanese text that needs two lines should break. Breaking wherever the width runs
// out leaves a lone character on the second line ("知らない世界の" / "本") or cuts a word; a reader
// expects the break between phrases, with both lines about as long ("知らない" / "世界の本").
class BalancedLines {
public:
    // Gives the label the text, with one line feed at the best phrase break when the text needs
    // more than one line. A text with tags or line feeds of its own, one that fits on a line, or
    // one without a phrase break that fits is given as it is.
    static void SetText(engine::Label& label, const std::string& text);
};

} // namespace mivora::question
