#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Rectangle.h"
#include "rx/Observable.h"

namespace mivora::title {

// The four link buttons of the home screen that slide out of the help button in a row and back
// under it. Only their anchored X moves; the layout places them at HiddenX to begin with.
// While they slide, none of them takes a tap.
class HelpGroup : public engine::Component {
public:
    static constexpr float BlogX = 82.0f;
    static constexpr float PlayguideX = 190.0f;
    static constexpr float PolicyX = 298.0f;
    static constexpr float TwitterX = 406.0f;
    static constexpr float HiddenX = 514.0f;
    static constexpr float SlideSeconds = 0.2f;

    // The buttons' rectangles; set by the layout.
    engine::Rectangle* Playguide() const { return playguide.Get(); }
    void Playguide(engine::Rectangle* value) { playguide = engine::Ref<engine::Rectangle>(value); }
    engine::Rectangle* Policy() const { return policy.Get(); }
    void Policy(engine::Rectangle* value) { policy = engine::Ref<engine::Rectangle>(value); }
    engine::Rectangle* Twitter() const { return twitter.Get(); }
    void Twitter(engine::Rectangle* value) { twitter = engine::Ref<engine::Rectangle>(value); }
    engine::Rectangle* Blog() const { return blog.Get(); }
    void Blog(engine::Rectangle* value) { blog = engine::Ref<engine::Rectangle>(value); }

    // Each subscription slides all four at once and delivers when they have arrived. Disposing
    // it does not stop the slide.
    rx::CompletionStream Show();
    rx::CompletionStream Hide();

private:
    rx::CompletionStream Slide(float blogX, float playguideX, float policyX, float twitterX);
    void LinksTakeTaps(bool value);

    engine::Ref<engine::Rectangle> playguide;
    engine::Ref<engine::Rectangle> policy;
    engine::Ref<engine::Rectangle> twitter;
    engine::Ref<engine::Rectangle> blog;
};

} // namespace mivora::title
