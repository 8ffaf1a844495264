#pragma once

#include "tween/Tween.h"
#include "tween/TypedText.h"

#include <functional>
#include <string>

namespace mivora::tween {

// Types a text out at a constant rate per UTF-16 unit, from the text shown when it starts towards
// the target: the target's first characters replace the current text's, the rest of the current
// text stays until overwritten. No scrambling. With rich text, tags take no time and are never
// shown half-written. The setter runs only when the shown text changes.
class TextTween final : public Tween {
public:
    TextTween(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
              std::string end, double duration, bool richText);

    // Told, after each change, the text the next change will show, so whatever shows the text
    // can get it ready while nothing else happens (a picture of it, laid out and drawn).
    void OnUpcoming(std::function<void(const std::string&)> hint) { upcoming_ = std::move(hint); }

protected:
    void Begin() override;
    void Apply(double position) override;
    void Release() override;

private:
    void Show(int units);
    std::string TextAt(int units) const;

    std::function<std::string()> getter_;
    std::function<void(const std::string&)> setter_;
    std::function<void(const std::string&)> upcoming_;
    TypedText target_;
    TypedText start_;
    bool richText_;
    int shown_ = -1;
};

} // namespace mivora::tween
