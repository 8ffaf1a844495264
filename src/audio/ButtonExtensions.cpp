#include "audio/ButtonExtensions.h"

#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace mivora::audio {

rx::Observable<rx::Unit> ButtonExtensions::OnClickAsObservable(engine::Button& button) {
    engine::Ref<engine::Button> target(&button);
    return rx::Observable<rx::Unit>([target](rx::ObserverPtr<rx::Unit> sink) {
        std::shared_ptr<engine::Button> live = target.Weak().lock();
        if (!live || live->IsDestroyed()) {
            return rx::Disposable();
        }
        auto connection = live->OnClick().Connect([sink] { sink->OnNext(rx::Unit{}); });
        // The stream ends with its button: a subscription nobody disposed would otherwise keep
        // itself (and the button's memory) alive after the button is gone.
        std::weak_ptr<rx::Observer<rx::Unit>> weakSink = sink;
        live->AddDisposer([weakSink] {
            if (auto s = weakSink.lock()) {
                s->OnCompleted();
            }
        });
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
