/*
 * Runs the result title and the animal icon on the virtual clock and checks what they show, how
 * they move and when they report completion. Each Make helper builds an entity with the children a
 * layout would wire in; ShowAsObservable then fills in the content at once and starts the motion,
 * and Frames moves time on. Sixty frames are one second, so the title ends at frame 36 and the
 * icon at frame 60. Names come from the fixture's default tables, where the first row of a
 * repeated Id counts.
 */
#include "ResultFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "result/AnimalIcon.h"
#include "result/ResultTitle.h"
#include "rx/Rx.h"

#include <cmath>

namespace mivora {
namespace {

using ColorTypes = masterdata::Constant::ColorTypes;
using AnimalTypes = masterdata::Constant::AnimalTypes;

class TitleAndIconTest : public testing::ResultFixture {
protected:
    // The start angle has to be in place before ShowAsObservable is called, since the turn sets
    // out from it.
    result::ResultTitle* MakeTitle(float startAngle) {
        engine::Entity* entity = engine->CreateEntity("ResultTitle");
        auto* title = entity->AddComponent<result::ResultTitle>();
        entity->GetComponent<engine::Rectangle>()->LocalEulerAngles({0.0f, 0.0f, startAngle});
        title->ColorTypeLabel(entity->CreateChild("Color")->AddComponent<engine::Label>());
        title->AnimalTypeLabel(entity->CreateChild("Animal")->AddComponent<engine::Label>());
        return title;
    }
    result::AnimalIcon* MakeIcon(Vector2 start) {
        engine::Entity* entity = engine->CreateEntity("AnimalIcon");
        auto* icon = entity->AddComponent<result::AnimalIcon>();
        entity->GetComponent<engine::Rectangle>()->AnchoredPosition(start);
        icon->IconImage(entity->CreateChild("Icon")->AddComponent<engine::Image>());
        icon->ItemImage(entity->CreateChild("Item")->AddComponent<engine::Image>());
        return icon;
    }
    static float Angle(result::ResultTitle* title) {
        return title->GetEntity().GetComponent<engine::Rectangle>()->EulerAngles().z;
    }
};

// The fixture has two rows for colour 3 and two for animal 10; the second of each must not show.
// The texts are checked before a frame has run, so they have to be written by the call itself.
TEST_F(TitleAndIconTest, TitleNamesTheFirstRowsAndTurnsTheShortWayInSixTenths) {
    auto* title = MakeTitle(200.0f);
    int delivered = 0;
    auto subscription =
        title->ShowAsObservable(AnimalTypes::Kujira, ColorTypes::Heart).Subscribe([&](const rx::Unit&) {
            ++delivered;
        });
    EXPECT_EQ(title->ColorTypeLabel()->Text(), "心やさしい");
    EXPECT_EQ(title->AnimalTypeLabel()->Text(), "クジラ");

    // 200 degrees to upright is 160 forward through 280, not 200 back through 100.
    Frames(18);
    // The angle may be reported as negative or beyond a full turn, so it is brought into 0 to 360
    // before comparing. The long way back would be below 200 at half time.
    float middle = std::fmod(Angle(title) + 720.0f, 360.0f);
    EXPECT_GT(middle, 200.0f);
    EXPECT_LT(middle, 360.0f);
    // Frames 18 + 17 = 35 must not yet deliver; the next one reaches 36, which is 0.6 seconds.
    Frames(17);
    EXPECT_EQ(delivered, 0);
    Frames(1);
    EXPECT_EQ(delivered, 1);
    // The remainder accepts 360 as well as 0, since both are upright.
    EXPECT_NEAR(std::remainder(Angle(title), 360.0f), 0.0f, 1e-3f);
    // Running on shows that completion is reported once and not on each later frame.
    Frames(30);
    EXPECT_EQ(delivered, 1);
}

TEST_F(TitleAndIconTest, IconTakesBothPicturesWithoutLeadingZerosAndSpringsHomeInOneSecond) {
    auto* icon = MakeIcon({0.0f, -900.0f});
    int delivered = 0;
    double subscribed = engine->Time();
    auto subscription =
        icon->ShowAsObservable(AnimalTypes::Kujira, ColorTypes::Heart).Subscribe([&](const rx::Unit&) {
            ++delivered;
        });
    auto& loader = masterdata::ResourceLoader::Instance();
    ASSERT_NE(icon->IconImage()->Sprite(), nullptr);
    // The loader is expected to hand back the very same sprite for the same path, so this compares
    // identity and not the look of the picture.
    EXPECT_EQ(icon->IconImage()->Sprite(), loader.LoadSprite("Images/03_Result/02_Icon/03_02_icon_10"));
    ASSERT_NE(icon->ItemImage()->Sprite(), nullptr);
    EXPECT_EQ(icon->ItemImage()->Sprite(), loader.LoadSprite("Images/03_Result/03_Item/03_03_icon_item_3"));
    // The medal sounds as the icon sets off, before it has moved at all.
    ASSERT_EQ(engine::Audio::Plays().size(), 1u);
    EXPECT_EQ(engine::Audio::Plays()[0].path, masterdata::Constant::SoundPaths::MedalSePath);
    EXPECT_EQ(engine::Audio::Plays()[0].time, subscribed);

    auto& rect = *icon->GetEntity().GetComponent<engine::Rectangle>();
    // Starts below the icon's own -900, so the first frame already replaces it.
    float highest = -1000.0f;
    for (int frame = 0; frame < 59; ++frame) {
        Frames(1);
        highest = std::max(highest, rect.AnchoredPosition().y);
    }
    EXPECT_GT(highest, 0.0f) << "an elastic spring overshoots its place";
    EXPECT_EQ(delivered, 0);
    Frames(1);
    EXPECT_EQ(delivered, 1);
    // The end position is compared exactly: the last frame must set the target itself and not a
    // value the spring left close to it.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0.0f, 0.0f));
}

// The title is done after 36 frames, but WhenAll waits for the icon, so the joint delivery comes
// at frame 60.
TEST_F(TitleAndIconTest, BothTogetherTakeOneSecond) {
    auto* title = MakeTitle(-90.0f);
    auto* icon = MakeIcon({0.0f, -900.0f});
    int delivered = 0;
    auto subscription = rx::WhenAll(std::vector<rx::CompletionStream>{
                                        icon->ShowAsObservable(AnimalTypes::Suzume, ColorTypes::Sun),
                                        title->ShowAsObservable(AnimalTypes::Suzume, ColorTypes::Sun)})
                            .Subscribe([&](const rx::Unit&) { ++delivered; });
    Frames(59);
    EXPECT_EQ(delivered, 0);
    Frames(1);
    EXPECT_EQ(delivered, 1);
}

// The fixture has no animal 7. The missing row must neither throw nor hold back the colour name,
// and the turn still completes after 36 frames.
TEST_F(TitleAndIconTest, ATypeWithoutARowLeavesTheLabelEmptyAndStillTurns) {
    auto* title = MakeTitle(-90.0f);
    int delivered = 0;
    auto subscription =
        title->ShowAsObservable(static_cast<AnimalTypes>(7), ColorTypes::Sun).Subscribe([&](const rx::Unit&) {
            ++delivered;
        });
    EXPECT_EQ(title->ColorTypeLabel()->Text(), "太陽みたいな");
    EXPECT_EQ(title->AnimalTypeLabel()->Text(), "");
    Frames(36);
    EXPECT_EQ(delivered, 1);
}

// A label destroyed after the layout wired it is no longer there for the title: the other label
// is still written and the plate still turns, and nothing writes into the freed label.
TEST_F(TitleAndIconTest, ALabelDestroyedAfterTheLayoutIsLeftOutAndTheTitleStillTurns) {
    auto* title = MakeTitle(-90.0f);
    engine->Destroy(&title->AnimalTypeLabel()->GetEntity());
    // A frame passes before the check, so the test does not ask for the label to be gone the
    // moment Destroy returns.
    Frames(1);
    EXPECT_EQ(title->AnimalTypeLabel(), nullptr);
    int delivered = 0;
    auto subscription =
        title->ShowAsObservable(AnimalTypes::Kujira, ColorTypes::Heart).Subscribe([&](const rx::Unit&) {
            ++delivered;
        });
    EXPECT_EQ(title->ColorTypeLabel()->Text(), "心やさしい");
    Frames(36);
    EXPECT_EQ(delivered, 1);
}

} // namespace
} // namespace mivora
