#include "tween/TextTween.h"

#include "tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace mivora::tween {

TextTween::TextTween(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                     std::string end, double duration, bool richText)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)),
      target_(std::move(end), richText), richText_(richText) {}

void TextTween::Begin() {
    start_ = TypedText(getter_ ? getter_() : std::string(), richText_);
}

void TextTween::Apply(double position) {
    if (position >= 1.0) {
        Show(target_.Units() + 1); // the target exactly as given
        return;
    }
    double progress = position <= 0.0 ? 0.0 : Ease(ResolvedEase(), static_cast<float>(position));
    // A character appears once its time has fully come; the small margin absorbs float rounding so
    // the tenth character of a 0.1 s-per-character text shows at exactly 1.0 s.
    int units = static_cast<int>(std::floor(progress * target_.Units() + 1e-4));
    Show(std::clamp(units, 0, target_.Units()));
}

void TextTween::Show(int units) {
    if (units == shown_) {
        return;
    }
    shown_ = units;
    setter_(TextAt(units));
    if (upcoming_ && units < target_.Units()) {
        // The last character comes with the end, which shows the target exactly as given.
        upcoming_(TextAt(units + 1 < target_.Units() ? units + 1 : target_.Units() + 1));
    }
}

std::string TextTween::TextAt(int units) const {
    if (units > target_.Units()) {
        return target_.Text();
    }
    std::string text = target_.Slice(0, units);
    if (units < start_.Units()) {
        text += start_.Slice(units, start_.Units());
    }
    return text;
}

void TextTween::Release() {
    Tween::Release();
    getter_ = nullptr;
    setter_ = nullptr;
    upcoming_ = nullptr;
}

} // namespace mivora::tween
