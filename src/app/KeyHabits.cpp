/*
 * Turns a key event into a click on a button that a tap could reach at that moment. TargetFor
 * walks the Screens table from the top, and the first row with a reachable button decides the key
 * alone. Only when no row matches do the number-row keys go to the answer buttons of a question.
 * Nothing is cached between keys, so the lookup follows whatever is on screen.
 */
#include "app/KeyHabits.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "platform/ads/HouseAdNetwork.h"
#include "scenes/ObjectNames.h"

#include <array>
#include <string>

namespace mivora::app {

using engine::Button;
using engine::Entity;
using Keys = engine::EventSystem::Keys;

namespace {

using Names = scenes::ObjectNames;
using Paths = scenes::ObjectNames::Paths;
constexpr const char* AdClose = platform::ads::HouseAdNetwork::CloseButtonName;

// What the keys press on one screen. Buttons are named by the paths automation uses.
struct ScreenKeys {
    // In reading order: the number keys press them; unused places are empty.
    std::array<const char*, 5> numbered;
    // Pressed by Space and Enter.
    const char* main;
    // Pressed by Escape; null where the screen offers no way back.
    const char* back;
    // The back key works only while this button is reachable (the help row is out).
    const char* backWhile;
};

// Topmost first: the keys go to the first screen with a button that a tap would reach, so a
// dialog or an ad over a screen takes them, and a panel still opening takes none.
const ScreenKeys Screens[] = {
    {{Paths::NoticeClose}, Paths::NoticeClose, Paths::NoticeClose, nullptr},
    {{AdClose}, AdClose, AdClose, nullptr},
    {{Paths::ReviewYes, Paths::ReviewLater, Paths::ReviewNo}, Paths::ReviewYes, Paths::ReviewLater, nullptr},
    {{Paths::MessageClose}, Paths::MessageClose, Paths::MessageClose, nullptr},
    {{Paths::DetailHome, Paths::DetailTwitter, Paths::DetailLine},
     Paths::DetailHome,
     Paths::DetailHome,
     nullptr},
    {{}, Names::TapMessage, nullptr, nullptr},
    {{}, Names::TouchArea, nullptr, nullptr},
    {{Paths::HelpBlog, Paths::HelpPlayguide, Paths::HelpPolicy, Paths::HelpTwitter, Paths::HelpHelp},
     Names::PlayButton,
     Paths::HelpHelp,
     Paths::HelpBlog},
};

// Looks at ancestors at any depth but not at the entity's own name.
bool InsideAnswerControl(const Entity& entity) {
    for (const Entity* e = entity.Parent(); e; e = e->Parent()) {
        for (const char* control : Names::AnswerControls) {
            if (e->Name() == control) {
                return true;
            }
        }
    }
    return false;
}

// Several entities can match one target, so a covered or rejected match is skipped and the search
// goes on to the next.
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

// Null targets are normal here: unused places in numbered are null, as is back on some rows.
Button* Reachable(engine::Engine& engine, const char* target) {
    return target ? FirstReachable(engine, target, [](const Entity&) { return true; }) : nullptr;
}

// One reachable button is enough, whether numbered, main or back; backWhile on its own does not
// count.
bool OnScreen(engine::Engine& engine, const ScreenKeys& screen) {
    for (const char* target : screen.numbered) {
        if (Reachable(engine, target)) {
            return true;
        }
    }
    return Reachable(engine, screen.main) || Reachable(engine, screen.back);
}

Button* KeyOnScreen(engine::Engine& engine, const ScreenKeys& screen, Keys key) {
    if (key == Keys::Space || key == Keys::Enter) {
        return Reachable(engine, screen.main);
    }
    if (key == Keys::Escape) {
        // With the help row shut, HelpBlog is unreachable, so Escape gives null even though the
        // HelpHelp button itself could be tapped.
        return !screen.backWhile || Reachable(engine, screen.backWhile) ? Reachable(engine, screen.back)
                                                                        : nullptr;
    }
    int index = KeyHabits::AnswerIndexOf(key);
    // Keys beyond the five places give null, and so do empty places: on the review dialog, 4 is
    // index 3, which is unused.
    return index >= 0 && index < static_cast<int>(screen.numbered.size())
               ? Reachable(engine, screen.numbered[static_cast<std::size_t>(index)])
               : nullptr;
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

// Indexes follow the keys' order along the row, so 0 comes after 9 and gives 9. The subtraction
// relies on Digit1 to Digit9 having consecutive values: Digit5 gives 4.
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
    for (const ScreenKeys& screen : Screens) {
        if (OnScreen(engine, screen)) {
            // Returned even when null: a screen that has no use for the key still keeps it from
            // the rows below and from the answers. With the tap message up, 1 does nothing.
            return KeyOnScreen(engine, screen, key);
        }
    }
    // Space, Enter and Escape have index -1, so they do nothing during a question.
    int index = AnswerIndexOf(key);
    return index >= 0 ? AnswerButton(engine, index) : nullptr;
}

Button* KeyHabits::AnswerButton(engine::Engine& engine, int index) {
    // The name alone is not enough: a button counts as an answer only below one of the answer
    // controls.
    return FirstReachable(engine, Names::Answer(index), InsideAnswerControl);
}

} // namespace mivora::app
