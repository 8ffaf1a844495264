#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace mivora::app {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

#if !defined(__EMSCRIPTEN__)
extern "C" void OnQuitSignal(int) {
    quitRequested = 1;
}
#endif

} // namespace

void QuitSignals::Install() {
#if !defined(__EMSCRIPTEN__)
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: the handler resets to the default, so a second signal ends a stuck run.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
    }
#endif
}

bool QuitSignals::Requested() {
    return quitRequested != 0;
}

} // namespace mivora::app
