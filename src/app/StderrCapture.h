#pragma once

#include <cstdio>
#include <thread>

namespace mivora::app {

// The libraries the app uses write their own lines to stderr (libpng's "libpng error: ..." for a
// damaged picture, a font library's warnings, a graphics driver's notes), which would break the
// promise that the terminal shows only the app's own "mivora: " lines. While this object lives,
// stderr is a pipe whose lines go to the log at warning level, and the app's own words go to the
// terminal that stderr was (engine::Terminal), as do the sanitizers' reports and the stderr of
// the programs the app starts. Desktop only (the page's console is not a terminal); one at a
// time, made before any other thread.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool Active() const { return terminal_ != nullptr; }

private:
    void Forward(int from, int stop);

    std::FILE* terminal_ = nullptr;
    int stopRead_ = -1;
    int stopWrite_ = -1;
    std::thread reader_;
};

} // namespace mivora::app
