/*
 * Makes keys that sort in the order of the calls, using the last time and random digits as state;
 * Next changes both without a lock.
 */
#include "platform/cloud/PushKeyGenerator.h"

#include <memory>
#include <random>

namespace mivora::platform::cloud {

PushKeyGenerator::PushKeyGenerator(std::function<std::uint32_t()> random) : random(std::move(random)) {
    if (!this->random) {
        // std::function needs a copyable target and random_device is not, so it is shared through
        // a pointer.
        auto device = std::make_shared<std::random_device>();
        this->random = [device] { return (*device)(); };
    }
}

void PushKeyGenerator::Increment() {
    // Adds one in base 64 from the rightmost digit: an ending of 5, 63 becomes 6, 0.
    for (std::size_t i = lastRandom.size(); i-- > 0;) {
        if (lastRandom[i] < 63) {
            ++lastRandom[i];
            return;
        }
        lastRandom[i] = 0;
    }
    // Every random digit overflowed: move on to the next millisecond so the order still holds.
    ++lastTime;
}

std::string PushKeyGenerator::Next(std::int64_t nowMs) {
    if (nowMs > lastTime) {
        lastTime = nowMs;
        for (int& digit : lastRandom) {
            digit = static_cast<int>(random() % 64);
        }
    } else {
        Increment();
    }
    std::string key(Length, '-');
    std::int64_t time = lastTime;
    // Writes the time in base 64 from the right: 65 gives "------00", since digit 1 is '0'.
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
