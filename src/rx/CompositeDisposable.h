#pragma once

#include "rx/Disposable.h"
#include "rx/DisposableOwner.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace mivora::rx {

// A bag of handles disposed together. Copies share one bag. Adding to a bag that is already
// disposed disposes the newcomer at once, so nothing outlives its owner by accident.
class CompositeDisposable : public DisposableOwner {
public:
    CompositeDisposable();

    void Add(Disposable disposable);
    void AddDisposable(Disposable disposable) override { Add(std::move(disposable)); }
    // Disposes everything held so far; the bag stays usable.
    void Clear();
    // Disposes everything held and everything added later.
    void Dispose();
    bool IsDisposed() const;
    // Handles still held that have not ended yet.
    std::size_t Count() const;
    // A handle that disposes the whole bag.
    Disposable AsDisposable() const;

private:
    struct State {
        std::vector<Disposable> items;
        std::size_t pruneAt = 16;
        bool disposed = false;
    };
    static void DisposeAll(State& state);
    std::shared_ptr<State> state_;
};

} // namespace mivora::rx
