#pragma once

#include "tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mivora::tween {

// Plays every tween that runs on its own. The engine calls Update once per frame; a tween created
// at any time, inside an update's callbacks included, starts on the next Update.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    void Update(float deltaSeconds);
    // The engine calls this when a frame begins: tweens made from then until this frame's
    // Update take none of the frame's time.
    void BeginFrame();
    void Add(TweenPtr tween);
    // Kills everything without completing it.
    void KillAll();
    // Tweens that are waiting to start or playing.
    std::size_t ActiveCount() const;

    // Shakes draw their randomness from here, so a seeded run shakes the same way every time.
    void SetRandomSeed(std::uint32_t seed) { randomState_ = seed == 0 ? 1u : seed; }
    std::uint32_t NextRandom();

    // The manager new tweens join. Until the engine sets one, a manager that nobody updates
    // serves, so creating a tween never crashes.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* manager);

private:
    static void Drop(std::vector<TweenPtr>& list);

    std::vector<TweenPtr> playing_;
    std::vector<TweenPtr> starting_;
    std::vector<TweenPtr> fresh_;
    bool inFrame_ = false;
    std::uint32_t randomState_ = 0x9e3779b9u;
};

} // namespace mivora::tween
