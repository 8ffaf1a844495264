#include "tween/Sequence.h"

#include "tween/Ease.h"
#include "tween/TweenManager.h"

#include <algorithm>

namespace mivora::tween {

SequencePtr Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    TweenManager::Current().Add(sequence);
    return sequence;
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (tween) {
        double start = Duration() + tween->Delay();
        Place(start, std::move(tween));
    }
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (tween) {
        double start = lastStart_ + tween->Delay();
        Place(start, std::move(tween));
    }
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, TweenPtr tween) {
    if (tween) {
        double start = std::max(0.0, atSeconds) + tween->Delay();
        Place(start, std::move(tween));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    lastStart_ = Duration();
    SetDuration(Duration() + std::max(0.0, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> callback) {
    double at = std::max(0.0, atSeconds);
    lastStart_ = at;
    SetDuration(std::max(Duration(), at));
    AddEntry({at, nullptr, std::move(callback)});
    return *this;
}

// A tween belongs to one timeline at most; one that already ended, or already belongs somewhere,
// is left alone. Its delay is spent in its placement, and an endless one plays once.
void Sequence::Place(double start, TweenPtr tween) {
    if (tween.get() == this || tween->nested_ || !tween->IsActive()) {
        return;
    }
    tween->nested_ = true;
    if (tween->loops_ < 0) {
        tween->loops_ = 1;
    }
    lastStart_ = start;
    SetDuration(std::max(Duration(), start + tween->FullDuration()));
    AddEntry({start, std::move(tween), nullptr});
}

void Sequence::AddEntry(Entry entry) {
    // Kept in start order, ties in the order added: that is the order in which entries are shown.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                               [](double start, const Entry& e) { return start < e.start; });
    entries_.insert(at, std::move(entry));
}

void Sequence::Apply(double position) {
    EaseType ease = ResolvedEase();
    double eased = ease == EaseType::Linear ? position : Ease(ease, static_cast<float>(position));
    double now = Duration() * eased;
    bool backwards = now < lastPosition_;
    lastPosition_ = now;
    // Entries on the same property must land in timeline order: forwards the later one wins,
    // backwards the earlier one.
    if (backwards) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            Show(*it, now);
        }
    } else {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Show(entries_[i], now);
        }
    }
}

void Sequence::Show(Entry& entry, double position) {
    if (!entry.tween) {
        // A callback fires whenever the play head crosses it, in either direction.
        bool reached = position >= entry.start - Epsilon;
        if (reached != (entry.last >= 0.0)) {
            entry.last = reached ? 0.0 : -1.0;
            auto callback = entry.callback;
            if (callback) {
                callback();
            }
        }
        return;
    }
    auto tween = entry.tween; // a callback may clear this sequence
    if (tween->killed_ || (position < entry.start - Epsilon && entry.last < 0.0)) {
        return;
    }
    double local = std::clamp(position - entry.start, 0.0, tween->FullDuration());
    // Shown again only when its own time moved: a finished tween must not keep writing its end
    // value over other tweens of the same property.
    if (entry.last < 0.0 || local != entry.last) {
        entry.last = local;
        tween->Render(local);
    }
}

void Sequence::Rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->tween && it->last >= 0.0) {
            it->tween->Render(0.0);
        }
        it->last = -1.0;
    }
    lastPosition_ = 0.0;
}

void Sequence::Release() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& entry : entries) {
        if (entry.tween) {
            entry.tween->Release();
        }
    }
    Tween::Release();
}

} // namespace mivora::tween
