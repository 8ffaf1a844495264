#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mivora::masterdata {

// Which characters an OpenType or TrueType font file can draw, read from its character map
// (the Unicode subtables, formats 4 and 12). A damaged or foreign file reads as none, with the
// reason; nothing in it is trusted beyond the bytes it really has.
class FontCharacterMap {
public:
    static std::optional<FontCharacterMap> Read(const std::string& path, std::string* error = nullptr);
    static std::optional<FontCharacterMap> Parse(const std::string& bytes, std::string* error = nullptr);

    bool Has(char32_t character) const;
    std::size_t Size() const { return characters.size(); }

private:
    std::vector<char32_t> characters; // sorted, distinct
};

} // namespace mivora::masterdata
