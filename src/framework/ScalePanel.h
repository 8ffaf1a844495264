#pragma once

#include "base/Vector3.h"
#include "engine/Component.h"
#include "rx/Observable.h"

namespace mivora::engine {
class Image;
}

namespace mivora::framework {

// The round filter that a scale transition grows to cover the screen and shrinks to nothing
// to uncover it; for calmer screens it covers the screen at once and fades in and out instead.
// Nothing happens until a returned stream is subscribed.
class ScalePanel : public engine::Component {
public:
    enum class FadeStatus : int { Wait = 0, FadeIn = 1, FadeOut = 2 };

    static constexpr float Duration = 0.5f;
    static constexpr Vector3 CoveringScale{12.0f, 12.0f, 0.0f};

    // Covers: the filter's scale to (12, 12, 0), InQuint.
    rx::CompletionStream FadeOut();
    // Uncovers: the scale to (0, 0, 0), OutQuint; hides the filter, then reports.
    rx::CompletionStream FadeIn();

protected:
    void Start() override;

private:
    engine::Image* FilterImage();

    // Raw: the filter sits on the panel's own object and goes only with it.
    engine::Image* filterImage = nullptr;
};

} // namespace mivora::framework
