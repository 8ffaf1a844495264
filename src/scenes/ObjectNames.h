#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace mivora::scenes {

// "Parent/Child" built at compile time from two names of the table below, so a path that
// automation looks for is spelled once, by the names the builders give.
template <const char* Parent, const char* Child> class ObjectPath {
    static constexpr std::size_t ParentLength = std::char_traits<char>::length(Parent);
    static constexpr std::size_t Length = ParentLength + 1 + std::char_traits<char>::length(Child);

    static constexpr std::array<char, Length + 1> Join() {
        std::array<char, Length + 1> text{};
        for (std::size_t i = 0; i < ParentLength; ++i) {
            text[i] = Parent[i];
        }
        text[ParentLength] = '/';
        for (std::size_t i = ParentLength + 1; i < Length; ++i) {
            text[i] = Child[i - ParentLength - 1];
        }
        return text;
    }
    static constexpr std::array<char, Length + 1> Text = Join();

public:
    static constexpr const char* Value = Text.data();
};

// The names the scene builders give the objects that scripts, autoplay, the keys, the browser
// rounds and the tests find. Renaming one here renames it everywhere at once; the names
// themselves are what saved scripts find things by, so they stay as they are (the scenario
// tests spell them out where they check a screen, so a rename fails them). Objects built
// outside the scenes (the ads' card and banner, the players, the system panels) keep their
// names beside the code that builds them.
struct ObjectNames {
    // The home screen.
    static constexpr char PlayButton[] = "PlayButton";
    static constexpr char HelpGroup[] = "HelpGroup";
    static constexpr char HelpButton[] = "HelpButton";
    static constexpr char BlogButton[] = "BlogButton";
    static constexpr char PlayguideButton[] = "PlayguideButton";
    static constexpr char PolicyButton[] = "PolicyButton";
    static constexpr char TwitterButton[] = "TwitterButton";
    static constexpr char ReviewWindow[] = "ReviewWindow";
    static constexpr char YesButton[] = "YesButton";
    static constexpr char LaterButton[] = "LaterButton";
    static constexpr char NoButton[] = "NoButton";
    static constexpr char TouchBlock[] = "TouchBlock";
    // A message window (the play guide, the end of the questions) and its one button.
    static constexpr char MessageWindow[] = "MessageWindow";
    static constexpr char CloseButton[] = "CloseButton";
    // The app's own notice over every screen.
    static constexpr char NoticeWindow[] = "NoticeWindow";
    static constexpr char NoticeVeil[] = "NoticeVeil";
    // The questions.
    static constexpr char QuestionPanel[] = "QuestionPanel";
    static constexpr char ProgressBar[] = "ProgressBar";
    static constexpr char AnswerTwo[] = "AnswerTwo";
    static constexpr char AnswerFour[] = "AnswerFour";
    static constexpr char AnswerTwelve[] = "AnswerTwelve";
    static constexpr const char* AnswerControls[] = {AnswerTwo, AnswerFour, AnswerTwelve};
    static constexpr int MostAnswers = 12;
    // The result.
    static constexpr char TapMessage[] = "TapMessage";
    static constexpr char TouchArea[] = "TouchArea";
    static constexpr char ResultDetail[] = "ResultDetail";
    static constexpr char HomeButton[] = "HomeButton";
    static constexpr char LineButton[] = "LineButton";

    // The buttons of an answer control are numbered from 0 in reading order.
    static std::string Answer(int index) { return "Answer" + std::to_string(index); }
    // Answer `index` of the named control, as a path.
    static std::string Answer(const char* control, int index) {
        return std::string(control) + "/" + Answer(index);
    }

    struct Paths;
};

// Names that several windows share (CloseButton, TwitterButton) are found by their window.
struct ObjectNames::Paths {
    static constexpr const char* NoticeClose = ObjectPath<NoticeWindow, CloseButton>::Value;
    static constexpr const char* MessageClose = ObjectPath<MessageWindow, CloseButton>::Value;
    static constexpr const char* ReviewYes = ObjectPath<ReviewWindow, YesButton>::Value;
    static constexpr const char* ReviewLater = ObjectPath<ReviewWindow, LaterButton>::Value;
    static constexpr const char* ReviewNo = ObjectPath<ReviewWindow, NoButton>::Value;
    static constexpr const char* DetailHome = ObjectPath<ResultDetail, HomeButton>::Value;
    static constexpr const char* DetailTwitter = ObjectPath<ResultDetail, TwitterButton>::Value;
    static constexpr const char* DetailLine = ObjectPath<ResultDetail, LineButton>::Value;
    static constexpr const char* HelpBlog = ObjectPath<HelpGroup, BlogButton>::Value;
    static constexpr const char* HelpPlayguide = ObjectPath<HelpGroup, PlayguideButton>::Value;
    static constexpr const char* HelpPolicy = ObjectPath<HelpGroup, PolicyButton>::Value;
    static constexpr const char* HelpTwitter = ObjectPath<HelpGroup, TwitterButton>::Value;
    static constexpr const char* HelpHelp = ObjectPath<HelpGroup, HelpButton>::Value;
};

} // namespace mivora::scenes
