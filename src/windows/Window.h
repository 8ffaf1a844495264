#pragma once

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "rx/Observable.h"

namespace mivora::windows {

// A pop-up that grows out of nothing when shown and shrinks back when closed. Subclasses say what
// showing means and what the user's answer is; the base fixes the grow and shrink, so every
// dialog of the app opens the same way.
//
//   class ReviewWindow : public windows::Window<ReviewWindow::Parameters, ReviewTypes> {
//       rx::Observable<ReviewTypes> ShowAsObservable(Parameters parameters) override;
//   };
template <typename TParameters, typename TResult> class Window : public engine::Component {
public:
    // Shows the window with the parameters; the stream carries the user's answer.
    virtual rx::Observable<TResult> ShowAsObservable(TParameters parameters) = 0;

    // Puts the window away, inactive and at scale 0, so its first show grows from nothing.
    virtual void Setup() {
        GetEntity().SetActive(false);
        WindowRectangle().LocalScale({0.0f, 0.0f, 0.0f});
    }

    static constexpr float AnimationDuration = 0.2f;

protected:
    void OnAttach() override {
        if (!GetEntity().template GetComponent<engine::Rectangle>()) {
            GetEntity().template AddComponent<engine::Rectangle>();
        }
    }

    engine::Rectangle& WindowRectangle() const {
        return *GetEntity().template GetComponent<engine::Rectangle>();
    }

    // Activates the window and grows it to full size; delivers once it is fully open. Disposing
    // the subscription does not stop the growing.
    rx::CompletionStream ShowAnimation() {
        return rx::Create<rx::Unit>(engine::IfAlive(this, [](Window& window, rx::ObserverPtr<rx::Unit> sink) {
            ++window.showsStarted;
            window.GetEntity().SetActive(true);
            window.ScaleTo({1.0f, 1.0f, 1.0f}, [sink] { Finish(*sink); });
        }));
    }

    // Shrinks the window to nothing and deactivates it; delivers once it is put away.
    rx::CompletionStream HideAnimation() {
        return rx::Create<rx::Unit>(engine::IfAlive(this, [](Window& window, rx::ObserverPtr<rx::Unit> sink) {
            int shows = window.showsStarted;
            // A show that began while this shrank wins: its grow ends later, and the window must
            // stay on screen for it, or its caller waits on a window nobody can see.
            auto putAway = engine::IfAlive(&window, [shows](Window& done) {
                if (done.showsStarted == shows) {
                    done.GetEntity().SetActive(false);
                }
            });
            window.ScaleTo({0.0f, 0.0f, 0.0f}, [putAway, sink] {
                putAway();
                Finish(*sink);
            });
        }));
    }

private:
    template <typename F> void ScaleTo(Vector3 end, F onComplete) {
        engine::UiTweens::Scale(WindowRectangle(), end, AnimationDuration)->OnComplete(std::move(onComplete));
    }

    static void Finish(rx::Observer<rx::Unit>& sink) {
        sink.OnNext(rx::Unit{});
        sink.OnCompleted();
    }

    int showsStarted = 0;
};

} // namespace mivora::windows
