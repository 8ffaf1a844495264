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
    Size().width = width;
    Size().height = height;
}

} // namespace mivora::engine
