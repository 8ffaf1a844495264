#include "engine/sdl/Host.h"

#include "engine/Audio.h"
#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/UrlOpener.h"
#include "engine/sdl/CaptureWriter.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlClipboard.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/UiRenderer.h"
#include "engine/sdl/XdgUrlLauncher.h"
#include "engine/ui/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>

namespace mivora::engine::sdl {

namespace {

using Keys = EventSystem::Keys;

// Long enough for the first screen to be up on a slow phone.
constexpr std::uint64_t SoundDelayMs = 3000;

// The number row (and the keypad) by what the key types. "^" sits right of "-" on a Japanese
// keyboard; on a US one that key types "=", so both count.
std::optional<Keys> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Keys>(static_cast<int>(Keys::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return static_cast<Keys>(static_cast<int>(Keys::Digit1) + (code - SDLK_KP_1));
    }
    switch (code) {
    case SDLK_KP_0:
        return Keys::Digit0;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Keys::Minus;
    case SDLK_CARET:
    case SDLK_EQUALS:
        return Keys::Caret;
    case SDLK_SPACE:
        return Keys::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Keys::Enter;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return Keys::Escape;
    default:
        return std::nullopt;
    }
}

// Whether the renderer's OpenGL driver is a software rasteriser. The browser's WebGL is left
// alone: the page has no other renderer.
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
#if defined(__EMSCRIPTEN__)
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name) {
        return false;
    }
    std::string_view driver(reinterpret_cast<const char*>(name));
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (driver.find(software) != std::string_view::npos) {
            return true;
        }
    }
    return false;
#endif
}

} // namespace

// Pictures come through whichever decoder the program installed (SDL_image on the desktop, the
// browser's own in the page), so the host links none; text is SDL_ttf's everywhere.
Host::Host(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {
    TextRenderer::Install(&Fonts::Shared());
}

Host::~Host() {
    Detach();
    ScreenCapture::Uninstall(this);
    if (audio_) {
        Audio::Uninstall(audio_.get());
        audio_->Close();
    }
    if (urlLauncher_) {
        UrlOpener::Uninstall(urlLauncher_.get());
    }
    if (clipboard_) {
        Clipboard::Uninstall(clipboard_.get());
    }
    ReleaseSurface();
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool Host::Open(std::string* error) {
    bool ok = settings_.headless ? OpenOffscreen(error) : OpenWindow(error);
    if (!ok) {
        return false;
    }
    OpenRenderer();
    UpdateScreenSize();
    if (settings_.soundAtFirstInput) {
        soundDueTicks_ = SDL_GetTicks64() + SoundDelayMs;
    } else {
        OpenAudio();
    }
    ScreenCapture::Install(this);
    connections_ = {engine_.onInput.Connect([this] { OnInput(); }),
                    engine_.onRender.Connect([this] { OnRender(); }),
                    engine_.onEndOfFrame.Connect([this] { OnEndOfFrame(); })};
    if (window_) {
        // Work that a worker thread hands over wakes a resting loop. One wake-up in the queue
        // is enough however much was posted.
        wakeEvent_ = SDL_RegisterEvents(1);
        std::uint32_t type = wakeEvent_;
        engine_.Dispatcher().Waker([type] {
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) == 0) {
                SDL_Event wake{};
                wake.type = type;
                SDL_PushEvent(&wake);
            }
        });
    }
    attached_ = true;
    return true;
}

void Host::OpenRenderer() {
    textures_ = std::make_unique<TextureCache>(renderer_);
    ui_ = std::make_unique<UiRenderer>(renderer_, *textures_);
}

void Host::Detach() {
    if (!attached_) {
        return;
    }
    engine_.onInput.Disconnect(connections_[0]);
    engine_.onRender.Disconnect(connections_[1]);
    engine_.onEndOfFrame.Disconnect(connections_[2]);
    if (window_) {
        engine_.Dispatcher().Waker(nullptr);
    }
    attached_ = false;
}

// What draws goes first: the textures and the UI's cache belong to the renderer.
void Host::ReleaseSurface() {
    ui_.reset();
    textures_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (target_) {
        SDL_FreeSurface(target_);
        target_ = nullptr;
    }
}

bool Host::OpenOffscreen(std::string* error) {
    // No video driver at all: SDL would otherwise pick an offscreen GL driver with other pixels.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, settings_.width, settings_.height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        if (error) {
            *error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
        }
        if (target) {
            SDL_FreeSurface(target);
        }
        return false;
    }
    // Only now the old surface goes (a new size): a screen that cannot be had leaves the old one.
    ReleaseSurface();
    target_ = target;
    renderer_ = renderer;
    return true;
}

bool Host::OpenWindow(std::string* error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) {
            *error = std::string("cannot open the display: ") + SDL_GetError() + " (try --headless)";
        }
        return false;
    }
    videoInitialised_ = true;
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
#if defined(__EMSCRIPTEN__)
    // Pictures drawn flat need no depth buffer; the page's WebGL canvas would otherwise carry
    // one as large as itself and clear it at every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The window is made for the renderer's OpenGL ES 2 context at once: made without, it is
    // made again when the renderer comes, which cost the page's start a second set of canvas
    // handlers.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    windowFlags |= SDL_WINDOW_OPENGL;
#endif
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings_.width, settings_.height, windowFlags);
    if (!window_) {
        if (error) {
            *error = std::string("cannot create the window: ") + SDL_GetError();
        }
        return false;
    }
    SetWindowIcon();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && RasterisesOnTheCpu(renderer_)) {
        // A GL driver that draws on the CPU (no graphics card, as under Xvfb) costs more than
        // twice what SDL's own software renderer does for the same picture.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) {
        // The window's own framebuffer: by default SDL would show the software picture through
        // a GL texture, which is the CPU rasteriser again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (error) {
            *error = std::string("cannot create a renderer: ") + SDL_GetError();
        }
        return false;
    }
    // Nothing follows the pointer's moves: letting them through would only wake a resting loop.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_FINGERMOTION, SDL_IGNORE);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The software renderer may report vertical sync that an X11 window surface never waits
        // for: pace its frames by hand.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        Log::Info(std::string("Renderer: ") + info.name + (vsync_ ? " with vsync" : ""));
    }
    urlLauncher_ = std::make_unique<XdgUrlLauncher>();
    UrlOpener::Install(urlLauncher_.get());
    clipboard_ = std::make_unique<SdlClipboard>();
    Clipboard::Install(clipboard_.get());
    return true;
}

void Host::SetWindowIcon() {
    if (settings_.iconFile.empty()) {
        return;
    }
    std::string error;
    auto picture = Sprite::FromFile(settings_.iconFile, settings_.iconFile, &error);
    SDL_Surface* icon = picture ? SDL_CreateRGBSurfaceWithFormatFrom(
                                      picture->Pixels().data(), picture->PixelWidth(), picture->PixelHeight(),
                                      32, picture->PixelWidth() * 4, SDL_PIXELFORMAT_ARGB8888)
                                : nullptr;
    if (!icon) {
        Log::Warning("The window icon cannot be read: " + settings_.iconFile + ": " +
                     (picture ? std::string(SDL_GetError()) : error));
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Host::OpenAudio() {
    audio_ = std::make_unique<MixerAudio>();
#if !defined(__EMSCRIPTEN__)
    if (!settings_.headless) {
        // The window's first frames go on while the sound card is found (OnInput finishes it).
        audio_->OpenInBackground();
        Audio::Install(audio_.get());
        return;
    }
#endif
    std::string error;
    if (audio_->Open(settings_.headless, &error)) {
        Audio::Install(audio_.get());
    } else {
        SoundIsOff(error);
    }
}

void Host::SoundIsOff(const std::string& why) {
    Audio::Uninstall(audio_.get());
    // Said once and plainly: a machine without a sound card is not something to fix.
    Log::Tell(LogLevel::Info, "sound is off (" + why + ")");
}

void Host::FinishOpeningAudio() {
    bool opened = false;
    std::string error;
    if (audio_ && audio_->Opening() && audio_->FinishOpening(opened, &error) && !opened) {
        SoundIsOff(error);
    }
}

void Host::OpenAudioWhenDue() {
    // Before the input is handed on, so the sound of the very first tap already plays.
    if (soundDueTicks_ != 0 && (events_.HasQueued() || SDL_GetTicks64() >= soundDueTicks_)) {
        soundDueTicks_ = 0;
        OpenAudio();
    }
}

void Host::UpdateScreenSize() {
    int width = settings_.width;
    int height = settings_.height;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0 &&
        (width != Screen::Width() || height != Screen::Height())) {
        // Cameras and canvases fit themselves to the new shape right here, so the taps of this
        // very frame already land on the new layout.
        Screen::SetSize(width, height);
        dirty_ = true;
        engine_.RequestFrame();
    }
}

bool Host::Resize(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) {
            *error = "a screen needs a width and a height of at least one pixel";
        }
        return false;
    }
    settings_.width = width;
    settings_.height = height;
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        UpdateScreenSize();
        return true;
    }
    // The software renderer draws into one surface of a fixed size: make both anew. Textures
    // belong to their renderer; the new cache makes them again from the sprites as they draw.
    int oldWidth = Screen::Width();
    int oldHeight = Screen::Height();
    if (!OpenOffscreen(error)) {
        settings_.width = oldWidth;
        settings_.height = oldHeight;
        return false;
    }
    OpenRenderer();
    UpdateScreenSize();
    return true;
}

void Host::Hidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (audio_) {
        audio_->Pause(hidden);
    }
    Log::Info(hidden ? "Hidden: sound paused, drawing stopped" : "Shown: sound and drawing resumed");
    if (!hidden) {
        dirty_ = true;
        engine_.RequestFrame();
    }
}

void Host::OnInput() {
    drawnThisFrame_ = false;
    if (window_) {
        PollEvents();
    }
    FinishOpeningAudio();
    OpenAudioWhenDue();
    if (events_.HasQueued()) {
        engine_.RequestFrame();
    }
    events_.Dispatch();
}

void Host::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            engine_.Quit(0);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse echo would press twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                // Mouse positions come in window points; high-DPI screens have more pixels than
                // points. Read per event: a resize may come first in the same batch.
                int windowWidth = 1;
                int windowHeight = 1;
                SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
                float sx = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(windowWidth, 1));
                float sy =
                    static_cast<float>(Screen::Height()) / static_cast<float>(std::max(windowHeight, 1));
                events_.QueuePointer(
                    event.type == SDL_MOUSEBUTTONDOWN,
                    {static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy});
            }
            break;
        case SDL_KEYDOWN:
            if (auto key = KeyOf(event.key.keysym.sym); key && event.key.repeat == 0) {
                events_.QueueKey(*key);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            // Fingers one by one: two at once are a pinch, no tap.
            events_.QueueFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN,
                                {event.tfinger.x * static_cast<float>(Screen::Width()),
                                 event.tfinger.y * static_cast<float>(Screen::Height())});
            break;
        default:
            break;
        }
    }
}

void Host::HandleWindowEvent(std::uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        dirty_ = true;
        engine_.RequestFrame();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        Hidden(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        Hidden(false);
        break;
    default:
        break;
    }
}

void Host::Covered(bool covered) {
    if (covered == covered_) {
        return;
    }
    covered_ = covered;
    if (!covered) {
        dirty_ = true;
        engine_.RequestFrame();
    }
}

void Host::DrawNow(bool evenIfUnchanged) {
    if (ui_->DrawFrame(evenIfUnchanged)) {
        drawnThisFrame_ = true;
        ++framesDrawn_;
    }
}

void Host::OnRender() {
    bool wanted = (settings_.drawEveryFrame && !covered_) || !captures_.empty();
    if (window_ && !hidden_ && !covered_) {
        // A frame that follows an active one shows what that one did at its end (a scene that
        // finished loading, an object destroyed); after that the picture stands as it is.
        wanted = wanted || dirty_ || engine_.FrameActive() || engine_.PreviousFrameActive();
    }
    if (wanted) {
        // A window keeps showing its last picture: a frame that would draw the same again is
        // left out, unless the picture was lost (exposed, resized) or someone reads it.
        DrawNow(settings_.drawEveryFrame || !captures_.empty() || dirty_);
        dirty_ = false;
    }
}

void Host::OnEndOfFrame() {
    if (!captures_.empty()) {
        WriteCaptures();
    }
    if (window_ && drawnThisFrame_) {
        auto start = std::chrono::steady_clock::now();
        SDL_RenderPresent(renderer_);
        lastPresentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        lastPresentSeconds_ = 0.0;
    }
    lastFrameEnd_ = SDL_GetPerformanceCounter();
}

double Host::SecondsSinceLastFrame() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - lastFrameEnd_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Host::FrameDue() {
    double until = dirty_ ? 0.0 : engine_.SecondsUntilWork();
    bool due = until <= SecondsSinceLastFrame() || SDL_PollEvent(nullptr) == 1;
    if (due && skipped_) {
        engine_.Rested();
    }
    skipped_ = !due;
    return due;
}

void Host::PaceFrame() {
#if defined(__EMSCRIPTEN__)
    // The browser's animation frames pace the page; a wait here would freeze it.
    return;
#endif
    if (!window_) {
        return;
    }
    double until = dirty_ ? 0.0 : engine_.SecondsUntilWork();
    if (until > 0.0) {
        // Nothing moves: sleep until something happens or a timer is due. Rounded up, so a
        // timer is never woken for a hair too early and waited for again.
        double rest = std::min(until, MaxRestSeconds);
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(rest * 1000.0)));
        engine_.Rested();
        lastFrameTicks_ = 0;
        return;
    }
    if (vsync_ && drawnThisFrame_) {
        return;
    }
    // Without vertical sync, or without a picture to present (hidden), keep the pace by hand:
    // 60 frames a second when seen, the clock's longest step when hidden, which keeps time as
    // the clock's delta limit allows and costs next to nothing.
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t frame =
        hidden_ ? static_cast<std::uint64_t>(frequency * HiddenFrameSeconds) : frequency / 60;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastFrameTicks_ != 0 && now - lastFrameTicks_ < frame) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>((frame - (now - lastFrameTicks_)) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    lastFrameTicks_ = now;
}

void Host::QueueCapture(std::shared_ptr<ScreenCapture::Request> request) {
    captures_.push_back(std::move(request));
}

void Host::PrepareCapture() {
    if (CaptureWriter* writer = CaptureWriter::Current()) {
        writer->Prepare();
    }
}

SDL_Surface* Host::CopyPixels() {
    if (!drawnThisFrame_) {
        DrawNow();
    }
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

void Host::WriteCaptures() {
    auto captures = std::move(captures_);
    captures_.clear();
    if (CaptureWriter* writer = CaptureWriter::Current()) {
        HandOver(*writer, captures);
        return;
    }
    for (const auto& request : captures) {
        Log::Error("Screen capture failed: " + request->File() + ": no capture writer is installed");
        request->Finish(false);
    }
}

namespace {

// The drawn frame as a writer sees it: read back from the renderer once, and only if asked.
class DrawnFrame : public CaptureWriter::Frame {
public:
    explicit DrawnFrame(SDL_Renderer* renderer) : renderer_(renderer) {}

    const CaptureWriter::Pixels* ReadPixels(std::string* error) override {
        if (!read_) {
            read_ = true;
            ok_ = Read();
        }
        if (!ok_ && error) {
            *error = error_;
        }
        return ok_ ? &pixels_ : nullptr;
    }

private:
    bool Read() {
        pixels_.width = Screen::Width();
        pixels_.height = Screen::Height();
        pixels_.rgba.resize(static_cast<std::size_t>(pixels_.width) *
                            static_cast<std::size_t>(pixels_.height) * 4);
        // ABGR8888 is red, green, blue, alpha in memory on the little-endian machines we run on.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels_.rgba.data(),
                                 pixels_.width * 4) != 0) {
            error_ = std::string("cannot read the screen: ") + SDL_GetError();
            return false;
        }
        // The screen is opaque; whatever a backend leaves in the alpha bytes must not show through.
        for (std::size_t alpha = 3; alpha < pixels_.rgba.size(); alpha += 4) {
            pixels_.rgba[alpha] = 0xff;
        }
        return true;
    }

    SDL_Renderer* renderer_;
    CaptureWriter::Pixels pixels_;
    bool read_ = false;
    bool ok_ = false;
    std::string error_;
};

} // namespace

void Host::HandOver(CaptureWriter& writer,
                    const std::vector<std::shared_ptr<ScreenCapture::Request>>& captures) {
    if (!drawnThisFrame_) {
        DrawNow();
    }
    // Everything drawn is on the target before anyone takes the picture from it.
    SDL_RenderFlush(renderer_);
    DrawnFrame frame(renderer_);
    for (const auto& request : captures) {
        writer.Write(frame, request);
    }
}

bool Host::SaveScreenshot(const std::string& file, std::string* error) {
    CaptureWriter* writer = CaptureWriter::Current();
    if (!writer) {
        if (error) {
            *error = "no capture writer is installed";
        }
        return false;
    }
    DrawNow();
    SDL_RenderFlush(renderer_);
    DrawnFrame frame(renderer_);
    return writer->WriteNow(frame, file, error);
}

} // namespace mivora::engine::sdl
