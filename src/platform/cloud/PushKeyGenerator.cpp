/*
 * Builds each key from the last time used and twelve stored digits. Next draws new digits when the
 * clock has moved on and otherwise increments the old ones, so calls depend on shared state and
 * must not overlap, as no lock is taken.
 */
#include "platform/cloud/PushKeyGenerator.h"

#include <algorithm>
#include <memory>
#include <random>

namespace mivora::platform::cloud {

PushKeyGenerator::PushKeyGenerator(std::function<std::uint32_t()> random) : random(std::move(random)) {
    if (!this->random) {
        // Shared because std::function needs a copyable callable and random_device cannot be
        // copied.
        auto device = std::make_shared<std::random_device>();
        this->random = [device] { return (*device)(); };
    }
}

// Digits ending in 5, 63 become 6, 0.
void PushKeyGenerator::Increment() {
    for (std::size_t i = lastRandom.size(); i-- > 0;) {
        if (lastRandom[i] < 63) {
            ++lastRandom[i];
            return;
        }
        lastRandom[i] = 0;
    }
    // Every random digit overflowed: move on to the next millisecond so the order still holds.
    if (lastTime < LatestTime) {
        ++lastTime;
    } else {
        Draw();
    }
}

void PushKeyGenerator::Draw() {
    for (int& digit : lastRandom) {
        // 64 divides 2^32 evenly, so the remainder favours no digit.
        digit = static_cast<int>(random() % 64);
    }
}

std::string PushKeyGenerator::Next(std::int64_t nowMs) {
    std::int64_t time = std::clamp<std::int64_t>(nowMs, 0, LatestTime);
    // lastTime starts at -1, so the first call always draws, even for time 0.
    if (time > lastTime) {
        lastTime = time;
        Draw();
    } else {
        Increment();
    }
    std::string key(Length, '-');
    time = lastTime;
    // Fills from the right: time 100 is 1 * 64 + 36, giving "------0Z".
    for (std::size_t i = 8; i-- > 0;) {
        key[i] = Alphabet[time % 64];
        time /= 64;
    }
    for (std::size_t i = 0; i < lastRandom.size(); ++i) {
        key[8 + i] = Alphabet[lastRandom[i]];
    }
    return key;
}

} // namespace mivora::platform::cloud
