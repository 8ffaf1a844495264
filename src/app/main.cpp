#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/StderrCapture.h"
#include "engine/Terminal.h"
#include "engine/sdl/Media.h"

#include <malloc.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using mivora::app::CommandLine;
    // Pictures are large blocks that come and go with their scenes. glibc would raise its
    // threshold for mapping blocks of their own after the first such block is freed, and serve
    // the next ones from the heap, where freed pictures leave holes the process keeps: fixed,
    // each picture's memory goes back to the system when the picture goes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        auto parsed = CommandLine::Parse(args);
        if (parsed.helpRequested) {
            std::fputs(CommandLine::Usage().c_str(), stdout);
            return 0;
        }
        if (!parsed.ok) {
            std::fprintf(stderr, "mivora: %s\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
            return 2;
        }
        // The libraries' own lines go to the log from here on; the terminal keeps the app's.
        mivora::app::StderrCapture capture;
        mivora::engine::sdl::Media::Install();
        mivora::app::Application app(parsed.options);
        return app.Run();
    } catch (const std::exception& e) {
        std::fprintf(mivora::engine::Terminal::Stream(), "mivora: stopped by an unexpected error: %s\n",
                     e.what());
        return 1;
    } catch (...) {
        std::fprintf(mivora::engine::Terminal::Stream(), "mivora: stopped by an unexpected error\n");
        return 1;
    }
}
