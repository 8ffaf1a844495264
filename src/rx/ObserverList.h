#pragma once

#include "rx/Disposable.h"
#include "rx/Observer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mivora::rx::detail {

// The subscribers of a hot stream. Emitting walks a copy, so subscribing or disposing from inside
// a callback never disturbs the walk; a subscriber disposed mid-walk is skipped by its own guard.
template <class T> class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    // A stream that can no longer emit ends its subscribers' chains: they would otherwise keep
    // each other alive (a subscription holds its upstream, the upstream holds its subscriber).
    ~ObserverList() {
        for (auto& entry : entries_) {
            if (auto core = std::dynamic_pointer_cast<Disposable::Core>(entry.observer)) {
                core->Dispose();
            }
        }
    }

    Disposable Add(ObserverPtr<T> observer) {
        std::uint64_t id = nextId_++;
        entries_.push_back({id, std::move(observer)});
        return Disposable(std::make_shared<EntryCore>(this->weak_from_this(), id));
    }

    std::vector<ObserverPtr<T>> Snapshot() const {
        std::vector<ObserverPtr<T>> observers;
        observers.reserve(entries_.size());
        for (const auto& entry : entries_) {
            observers.push_back(entry.observer);
        }
        return observers;
    }

    // Empties the list: after the end nobody stays subscribed.
    std::vector<ObserverPtr<T>> TakeAll() {
        auto observers = Snapshot();
        entries_.clear();
        return observers;
    }

    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::uint64_t id;
        ObserverPtr<T> observer;
    };

    class EntryCore final : public Disposable::Core {
    public:
        EntryCore(std::weak_ptr<ObserverList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
        void Dispose() override {
            disposed_ = true;
            if (auto list = list_.lock()) {
                list->Remove(id_);
            }
        }
        bool IsDisposed() const override { return disposed_; }

    private:
        std::weak_ptr<ObserverList> list_;
        std::uint64_t id_;
        bool disposed_ = false;
    };

    void Remove(std::uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
        }
    }

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
};

} // namespace mivora::rx::detail
