/*
 * Runs due timers, frame hooks and queued work from Tick, in that order. Adding a timer or hook
 * stores a shared entry in a list and returns a handle to that same entry. Disposing the handle
 * just sets a flag, which the run loops check and Prune acts on near the end of the Tick, so work
 * may add or cancel entries while it runs. The posted queue is the one part under a lock; the
 * lists and flags are not guarded.
 */
#include "rx/FrameScheduler.h"

#include <algorithm>
#include <limits>

namespace mivora::rx {

struct FrameScheduler::Entry {
    double due = 0.0;
    std::uint64_t sequence = 0;
    std::function<void()> work;
    bool cancelled = false;
    bool armed = false; // a frame hook added during a Tick first runs on the next one
};

// Disposing only marks the entry: the work may be running right now (a callback that disposes
// its own timer), so the scheduler drops it later, outside the call.
class FrameScheduler::EntryCore final : public Disposable::Core {
public:
    explicit EntryCore(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    void Dispose() override { entry_->cancelled = true; }
    bool IsDisposed() const override { return entry_->cancelled; }

private:
    std::shared_ptr<Entry> entry_;
};

namespace {
FrameScheduler* current = nullptr;
} // namespace

FrameScheduler::FrameScheduler(Clock now) : now_(std::move(now)) {}

FrameScheduler::FrameScheduler(Clock now, Poster post) : now_(std::move(now)), post_(std::move(post)) {}

FrameScheduler::~FrameScheduler() {
    // Another scheduler may have been made current since, and that one must stay in place.
    if (current == this) {
        current = nullptr;
    }
    // Pending work may hold the handles that point back at its entry; let go of it explicitly.
    for (auto* list : {&timers_, &frameHooks_}) {
        for (auto& entry : *list) {
            entry->cancelled = true;
            entry->work = nullptr;
        }
    }
}

void FrameScheduler::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    if (post_) {
        post_(std::move(work));
        return;
    }
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

Disposable FrameScheduler::Schedule(double delaySeconds, std::function<void()> work) {
    // A negative delay counts as zero: at time 5.0 a delay of -1 gives a due time of 5.0, not 4.0.
    return Add(Now() + std::max(0.0, delaySeconds), false, std::move(work));
}

Disposable FrameScheduler::EveryFrame(std::function<void()> work) {
    return Add(0.0, true, std::move(work));
}

Disposable FrameScheduler::Add(double due, bool everyFrame, std::function<void()> work) {
    auto entry = std::make_shared<Entry>();
    entry->due = due;
    entry->sequence = nextSequence_++;
    entry->work = std::move(work);
    entry->armed = !ticking_;
    (everyFrame ? frameHooks_ : timers_).push_back(entry);
    return Disposable(std::make_shared<EntryCore>(std::move(entry)));
}

bool FrameScheduler::Tick() {
    ticking_ = true;
    bool ran = RunDueTimers(Now());
    // The call stands left of the || so that it still happens when a timer has already run; the
    // other way round it would be skipped.
    ran = RunFrameHooks() || ran;
    ran = DrainPosted() || ran;
    Prune();
    // Hooks added during this Tick become ready here, after the hook pass, so their first run is
    // on the next Tick.
    for (const auto& entry : frameHooks_) {
        entry->armed = true;
    }
    ticking_ = false;
    return ran;
}

double FrameScheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& entry : timers_) {
        if (!entry->cancelled) {
            next = std::min(next, entry->due);
        }
    }
    return next;
}

bool FrameScheduler::HasFrameHooks() const {
    return std::any_of(frameHooks_.begin(), frameHooks_.end(),
                       [](const auto& entry) { return !entry->cancelled; });
}

bool FrameScheduler::RunDueTimers(double now) {
    // Timers added by the callbacks below wait for the next Tick, even with no delay.
    std::vector<std::shared_ptr<Entry>> due;
    for (const auto& entry : timers_) {
        // At time 1.0 a timer due at 1.0000000005 runs now, while one due at 1.00000001 waits.
        if (!entry->cancelled && entry->due <= now + Epsilon) {
            due.push_back(entry);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due < b->due || (a->due == b->due && a->sequence < b->sequence);
    });
    bool ran = false;
    for (const auto& entry : due) {
        // An earlier callback of this same batch may have cancelled this timer.
        if (entry->cancelled) {
            continue;
        }
        // Marked first, so the handle already reads as disposed inside the callback and Prune
        // removes the timer afterwards.
        entry->cancelled = true;
        entry->work();
        ran = true;
    }
    return ran;
}

bool FrameScheduler::RunFrameHooks() {
    // Iterates over a copy because a hook may add another one, which can reallocate the list.
    auto snapshot = frameHooks_;
    bool ran = false;
    for (const auto& entry : snapshot) {
        if (entry->armed && !entry->cancelled) {
            entry->work();
            ran = true;
        }
    }
    return ran;
}

bool FrameScheduler::DrainPosted() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers the swap alone. Work that posts more work can then take the mutex
        // itself, and what it adds waits for the next Tick.
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& work : batch) {
        work();
    }
    return !batch.empty();
}

void FrameScheduler::Prune() {
    for (auto* list : {&timers_, &frameHooks_}) {
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const auto& entry) {
                                       if (entry->cancelled) {
                                           // A handle can keep the entry alive long after this, so
                                           // whatever the work captured is released here.
                                           entry->work = nullptr;
                                       }
                                       return entry->cancelled;
                                   }),
                    list->end());
    }
}

FrameScheduler& FrameScheduler::Current() {
    if (current != nullptr) {
        return *current;
    }
    static FrameScheduler fallback([] { return 0.0; });
    return fallback;
}

void FrameScheduler::SetCurrent(FrameScheduler* scheduler) {
    current = scheduler;
}

} // namespace mivora::rx
