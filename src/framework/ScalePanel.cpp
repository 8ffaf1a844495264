#include "framework/ScalePanel.h"

#include "engine/Entity.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"

namespace mivora::framework {

void ScalePanel::Start() {
    filterImage = GetEntity().GetComponent<engine::Image>();
}

engine::Image* ScalePanel::FilterImage() {
    if (!filterImage) {
        filterImage = GetEntity().GetComponent<engine::Image>();
    }
    return filterImage;
}

rx::CompletionStream ScalePanel::FadeOut() {
    engine::Ref<ScalePanel> self(this);
    return rx::Create<rx::Unit>([self](rx::ObserverPtr<rx::Unit> down) {
        ScalePanel* panel = self.Get();
        if (!panel) {
            return;
        }
        panel->GetEntity().SetActive(true);
        auto grow =
            engine::UiTweens::Scale(panel->FilterImage()->GetRectangle(), {12.0f, 12.0f, 0.0f}, Duration);
        grow->SetEase(tween::EaseType::InQuint);
        grow->OnComplete([down] {
            down->OnNext(rx::Unit{});
            down->OnCompleted();
        });
    });
}

rx::CompletionStream ScalePanel::FadeIn() {
    engine::Ref<ScalePanel> self(this);
    return rx::Create<rx::Unit>([self](rx::ObserverPtr<rx::Unit> down) {
        ScalePanel* panel = self.Get();
        if (!panel) {
            return;
        }
        auto shrink =
            engine::UiTweens::Scale(panel->FilterImage()->GetRectangle(), {0.0f, 0.0f, 0.0f}, Duration);
        shrink->SetEase(tween::EaseType::OutQuint);
        shrink->OnComplete([down, self] {
            if (ScalePanel* p = self.Get()) {
                p->GetEntity().SetActive(false);
            }
            down->OnNext(rx::Unit{});
            down->OnCompleted();
        });
    });
}

} // namespace mivora::framework
