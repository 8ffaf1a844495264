/*
 * Plays generated tones through the real mixer and checks what sounds, what is recorded and what
 * is logged. A source's Play is noted in the list of plays and goes to the current device if there
 * is one; several tests then ask SDL_mixer directly whether it is playing or paused. The fixture
 * writes the tones to a temporary folder and makes that folder the assets root, so clips load by
 * path without extension. The later tests open the device late, in the background or at the first
 * input, and check what becomes of sounds asked for before then.
 */
#include "engine/ui/UiFixture.h"
#include "support/TempFolder.h"

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Files.h"
#include "engine/sdl/MixerAudio.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace mivora::engine {
namespace {

// A short tone as a WAV file, so the test needs no packaged sounds.
void WriteTone(const std::string& file, double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    std::string data;
    auto put32 = [&](std::uint32_t v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    data += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36. Half a second is 11025 samples, so 22050 bytes of sound
    // and a size of 22086.
    put32(36 + samples * 2);
    data += "WAVEfmt ";
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, 2 bytes
    // per sample frame and 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    data += "data";
    put32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // The signed step keeps negative samples as their 16-bit pattern; going from a negative
        // double straight to an unsigned type would be undefined. A peak of 8000 stays well within
        // the 16-bit range.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1))));
    }
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

class AudioTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::filesystem::create_directories(folder.Path("Sounds"));
        WriteTone(folder.Path("Sounds/se_click.wav"), 0.5);
        WriteTone(folder.Path("Sounds/bgm_home.wav"), 3.0);
        engine->Assets().Root(folder.Path());
        // The list of plays is shared by the whole process, so what an earlier test played has to
        // go first.
        Audio::ClearPlays();
    }
    // A source on an entity of its own playing `clip`; music plays on the music channel, looped.
    AudioSource* Source(const char* name, const char* clip, bool music = false) {
        auto* source = engine->CreateEntity(name)->AddComponent<AudioSource>();
        source->Music(music);
        source->Loop(music);
        source->Clip(engine->Assets().LoadAudioClip(clip));
        return source;
    }
    // A host as the page's: its sound device opens at the first input.
    bool SoundAtFirstInput() {
        // The old host goes before the new one is built, so the two never exist side by side.
        host.reset();
        sdl::Host::Settings settings;
        settings.soundAtFirstInput = true;
        host = std::make_unique<sdl::Host>(*engine, settings);
        std::string error;
        bool opened = host->Open(&error);
        // An EXPECT, since a gtest ASSERT cannot be used in a function that returns a value;
        // callers assert on the result instead.
        EXPECT_TRUE(opened) << error;
        return opened;
    }
    testing::TempFolder folder;
};

TEST_F(AudioTest, EveryPlayIsRecordedAndLoggedHeadless) {
    auto* source = engine->CreateEntity("SePlayer")->AddComponent<AudioSource>();
    source->Clip(engine->Assets().LoadAudioClip("Sounds/se_click"));
    ASSERT_NE(source->Clip(), nullptr);
    Frames(3);
    source->Play();
    Frames(2);
    source->Play();
    ASSERT_EQ(Audio::Plays().size(), 2u);
    EXPECT_EQ(Audio::Plays()[0].path, "Sounds/se_click");
    // The virtual clock moves a sixtieth of a second per frame, and two frames have passed since
    // the first play. The second play happened at the present time.
    EXPECT_DOUBLE_EQ(Audio::Plays()[0].time, engine->Time() - 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(Audio::Plays()[1].time, engine->Time());
    EXPECT_EQ(log->Count("Play: Sounds/se_click"), 2);
}

TEST_F(AudioTest, MusicAndEffectsPlayOnSeparateSourcesAndRestartFromTheBeginning) {
    auto* music = Source("BgmPlayer", "Sounds/bgm_home", true);
    auto* effect = Source("SePlayer", "Sounds/se_click");
    ASSERT_TRUE(host->AudioDevice().IsOpen()) << "the dummy driver needs no sound card";
    music->Play();
    effect->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(effect->IsPlaying());
    // Playing an effect that already sounds starts it over, on its own channel, apart from the
    // music.
    effect->Play();
    EXPECT_TRUE(music->IsPlaying()) << "an effect never cuts the music";
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    engine->Destroy(&music->GetEntity());
    Frames(1);
    // Asks the mixer, because the source went with its entity and its pointer must not be used any
    // more.
    EXPECT_FALSE(Mix_PlayingMusic()) << "a destroyed source falls silent";
}

// A window finds its sound card on a thread of its own: the music asked for meanwhile starts once
// the device is open, and a source gone meanwhile is not played.
TEST_F(AudioTest, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the source destroyed meanwhile" : "the source still there");
        sdl::MixerAudio& device = host->AudioDevice();
        // Both passes share the fixture's device, so each one closes it first.
        device.Close();
        auto* music = Source("BgmPlayer", "Sounds/bgm_home", true);
        device.OpenInBackground(true);
        ASSERT_TRUE(device.Opening());
        music->Play();
        EXPECT_FALSE(music->IsPlaying()) << "nothing is heard before the device is open";
        if (destroyed) {
            engine->Destroy(&music->GetEntity());
            Frames(1);
        }
        bool opened = false;
        std::string error;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Asks again every millisecond until the opening is over; the 20 second limit turns a
        // driver that never answers into a failed test instead of a hang.
        while (!device.FinishOpening(opened, &error) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(opened) << error;
        EXPECT_TRUE(device.IsOpen());
        EXPECT_EQ(Mix_PlayingMusic() != 0, !destroyed);
        if (!destroyed) {
            EXPECT_TRUE(music->IsPlaying());
            // Ends this pass's music, so that the second pass cannot mistake it for its own.
            engine->Destroy(&music->GetEntity());
            Frames(1);
        }
    }
}

TEST_F(AudioTest, HiddenHoldsEverySoundWhereItIsAndShownAgainLetsThemGoOn) {
    auto* music = Source("BgmPlayer", "Sounds/bgm_home", true);
    auto* effect = Source("SePlayer", "Sounds/se_click");
    auto* late = engine->CreateEntity("LateSePlayer")->AddComponent<AudioSource>();
    // Loaded now but first played while hidden, to cover a sound that begins during the pause.
    late->Clip(engine->Assets().LoadAudioClip("Sounds/se_click"));
    ASSERT_TRUE(host->AudioDevice().IsOpen());
    music->Play();
    effect->Play();

    host->Hidden(true);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_Paused(effect->DeviceChannel()));
    // A timer may still play something while nobody can hear it: it waits, paused, too.
    late->Play();
    EXPECT_TRUE(Mix_Paused(late->DeviceChannel())) << "an effect started while hidden is held";
    // The mixer still counts a paused sound as playing, which is how held differs from stopped.
    EXPECT_TRUE(music->IsPlaying() && effect->IsPlaying()) << "held, not stopped";
    EXPECT_EQ(log->Count("Hidden: sound paused"), 1);

    host->Hidden(false);
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_FALSE(Mix_Paused(effect->DeviceChannel()));
    EXPECT_FALSE(Mix_Paused(late->DeviceChannel()));
    EXPECT_TRUE(music->IsPlaying() && effect->IsPlaying() && late->IsPlaying());
    // A fresh start after the return must not inherit the earlier pause.
    music->Play();
    EXPECT_FALSE(Mix_PausedMusic()) << "seen again, new music is heard at once";
}

TEST_F(AudioTest, WhatTheMixerDecodedGoesWithTheDeviceAndABrokenFileIsReportedOnce) {
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("Sounds/broken.wav"), "not a sound"));
    auto* broken = engine->CreateEntity("Broken")->AddComponent<AudioSource>();
    // The file exists, so the clip loads; its content is only found out when it is played.
    broken->Clip(engine->Assets().LoadAudioClip("Sounds/broken"));
    auto* music = engine->CreateEntity("BgmPlayer")->AddComponent<AudioSource>();
    music->Music(true);
    music->Clip(engine->Assets().LoadAudioClip("Sounds/bgm_home"));
    // Both rounds fail to play, but only the first is logged, so the failure is remembered.
    for (int round = 0; round < 2; ++round) {
        broken->Play();
        EXPECT_FALSE(broken->IsPlaying());
    }
    EXPECT_EQ(log->Count("Audio clip cannot be decoded: Sounds/broken"), 1);

    music->Play();
    ASSERT_TRUE(music->IsPlaying());
    // Closing the device also drops the clip's decoded data, although the source still holds the
    // clip. The next play on the reopened device has to decode it anew.
    host->AudioDevice().Close();
    EXPECT_EQ(music->Clip()->DecodedData(), nullptr) << "decoded music must not outlive the mixer";
    std::string error;
    ASSERT_TRUE(host->AudioDevice().Open(true, &error)) << error;
    music->Play();
    EXPECT_TRUE(music->IsPlaying()) << "decoded again on the reopened mixer";
}

TEST_F(AudioTest, AMissingClipIsNoneAndReportedOnce) {
    EXPECT_EQ(engine->Assets().LoadAudioClip("Sounds/nothing"), nullptr);
    // The second lookup finds nothing again but adds no line to the log.
    EXPECT_EQ(engine->Assets().LoadAudioClip("Sounds/nothing"), nullptr);
    EXPECT_EQ(engine->Assets().LoadSprite("Images/nothing"), nullptr);
    EXPECT_EQ(log->Count("Sounds/nothing"), 1);
    EXPECT_EQ(log->Count("Images/nothing"), 1);
    auto* source = engine->CreateEntity("SePlayer")->AddComponent<AudioSource>();
    // A source without a clip accepts Play and records nothing.
    source->Play();
    EXPECT_TRUE(Audio::Plays().empty()) << "nothing to play, nothing played";
}

// A page opens its sound device at the first touch, before the touch is handled, so the first
// tap's own sound already has a device to play on.
TEST_F(AudioTest, ADeviceOpenedAtTheFirstInputIsThereForThatInput) {
    ASSERT_TRUE(SoundAtFirstInput());
    // Frames alone, without input, must not open the device.
    for (int frame = 0; frame < 5; ++frame) {
        engine->Step();
    }
    EXPECT_EQ(Audio::Device(), nullptr) << "no device before any input";

    bool hadDevice = false;
    // Looks for the device at the very moment the key is delivered; a check after the step could
    // not tell whether it opened before or after the handler ran.
    auto connection =
        host->Events().onKey.Connect([&hadDevice](EventSystem::Keys) { hadDevice = Audio::Device(); });
    host->Events().QueueKey(EventSystem::Keys::Enter);
    // QueueKey only queues the key; this step opens the device and then hands the key on.
    engine->Step();
    EXPECT_TRUE(hadDevice) << "open when the key was handed on";
    EXPECT_NE(Audio::Device(), nullptr);
    // The handler writes to a local variable, so it must be gone before the test returns.
    host->Events().onKey.Disconnect(connection);
}

// The scene starts its music before the page's first touch opens the sound: the music is heard
// from then on; music stopped before then, and effects long past, are not.
TEST_F(AudioTest, MusicAskedForBeforeTheDeviceOpensPlaysOnceItDoes) {
    struct Case {
        const char* name;
        bool music;
        bool stopped;
        bool heard;
    };
    const Case cases[] = {
        {"music", true, false, true},
        {"music stopped meanwhile", true, true, false},
        {"an effect", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, because the previous case's key press has already opened the
        // old one's device.
        ASSERT_TRUE(SoundAtFirstInput());
        auto* source = Source(c.name, c.music ? "Sounds/bgm_home" : "Sounds/se_click", c.music);
        // There is no device yet: music stays wanted until one opens unless Stop withdraws it,
        // while an effect is simply missed.
        source->Play();
        if (c.stopped) {
            source->Stop();
        }
        ASSERT_EQ(Audio::Device(), nullptr);
        host->Events().QueueKey(EventSystem::Keys::Enter);
        engine->Step();
        ASSERT_NE(Audio::Device(), nullptr);
        EXPECT_EQ(source->IsPlaying(), c.heard);
        // The engine outlives the host of each case, so the source is removed by hand before the
        // next one.
        engine->Destroy(&source->GetEntity());
        Frames(1);
    }
}

} // namespace
} // namespace mivora::engine
