/*
 * A clock that advances by the same step at each call, however much real time has passed, until
 * Step changes it.
 */
#pragma once

#include "engine/Clock.h"

namespace mivora::engine {

class VirtualClock : public Clock {
public:
    static constexpr double DefaultStep = 1.0 / 60.0;

    explicit VirtualClock(double step = DefaultStep) : step_(step) {}
    double Advance() override { return step_; }
    double Step() const { return step_; }
    void Step(double step) { step_ = step; }

private:
    double step_;
};

} // namespace mivora::engine
