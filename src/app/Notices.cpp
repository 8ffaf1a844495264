/*
 * Holds messages in a queue and puts them up one at a time. Add only appends. AfterFrame queues
 * the cannot-save message the first time the store reports one, and calls ShowNext while nothing
 * is up. The close callback clears the showing flag, which lets a later AfterFrame show the next
 * message.
 */
#include "app/Notices.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "platform/storage/SqliteStore.h"
#include "scenes/NoticeLayout.h"
#include "windows/MessageWindow.h"

namespace mivora::app {

Notices::Notices(engine::Engine& engine) : engine(engine) {}

void Notices::Add(std::string message, std::optional<int> exitOnClose) {
    queue.push_back({std::move(message), exitOnClose});
}

void Notices::AfterFrame() {
    if (!platform::storage::SqliteStore::TakeCannotSaveNotice().empty() && !cannotSaveTold) {
        cannotSaveTold = true;
        Add(CannotSave);
    }
    if (!showing && !queue.empty()) {
        ShowNext();
    }
}

bool Notices::ShowNext() {
    std::vector<engine::Entity*> windows = engine.FindAll(scenes::NoticeLayout::WindowPath, true);
    std::vector<engine::Entity*> veils = engine.FindAll(scenes::NoticeLayout::VeilPath, true);
    // The message is still queued here, so AfterFrame tries again next frame until both objects
    // exist.
    if (windows.empty() || veils.empty()) {
        return false;
    }
    auto* window = windows.front()->GetComponent<windows::MessageWindow>();
    engine::Ref<engine::Entity> veil(veils.front());
    Pending next = std::move(queue.front());
    queue.pop_front();
    showing = true;
    veil->SetActive(true);
    window->ShowAsObservable(next.message)
        .Subscribe([this, veil, exit = next.exitOnClose](const rx::Unit&) {
            // The veil may be gone by the time the window closes, hence the check.
            if (engine::Entity* shown = veil.Get()) {
                shown->SetActive(false);
            }
            showing = false;
            if (exit) {
                engine.Quit(*exit);
            }
        })
        .AddTo(*window);
    return true;
}

} // namespace mivora::app
