#pragma once

namespace mivora::app {

// SIGINT and SIGTERM ask the app to quit: the handler only sets a flag, and the frame loop
// looks at it after every frame, so the frame ends, the stores are saved and closed and the
// process exits 0. A second signal while the first is still being handled ends the process the
// default way, for a run that cannot get to its next frame. Desktop only: a web page has no
// signals.
class QuitSignals {
public:
    static void Install();
    static bool Requested();
};

} // namespace mivora::app
