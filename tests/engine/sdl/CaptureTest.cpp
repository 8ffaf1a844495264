/*
 * Follows a screenshot from the request, through the drawing of a frame, to a PNG file or to an
 * installed writer. A request only names the file; its result can be read once a frame has run.
 * The fixture fills the 640 by 1136 canvas with green and points the data path at a temporary
 * folder, which is where relative capture names land. Further tests make the disk fail, block the
 * folder, and count drawn frames to show that drawing happens only when needed.
 */
#include "engine/ui/UiFixture.h"
#include "support/TempFolder.h"

#include "engine/Files.h"
#include "engine/ScreenCapture.h"
#include "engine/sdl/CaptureWriter.h"
#include "engine/sdl/PngFile.h"

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace mivora::engine {
namespace {

class CaptureTest : public UiFixture {
protected:
    // The data path is static and would carry over into other tests, so the old value is kept here
    // and put back in TearDown.
    void SetUp() override {
        UiFixture::SetUp();
        previousDataPath = Files::PersistentDataPath();
        Files::SetPersistentDataPath(folder.Path());
        AddImage(canvas, "Green", Color::FromHex(0x00ff00), {320.0f, 568.0f}, {640.0f, 1136.0f});
    }
    void TearDown() override {
        Files::SetPersistentDataPath(previousDataPath);
        UiFixture::TearDown();
    }

    testing::TempFolder folder;
    std::string previousDataPath;
};

// Captures asked for during a frame's update, as the result screen does.
class CaptureOnUpdate : public Component {
public:
    std::string path;
    std::shared_ptr<ScreenCapture::Request> request;
    // Starts as true so that the test can only pass if Update ran and found no file.
    bool existedRightAfter = true;

protected:
    void Update() override {
        // Asks once: later frames keep the first request instead of starting another capture.
        if (!request) {
            request = ScreenCapture::CaptureScreenshot(path);
            existedRightAfter = Files::Exists(request->File());
        }
    }
};

TEST_F(CaptureTest, WritesTheFrameAtItsEndIntoANewFolderUnderTheDataFolder) {
    auto* asker = engine->CreateEntity("Asker")->AddComponent<CaptureOnUpdate>();
    asker->path = "Capture/tavelin_3.png";
    Frames(1);
    ASSERT_TRUE(asker->request);
    EXPECT_FALSE(asker->existedRightAfter) << "the file appears at the end of the frame, not at the call";
    EXPECT_TRUE(asker->request->Done());
    EXPECT_TRUE(asker->request->Succeeded());
    std::string file = folder.Path("Capture/tavelin_3.png");
    EXPECT_EQ(asker->request->File(), file);
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 1136);
    Uint8 r = 0, g = 0, b = 0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // After the conversion each pixel is one Uint32 and a row is 640 of them without padding, so
    // row 568, column 320 is the centre of the picture.
    SDL_GetRGB(static_cast<Uint32*>(rgb->pixels)[568 * 640 + 320], rgb->format, &r, &g, &b);
    EXPECT_EQ((r << 16) | (g << 8) | b, 0x00ff00);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    EXPECT_EQ(folder.Count(), 2u) << "the folder and the picture, no temporary left behind";
}

// A stream that takes the first bytes and then reports a full disk.
SDL_RWops* FailingAfter(const std::string& file, std::size_t limit) {
    SDL_RWops* inner = SDL_RWFromFile(file.c_str(), "wb");
    SDL_RWops* rw = SDL_AllocRW();
    // The wrapper has no fields of its own: data1 carries the real file, and data2 the number of
    // bytes still accepted, stored as a pointer value.
    rw->hidden.unknown.data1 = inner;
    rw->hidden.unknown.data2 = reinterpret_cast<void*>(limit);
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* target = static_cast<SDL_RWops*>(self->hidden.unknown.data1);
        auto left = reinterpret_cast<std::size_t>(self->hidden.unknown.data2);
        std::size_t bytes = size * count;
        // With a limit of 1000, a first write of 600 bytes leaves 400. A second one of 600 puts
        // 400 in the file, sets the error and returns 0, which the caller sees as a failed write.
        std::size_t taken = bytes < left ? bytes : left;
        SDL_RWwrite(target, data, 1, taken);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(left - taken);
        if (taken < bytes) {
            SDL_SetError("No space left on device");
            return 0;
        }
        return count;
    };
    // Closes the real file as well as the wrapper. It reports success, so the failure has to be
    // noticed from the write.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_RWclose(static_cast<SDL_RWops*>(self->hidden.unknown.data1));
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

TEST_F(CaptureTest, AHalfWrittenPictureNeverTakesTheFinalName) {
    std::string file = folder.Path("Capture/shot.png");
    ASSERT_TRUE(Files::WriteAllAtomic(file, "the previous picture"));
    SDL_Surface* pixels = host->CopyPixels();
    std::string error;
    // The last argument supplies the stream for the temporary file, which lets the test break the
    // write midway; the call further down leaves it out and succeeds.
    bool ok = sdl::PngFile::WriteAtomic(
        pixels, file, &error, [](const std::string& temporary) { return FailingAfter(temporary, 1000); });
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadAll(file).value_or(""), "the previous picture");
    EXPECT_EQ(folder.Count(), 2u) << "no partial temporary left behind";

    ASSERT_TRUE(sdl::PngFile::WriteAtomic(pixels, file, &error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    EXPECT_NE(png, nullptr);
    SDL_FreeSurface(png);
    SDL_FreeSurface(pixels);
}

TEST_F(CaptureTest, AFailureIsLoggedWithThePathAndTheReason) {
    // A plain file takes the name the folder needs, so the folder cannot be created.
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("Capture"), "a file where the folder should be"));
    auto request = ScreenCapture::CaptureScreenshot("Capture/tavelin_1.png");
    Frames(1);
    // Done means finished, not successful: a failed request is done too, and Succeeded tells the
    // two apart.
    EXPECT_TRUE(request->Done());
    EXPECT_FALSE(request->Succeeded());
    ASSERT_EQ(log->CountAtLevel(LogLevel::Error), 1);
    std::string line = log->Messages().back();
    EXPECT_NE(line.find(folder.Path("Capture/tavelin_1.png")), std::string::npos) << line;
    EXPECT_NE(line.find("cannot create the folder"), std::string::npos) << line;
}

TEST_F(CaptureTest, UnderACoverOnlyCapturesAreDrawnAndUncoveredTheNextFrameIs) {
    // The old host lets go of the engine first, because make_unique builds the new one before the
    // assignment destroys the old.
    host->Detach();
    sdl::Host::Settings everyFrame;
    // Drawing every frame rules out idleness as the reason for the unchanged count: only the cover
    // can hold the drawing back.
    everyFrame.drawEveryFrame = true;
    host = std::make_unique<sdl::Host>(*engine, everyFrame);
    std::string error;
    ASSERT_TRUE(host->Open(&error)) << error;
    host->Covered(true);
    long before = host->FramesDrawn();
    Frames(5);
    EXPECT_EQ(host->FramesDrawn(), before);
    auto request = ScreenCapture::CaptureScreenshot("covered.png");
    Frames(1);
    EXPECT_EQ(host->FramesDrawn(), before + 1);
    EXPECT_TRUE(request->Succeeded());
    host->Covered(false);
    Frames(1);
    // One drawn frame for the capture and one for the first frame after uncovering.
    EXPECT_EQ(host->FramesDrawn(), before + 2);
}

TEST_F(CaptureTest, HeadlessDrawsOnlyWhenPixelsAreWanted) {
    long before = host->FramesDrawn();
    Frames(10);
    EXPECT_EQ(host->FramesDrawn(), before);
    ScreenCapture::CaptureScreenshot("a.png");
    ScreenCapture::CaptureScreenshot("b.png");
    Frames(1);
    EXPECT_EQ(host->FramesDrawn(), before + 1) << "one frame serves every capture of it";
    EXPECT_TRUE(Files::Exists(folder.Path("a.png")));
    EXPECT_TRUE(Files::Exists(folder.Path("b.png")));
}

// Keeps the pixels of what it is handed; the file appears only when the test says the
// encoding is done.
class HeldWriter : public sdl::CaptureWriter {
public:
    void Write(Frame& frame, std::shared_ptr<ScreenCapture::Request> request) override {
        const Pixels* pixels = frame.ReadPixels(nullptr);
        // Copied, so the test can examine the pixels after the frame is over. A failed read is
        // kept as empty pixels and shows up in the size checks.
        handed.push_back({pixels ? *pixels : Pixels{}, std::move(request)});
        // The same address on a second read means the frame handed out its stored pixels again.
        sameEachTime = sameEachTime && pixels == frame.ReadPixels(nullptr);
    }
    struct Handed {
        Pixels pixels;
        std::shared_ptr<ScreenCapture::Request> request;
    };
    std::vector<Handed> handed;
    bool sameEachTime = true;
};

TEST_F(CaptureTest, AnInstalledWriterCanReadTheOpaqueRgbaFrameAndFinishesTheRequestItself) {
    // Red below, translucent blue above (the canvas counts upwards): the picture must not keep
    // the blue's alpha, and a picture upside down would swap them.
    AddImage(canvas, "Red", Color::FromHex(0xff0000), {320.0f, 284.0f}, {640.0f, 568.0f});
    Color blue = Color::FromHex(0x0000ff);
    blue.a = 0.5f;
    // Centred at 852 and 568 high, blue spans canvas heights 568 to 1136, which are picture rows 0
    // to 567. Row 100 is therefore blue over green and row 1000 is red.
    AddImage(canvas, "Blue", blue, {320.0f, 852.0f}, {640.0f, 568.0f});
    HeldWriter writer;
    sdl::CaptureWriter::Install(&writer);
    auto first = ScreenCapture::CaptureScreenshot("Capture/tavelin_2.png");
    auto second = ScreenCapture::CaptureScreenshot("Capture/copy.png");
    // The second frame would reveal a request handed over twice.
    Frames(2);
    // Uninstalled ahead of the assertions, since a failing ASSERT returns at once and would leave
    // a pointer to a dead local installed.
    sdl::CaptureWriter::Uninstall(&writer);

    ASSERT_EQ(writer.handed.size(), 2u);
    EXPECT_EQ(writer.handed[0].request, first);
    EXPECT_EQ(writer.handed[1].request, second);
    EXPECT_FALSE(first->Done()) << "the writer says when the file is there";
    EXPECT_FALSE(Files::Exists(first->File()));
    EXPECT_TRUE(writer.sameEachTime) << "the frame is read back once";
    for (const auto& handed : writer.handed) {
        const auto& pixels = handed.pixels;
        ASSERT_EQ(pixels.width, 640);
        ASSERT_EQ(pixels.height, 1136);
        ASSERT_EQ(pixels.rgba.size(), 640u * 1136u * 4u);
        auto at = [&](int x, int y) {
            // Four bytes a pixel, row by row: column 320 of row 1000 starts at (640000 + 320) * 4
            // = 2561280.
            const std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * 640 + x) * 4];
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(at(320, 1000), (std::vector<int>{255, 0, 0, 255})) << "red, green, blue, alpha";
        std::vector<int> top = at(320, 100);
        EXPECT_EQ(top[3], 255) << "top row first, opaque";
        // Half blue over full green gives about 128 of each, so a limit of 100 leaves room for
        // rounding.
        EXPECT_GT(top[2], 100) << "the blue over the green";
        EXPECT_GT(top[1], 100);
        EXPECT_EQ(top[0], 0);
    }
}

} // namespace
} // namespace mivora::engine
