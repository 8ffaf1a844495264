/*
 * Turns the raw bytes of a font file into the sorted list of characters that its character map
 * covers. Parse follows the file's own offsets: FindCmap goes through the table directory,
 * PickSubtable chooses one subtable, and ReadFormat12 or ReadFormat4 expands it into code points.
 * They read through Reader, whose exception for a position past the end is caught in Parse, like
 * those for unusable content, and becomes an empty result with a message.
 */
#include "masterdata/FontCharacterMap.h"

#include "engine/Files.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace mivora::masterdata {

namespace {

// Big-endian reads that refuse to leave the file.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}
    std::uint32_t U16(std::size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }
    std::size_t Length() const { return bytes.size(); }

private:
    std::uint32_t Byte(std::size_t at) const {
        if (at >= bytes.size()) {
            throw std::out_of_range("the font file ends early");
        }
        // Where char is signed, a byte such as 0xE9 would otherwise turn negative and fill the
        // upper bits of the combined value.
        return static_cast<unsigned char>(bytes[at]);
    }
    const std::string& bytes;
};

constexpr std::uint32_t CmapTag = 0x636D6170; // "cmap"

std::size_t FindCmap(const Reader& r) {
    std::uint32_t count = r.U16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The directory starts at byte 12 with 16 bytes a table, so record 2 lies at 44 and its
        // offset field, counted from the start of the file, at 52.
        std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        if (r.U32(record) == CmapTag) {
            return r.U32(record + 8);
        }
    }
    throw std::runtime_error("the font has no character map");
}

// The best Unicode subtable: full repertoire (format 12) before the basic plane (format 4).
std::size_t PickSubtable(const Reader& r, std::size_t cmap) {
    std::size_t best = 0;
    int bestRank = 0;
    std::uint32_t count = r.U16(cmap + 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t record = cmap + 4 + 8 * static_cast<std::size_t>(i);
        std::uint32_t platform = r.U16(record);
        std::uint32_t encoding = r.U16(record + 2);
        bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) {
            continue;
        }
        std::size_t table = cmap + r.U32(record + 4);
        std::uint32_t format = r.U16(table);
        int rank = format == 12 ? 2 : format == 4 ? 1 : 0;
        // Strictly greater, so the first of several subtables of equal rank stays and rank 0 never
        // gets in.
        if (rank > bestRank) {
            best = table;
            bestRank = rank;
        }
    }
    if (bestRank == 0) {
        throw std::runtime_error("the font has no Unicode character map of format 4 or 12");
    }
    return best;
}

void ReadFormat12(const Reader& r, std::size_t table, std::vector<char32_t>& out) {
    std::uint32_t groups = r.U32(table + 12);
    if (groups > r.Length() / 12) {
        throw std::runtime_error("the character map claims more groups than the file holds");
    }
    for (std::uint32_t i = 0; i < groups; ++i) {
        std::size_t group = table + 16 + 12 * static_cast<std::size_t>(i);
        std::uint32_t first = r.U32(group);
        // The cap also lets the loop end: with last at 0xFFFFFFFF, c would wrap to 0 and never
        // pass it.
        std::uint32_t last = std::min<std::uint32_t>(r.U32(group + 4), 0x10FFFF);
        for (std::uint32_t c = first; c <= last; ++c) {
            out.push_back(static_cast<char32_t>(c));
        }
        // Groups may overlap; testing after each one holds the list to at most twice 0x110000
        // entries.
        if (out.size() > 0x110000) {
            throw std::runtime_error("the character map claims more characters than Unicode has");
        }
    }
}

void ReadFormat4(const Reader& r, std::size_t table, std::vector<char32_t>& out) {
    std::size_t segments = r.U16(table + 6) / 2;
    std::size_t ends = table + 14;
    // The extra 2 skips a padding word after the end codes; with 3 segments the four arrays start
    // at table + 14, 22, 28 and 34.
    std::size_t starts = ends + 2 * segments + 2;
    std::size_t deltas = starts + 2 * segments;
    std::size_t offsets = deltas + 2 * segments;
    for (std::size_t i = 0; i < segments; ++i) {
        std::uint32_t last = r.U16(ends + 2 * i);
        std::uint32_t first = r.U16(starts + 2 * i);
        std::uint32_t delta = r.U16(deltas + 2 * i);
        std::uint32_t rangeOffset = r.U16(offsets + 2 * i);
        for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
            std::uint32_t glyph = c;
            if (rangeOffset != 0) {
                // The offset counts from the position of its own entry in the offsets array, not
                // from the start of the table.
                glyph = r.U16(offsets + 2 * i + rangeOffset + 2 * (c - first));
                // Zero means no glyph and is tested before delta is added, which could make it
                // look like a real one.
                if (glyph == 0) {
                    continue;
                }
            }
            // The sum wraps at 16 bits: c 0x41 with delta 0xFFC4 gives 0x10005, which is glyph 5.
            if (((glyph + delta) & 0xFFFF) != 0) {
                out.push_back(static_cast<char32_t>(c));
            }
        }
    }
}

} // namespace

std::optional<FontCharacterMap> FontCharacterMap::Read(const std::string& path, std::string* error) {
    auto bytes = engine::Files::ReadAll(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    return Parse(*bytes, error);
}

std::optional<FontCharacterMap> FontCharacterMap::Parse(const std::string& bytes, std::string* error) {
    try {
        Reader r(bytes);
        std::size_t table = PickSubtable(r, FindCmap(r));
        FontCharacterMap map;
        if (r.U16(table) == 12) {
            ReadFormat12(r, table, map.characters);
        } else {
            ReadFormat4(r, table, map.characters);
        }
        // Sorting comes first because unique drops only neighbouring duplicates and Has needs
        // ascending order.
        std::sort(map.characters.begin(), map.characters.end());
        map.characters.erase(std::unique(map.characters.begin(), map.characters.end()), map.characters.end());
        return map;
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

bool FontCharacterMap::Has(char32_t character) const {
    return std::binary_search(characters.begin(), characters.end(), character);
}

} // namespace mivora::masterdata
