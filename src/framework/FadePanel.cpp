/*
 * Runs the filter image's alpha tweens and turns each tween's completion into one value followed
 * by completion on a stream. FadeOut leaves the object active, so the filter keeps covering until
 * FadeIn has run.
 */
#include "framework/FadePanel.h"

#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "rx/Subject.h"

namespace mivora::framework {

void FadePanel::Start() {
    filterImage = GetEntity().GetComponent<engine::Image>();
    GetEntity().SetActive(false);
}

// Looks the image up on demand, so a fade requested before Start still finds it.
engine::Image* FadePanel::FilterImage() {
    if (!filterImage) {
        filterImage = GetEntity().GetComponent<engine::Image>();
    }
    return filterImage;
}

rx::CompletionStream FadePanel::FadeOut() {
    rx::Subject<rx::Unit> done;
    GetEntity().SetActive(true);
    engine::UiTweens::Fade(*FilterImage(), 1.0f, duration)->OnComplete([done] {
        done.OnNext(rx::Unit{});
        done.OnCompleted();
    });
    return done.AsObservable();
}

rx::CompletionStream FadePanel::FadeIn() {
    rx::Subject<rx::Unit> done;
    GetEntity().SetActive(true);
    auto hide = engine::IfAlive(this, [](FadePanel& panel) { panel.GetEntity().SetActive(false); });
    engine::UiTweens::Fade(*FilterImage(), 0.0f, duration)->OnComplete([done, hide] {
        // Subscribers are told first and may destroy the panel, which is why hiding goes through
        // IfAlive.
        done.OnNext(rx::Unit{});
        done.OnCompleted();
        hide();
    });
    return done.AsObservable();
}

} // namespace mivora::framework
