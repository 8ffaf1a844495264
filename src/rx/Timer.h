#pragma once

#include "rx/Observable.h"

#include <cstdint>

namespace mivora::rx {

// Timer(0.2):  ---0|   one value 0.2 s after subscription on the engine clock.
Observable<std::int64_t> Timer(double dueSeconds);

// Timer(1, 3):  ---0-----1-----2-...   first after 1 s, then every 3 s. Due times are counted from
// the subscription, not from when the previous tick happened to run, so a late frame never
// shifts the ticks after it.
Observable<std::int64_t> Timer(double firstSeconds, double periodSeconds);

} // namespace mivora::rx
