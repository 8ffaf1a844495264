#pragma once

#include "tween/EaseType.h"
#include "tween/LoopType.h"

#include <functional>
#include <memory>

namespace mivora::tween {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

// The timing every tween and sequence shares: delay, loops, ease, callbacks, kill and complete.
// A tween starts by itself on the next TweenManager update after it was created. Handles stay
// safe to use after the end: killing or completing an ended tween does nothing.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    Tween& SetEase(EaseType ease);
    Tween& SetDelay(float seconds);
    // count -1 loops without end. Inside a sequence an endless tween plays once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // OnPlay fires when the tween starts moving, after its delay.
    Tween& OnPlay(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Once the linked object is gone the tween is killed silently, before it touches the object.
    Tween& SetLink(std::weak_ptr<const void> target);

    // Stops the tween for good; with complete, it first jumps to its end (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete. Does nothing to a tween that loops without end.
    void Complete();

    bool IsActive() const { return !killed_ && !completed_; }
    bool IsPlaying() const { return IsActive() && begun_; }
    bool IsComplete() const { return completed_; }
    double Duration() const { return duration_; }
    double Delay() const { return delay_; }
    int Loops() const { return loops_; }
    // All loops, without the delay; infinite for an endless tween.
    double FullDuration() const;

    // Float frame steps are summed in double; each step carries up to about 1e-9 s of float
    // rounding, so "elapsed >= duration" allows a microsecond: that covers a thousand frames of
    // rounding and stays far below one frame. Without it 0.35 s of 1/60 steps could finish a
    // frame late.
    static constexpr double Epsilon = 1e-6;

protected:
    explicit Tween(double duration);
    void SetDuration(double seconds) { duration_ = seconds; }
    EaseType ResolvedEase() const { return ease_ == EaseType::Unset ? DefaultEase() : ease_; }

    virtual EaseType DefaultEase() const { return EaseType::OutQuad; }
    // The first time the tween plays: read start values here.
    virtual void Begin() {}
    // Shows the state at `position` of one loop, 0 = start, 1 = end (yoyo already applied).
    virtual void Apply(double position) = 0;
    // A Restart loop begins again.
    virtual void Rewind() {}
    // After the end: drop targets and callbacks, so captured handles do not keep each other alive.
    virtual void Release();

private:
    friend class TweenManager;
    friend class Sequence;

    // Steps a tween that plays on its own.
    void Advance(double deltaSeconds);
    // Shows time t since the tween started moving (its delay excluded).
    void Render(double t);
    bool LinkLost() const;
    double Directed(long long loop, double position) const;
    void Fire(const std::function<void()>& callback);

    double duration_;
    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    EaseType ease_ = EaseType::Unset;
    std::function<void()> onPlay_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::weak_ptr<const void> link_;
    bool linked_ = false;

    double time_ = 0.0;
    long long lastLoop_ = -1;
    bool begun_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
};

} // namespace mivora::tween
