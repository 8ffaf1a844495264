#include "engine/Utf8.h"

namespace mivora::engine {

namespace {

// The length a sequence with this first byte has; 0 for a byte no sequence starts with.
std::size_t LengthFor(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// The length of the well-formed sequence that starts at `at`, or 0 when none does.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = LengthFor(lead);
    if (length == 1) {
        return 1;
    }
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    // The second byte's range rules out overlong forms, surrogates and what lies past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead == 0xE0) {
        low = 0xA0;
    } else if (lead == 0xED) {
        high = 0x9F;
    } else if (lead == 0xF0) {
        low = 0x90;
    } else if (lead == 0xF4) {
        high = 0x8F;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

bool Utf8::Valid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = SequenceAt(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Utf8::Escaped(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = SequenceAt(text, at);
        auto c = static_cast<unsigned char>(text[at]);
        bool control = length == 1 && (c < 0x20 || c == 0x7f) && c != '\t' && c != '\n';
        if (length == 0 || control) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0x0f];
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace mivora::engine
