#pragma once

#include "tween/Tweens.h"

namespace mivora::tween::testing {

// A frame loop for tweens: every Frame() is one manager update of a fixed step.
class TweenFrames {
public:
    explicit TweenFrames(float step = 1.0f / 60.0f) : step_(step) { TweenManager::SetCurrent(&manager_); }
    ~TweenFrames() { TweenManager::SetCurrent(nullptr); }

    void Frame() {
        ++frame_;
        manager_.Update(step_);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    int FrameNumber() const { return frame_; }
    TweenManager& Manager() { return manager_; }

private:
    float step_;
    int frame_ = 0;
    TweenManager manager_;
};

// A property a tween can drive, with the frame of every write.
template <class T> struct Property {
    T value{};
    int writes = 0;
    std::function<T()> Getter() {
        return [this] { return value; };
    }
    std::function<void(T)> Setter() {
        return [this](T v) {
            value = v;
            ++writes;
        };
    }
};

} // namespace mivora::tween::testing
