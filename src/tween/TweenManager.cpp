#include "tween/TweenManager.h"

#include <algorithm>

namespace mivora::tween {

namespace {
TweenManager* current = nullptr;
} // namespace

TweenManager::~TweenManager() {
    if (current == this) {
        current = nullptr;
    }
    KillAll();
    Drop(starting_);
    Drop(fresh_);
    Drop(playing_);
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) {
        (inFrame_ ? fresh_ : starting_).push_back(std::move(tween));
    }
}

void TweenManager::BeginFrame() {
    inFrame_ = true;
}

void TweenManager::Update(float deltaSeconds) {
    // Only what was created before this call plays in it; anything the callbacks below create
    // lands in starting_ again and waits for the next update.
    inFrame_ = false;
    for (auto& tween : starting_) {
        playing_.push_back(std::move(tween));
    }
    starting_.clear();
    // Made earlier in this same frame: none of the frame's time has passed for them yet, so
    // they start now and move from the next update on (a 1 s tween started by a tap ends 1 s
    // after the tap, not a frame sooner).
    std::vector<TweenPtr> fresh;
    fresh.swap(fresh_);
    double step = std::max(0.0, static_cast<double>(deltaSeconds));
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        Tween& tween = *playing_[i];
        if (!tween.nested_) {
            tween.Advance(step);
        }
    }
    for (auto& tween : fresh) {
        if (!tween->nested_) {
            tween->Advance(0.0);
        }
        playing_.push_back(std::move(tween));
    }
    Drop(playing_);
}

// Removes what has ended and frees what it held; a tween taken into a sequence now belongs there.
void TweenManager::Drop(std::vector<TweenPtr>& list) {
    auto ended = std::stable_partition(list.begin(), list.end(),
                                       [](const TweenPtr& t) { return t->IsActive() && !t->nested_; });
    for (auto it = ended; it != list.end(); ++it) {
        if (!(*it)->nested_) {
            (*it)->Release();
        }
    }
    list.erase(ended, list.end());
}

void TweenManager::KillAll() {
    for (auto* list : {&starting_, &fresh_, &playing_}) {
        for (auto& tween : *list) {
            if (!tween->nested_) {
                tween->Kill();
            }
        }
    }
}

std::size_t TweenManager::ActiveCount() const {
    auto count = [](const std::vector<TweenPtr>& list) {
        return std::count_if(list.begin(), list.end(),
                             [](const TweenPtr& t) { return t->IsActive() && !t->nested_; });
    };
    return static_cast<std::size_t>(count(starting_) + count(fresh_) + count(playing_));
}

std::uint32_t TweenManager::NextRandom() {
    // xorshift32: tiny, and the same numbers on every platform.
    std::uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    return x;
}

TweenManager& TweenManager::Current() {
    if (current != nullptr) {
        return *current;
    }
    static TweenManager fallback;
    return fallback;
}

void TweenManager::SetCurrent(TweenManager* manager) {
    current = manager;
}

} // namespace mivora::tween
