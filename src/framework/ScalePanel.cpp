/*
 * Covers and uncovers the screen by scaling the filter image on the panel's own object. Both fades
 * return streams that start their tween at subscription and send one value and completion when it
 * ends. The object is switched on before it grows and off after it has shrunk, so the two are
 * meant to run in turn.
 */
#include "framework/ScalePanel.h"

#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"

namespace mivora::framework {

void ScalePanel::Start() {
    filterImage = GetEntity().GetComponent<engine::Image>();
}

// A fade can be asked for before Start has run, so the image is looked up here too.
engine::Image* ScalePanel::FilterImage() {
    if (!filterImage) {
        filterImage = GetEntity().GetComponent<engine::Image>();
    }
    return filterImage;
}

rx::CompletionStream ScalePanel::FadeOut() {
    return rx::Create<rx::Unit>(engine::IfAlive(this, [](ScalePanel& panel, rx::ObserverPtr<rx::Unit> down) {
        panel.GetEntity().SetActive(true);
        auto grow =
            engine::UiTweens::Scale(panel.FilterImage()->GetRectangle(), {12.0f, 12.0f, 0.0f}, Duration);
        grow->SetEase(tween::EaseType::InQuint);
        grow->OnComplete([down] {
            down->OnNext(rx::Unit{});
            down->OnCompleted();
        });
    }));
}

rx::CompletionStream ScalePanel::FadeIn() {
    return rx::Create<rx::Unit>(engine::IfAlive(this, [](ScalePanel& panel, rx::ObserverPtr<rx::Unit> down) {
        auto shrink =
            engine::UiTweens::Scale(panel.FilterImage()->GetRectangle(), {0.0f, 0.0f, 0.0f}, Duration);
        shrink->SetEase(tween::EaseType::OutQuint);
        // Guarded apart from the outer call, because the panel may go while the tween runs; the
        // subscriber is told of the end in either case.
        auto hide = engine::IfAlive(&panel, [](ScalePanel& p) { p.GetEntity().SetActive(false); });
        shrink->OnComplete([down, hide] {
            hide();
            down->OnNext(rx::Unit{});
            down->OnCompleted();
        });
    }));
}

} // namespace mivora::framework
