/*
 * Covers the screen by growing the filter image and uncovers it by shrinking it, or fades its
 * alpha when reduced motion is on. Either way of covering ends at full scale with alpha 1, the
 * state uncovering starts from. Uncovering ends by restoring what the next cover expects: scale
 * zero, alpha 1, object inactive.
 */
#include "framework/ScalePanel.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"

namespace mivora::framework {

void ScalePanel::Start() {
    filterImage = GetEntity().GetComponent<engine::Image>();
}

// Looks the image up on demand, so a half that runs before Start has stored it still gets it.
engine::Image* ScalePanel::FilterImage() {
    if (!filterImage) {
        filterImage = GetEntity().GetComponent<engine::Image>();
    }
    return filterImage;
}

rx::CompletionStream ScalePanel::FadeOut() {
    return rx::Create<rx::Unit>(engine::IfAlive(this, [](ScalePanel& panel, rx::ObserverPtr<rx::Unit> down) {
        panel.GetEntity().SetActive(true);
        engine::Image& filter = *panel.FilterImage();
        tween::TweenPtr cover;
        if (engine::Engine::Current().ReducedMotion()) {
            // Alpha 0 keeps the full-size filter unseen until the fade; left at scale zero, it
            // would fade in without covering anything.
            filter.GetRectangle().LocalScale(CoveringScale);
            filter.Alpha(0.0f);
            cover = engine::UiTweens::Fade(filter, 1.0f, Duration);
        } else {
            cover = engine::UiTweens::Scale(filter.GetRectangle(), CoveringScale, Duration);
            cover->SetEase(tween::EaseType::InQuint);
        }
        cover->OnComplete([down] {
            down->OnNext(rx::Unit{});
            down->OnCompleted();
        });
    }));
}

rx::CompletionStream ScalePanel::FadeIn() {
    return rx::Create<rx::Unit>(engine::IfAlive(this, [](ScalePanel& panel, rx::ObserverPtr<rx::Unit> down) {
        engine::Image& filter = *panel.FilterImage();
        bool calm = engine::Engine::Current().ReducedMotion();
        tween::TweenPtr uncover;
        if (calm) {
            uncover = engine::UiTweens::Fade(filter, 0.0f, Duration);
        } else {
            uncover = engine::UiTweens::Scale(filter.GetRectangle(), {0.0f, 0.0f, 0.0f}, Duration);
            uncover->SetEase(tween::EaseType::OutQuint);
        }
        auto hide = engine::IfAlive(&panel, [](ScalePanel& p) {
            // Put away as the grown filter would be, whichever way it uncovered.
            engine::Image& done = *p.FilterImage();
            done.GetRectangle().LocalScale({0.0f, 0.0f, 0.0f});
            done.Alpha(1.0f);
            p.GetEntity().SetActive(false);
        });
        uncover->OnComplete([down, hide] {
            // Hiding comes first: a subscriber may start the next cover inside OnNext, and hiding
            // after that would switch its filter off.
            hide();
            down->OnNext(rx::Unit{});
            down->OnCompleted();
        });
    }));
}

} // namespace mivora::framework
