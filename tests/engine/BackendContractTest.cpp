/*
 * These tests pin what the engine does when no image decoder and no text renderer are installed,
 * and what a sprite does with a pixel count that does not match its size. The fixture removes both
 * installed backends before each test and puts the same pointers back afterwards, because they are
 * process-wide state that other tests share. Text then falls back to estimated sizes, pictures
 * load as null, and each gap is logged once.
 */
#include "engine/EngineFixture.h"

#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/ImageDecoder.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/TextRenderer.h"

#include <filesystem>
#include <vector>

namespace mivora::engine {
namespace {

// The engine as a program without pictures or fonts sees it: whatever the test program
// installed is taken away for the test and given back afterwards.
class BackendContractTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        images = ImageDecoder::Current();
        text = &TextRenderer::Current();
        // Both pointers have to be read before this, since they are the only record TearDown has
        // of what to reinstall.
        ImageDecoder::Uninstall(images);
        TextRenderer::Uninstall(text);
    }
    void TearDown() override {
        ImageDecoder::Install(images);
        TextRenderer::Install(text);
        EngineFixture::TearDown();
    }

    ImageDecoder* images = nullptr;
    TextRenderer* text = nullptr;
};

TEST_F(BackendContractTest, WithoutFontsTextLaysOutOnEstimatesAndIsNotDrawnWhichIsSaidOnce) {
    auto* label = engine->CreateEntity("Label")->AddComponent<Label>();
    label->Text("あいう abc");
    label->FontSize(20);
    // The text is estimated at 100 wide, so it fits in a box of 400.
    label->GetRectangle().Place({0.5f, 0.5f}, {400.0f, 100.0f});
    // Three full-width characters, and four ASCII ones at half that.
    EXPECT_EQ(label->PreferredSize().x, 3 * 20.0f + 4 * 10.0f);
    EXPECT_FALSE(label->Overflows());
    // At 60 wide only three 20-unit characters fit on a line, so the text has to break, and 40 of
    // height does not hold the result.
    label->GetRectangle().SizeDelta({60.0f, 40.0f});
    EXPECT_TRUE(label->Overflows()) << "estimates still break lines and find text that does not fit";

    Vector2 offset;
    EXPECT_EQ(label->Rendered(1.0f, offset), nullptr);
    // A second call at another scale fails the same way but must not add a second log line.
    EXPECT_EQ(label->Rendered(2.0f, offset), nullptr);
    EXPECT_EQ(log->Count("No text renderer"), 1);
}

TEST_F(BackendContractTest, WithoutADecoderNoPictureIsReadWhichIsSaidOnce) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "mivora-backend-contract";
    std::filesystem::create_directories(root / "Images");
    // The content is no picture; the file only has to exist, so that the null result comes from
    // the absent decoder and not from a failed lookup.
    ASSERT_TRUE(Files::WriteAllAtomic((root / "Images/a.png").string(), "not read anyway"));
    ASSERT_TRUE(Files::WriteAllAtomic((root / "Images/b.svg").string(), "<svg/>"));
    engine->Assets().Root(root.string());

    EXPECT_EQ(engine->Assets().LoadSprite("Images/a"), nullptr);
    EXPECT_EQ(engine->Assets().LoadSprite("Images/b"), nullptr);
    EXPECT_EQ(log->Count("No image decoder"), 1);
    EXPECT_EQ(log->Count("Images/a"), 1) << "each missing picture is still named";
    std::filesystem::remove_all(root);
}

TEST_F(BackendContractTest, PixelsThatDoNotFillTheirPictureShowNothing) {
    struct Case {
        int width;
        int height;
        std::size_t pixels;
        bool kept;
    };
    for (const Case& c : std::vector<Case>{
             {3, 2, 6, true}, {3, 2, 5, false}, {3, 2, 7, false}, {0, 2, 0, false}, {-3, -2, 6, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " with " +
                     std::to_string(c.pixels));
        Sprite sprite(c.width, c.height, std::vector<std::uint32_t>(c.pixels, 0xff102030u), "decoded");
        EXPECT_EQ(sprite.Pixels().size(), c.kept ? c.pixels : 0u);
        // A rejected sprite must have its dimensions reset along with its pixels, or code that
        // loops over width times height would read past the empty buffer.
        EXPECT_EQ(sprite.PixelWidth() * sprite.PixelHeight(), static_cast<int>(sprite.Pixels().size()));
        EXPECT_EQ(sprite.Width(), c.kept ? static_cast<float>(c.width) : 0.0f);
    }
}

} // namespace
} // namespace mivora::engine
