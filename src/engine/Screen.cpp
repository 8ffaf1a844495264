/*
 * Keeps one process-wide screen size and tells listeners when it changes. Setting the same size
 * again emits nothing, and both dimensions are stored before handlers run.
 */
#include "engine/Screen.h"

namespace mivora::engine {

namespace {

struct ScreenSize {
    int width = 640;
    int height = 1136;
};

ScreenSize& Size() {
    static ScreenSize size;
    return size;
}

} // namespace

int Screen::Width() {
    return Size().width;
}

int Screen::Height() {
    return Size().height;
}

void Screen::SetSize(int width, int height) {
    if (Size().width == width && Size().height == height) {
        return;
    }
    Size().width = width;
    Size().height = height;
    SizeChanged().Emit();
}

Signal<>& Screen::SizeChanged() {
    static Signal<> changed;
    return changed;
}

} // namespace mivora::engine
