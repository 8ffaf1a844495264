#pragma once

#include "tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace mivora::tween {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Groups placed on one timeline. An appended group starts at the sequence's length plus its own
// delay; a joined group starts at the start of the group added before it plus its own delay; an
// inserted one at the given time plus its delay. The length is the largest end. A callback is an
// entry of no length. A group's own ease maps the group's own time; the tweens inside keep theirs.
// Time left over in a frame flows on, so a callback and the move after it start in one frame.
// Sequences play linearly unless given an ease.
class Sequence final : public Tween {
public:
    // A new sequence that plays by itself from the next update (unless it is put into another).
    static SequencePtr Create();
    Sequence() : Tween(0.0) {}

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(double atSeconds, TweenPtr tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double atSeconds, std::function<void()> callback);

    // The same, for a tween at hand as a reference (the end of a setter chain).
    Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
    Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
    Sequence& Insert(double atSeconds, Tween& tween) { return Insert(atSeconds, tween.shared_from_this()); }

protected:
    EaseType DefaultEase() const override { return EaseType::Linear; }
    void Apply(double position) override;
    void Rewind() override;
    void Release() override;

private:
    struct Entry {
        double start;
        TweenPtr tween;                 // or
        std::function<void()> callback; // for a callback entry
        double last = -1.0;             // local time last shown; below zero while not reached
    };
    void Place(double start, TweenPtr tween);
    void AddEntry(Entry entry);
    void Show(Entry& entry, double position);

    std::vector<Entry> entries_;
    double lastStart_ = 0.0;
    double lastPosition_ = 0.0;
};

} // namespace mivora::tween
