#include "masterdata/WebFontChecker.h"
#include "masterdata/FontCharacterMap.h"

#include "engine/Files.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mivora::masterdata {
namespace {

const std::string assets = MIVORA_SOURCE_ASSETS;
const std::string webFonts = assets + "/Fonts/Web";

std::string Font(const char* name) {
    return engine::Files::ReadAll(webFonts + "/" + name).value_or("");
}

// The committed subsets, read through their character maps: Regular has JIS level 1, Bold only
// what the texts use; neither has what the tool never asked for.
TEST(FontCharacterMapTest, ReadsTheCommittedWebFonts) {
    auto regular = FontCharacterMap::Parse(Font(WebFontChecker::RegularFile));
    auto bold = FontCharacterMap::Parse(Font(WebFontChecker::BoldFile));
    ASSERT_TRUE(regular && bold);
    struct Case {
        char32_t c;
        bool inRegular;
        bool inBold;
    } cases[] = {
        {U'A', true, true},   {U'あ', true, true},   {U'ヴ', true, true},           {U'亜', true, false},
        {U'腕', true, false}, {U'鬱', false, false}, {U'\U0001F427', false, false}, {U'\uFFFF', false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regular->Has(c.c), c.inRegular) << static_cast<unsigned>(c.c);
        EXPECT_EQ(bold->Has(c.c), c.inBold) << static_cast<unsigned>(c.c);
    }
    EXPECT_GT(regular->Size(), 3500u);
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
    EXPECT_FALSE(has("Regular-web.otf row 0: web font: lacks U+4E9C")) << "亜 is a level-1 kanji";

    auto missing = WebFontChecker::CheckFolder(folder.path, folder.path);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].ToString().find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace mivora::masterdata
