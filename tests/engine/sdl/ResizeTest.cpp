#include "engine/ui/UiFixture.h"

#include "engine/Screen.h"

#include <SDL.h>

#include <string>

namespace mivora::engine {
namespace {

class ResizeTest : public UiFixture {
protected:
    void TearDown() override {
        UiFixture::TearDown();
        Screen::SetSize(640, 1136);
    }
};

// The offscreen screen takes a new shape at once, and the picture is drawn at that shape: a
// green square anchored to the top right corner follows the corner.
TEST_F(ResizeTest, ANewSizeIsTakenAtOnceAndARefusedOneLeavesTheOldScreenWorking) {
    auto* corner = canvas->CreateChild("Corner")->AddComponent<Image>();
    corner->Color(Color::FromHex(0x00FF00));
    corner->GetRectangle().Place({1.0f, 1.0f}, {40.0f, 40.0f}, {-20.0f, -20.0f});
    std::string error;
    ASSERT_TRUE(host->Resize(300, 200, &error)) << error;
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 200);
    EXPECT_EQ(PixelAt(299 - 20, 20), 0x00FF00u) << "drawn at the new size";

    for (auto [width, height] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{1 << 30, 1}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_FALSE(host->Resize(width, height, &error));
        EXPECT_FALSE(error.empty()) << "says why";
        error.clear();
        EXPECT_EQ(Screen::Width(), 300) << "the old screen stays";
        EXPECT_EQ(Screen::Height(), 200);
        EXPECT_EQ(PixelAt(299 - 20, 20), 0x00FF00u) << "and still draws";
    }
}

} // namespace
} // namespace mivora::engine
