#pragma once

#include "base/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mivora::engine {
class Engine;
class Entity;
class EventSystem;
} // namespace mivora::engine

namespace mivora::app {

class Application;
class HeadlessSession;

// The one finger automation taps with: autoplay, scripts, the browser rounds, the soak and the
// tests find an object the same way and press where a user would, at the centre of its
// rectangle, through the input path a real touch takes. Whatever lies on top there takes the
// press, so a blocker swallows it and a disabled button does not click, as for a user.
class Finger {
public:
    // Runs one frame; false, with why, once the app has stopped.
    using FrameRunner = std::function<bool(std::string& why)>;

    // Where the last press landed and what took it.
    struct Touch {
        Vector2 point;
        // The path of the object hit, or "nothing".
        std::string pressed = "nothing";
        // The path of the button that holds the press, or empty: read as the press is handled,
        // since a button may disable itself once clicked, or be gone once the tap has ended.
        std::string taker;
    };

    // Runs the app's own frames; `frame`, when given, runs them instead, for a caller that
    // checks something after every frame.
    explicit Finger(Application& app, FrameRunner frame = {});
    // Runs the session's frames, so the session knows when the app stopped.
    explicit Finger(HeadlessSession& session);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    // TARGET as a name or a (partial) path: the one match active in the hierarchy. None when
    // there is none or several, with why.
    static engine::Entity* Find(engine::Engine& engine, const std::string& target, std::string& why);
    // The screen point a tap on the entity aims at; none, with why, when it is on no canvas.
    static std::optional<Vector2> Centre(const engine::Entity& entity, std::string& why);

    // A press in one frame, held for `holdFrames` frames, let go at `release` (where it was
    // pressed unless given), and one more frame for the release to land.
    bool TapAt(Vector2 press, std::string& why, int holdFrames = 1, std::optional<Vector2> release = {});
    bool Tap(const engine::Entity& entity, std::string& why);
    bool Tap(const std::string& target, std::string& why);

    // The two halves of a tap, for a caller that runs the frames itself: the press lands in the
    // next frame, and the release goes where the press did unless told otherwise.
    void Press(Vector2 point);
    void Release(std::optional<Vector2> at = {});
    bool Holding() const { return holding_; }

    // The press made last; empty ("nothing") until a frame has handled it.
    const Touch& LastTouch() const { return touch_; }

private:
    engine::EventSystem& Events();
    bool Frame(std::string& why);
    void StopListening();

    Application& app_;
    FrameRunner frame_;
    Touch touch_;
    bool holding_ = false;
    bool awaitingPress_ = false;
    engine::EventSystem* listeningTo_ = nullptr;
    std::uint64_t connection_ = 0;
};

} // namespace mivora::app
