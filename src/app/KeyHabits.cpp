#include "app/KeyHabits.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/Button.h"

#include <string>

namespace mivora::app {

using engine::Button;
using engine::Entity;
using Keys = engine::EventSystem::Keys;

namespace {

constexpr const char* AnswerControls[] = {"AnswerTwo", "AnswerFour", "AnswerTwelve"};
// Topmost first: a window's close button lies over the screen's own buttons.
constexpr const char* PrimaryButtons[] = {"NoticeWindow/CloseButton", "MessageWindow/CloseButton",
                                          "TapMessage", "TouchArea", "PlayButton"};

bool InsideAnswerControl(const Entity& entity) {
    for (const Entity* e = entity.Parent(); e; e = e->Parent()) {
        for (const char* control : AnswerControls) {
            if (e->Name() == control) {
                return true;
            }
        }
    }
    return false;
}

template <typename Accept>
Button* FirstReachable(engine::Engine& engine, const std::string& target, Accept accept) {
    for (Entity* entity : engine.FindAll(target, false)) {
        Button* button = entity->GetComponent<Button>();
        if (button && accept(*entity) && engine::EventSystem::IsReachable(*button)) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

KeyHabits::KeyHabits(engine::Engine& engine, engine::EventSystem& events) : engine_(engine), events_(events) {
    connection_ = events_.onKey.Connect([this](Keys key) {
        if (Button* button = TargetFor(engine_, key)) {
            engine::EventSystem::Click(*button);
        }
    });
}

KeyHabits::~KeyHabits() {
    events_.onKey.Disconnect(connection_);
}

int KeyHabits::AnswerIndexOf(Keys key) {
    int value = static_cast<int>(key);
    if (key >= Keys::Digit1 && key <= Keys::Digit9) {
        return value - static_cast<int>(Keys::Digit1);
    }
    switch (key) {
    case Keys::Digit0:
        return 9;
    case Keys::Minus:
        return 10;
    case Keys::Caret:
        return 11;
    default:
        return -1;
    }
}

Button* KeyHabits::TargetFor(engine::Engine& engine, Keys key) {
    if (key == Keys::Space || key == Keys::Enter) {
        return PrimaryButton(engine);
    }
    int index = AnswerIndexOf(key);
    return index >= 0 ? AnswerButton(engine, index) : nullptr;
}

Button* KeyHabits::AnswerButton(engine::Engine& engine, int index) {
    return FirstReachable(engine, "Answer" + std::to_string(index), InsideAnswerControl);
}

Button* KeyHabits::PrimaryButton(engine::Engine& engine) {
    for (const char* name : PrimaryButtons) {
        if (Button* button = FirstReachable(engine, name, [](const Entity&) { return true; })) {
            return button;
        }
    }
    return nullptr;
}

} // namespace mivora::app
