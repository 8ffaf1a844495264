#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace mivora::platform::cloud {

// Chronological child keys for the realtime database, made on the device without asking the
// server: 20 characters of a 64-character alphabet that sorts in ASCII order, 8 of them the
// millisecond time (most significant first), then 12 random ones. Within one millisecond the
// random part of the previous key plus one is used (carrying leftwards), so the keys of one
// device sort strictly in the order they were made. Time that goes backwards is held at the
// last time seen, for the same reason. A time the eight digits cannot hold (a clock set before
// 1970, or past the year 10889) counts as the nearest one they can: the key stays well formed
// and its random part, drawn afresh, keeps it apart from every other device's.
class PushKeyGenerator {
public:
    static constexpr const char* Alphabet =
        "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    static constexpr std::size_t Length = 20;
    // The largest time eight digits of the alphabet hold: 64^8 - 1 ms.
    static constexpr std::int64_t LatestTime = (std::int64_t{1} << 48) - 1;

    // `random` gives uniformly distributed 32-bit values; the default draws from random_device.
    explicit PushKeyGenerator(std::function<std::uint32_t()> random = {});

    std::string Next(std::int64_t nowMs);

private:
    void Increment();
    void Draw();

    std::function<std::uint32_t()> random;
    std::int64_t lastTime = -1;
    std::array<int, 12> lastRandom{};
};

} // namespace mivora::platform::cloud
