/*
 * Tests the music and effect players through their static Instance and the engine's record of
 * plays. Where it matters what is sounding at the moment, the fixture's device is installed, which
 * keeps one entry for each audio source. The tests cover the effect table, clips that arrive late,
 * missing objects and players that are destroyed and created again.
 */
#include "AudioFixture.h"
#include "audio/BgmPlayer.h"
#include "audio/SePlayer.h"
#include "engine/LateAssets.h"

namespace mivora::audio {
namespace {

using SeTypes = SePlayer::SeTypes;
using Strings = std::vector<std::string>;

class PlayersTest : public AudioFixture {};

// The numbers 0 to 4 each have their own clip. A value outside that range is named by its digits
// and plays nothing, and it must not fail.
TEST_F(PlayersTest, EveryEffectPlaysItsOwnClipAndValuesOutsideTheTablePlayNothing) {
    LoadCommon();
    struct Case {
        std::int32_t value;
        const char* name;
        const char* path; // nullptr: nothing plays
    };
    const Case cases[] = {
        {0, "Button", "Sounds/se_click"},
        {1, "Button2", "Sounds/se_click_start"},
        {2, "Gasagasa", "Sounds/se_gasagasa"},
        {3, "Whale", "Sounds/se_whale"},
        {4, "Medal", "Sounds/se_medal"},
        {5, "5", nullptr},
        {-1, "-1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared for each case, so that the record holds only the play of this effect.
        engine::Audio::ClearPlays();
        auto type = static_cast<SeTypes>(c.value);
        EXPECT_EQ(SePlayer::SeTypesName(type), c.name);
        SePlayer::Instance()->Play(type);
        EXPECT_EQ(PlayedPaths(), c.path ? Strings{c.path} : Strings{});
    }
}

TEST_F(PlayersTest, AnEffectCutsOffTheEffectBeforeItButNotTheMusic) {
    engine::Audio::Install(&device);
    LoadCommon();
    auto* music = objects.bgmPlayer->GetEntity().GetComponent<engine::AudioSource>();
    // Music and effects each have a source of their own, which is why an effect can replace
    // another without touching the music.
    auto* effects = objects.sePlayer->GetEntity().GetComponent<engine::AudioSource>();
    ASSERT_NE(music, effects);

    BgmPlayer::Instance()->SetBgm(masterdata::ResourceLoader::Instance().LoadAudioClip("Sounds/bgm_home"));
    EXPECT_TRUE(PlayedPaths().empty()) << "setting the music must not start it";
    BgmPlayer::Instance()->Play();
    SePlayer::Instance()->Play(SeTypes::Button);
    SePlayer::Instance()->Play(SeTypes::Medal);

    // Three plays leave two entries: Medal took the place of Button on the effect source, and the
    // music kept its own.
    EXPECT_EQ(device.sounding.size(), 2u);
    EXPECT_EQ(device.sounding[effects], "Sounds/se_medal");
    EXPECT_EQ(device.sounding[music], "Sounds/bgm_home");
    EXPECT_TRUE(music->Music());
    EXPECT_FALSE(effects->Music());
}

// Setting the clip that is already set and playing it must count as a new play, not be skipped as
// unchanged.
TEST_F(PlayersTest, PlayingTheSameMusicAgainRestartsIt) {
    LoadCommon();
    auto home = masterdata::ResourceLoader::Instance().LoadAudioClip("Sounds/bgm_home");
    for (int visit = 0; visit < 2; ++visit) {
        BgmPlayer::Instance()->SetBgm(home);
        BgmPlayer::Instance()->Play();
        // Moves the clock on between the visits; without it both plays could carry the same time
        // and the last check would fail.
        engine->Step();
    }
    ASSERT_EQ(engine::Audio::Plays().size(), 2u);
    EXPECT_EQ(PlayedPaths(), (Strings{"Sounds/bgm_home", "Sounds/bgm_home"}));
    EXPECT_GT(engine::Audio::Plays()[1].time, engine::Audio::Plays()[0].time);
}

TEST_F(PlayersTest, EffectClipsComeFromTheRunCacheSoEveryoneSharesThem) {
    LoadCommon();
    engine::Audio::Install(&device);
    SePlayer::Instance()->Play(SeTypes::Whale);
    auto* effects = objects.sePlayer->GetEntity().GetComponent<engine::AudioSource>();
    // Loading the same path here must give the very clip the player holds, not a second one with
    // equal content.
    EXPECT_EQ(effects->Clip(), masterdata::ResourceLoader::Instance().LoadAudioClip("Sounds/se_whale"));
}

TEST_F(PlayersTest, EffectsStillOnTheirWayAtCreationPlayOnceTheirPackIsIn) {
    // Announced before the scene is loaded, so that the effect player is created while these three
    // clips are still missing.
    engine::LateAssets::Expect(
        {"result", {"Sounds/se_gasagasa", "Sounds/se_whale", "Sounds/se_medal"}, {"Result"}});
    LoadCommon();
    const SeTypes late[] = {SeTypes::Gasagasa, SeTypes::Whale, SeTypes::Medal};
    for (SeTypes type : late) {
        SePlayer::Instance()->Play(type);
    }
    // This effect is not in the late pack, so it plays at once, while the three before it leave no
    // play behind.
    SePlayer::Instance()->Play(SeTypes::Button);
    EXPECT_EQ(PlayedPaths(), Strings{"Sounds/se_click"});

    // The player is not created anew after the arrival; the same one must now find the clips. The
    // plays asked for earlier are not made up for.
    engine::LateAssets::Arrived("result");
    engine::Audio::ClearPlays();
    for (SeTypes type : late) {
        SePlayer::Instance()->Play(type);
    }
    EXPECT_EQ(PlayedPaths(), (Strings{"Sounds/se_gasagasa", "Sounds/se_whale", "Sounds/se_medal"}));
    // The expected pack was registered globally and not on this test's engine, so it is cleared
    // for the tests that follow.
    engine::LateAssets::ResetForTests();
}

TEST_F(PlayersTest, MissingObjectsPlayNothingAndDoNotFail) {
    withObjects = false;
    LoadCommon();
    EXPECT_EQ(BgmPlayer::Instance(), nullptr);
    EXPECT_EQ(SePlayer::Instance(), nullptr);
    // An object of the right name without the component is no player either.
    engine->CreateEntity(SePlayer::ObjectName);
    EXPECT_EQ(SePlayer::Instance(), nullptr);
    EXPECT_TRUE(PlayedPaths().empty());
}

// Instance must not hand out a pointer to a destroyed player. It gives null until new objects
// exist and then finds those.
TEST_F(PlayersTest, InstancesAreFoundAgainAfterTheirObjectWasDestroyed) {
    LoadCommon();
    BgmPlayer* first = BgmPlayer::Instance();
    SePlayer* firstSe = SePlayer::Instance();
    ASSERT_EQ(first, objects.bgmPlayer);
    EXPECT_EQ(BgmPlayer::Instance(), first);

    engine->Destroy(&first->GetEntity());
    engine->Destroy(&firstSe->GetEntity());
    // Lets the engine finish both removals before Instance is asked again.
    engine->Step();
    EXPECT_EQ(BgmPlayer::Instance(), nullptr);
    EXPECT_EQ(SePlayer::Instance(), nullptr);

    AudioObjects::Objects again = AudioObjects::Create(engine->Scenes().GetActiveScene());
    EXPECT_EQ(BgmPlayer::Instance(), again.bgmPlayer);
    EXPECT_EQ(SePlayer::Instance(), again.sePlayer);
    SePlayer::Instance()->Play(SeTypes::Button2);
    EXPECT_EQ(PlayedPaths(), Strings{"Sounds/se_click_start"});
}

} // namespace
} // namespace mivora::audio
