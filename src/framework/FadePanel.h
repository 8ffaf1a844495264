#pragma once

#include "engine/Component.h"
#include "rx/Observable.h"

namespace mivora::engine {
class Image;
}

namespace mivora::framework {

// The full-screen filter that a fade transition fades in to cover the screen and out to
// uncover it. Its object is inactive whenever no transition runs.
class FadePanel : public engine::Component {
public:
    enum class FadeStatus : int { Wait = 0, FadeIn = 1, FadeOut = 2 };

    // Covers: the filter's alpha to 1. Starts at the call, whether or not anyone subscribes.
    rx::CompletionStream FadeOut();
    // Uncovers: the alpha to 0; reports, then hides the filter.
    rx::CompletionStream FadeIn();

    float Duration() const { return duration; }

protected:
    void Start() override;

private:
    engine::Image* FilterImage();

    // Raw: the filter sits on the panel's own object and goes only with it.
    engine::Image* filterImage = nullptr;
    float duration = 0.35f;
};

} // namespace mivora::framework
