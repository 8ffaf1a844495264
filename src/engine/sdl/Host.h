#pragma once

#include "engine/ScreenCapture.h"
#include "engine/Signal.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace mivora::engine {
class Engine;
}

namespace mivora::engine::sdl {

class CaptureWriter;
class MixerAudio;
class SdlClipboard;
class TextureCache;
class UiRenderer;
class XdgUrlLauncher;

// The one backend: a real window, or an offscreen surface drawn by SDL's software renderer
// without any video driver. It hooks into the engine's frame: input (events to pointer
// presses), render, end of frame (captures, presenting the window). Headless, a frame is drawn
// only when its pixels are wanted, so automation runs at the speed of the CPU.
class Host : public ScreenCapture::Target {
public:
    struct Settings {
        bool headless = true;
        // Headless draws only when pixels are wanted; this draws every frame as a window does.
        bool drawEveryFrame = false;
        int width = 640;
        int height = 1136;
        std::string title = "ルネフィ";
        // A PNG for the title bar and the task switcher; none leaves the system's default.
        std::string iconFile;
        // Opens the sound device at the first touch or key, or once the start is a few seconds
        // behind, instead of before the first frame. A page plays no sound before the first
        // touch anyway, and on a slow phone the device costs the start a tenth of a second.
        bool soundAtFirstInput = false;
    };

    Host(Engine& engine, Settings settings);
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Creates the window or surface, the renderer and the sound; false (and why) when the
    // screen cannot be had. Sound that fails only costs the sound.
    bool Open(std::string* error);
    // Leaves the engine's frame; the engine may be destroyed afterwards, then the host.
    void Detach();

    bool Headless() const { return settings_.headless; }
    EventSystem& Events() { return events_; }
    MixerAudio& AudioDevice() { return *audio_; }

    // Draws the scenes as they are now into the target; with `evenIfUnchanged` false, only if
    // that changes what the target shows.
    void DrawNow(bool evenIfUnchanged = true);
    // A copy of the target's pixels (ARGB8888), drawn first if nothing was drawn since the
    // last change; the caller frees it.
    SDL_Surface* CopyPixels();
    // Draws now and writes the picture to `file` (atomically); false and why on failure.
    bool SaveScreenshot(const std::string& file, std::string* error);
    long FramesDrawn() const { return framesDrawn_; }
    // Wall time the last frame spent presenting the window (vertical sync included).
    double LastPresentSeconds() const { return lastPresentSeconds_; }
    // Between two frames of a window. While something moves: without vertical sync, sleeps out
    // the rest of 1/60 s so the loop does not spin. While nothing moves: rests until an event
    // arrives or the next timer is due, but never longer than MaxRestSeconds, so the loop
    // still notices a request to quit. Never called inside a frame; headless never waits.
    void PaceFrame();
    static constexpr double MaxRestSeconds = 0.25;
    // The pace of frames while hidden and something still moves: time keeps going, unseen.
    static constexpr double HiddenFrameSeconds = 0.1;
    // For a loop that cannot wait (the browser's animation frames): whether the next frame has
    // anything to do. Skipping a frame counts as a rest.
    bool FrameDue();

    // A new size in pixels. A window is asked to take it (its size event follows); the
    // offscreen surface is made anew at once. Either way the screen's size and everything fitted
    // to it follow before the next frame draws. False (and why) when no surface could be made.
    bool Resize(int width, int height, std::string* error);
    // Minimised, or a page behind another: the sound holds where it is and nothing is drawn
    // (screen captures still are). Shown again, both go on.
    void Hidden(bool hidden);
    bool Hidden() const { return hidden_; }
    // Under a cover of the page's own (its launch screen): frames go on and nothing is drawn
    // (screen captures still are). Uncovered, the next frame draws.
    void Covered(bool covered);
    bool Covered() const { return covered_; }

    void QueueCapture(std::shared_ptr<ScreenCapture::Request> request) override;
    void PrepareCapture() override;

private:
    bool OpenWindow(std::string* error);
    bool OpenOffscreen(std::string* error);
    void ReleaseSurface();
    void OpenAudio();
    void OpenAudioWhenDue();
    void FinishOpeningAudio();
    void SoundIsOff(const std::string& why);
    void SetWindowIcon();
    void OnInput();
    void OnRender();
    void OnEndOfFrame();
    void PollEvents();
    void HandleWindowEvent(std::uint8_t event);
    void UpdateScreenSize();
    void OpenRenderer();
    double SecondsSinceLastFrame() const;
    void WriteCaptures();
    void HandOver(CaptureWriter& writer,
                  const std::vector<std::shared_ptr<ScreenCapture::Request>>& captures);

    Engine& engine_;
    Settings settings_;
    EventSystem events_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<XdgUrlLauncher> urlLauncher_;
    std::unique_ptr<SdlClipboard> clipboard_;
    std::vector<std::shared_ptr<ScreenCapture::Request>> captures_;
    std::vector<Signal<>::Connection> connections_;
    bool attached_ = false;
    bool videoInitialised_ = false;
    bool drawnThisFrame_ = false;
    // Something outside the engine needs a new picture: a new size, an uncovered window.
    bool dirty_ = true;
    bool hidden_ = false;
    bool covered_ = false;
    bool skipped_ = false;
    std::uint32_t wakeEvent_ = 0;
    long framesDrawn_ = 0;
    double lastPresentSeconds_ = 0.0;
    bool vsync_ = false;
    std::uint64_t lastFrameTicks_ = 0;
    std::uint64_t lastFrameEnd_ = 0;
    // When the sound device opens without a touch first, with soundAtFirstInput.
    std::uint64_t soundDueTicks_ = 0;
};

} // namespace mivora::engine::sdl
