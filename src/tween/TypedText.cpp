/*
 * Cuts UTF-8 text into tokens once, then copies out ranges measured in UTF-16 units. A tag is a
 * token of 0 units, a character one of 1 or 2. Tokens hold offsets into text_, so text_ must stay
 * unchanged after Cut. Slice walks the tokens from the front and balances the tags of whatever
 * part it returns.
 */
#include "tween/TypedText.h"

#include <algorithm>

namespace mivora::tween {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The tags the labels understand. Anything else that starts with '<' is just text.
bool KnownName(const std::string& name) {
    return name == "b" || name == "i" || name == "color" || name == "size";
}
bool TakesValue(const std::string& name) {
    return name == "color" || name == "size";
}

} // namespace

TypedText::TypedText(std::string text, bool richText) : text_(std::move(text)) {
    Cut(richText);
}

std::size_t TypedText::CharLength(std::size_t at) const {
    auto lead = static_cast<unsigned char>(text_[at]);
    // A stray continuation byte (0x80 to 0xBF) falls through to length 1.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text_.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text_[at + i]))) {
            return 1; // a broken sequence: each byte stands alone rather than swallowing the next character
        }
    }
    return length;
}

bool TypedText::ReadTag(std::size_t at, Token& tag) const {
    auto close = text_.find('>', at);
    if (close == std::string::npos) {
        return false;
    }
    std::string inside = text_.substr(at + 1, close - at - 1);
    bool closing = !inside.empty() && inside[0] == '/';
    if (closing) {
        inside.erase(0, 1);
    }
    auto equals = inside.find('=');
    std::string name = inside.substr(0, equals);
    // Closing tags and b or i must have no '='; an opening color or size needs a value after it.
    // So "size=" fails, as equals + 1 is 5 and the size is 5 too.
    bool valid = KnownName(name) &&
                 (closing || !TakesValue(name) ? equals == std::string::npos : equals + 1 < inside.size());
    if (!valid) {
        return false;
    }
    tag = {at, close - at + 1, 0, closing, name};
    return true;
}

void TypedText::Cut(bool richText) {
    std::size_t at = 0;
    while (at < text_.size()) {
        Token tag;
        // A '<' that starts no valid tag falls through and counts as an ordinary character.
        if (richText && text_[at] == '<' && ReadTag(at, tag)) {
            tokens_.push_back(tag);
            at += tag.length;
            continue;
        }
        std::size_t length = CharLength(at);
        // Four UTF-8 bytes encode a character beyond U+FFFF, which takes a surrogate pair in
        // UTF-16.
        int units = length == 4 ? 2 : 1;
        tokens_.push_back({at, length, units, false, {}});
        units_ += units;
        at += length;
    }
}

// For "<b>ab</b>", Slice(0, 1) gives "<b>a</b>" and Slice(1, 2) gives "<b>b</b>".
std::string TypedText::Slice(int fromUnits, int toUnits) const {
    std::string out;
    std::vector<const Token*> active;  // open at this point of the text
    std::vector<const Token*> written; // open in the output
    bool started = false;
    // Reopens the tags already in force, but only once there is something to write, so an empty
    // range yields no bare tags.
    auto start = [&] {
        if (!started) {
            started = true;
            for (const Token* tag : active) {
                out.append(text_, tag->begin, tag->length);
                written.push_back(tag);
            }
        }
    };
    auto closeIn = [](std::vector<const Token*>& tags, const std::string& name) {
        auto it = std::find_if(tags.rbegin(), tags.rend(), [&](const Token* t) { return t->name == name; });
        if (it == tags.rend()) {
            return false;
        }
        // A reverse iterator's base() points one element further on, so next() is needed to erase
        // the match itself.
        tags.erase(std::next(it).base());
        return true;
    };
    int position = 0;
    for (const Token& token : tokens_) {
        if (token.units == 0 && token.closing) {
            // A closing tag right at toUnits still belongs to the range, while an opening one
            // there does not. A closing tag without a written partner is dropped.
            if (position >= fromUnits && position <= toUnits && closeIn(written, token.name)) {
                out.append(text_, token.begin, token.length);
            }
            closeIn(active, token.name);
        } else if (token.units == 0) {
            if (position >= fromUnits && position < toUnits) {
                // Must run before this tag joins active, or the tag would be written twice.
                start();
                out.append(text_, token.begin, token.length);
                written.push_back(&token);
            }
            active.push_back(&token);
        } else {
            // A two-unit character that would cross the end is left out whole.
            if (position + token.units > toUnits) {
                break;
            }
            if (position >= fromUnits) {
                start();
                out.append(text_, token.begin, token.length);
            }
            position += token.units;
        }
    }
    // Closes what is still open, innermost first.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        out += "</" + (*it)->name + ">";
    }
    return out;
}

} // namespace mivora::tween
