#include "masterdata/WebFontChecker.h"
#include "masterdata/FontCharacterMap.h"

#include "engine/Files.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace mivora::masterdata {
namespace {

const std::string assets = MIVORA_SOURCE_ASSETS;
const std::string webFonts = assets + "/Fonts/Web";

// Code points of UTF-8 text, as the font tool reads the sources.
std::vector<char32_t> CodePointsOf(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

std::string Font(const char* name) {
    return engine::Files::ReadAll(webFonts + "/" + name).value_or("");
}

// The committed subsets, read through their character maps: both hold printable ASCII and the
// characters of the app's texts, and nothing the texts do not use (each glyph is a download).
TEST(FontCharacterMapTest, ReadsTheCommittedWebFonts) {
    auto regular = FontCharacterMap::Parse(Font(WebFontChecker::RegularFile));
    auto bold = FontCharacterMap::Parse(Font(WebFontChecker::BoldFile));
    ASSERT_TRUE(regular && bold);
    struct Case {
        char32_t c;
        bool inBoth;
    } cases[] = {
        {U'A', true},   {U'~', true},   {U'診', true},          {U'断', true},      {U'\u3000', true},
        {U'亜', false}, {U'鬱', false}, {U'\U0001F427', false}, {U'\uFFFF', false}, {U'\u00E9', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regular->Has(c.c), c.inBoth) << static_cast<unsigned>(c.c);
        EXPECT_EQ(bold->Has(c.c), c.inBoth) << static_cast<unsigned>(c.c);
    }
    EXPECT_EQ(regular->Size(), bold->Size());
    EXPECT_LT(regular->Size(), 2000u) << "a block of characters no text uses";
}

// A truncated or foreign file is refused with a reason, never read past its end.
TEST(FontCharacterMapTest, RefusesDamagedFiles) {
    std::string font = Font(WebFontChecker::BoldFile);
    for (const std::string& bytes : {std::string(), std::string("not a font at all"), font.substr(0, 300)}) {
        std::string error;
        EXPECT_FALSE(FontCharacterMap::Parse(bytes, &error).has_value()) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(WebFontCheckerTest, TheShippedTextsAreCoveredByBothFonts) {
    auto violations = WebFontChecker::CheckFolder(assets + "/MasterData", webFonts);
    for (const auto& v : violations) {
        ADD_FAILURE() << v.ToString();
    }
}

// A text with a character the subsets lack is named with its table, row and code point, once
// per font; a missing font is a violation, not a pass.
TEST(WebFontCheckerTest, ReportsCharactersTheWebFontsLack) {
    testing::TempDataFolder folder;
    std::ofstream(folder.path + "/MQuestions.json")
        << R"([{"Id": 11, "Description": "憂鬱な朝？"}, {"Id": 12, "Description": "亜鉛"}])";
    auto violations = WebFontChecker::CheckFolder(folder.path, webFonts);
    std::vector<std::string> texts;
    for (const auto& v : violations) {
        texts.push_back(v.ToString());
    }
    auto has = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.find(text) != t.npos; });
    };
    EXPECT_TRUE(
        has("NotoSansCJKjp-Regular-web.otf row 0: web font: lacks U+9B31, used in MQuestions row 11"));
    EXPECT_TRUE(has("NotoSansCJKjp-Bold-web.otf row 0: web font: lacks U+4E9C, used in MQuestions row 12"));
    EXPECT_TRUE(
        has("NotoSansCJKjp-Regular-web.otf row 0: web font: lacks U+4E9C, used in MQuestions row 12"));
    EXPECT_FALSE(has("lacks U+306A")) << "な is in the texts, so in both fonts";

    auto missing = WebFontChecker::CheckFolder(folder.path, folder.path);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].ToString().find("cannot be read"), std::string::npos);
}

// The texts written in the code (the profile questions, share messages, dialogs) reach the
// web fonts only when the tool is run again after they change: a stale font draws them as
// nothing in the browser.
TEST(WebFontCheckerTest, EveryCharacterOfTheSourcesIsInBothWebFonts) {
    auto regular = FontCharacterMap::Parse(Font(WebFontChecker::RegularFile));
    auto bold = FontCharacterMap::Parse(Font(WebFontChecker::BoldFile));
    ASSERT_TRUE(regular && bold);
    std::set<char32_t> missing;
    std::string example;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets + "/../src")) {
        auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::string text = engine::Files::ReadAll(entry.path().string()).value_or("");
        for (char32_t c : CodePointsOf(text)) {
            if (c > 0x7E && c != 0xFEFF && (!regular->Has(c) || !bold->Has(c)) && missing.insert(c).second) {
                example += " U+" + std::to_string(static_cast<unsigned>(c)) + " in " +
                           entry.path().filename().string();
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters:" << example
                                 << "; run tools/fonts/make_web_fonts.py";
}

} // namespace
} // namespace mivora::masterdata
