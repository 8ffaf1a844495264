#include "question/BalancedLines.h"

#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <limits>
#include <vector>

namespace mivora::question {

namespace {

struct Character {
    std::size_t offset;
    char32_t code;
};

std::vector<Character> Decode(const std::string& text) {
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        characters.push_back({i, code});
        i += length;
    }
    return characters;
}

bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}

bool EndsClause(char32_t c) {
    return c == U'、' || c == U'。' || c == U'！' || c == U'？';
}

// A closing bracket usually has its particle right after it: 「なぜ？」を stays together.
bool ClosesPhrase(char32_t c) {
    return c == U'」' || c == U'』' || c == U'）' || c == U'・';
}

bool IsParticle(char32_t c) {
    return c == U'を' || c == U'に' || c == U'で' || c == U'と' || c == U'が' || c == U'は' || c == U'も' ||
           c == U'の' || c == U'へ' || c == U'や';
}

// How good a break between the two characters is, in character widths given away: nothing after
// a clause, half where kana turns into a kanji or katakana word, one after a particle that is
// followed by more kana; below 0 where no break belongs.
float BreakPenalty(char32_t before, char32_t after) {
    if (engine::TextLayout::NoBreakAfter(before) || engine::TextLayout::NoBreakBefore(after)) {
        return -1.0f;
    }
    if (EndsClause(before)) {
        return 0.0f;
    }
    if (!IsHiragana(after) && (IsHiragana(before) || ClosesPhrase(before))) {
        return 0.5f;
    }
    return IsParticle(before) && IsHiragana(after) ? 1.0f : -1.0f;
}

} // namespace

void BalancedLines::SetText(engine::Label& label, const std::string& text) {
    label.Text(text);
    if (text.find_first_of("<\n") != std::string::npos || label.Layout().lines.size() <= 1) {
        return;
    }
    std::vector<Character> characters = Decode(text);
    std::string best = text;
    float bestScore = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < characters.size(); ++i) {
        float penalty = BreakPenalty(characters[i - 1].code, characters[i].code);
        if (penalty < 0.0f) {
            continue;
        }
        std::string candidate =
            text.substr(0, characters[i].offset) + "\n" + text.substr(characters[i].offset);
        label.Text(candidate);
        const auto& layout = label.Layout();
        if (layout.lines.size() != 2 || layout.overflowsWidth) {
            continue;
        }
        float score = std::fabs(layout.lines[0].width - layout.lines[1].width) +
                      penalty * static_cast<float>(label.FontSize());
        if (score < bestScore) {
            bestScore = score;
            best = std::move(candidate);
        }
    }
    label.Text(best);
}

} // namespace mivora::question
