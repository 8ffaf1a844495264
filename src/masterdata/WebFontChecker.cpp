/*
 * Checks that the two web fonts can draw every character found in the master-data texts.
 * TextCharacters parses the JSON files of a folder and lets Collect gather their characters, each
 * with one place of use. CheckFolder then asks each font's FontCharacterMap for each of them and
 * returns a violation for every gap.
 */
#include "masterdata/WebFontChecker.h"

#include "engine/Files.h"
#include "masterdata/FontCharacterMap.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>

namespace mivora::masterdata {

namespace {

struct Use {
    std::string table;
    std::int32_t rowId = 0;
};

// Code points of UTF-8 text; a broken sequence is skipped (the table reader reports those).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 110 means 2, 1110 means 3, 11110 means
        // 4. A stray continuation byte gives 0.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask removes the length bits. For E2 82 AC it leaves 2, and adding six bits from
        // each further byte gives 0x82 and then 0x20AC.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void Collect(const nlohmann::json& value, const Use& use, std::map<char32_t, Use>& out) {
    if (value.is_string()) {
        for (char32_t c : CodePoints(value.get<std::string>())) {
            // Control characters such as line breaks need no glyph.
            if (c >= 0x20 && c != 0x7F) {
                // emplace keeps the first use, so a character is reported once per font however
                // often it occurs.
                out.emplace(c, use);
            }
        }
    } else if (value.is_object()) {
        // A copy, so the id found here reaches only this object's values and not its siblings.
        Use row = use;
        if (value.contains("Id") && value["Id"].is_number_integer()) {
            row.rowId = value["Id"].get<std::int32_t>();
        }
        // Visits the values only; key names are not collected.
        for (const auto& item : value) {
            Collect(item, row, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            Collect(item, use, out);
        }
    }
}

std::map<char32_t, Use> TextCharacters(const std::string& folder) {
    std::map<char32_t, Use> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        auto text = engine::Files::ReadAll(entry.path().string());
        // With exceptions off, bad JSON comes back as discarded and is skipped; an unreadable file
        // becomes null, from which Collect takes nothing.
        nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!root.is_discarded()) {
            Collect(root, {entry.path().stem().string(), 0}, out);
        }
    }
    return out;
}

std::string Describe(char32_t c) {
    // Room enough for the longest output: even eight hex digits need 11 bytes with the prefix and
    // the end mark.
    char code[16];
    std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(c));
    return code;
}

} // namespace

std::vector<DataChecker::Violation> WebFontChecker::CheckFolder(const std::string& masterDataFolder,
                                                                const std::string& fontFolder) {
    std::vector<DataChecker::Violation> out;
    std::map<char32_t, Use> used = TextCharacters(masterDataFolder);
    for (const char* name : {RegularFile, BoldFile}) {
        std::string file = std::string("Fonts/Web/") + name;
        std::string error;
        auto font = FontCharacterMap::Read(engine::Files::Combine(fontFolder, name), &error);
        if (!font) {
            out.push_back({file, 0, "web font", "cannot be read: " + error});
            // An unreadable font gives this single violation instead of one for every character.
            continue;
        }
        for (const auto& [c, use] : used) {
            if (!font->Has(c)) {
                out.push_back({file, 0, "web font",
                               "lacks " + Describe(c) + ", used in " + use.table + " row " +
                                   std::to_string(use.rowId) + "; run tools/fonts/make_web_fonts.py"});
            }
        }
    }
    return out;
}

} // namespace mivora::masterdata
