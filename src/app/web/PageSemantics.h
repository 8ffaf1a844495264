#pragma once

namespace mivora::app {
class Application;
}

namespace mivora::app::web {

// The page's side of the screen's semantics: after every frame in which the screen may have
// changed, its reading (engine::SemanticsTree) goes to the page, which mirrors it in a small
// hidden DOM over the canvas (semantics.js), so a screen reader reads it and the keyboard reaches
// its buttons. Frames in which nothing changed cost nothing but the check, and the page is told
// nothing; while the screen moves, it is read ten times a second. A mirrored button that is
// activated (a screen reader's double tap, Enter, Space) is pressed here by a real press and
// release at its centre, in two frames, through the input path a finger takes: its sound and
// its "one tap a second" rules apply, and whatever has come to lie on top of it meanwhile takes
// the press instead. While the page's launch screen covers the canvas, or the page is hidden,
// nothing of the app is there to read.
class PageSemantics {
public:
    static void Attach(Application* application);
    // After each frame the loop ran.
    static void Follow();
    // Presses the mirrored button of that id; false when the last reading has no such button
    // that a tap could press.
    static bool Press(int id);
};

} // namespace mivora::app::web
