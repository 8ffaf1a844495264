/*
 * Turns elapsed time into a loop number and a position from 0 to 1, and hands that to the
 * subclass's Apply. Advance adds frame time and Complete jumps to the end; both go through Render,
 * which runs Begin once, then Apply, then the callbacks. The flags killed_ and completed_ end a
 * tween: with either set, Advance, Kill and Complete return at once.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivora::tween {

Tween::Tween(double duration) : duration_(std::max(0.0, duration)) {}

Tween& Tween::SetEase(EaseType ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnPlay(std::function<void()> callback) {
    onPlay_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> target) {
    link_ = std::move(target);
    linked_ = true;
    return *this;
}

double Tween::FullDuration() const {
    if (loops_ < 0) {
        // An endless tween of no length counts as 0, so Complete can still end it.
        return duration_ > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return duration_ * loops_;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        // Must come before killed_ is set, since Fire stays silent on a killed tween and
        // OnComplete would be lost.
        Complete();
    }
    killed_ = true;
}

void Tween::Complete() {
    if (!IsActive() || std::isinf(FullDuration())) {
        return;
    }
    auto keep = weak_from_this().lock(); // OnComplete may drop the last handle
    Render(FullDuration());
}

void Tween::Advance(double deltaSeconds) {
    if (!IsActive()) {
        return;
    }
    time_ += deltaSeconds;
    if (time_ + Epsilon < delay_) {
        return;
    }
    // Time beyond the delay is kept: with a 0.5 s delay and time_ at 0.516, the first render shows
    // 0.016 s.
    Render(std::max(0.0, time_ - delay_));
}

bool Tween::LinkLost() const {
    // A weak_ptr that was never set also reads as expired, hence the separate flag.
    return linked_ && link_.expired();
}

double Tween::Directed(long long loop, double position) const {
    return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - position : position;
}

void Tween::Fire(const std::function<void()>& callback) {
    if (callback && !killed_) {
        auto copy = callback; // the callback may replace itself
        copy();
    }
}

void Tween::Render(double t) {
    if (killed_) {
        return;
    }
    if (LinkLost()) {
        killed_ = true;
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
        Fire(onPlay_);
        if (killed_) {
            return;
        }
    }
    double full = FullDuration();
    bool atEnd = duration_ <= 0.0 || (loops_ >= 0 && t >= full - Epsilon);
    long long loop = 0;
    double position = 1.0;
    if (atEnd) {
        loop = std::max(loops_, 1) - 1;
    } else {
        // With a duration of 0.5, t = 1.2 gives loop 2 and position 0.4. Within Epsilon below a
        // boundary the next loop already counts, and the clamp lifts its slightly negative
        // position to 0.
        loop = static_cast<long long>(std::floor((t + Epsilon) / duration_));
        position = std::clamp((t - static_cast<double>(loop) * duration_) / duration_, 0.0, 1.0);
    }
    if (lastLoop_ >= 0 && loop != lastLoop_) {
        // Finish the loop that was left before the next one begins, so nothing inside is skipped.
        Apply(Directed(lastLoop_, loop > lastLoop_ ? 1.0 : 0.0));
        if (loopType_ == LoopType::Restart) {
            Rewind();
        }
    }
    lastLoop_ = loop;
    Apply(Directed(loop, position));
    Fire(onUpdate_);
    if (!atEnd) {
        // Rendering a time before the end again re-arms OnComplete.
        completed_ = false;
        return;
    }
    if (!completed_) {
        completed_ = true;
        Fire(onComplete_);
    }
}

void Tween::Release() {
    killed_ = true;
    onPlay_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

} // namespace mivora::tween
