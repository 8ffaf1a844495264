/*
 * Builds tweens that read and write one property of a UI component through its own getter and
 * setter. A factory wraps the component in a Ref, makes a getter and a setter closure over it,
 * hands both to the tween library and links the result to the component. The closures hold copies
 * of the Ref and look the component up at every call, so they may outlive the factory call that
 * made them.
 */
#include "engine/ui/UiTweens.h"

#include "engine/Ref.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "tween/Tweens.h"

#include <type_traits>

namespace mivora::engine {

namespace {

// Hands the tween back in the pointer type it came in, so Text can still call OnUpcoming and
// ShakeRotation can return a ShakeTween.
template <typename T, typename Tw> Tw Linked(T& component, Tw tween) {
    tween->SetLink(Ref<T>(&component).Token());
    return tween;
}

// A getter and setter pair that do nothing once the component is marked destroyed (it is only
// freed, and the link lost, at the end of the frame).
template <typename T, typename V> auto Getter(Ref<T> ref, V (T::*get)() const) {
    using Value = std::decay_t<V>;
    // The decayed type makes this a value even where the component's getter returns a reference,
    // so the tween never holds a reference into the component. The parameter's shape also picks
    // the const overload without arguments, as getter and setter share a name.
    return [ref, get]() -> Value {
        T* target = ref.Get();
        // A destroyed component reads as a default value, such as an empty string for a label's
        // text.
        return target ? Value((target->*get)()) : Value{};
    };
}

template <typename T, typename V> auto Setter(Ref<T> ref, void (T::*set)(V)) {
    return [ref, set](V value) {
        if (T* target = ref.Get()) {
            (target->*set)(value);
        }
    };
}

} // namespace

tween::TweenPtr UiTweens::AnchorPos(Rectangle& rect, Vector2 end, float duration) {
    Ref<Rectangle> r(&rect);
    return Linked(rect, tween::To(Getter(r, &Rectangle::AnchoredPosition),
                                  Setter(r, &Rectangle::AnchoredPosition), end, duration));
}

tween::TweenPtr UiTweens::Rotate(Rectangle& rect, Vector3 end, float duration, tween::RotateMode mode) {
    Ref<Rectangle> r(&rect);
    return Linked(rect, tween::ToRotation(Getter(r, &Rectangle::EulerAngles),
                                          Setter(r, &Rectangle::EulerAngles), end, duration, mode));
}

// Turns relative to the parent, unlike Rotate: under a parent turned 30 degrees about z, an end of
// 90 about z here shows as 120 on screen, while Rotate ends at 90.
tween::TweenPtr UiTweens::LocalRotate(Rectangle& rect, Vector3 end, float duration, tween::RotateMode mode) {
    Ref<Rectangle> r(&rect);
    return Linked(rect, tween::ToRotation(Getter(r, &Rectangle::LocalEulerAngles),
                                          Setter(r, &Rectangle::LocalEulerAngles), end, duration, mode));
}

tween::TweenPtr UiTweens::Scale(Rectangle& rect, Vector3 end, float duration) {
    Ref<Rectangle> r(&rect);
    return Linked(
        rect, tween::To(Getter(r, &Rectangle::LocalScale), Setter(r, &Rectangle::LocalScale), end, duration));
}

tween::TweenPtr UiTweens::Fade(AlphaGroup& group, float end, float duration) {
    Ref<AlphaGroup> g(&group);
    return Linked(group,
                  tween::To(Getter(g, &AlphaGroup::Alpha), Setter(g, &AlphaGroup::Alpha), end, duration));
}

tween::TweenPtr UiTweens::FadeIn(Entity& entity, float duration) {
    AlphaGroup& group = AlphaGroup::On(entity);
    // Takes effect during the call, not when the tween first runs, so the object is hidden even if
    // the tween is started later. Any earlier alpha of the group is lost, and the fade ends at 1.
    group.Alpha(0.0f);
    return Fade(group, 1.0f, duration);
}

tween::TweenPtr UiTweens::Fade(Graphic& graphic, float end, float duration) {
    Ref<Graphic> g(&graphic);
    // The getter and setter carry the whole colour, since the graphic's alpha is a part of it.
    return Linked(graphic,
                  tween::ToAlpha(Getter(g, &Graphic::Color), Setter(g, &Graphic::Color), end, duration));
}

std::shared_ptr<tween::TextTween> UiTweens::Text(Label& label, std::string end, float duration,
                                                 bool richText) {
    Ref<Label> l(&label);
    auto tween = Linked(label, tween::ToText(Getter(l, &Label::Text), Setter(l, &Label::Text), std::move(end),
                                             duration, richText));
    tween->OnUpcoming(Setter(l, &Label::Upcoming));
    // The label gets the tween itself as well, after the Upcoming handler is in place.
    label.TypedBy(tween);
    return tween;
}

// Takes no end value; the shake works on the local angles, so a parent's rotation stays out of it.
std::shared_ptr<tween::ShakeTween> UiTweens::ShakeRotation(Rectangle& rect, float duration, Vector3 strength,
                                                           int vibrato, float randomness, bool fadeOut) {
    Ref<Rectangle> r(&rect);
    return Linked(rect, tween::ShakeRotation(Getter(r, &Rectangle::LocalEulerAngles),
                                             Setter(r, &Rectangle::LocalEulerAngles), duration, strength,
                                             vibrato, randomness, fadeOut));
}

} // namespace mivora::engine
