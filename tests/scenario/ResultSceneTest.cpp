/*
 * Drives the result screen in the headless app and checks what it leaves on screen, in the sound
 * list, in the upload queue and on disk. Positions and sound times are measured from the tap that
 * starts the reveal, so the play list is cleared just before that tap. One test stops before the
 * tap, one follows the reveal frame by frame into the detail window, and one plays it in both
 * motion settings and compares the final pixels. The helpers above the tests read positions, PNG
 * headers and screen pixels for them.
 */
#include "ResultSession.h"

#include "ads/AdMob.h"
#include "engine/AudioClip.h"
#include "engine/Files.h"
#include "engine/Screen.h"
#include "engine/ui/Label.h"
#include "masterdata/ResourceLoader.h"
#include "platform/cloud/CloudService.h"
#include "platform/cloud/Outbox.h"
#include "result/ResultRows.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <vector>

namespace mivora {
namespace {

using testing::ResultSession;
using ColorTypes = masterdata::Constant::ColorTypes;
using AnimalTypes = masterdata::Constant::AnimalTypes;

// One animal's flight in two samples: a holds half a second after its wave starts, b once the
// reveal is over. Animal 4 in wave 1 must be at (220, 250) at 1.5 s and at (420, 100) at the end.
struct Hop {
    int animal;
    int wave; // starts at wave seconds after the tap
    Vector2 a;
    Vector2 b;
};

// Where every animal is half-way through its wave and once its wave is over.
const std::vector<Hop> Hops = {
    {0, 0, {275, 418}, {448, 418}},    {1, 0, {-119, -174}, {-300, -174}}, {2, 0, {-44, 595}, {-44, 772}},
    {3, 0, {55, -147}, {205, -297}},   {14, 0, {-200, 350}, {-350, 250}},  {4, 1, {220, 250}, {420, 100}},
    {9, 1, {-278, 463}, {-430, 463}},  {11, 1, {-180, 105}, {-330, -45}},  {12, 1, {134, -174}, {276, -174}},
    {8, 1, {-95, -200}, {-194, -366}}, {5, 2, {195, 510}, {345, 710}},     {7, 2, {150, 65}, {440, 65}},
    {10, 2, {-190, 300}, {-340, 150}}, {6, 2, {-240, 505}, {-450, 715}},   {13, 2, {85, -125}, {85, -420}},
};

// Needs the result scene to be loaded: the entity and its Rectangle are used without a null check.
Vector2 Position(ResultSession& s, int animal) {
    return s.session.Engine()
        .Find("Animals/Animal" + std::to_string(animal))
        ->GetComponent<engine::Rectangle>()
        ->AnchoredPosition();
}

// Allows a hundredth of a unit on each axis, which absorbs float rounding but not a frame of
// flight.
void ExpectAt(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The width and height a PNG file declares, after checking its signature.
bool PngSize(const std::string& file, int& width, int& height) {
    auto bytes = engine::Files::ReadAll(file);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the signature plus the first chunk's length, type, width and height, so the
    // reads below stay inside the buffer.
    if (!bytes || bytes->size() < 24 || std::memcmp(bytes->data(), signature, 8) != 0) {
        return false;
    }
    // PNG stores numbers with the highest byte first. Reading unsigned bytes keeps values above
    // 127 from turning negative: 00 00 02 80 gives 2 * 256 + 128 = 640.
    auto word = [&](std::size_t at) {
        auto* p = reinterpret_cast<const unsigned char*>(bytes->data()) + at;
        return static_cast<int>((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
    };
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, which puts the width
    // at 16 and the height at 20.
    width = word(16);
    height = word(20);
    return true;
}

// Whether the file holds exactly the pixels on the screen now.
bool ShowsTheScreen(ResultSession& s, const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* screen = s.session.App().GetHost().CopyPixels();
    bool same = false;
    if (loaded && screen) {
        // The decoded file may order its channels differently from the screen, so it is converted
        // first; otherwise equal pictures could differ byte by byte.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, screen->format->format, 0);
        same = picture && picture->w == screen->w && picture->h == screen->h;
        // Compared row by row because the two surfaces may pad their rows differently. Testing
        // same in the loop condition stops at the first difference and also keeps a failed
        // conversion from being dereferenced.
        for (int y = 0; same && y < screen->h; ++y) {
            same = std::memcmp(static_cast<char*>(picture->pixels) + y * picture->pitch,
                               static_cast<char*>(screen->pixels) + y * screen->pitch, screen->w * 4) == 0;
        }
        SDL_FreeSurface(picture);
    }
    // SDL accepts null here, so a failed load or copy needs no branch of its own and ends as
    // false.
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(screen);
    return same;
}

// The number is the one passed to Open: a session opened with 3 saves tavelin_3.png.
std::string CaptureFile(ResultSession& s, int exeCount) {
    return s.session.DataDir() + "/Capture/tavelin_" + std::to_string(exeCount) + ".png";
}

TEST(ResultSceneTest, TakesTheBannerDownUploadsAndDecodesTheRevealsEffectsOnWakeBeforeAnyTap) {
    ResultSession s(true);
    // The banner has to be up first, or finding it down after Open would prove nothing.
    ASSERT_TRUE(s.session.RunUntil([] { return ads::AdMob::Instance()->IsBannerShown(); }, 3.0));
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Sun, AnimalTypes::Suzume), 3));
    EXPECT_FALSE(ads::AdMob::Instance()->IsBannerShown());
    EXPECT_TRUE(s.session.Log().Contains("ColorType: Sun, AnimalType: Suzume"));

    auto items = cloud::FirebaseConnerctor::Instance().Service().Queue().Items();
    int uploads = 0;
    for (const auto& item : items) {
        // Other kinds of item may share the queue, so only database updates are counted, and there
        // must be exactly one.
        if (item.Type == platform::cloud::Outbox::ItemTypes::DatabaseUpdate) {
            ++uploads;
            auto record = nlohmann::json::parse(item.Body);
            EXPECT_EQ(record["AnimalType"], 16);
            EXPECT_EQ(record["ColorType"], 6);
            EXPECT_EQ(record["UUserId"], "user-1");
        }
    }
    EXPECT_EQ(uploads, 1);
    // Decoded behind the cover, so the frames of the reveal that first play them do not pay.
    using Paths = masterdata::Constant::SoundPaths;
    for (const char* path : {Paths::GasagasaSePath, Paths::WhaleSePath, Paths::MedalSePath}) {
        auto clip = masterdata::ResourceLoader::Instance().LoadAudioClip(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_TRUE(clip->DecodedData()) << path;
        for (const auto& play : engine::Audio::Plays()) {
            EXPECT_NE(play.path, path) << "decoding ahead must not sound";
        }
    }
    EXPECT_TRUE(s.Active("TapMessage"));
    EXPECT_FALSE(s.Active("TouchArea"));
    EXPECT_FALSE(s.Active("ResultDetail"));
}

TEST(ResultSceneTest, RevealsOnTheClockSavesTheRunsScreenshotThenOpensTheDetail) {
    ResultSession s;
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Sun, AnimalTypes::Suzume), 3));
    const std::string file = CaptureFile(s, 3);
    // With no capture folder before the tap, a file found later must come from this reveal.
    EXPECT_FALSE(engine::Files::Exists(s.session.DataDir() + "/Capture"));
    s.session.Wait(0.4);
    s.Screenshot("result-1-before-tap.png");

    engine::Audio::ClearPlays();
    ASSERT_TRUE(s.Tap("TapMessage"));
    auto clicks = ResultSession::PlayTimes("Sounds/se_click");
    ASSERT_EQ(clicks.size(), 1u);
    // The click's own play time is the zero point for every later time in this test.
    const double tap = clicks[0];
    EXPECT_FALSE(s.Active("TapMessage"));
    // Only the first tap counts: a second one finds no tap message to press.
    ASSERT_TRUE(s.TapAt({320.0f, 568.0f}));

    // Frame by frame: the animals' places mid-wave, and the touch area never before the file.
    double fileSeen = -1.0;
    double touchSeen = -1.0;
    std::vector<bool> checkedA(Hops.size(), false);
    // Ends when the touch area opens or 12 s after the tap. On a timeout touchSeen stays at -1,
    // and the checks after the loop fail.
    while (touchSeen < 0.0 && s.session.Engine().Time() < tap + 12.0) {
        ASSERT_TRUE(s.session.Frames(1));
        double t = s.session.Engine().Time() - tap;
        for (std::size_t i = 0; i < Hops.size(); ++i) {
            // Each animal is checked once, on the first frame at or past its half-way mark. The
            // small slack keeps a frame that rounds to just under 1.5 s from being skipped, when
            // the next one would find the animal further on.
            if (!checkedA[i] && t >= Hops[i].wave + 0.5 - 1e-6) {
                checkedA[i] = true;
                ExpectAt(Position(s, Hops[i].animal), Hops[i].a, "animal " + std::to_string(Hops[i].animal));
            }
        }
        if (std::abs(t - 2.5) < 1e-6) {
            s.Screenshot("result-2-mid-reveal.png");
        }
        if (std::abs(t - 4.5) < 1e-6) {
            s.Screenshot("result-3-whale-leaving.png");
        }
        // Runs only on the frame where the file first appears, since the screen it is compared
        // with may change afterwards.
        if (fileSeen < 0.0 && engine::Files::Exists(file)) {
            fileSeen = t;
            int width = 0;
            int height = 0;
            ASSERT_TRUE(PngSize(file, width, height));
            EXPECT_EQ(width, engine::Screen::Width());
            EXPECT_EQ(height, engine::Screen::Height());
            EXPECT_TRUE(ShowsTheScreen(s, file));
        }
        // Looked at after the file, so both may turn up in the same frame; the check below
        // therefore accepts equal times.
        if (s.Active("TouchArea")) {
            touchSeen = t;
            EXPECT_TRUE(engine::Files::Exists(file))
                << "the touch area opened before the screenshot was saved";
        }
    }

    // On the engine clock every moment of the reveal lands exactly on its second.
    auto at = [tap](const std::vector<double>& times, const std::vector<double>& expected) {
        // A failed assertion leaves only this lambda, not the test, but it does keep the loop from
        // indexing past the shorter list.
        ASSERT_EQ(times.size(), expected.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i] - tap, expected[i], 1e-6) << i;
        }
    };
    // One rustle per wave, matching the start seconds 0, 1 and 2 in Hops.
    at(ResultSession::PlayTimes("Sounds/se_gasagasa"), {0.0, 1.0, 2.0});
    at(ResultSession::PlayTimes("Sounds/se_whale"), {3.0});
    at(ResultSession::PlayTimes("Sounds/se_medal"), {7.0});
    // Still one click after the second tap, so that tap pressed nothing.
    EXPECT_EQ(ResultSession::PlayTimes("Sounds/se_click").size(), 1u);

    for (const Hop& hop : Hops) {
        ExpectAt(Position(s, hop.animal), hop.b, "animal " + std::to_string(hop.animal) + " at the end");
    }
    ExpectAt(Position(s, 15), {-1880, -410}, "the whale at the end");
    EXPECT_TRUE(s.session.Log().Contains("Capture path: " + s.session.DataDir() + "/Capture"));
    EXPECT_GE(fileSeen, 8.0 - 1e-6);
    ASSERT_GE(touchSeen, fileSeen);
    EXPECT_LE(touchSeen, fileSeen + 0.05);
    s.Screenshot("result-4-revealed.png");

    ASSERT_TRUE(s.Tap("TouchArea"));
    EXPECT_FALSE(s.Active("TouchArea"));
    ASSERT_TRUE(s.Active("ResultDetail"));
    s.session.Wait(0.3);
    auto color = result::ResultRows::ColorRow(ColorTypes::Sun);
    auto animal = result::ResultRows::AnimalRow(AnimalTypes::Suzume);
    ASSERT_TRUE(color && animal);
    auto* message = s.Find("ResultDetail/MessageWindow/MessageLabel")->GetComponent<engine::Label>();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message->Text().rfind("あなたは" + color->Name() + animal->Name() + "！\n", 0), 0u);
    EXPECT_FALSE(message->Overflows());
    EXPECT_EQ(s.Find("ResultDetail/AnimalNameLabel")->GetComponent<engine::Label>()->Text(), animal->Name());
    s.Screenshot("result-5-detail.png");
}

// The screen once the reveal is over (the touch area up), and how long after the tap that was.
std::vector<std::uint8_t> RevealedScreen(bool calm, double& seconds, std::string& sounds) {
    // Each call plays in a fresh session. Checks here are non-fatal because a fatal one cannot be
    // used in a function that returns a value. Sounds are appended, so the caller passes an empty
    // string.
    ResultSession s;
    // Set before the scene opens, so the whole visit runs under one setting.
    s.session.Engine().ReducedMotion(calm);
    EXPECT_TRUE(s.Open(ResultSession::Result(ColorTypes::Heart, AnimalTypes::Kamonohashi), 2));
    s.session.Wait(0.4);
    engine::Audio::ClearPlays();
    EXPECT_TRUE(s.Tap("TapMessage"));
    double tap = s.session.Engine().Time();
    EXPECT_TRUE(s.session.RunUntil([&] { return s.Active("TouchArea"); }, 12.0));
    seconds = s.session.Engine().Time() - tap;
    for (const auto& play : engine::Audio::Plays()) {
        sounds += play.path + " ";
    }
    s.Screenshot(calm ? "result-calm-revealed.png" : "result-revealed.png");
    SDL_Surface* pixels = s.session.App().GetHost().CopyPixels();
    std::vector<std::uint8_t> bytes;
    if (pixels) {
        auto* begin = static_cast<std::uint8_t*>(pixels->pixels);
        // Takes whole rows, pitch times height. If the copy fails the vector stays empty, which
        // the caller checks for.
        bytes.assign(begin, begin + pixels->pitch * pixels->h);
        SDL_FreeSurface(pixels);
    }
    return bytes;
}

// For calmer screens the crowd does not fly off: it fades out and in again where the flight would
// have left it, and the icon and the title fade in where they spring and swing to. The reveal is
// over in a fraction of the time and ends on the very same screen, with the same sounds.
TEST(ResultSceneTest, ForCalmerScreensTheRevealFadesToTheSameEnd) {
    double flight = 0.0;
    double calm = 0.0;
    std::string flightSounds;
    std::string calmSounds;
    std::vector<std::uint8_t> flown = RevealedScreen(false, flight, flightSounds);
    std::vector<std::uint8_t> faded = RevealedScreen(true, calm, calmSounds);
    // Two empty results would compare equal, so one must be known to hold pixels.
    ASSERT_FALSE(flown.empty());
    EXPECT_TRUE(flown == faded) << "the calm reveal ends on another screen";
    EXPECT_GT(flight, 8.0);
    EXPECT_LT(calm, 2.0);
    // The calm reveal plays each sound once, in the same order; the flight repeats the rustle for
    // its three waves.
    EXPECT_EQ(calmSounds, "Sounds/se_click Sounds/se_gasagasa Sounds/se_whale Sounds/se_medal ");
    EXPECT_EQ(flightSounds, "Sounds/se_click Sounds/se_gasagasa Sounds/se_gasagasa Sounds/se_gasagasa "
                            "Sounds/se_whale Sounds/se_medal ");
}

} // namespace
} // namespace mivora
