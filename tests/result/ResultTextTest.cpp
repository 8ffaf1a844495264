/*
 * Checks the pure text and path building of the result screen, with no engine or table behind it.
 * Small colour and animal rows are made by hand and passed to static functions, whose strings are
 * compared in full, so a changed space, mark or line feed fails a test. Only the capture paths
 * depend on shared state, the persistent data path, which its test sets and clears again.
 */
#include "engine/Files.h"
#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MColorResultModel.h"
#include "result/AnimalIcon.h"
#include "result/CapturePaths.h"
#include "result/ResultDetail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivora {
namespace {

using ColorTypes = masterdata::Constant::ColorTypes;
using AnimalTypes = masterdata::Constant::AnimalTypes;
using result::ResultDetail;

// Only the two fields the texts read are filled; the Id stays unset because no lookup by type
// takes place here.
masterdata::MColorResultModel Color(const std::string& name, const std::string& description) {
    masterdata::MColorResultModel row;
    row.Name(name);
    row.Description(description);
    return row;
}

masterdata::MAnimalResultModel Animal(const std::string& name, const std::string& description) {
    masterdata::MAnimalResultModel row;
    row.Name(name);
    row.Description(description);
    return row;
}

// The seven entries are logical lines. A description may hold line feeds of its own, which pass
// through unchanged, so the second case prints eight lines. Empty names or descriptions drop no
// line: the fixed words and the line feed stay, as in "あなたは！".
TEST(ResultTextTest, DescriptionIsSevenLinesEachEndingInALineFeed) {
    struct Case {
        masterdata::MColorResultModel color;
        masterdata::MAnimalResultModel animal;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {Color("太陽みたいな", "明るい。"),
         Animal("スズメ", "にぎやか。"),
         {"あなたは太陽みたいなスズメ！", "", "タイプ：太陽みたいな", "明るい。", "", "動物：スズメ",
          "にぎやか。"}},
        {Color("本好きの", ""),
         Animal("ネコ", "自由。\n気まま。"),
         {"あなたは本好きのネコ！", "", "タイプ：本好きの", "", "", "動物：ネコ", "自由。\n気まま。"}},
        {Color("", "説明"), Animal("", ""), {"あなたは！", "", "タイプ：", "説明", "", "動物：", ""}},
    };
    for (const auto& c : cases) {
        std::string expected;
        // The last line gets its line feed as well, so joining the lines with separators would be
        // one short.
        for (const auto& line : c.lines) {
            expected += line + "\n";
        }
        EXPECT_EQ(ResultDetail::Description(c.color, c.animal), expected) << c.lines[0];
    }
}

TEST(ResultTextTest, ShareTextAndLineResultJoinTheNamesWithNothingBetween) {
    auto color = Color("メガネの似合う", "x");
    auto animal = Animal("ハシビロコウ", "y");
    EXPECT_EQ(ResultDetail::ShareText(color, animal),
              "ルネフィの結果・・・わたしは「メガネの似合うハシビロコウ」でした！\n"
              "約100通りの診断結果でサーバルキャットなどこれまでにない動物であなたの性格を例えます！\n"
              "誰でも手軽に楽しめるので、ぜひあなたも診断してみよう！ #ルネフィ\n");
    EXPECT_EQ(ResultDetail::LineResult(color, animal), "メガネの似合うハシビロコウ");
}

// Numbers are the enum values written plainly, such as 1 and not 01, and the paths carry no file
// extension. The icon and the large picture are numbered by the animal, the item by the colour.
TEST(ResultTextTest, PathsCarryTheNumbersWithoutLeadingZeros) {
    struct Case {
        AnimalTypes animal;
        ColorTypes color;
        const char* icon;
        const char* item;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {AnimalTypes::Kujira, ColorTypes::Heart, "Images/03_Result/02_Icon/03_02_icon_10",
         "Images/03_Result/03_Item/03_03_icon_item_3", "Images/03_Result/01_Animal/03_01_10"},
        {AnimalTypes::Namakemono, ColorTypes::Book, "Images/03_Result/02_Icon/03_02_icon_1",
         "Images/03_Result/03_Item/03_03_icon_item_1", "Images/03_Result/01_Animal/03_01_1"},
        {AnimalTypes::Suzume, ColorTypes::Sun, "Images/03_Result/02_Icon/03_02_icon_16",
         "Images/03_Result/03_Item/03_03_icon_item_6", "Images/03_Result/01_Animal/03_01_16"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(result::AnimalIcon::IconPath(c.animal), c.icon);
        EXPECT_EQ(result::AnimalIcon::ItemPath(c.color), c.item);
        EXPECT_EQ(ResultDetail::AnimalImagePath(c.animal), c.picture);
    }
}

// CaptureName is relative to the persistent data path, while FilePath puts that path in front of
// it. Both must name the same file for a given run number.
TEST(ResultTextTest, TheScreenshotIsNumberedByTheRunUnderCapture) {
    engine::Files::SetPersistentDataPath("/data/app");
    EXPECT_EQ(result::CapturePaths::FolderPath(), "/data/app/Capture");
    EXPECT_EQ(result::CapturePaths::CaptureName(3), "Capture/tavelin_3.png");
    EXPECT_EQ(result::CapturePaths::FilePath(12), "/data/app/Capture/tavelin_12.png");
    // The path is set through a static call and would otherwise stay in force for later tests in
    // the same process.
    engine::Files::SetPersistentDataPath("");
}

} // namespace
} // namespace mivora
