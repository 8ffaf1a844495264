#pragma once

#include "base/Vector3.h"
#include "tween/RotateMode.h"
#include "tween/Tween.h"

#include <functional>

namespace mivora::tween {

// Euler angles in degrees towards a target, in either rotation mode.
class RotationTween final : public Tween {
public:
    RotationTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  double duration, RotateMode mode);

protected:
    void Begin() override;
    void Apply(double position) override;
    void Release() override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 end_;
    RotateMode mode_;
    Vector3 start_;
    Vector3 change_;
};

} // namespace mivora::tween
