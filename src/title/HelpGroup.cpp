#include "title/HelpGroup.h"

#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rectangle.h"
#include "tween/Tweens.h"

namespace mivora::title {

namespace {

// Moves only the X of the anchored position, so the row keeps whatever height the layout gave it.
tween::TweenPtr MoveX(engine::Rectangle* rect, float x) {
    auto read = engine::IfAlive(
        rect, [](engine::Rectangle& r) { return r.AnchoredPosition().x; }, 0.0f);
    auto write = engine::IfAlive(rect, [](engine::Rectangle& r, float value) {
        r.AnchoredPosition({value, r.AnchoredPosition().y});
    });
    auto tween = tween::To(read, write, x, HelpGroup::SlideSeconds);
    tween->SetLink(engine::Ref<engine::Rectangle>(rect).Token());
    return tween;
}

} // namespace

// A link in flight takes no tap: a double click on help must not land on the link sliding
// under the pointer.
void HelpGroup::LinksTakeTaps(bool value) {
    for (engine::Rectangle* rect : {playguide.Get(), policy.Get(), twitter.Get(), blog.Get()}) {
        engine::Button* button = rect ? rect->GetEntity().GetComponent<engine::Button>() : nullptr;
        if (button) {
            button->Interactable(value);
        }
    }
}

rx::CompletionStream HelpGroup::Show() {
    return Slide(BlogX, PlayguideX, PolicyX, TwitterX);
}

rx::CompletionStream HelpGroup::Hide() {
    return Slide(HiddenX, HiddenX, HiddenX, HiddenX);
}

rx::CompletionStream HelpGroup::Slide(float blogX, float playguideX, float policyX, float twitterX) {
    return rx::Create<rx::Unit>(engine::IfAlive(
        this, [blogX, playguideX, policyX, twitterX](HelpGroup& group, rx::ObserverPtr<rx::Unit> sink) {
            group.LinksTakeTaps(false);
            auto sequence = tween::Sequence::Create();
            sequence->Append(MoveX(group.blog.Get(), blogX));
            sequence->Join(MoveX(group.playguide.Get(), playguideX));
            sequence->Join(MoveX(group.policy.Get(), policyX));
            sequence->Join(MoveX(group.twitter.Get(), twitterX));
            auto arrived = engine::IfAlive(&group, [](HelpGroup& g) { g.LinksTakeTaps(true); });
            sequence->OnComplete([arrived, sink] {
                arrived();
                sink->OnNext(rx::Unit{});
                sink->OnCompleted();
            });
        }));
}

} // namespace mivora::title
