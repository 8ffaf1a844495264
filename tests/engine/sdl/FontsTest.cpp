#include "engine/sdl/Fonts.h"

#include "support/TempFolder.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace mivora::engine::sdl {
namespace {

const std::string webFonts = std::string(MIVORA_SOURCE_ASSETS) + "/Fonts/Web/";

// The browser starts with the title's small subset and gets the whole font later: the lookup
// takes the small one while it is alone, and the whole one after Reopen, for every size open.
TEST(FontsTest, TheTitlesSmallFontGivesWayToTheWholeOneWhenItArrives) {
    ASSERT_EQ(std::getenv("MIVORA_FONT_DIR"), nullptr);
    testing::TempFolder assets;
    std::filesystem::create_directories(assets.Path("Fonts/Title"));
    std::filesystem::copy_file(webFonts + "NotoSansCJKjp-Regular-title.otf",
                               assets.Path("Fonts/Title/NotoSansCJK-Regular.ttc"));
    Fonts& fonts = Fonts::Shared();
    Fonts::SetFontDirectory("");
    Fonts::SetAssetsDirectory(assets.Path());
    fonts.Reopen();

    const Uint32 tableOnly = 0x304E; // ぎ: in the questions, on no screen of the sources
    TTF_Font* small = fonts.Get(false, 30);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(fonts.FileOf(false).find("Title"), std::string::npos);
    EXPECT_FALSE(TTF_GlyphIsProvided32(small, tableOnly));
    EXPECT_TRUE(TTF_GlyphIsProvided32(small, 0x8A3A)); // 診, on the title

    std::filesystem::copy_file(webFonts + "NotoSansCJKjp-Regular-web.otf",
                               assets.Path("Fonts/NotoSansCJK-Regular.ttc"));
    EXPECT_EQ(fonts.FileOf(false).find("Fonts/NotoSansCJK"), std::string::npos)
        << "nothing changes by itself";
    fonts.Reopen();
    for (int size : {30, 26}) {
        TTF_Font* whole = fonts.Get(false, size);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(whole, tableOnly)) << size;
    }
    EXPECT_EQ(fonts.FileOf(false), assets.Path("Fonts/NotoSansCJK-Regular.ttc"));

    Fonts::SetAssetsDirectory("");
    fonts.Reopen();
}

} // namespace
} // namespace mivora::engine::sdl
