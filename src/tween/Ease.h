#pragma once

#include "tween/EaseType.h"

namespace mivora::tween {

// Maps linear progress t in [0, 1] through the curve; every curve gives 0 at 0 and 1 at 1, and
// Elastic and Back leave [0, 1] in between. Unset is read as OutQuad, the tween default.
float Ease(EaseType ease, float t);

} // namespace mivora::tween
