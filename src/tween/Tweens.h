#pragma once

#include "base/Color.h"
#include "base/Vector2.h"
#include "base/Vector3.h"
#include "tween/Ease.h"
#include "tween/RotateMode.h"
#include "tween/Sequence.h"
#include "tween/ShakeTween.h"
#include "tween/TextTween.h"
#include "tween/Tween.h"
#include "tween/TweenManager.h"

#include <functional>
#include <memory>
#include <string>

namespace mivora::tween {

//   auto group = tween::Sequence::Create();
//   group->Append(tween::To(getPosition, setPosition, target, 0.5f));
//   group->Join(tween::ToAlpha(getColor, setColor, 0.0f, 0.5f));
//   group->SetDelay(0.2f).SetEase(tween::EaseType::OutBack);
//   main->Append(group);                                  // starts at main's length + 0.2 s
//   main->OnComplete([subject] { subject.OnNext({}); subject.OnCompleted(); });
//
// The ways to make a tween. Each reads its start value through the getter when it starts playing
// and writes through the setter every frame; each joins TweenManager::Current() and starts on its
// next update.

TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
TweenPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
            float duration);
TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
            float duration);

// Only the alpha of the colour moves; the other channels are read afresh each frame and kept.
TweenPtr ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                 float duration);

TweenPtr ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration, RotateMode mode = RotateMode::Fast);

// The seed comes from the manager unless set on the returned shake.
std::shared_ptr<ShakeTween> ShakeRotation(std::function<Vector3()> getter,
                                          std::function<void(Vector3)> setter, float duration,
                                          Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                                          bool fadeOut = true);

std::shared_ptr<TextTween> ToText(std::function<std::string()> getter,
                                  std::function<void(const std::string&)> setter, std::string end,
                                  float duration, bool richText = true);

} // namespace mivora::tween
