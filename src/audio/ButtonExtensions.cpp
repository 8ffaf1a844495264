#include "audio/ButtonExtensions.h"

#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace mivora::audio {

namespace {

// The handler a click subscription leaves on its button. It lives as long as the button keeps
// it: when the button is destroyed (or the handler disconnected), the subscription ends too, so
// a chain of operators behind a click stream that nobody disposed does not keep itself alive
// after its button is gone.
class ClickHandler {
public:
    explicit ClickHandler(rx::ObserverPtr<rx::Unit> sink) : sink_(std::move(sink)) {}
    ClickHandler(const ClickHandler&) = delete;
    ClickHandler& operator=(const ClickHandler&) = delete;
    ~ClickHandler() {
        if (auto subscription = std::dynamic_pointer_cast<rx::Disposable::Core>(sink_)) {
            subscription->Dispose();
        }
    }
    void Click() const { sink_->OnNext(rx::Unit{}); }

private:
    rx::ObserverPtr<rx::Unit> sink_;
};

} // namespace

rx::Observable<rx::Unit> ButtonExtensions::OnClickAsObservable(engine::Button& button) {
    engine::Ref<engine::Button> target(&button);
    return rx::Observable<rx::Unit>([target](rx::ObserverPtr<rx::Unit> sink) {
        std::shared_ptr<engine::Button> live = target.Weak().lock();
        if (!live || live->IsDestroyed()) {
            return rx::Disposable();
        }
        auto handler = std::make_shared<const ClickHandler>(std::move(sink));
        auto connection = live->OnClick().Connect([handler] { handler->Click(); });
        std::weak_ptr<engine::Button> weak = target.Weak();
        // A button freed first took its handlers with it; there is nothing left to disconnect.
        return rx::Disposable([weak, connection] {
            if (auto still = weak.lock()) {
                still->OnClick().Disconnect(connection);
            }
        });
    });
}

rx::Observable<rx::Unit> ButtonExtensions::OnClickWithSe(engine::Button& button, SePlayer::SeTypes seType) {
    return OnClickAsObservable(button).Tap([seType](const rx::Unit&) {
        if (SePlayer* player = SePlayer::Instance()) {
            player->Play(seType);
        }
    });
}

} // namespace mivora::audio
