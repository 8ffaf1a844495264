#pragma once

namespace mivora::rx {

// The empty value of streams that only say "it happened".
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

} // namespace mivora::rx
