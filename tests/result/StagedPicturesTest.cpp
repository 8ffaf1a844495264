#include "ResultFixture.h"

#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "result/StagedPictures.h"

#include <string>
#include <vector>

namespace mivora {
namespace {

class StagedPicturesTest : public testing::ResultFixture {};

TEST_F(StagedPicturesTest, EachStepLoadsAShareOfPixelsAndAnImageShowsOnlyOnceItsTurnCame) {
    // The whale's sticker is 640×640, the others 256×256: a step of 100 000 pixels takes the
    // whale alone, then two small ones. An image gone meanwhile and a missing picture weigh
    // nothing; the missing one is a plain colour, the bordered plate a sliced picture.
    struct Case {
        const char* path;
        int step;
        int width; // 0: no picture
        engine::Image::Types type;
    };
    const std::vector<Case> cases = {
        {"Images/03_Result/04_Reveal/03_04_reveal_10", 1, 640, engine::Image::Types::Simple},
        {"Images/03_Result/04_Reveal/03_04_reveal_1", 2, 256, engine::Image::Types::Simple},
        {"Images/03_Result/04_Reveal/03_04_reveal_2", 2, 256, engine::Image::Types::Simple},
        {"Images/Result/no_such_picture", 3, 0, engine::Image::Types::Simple},
        {"Images/Result/title_plate", 3, 320, engine::Image::Types::Sliced},
    };
    result::StagedPictures staged(100000);
    std::vector<engine::Image*> images;
    engine::Entity* gone = engine->CreateEntity("Gone");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        images.push_back(engine->CreateEntity(cases[i].path)->AddComponent<engine::Image>());
        staged.Add(*images.back(), cases[i].path);
        if (i == 1) {
            staged.Add(*gone->AddComponent<engine::Image>(), "Images/03_Result/04_Reveal/03_04_reveal_3");
        }
    }
    engine->Destroy(gone);
    Frames(1);

    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(staged.Step(), step == 3);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].path);
            bool loaded = cases[i].step <= step;
            EXPECT_EQ(images[i]->Enabled(), loaded);
            auto sprite = images[i]->Sprite();
            EXPECT_EQ(sprite ? sprite->PixelWidth() : 0, loaded ? cases[i].width : 0);
            EXPECT_EQ(images[i]->Type(), loaded ? cases[i].type : engine::Image::Types::Simple);
        }
    }
    EXPECT_EQ(staged.Left(), 0u);
}

} // namespace
} // namespace mivora
