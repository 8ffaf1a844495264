#include "app/StderrCapture.h"

#include "engine/Log.h"
#include "engine/Terminal.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace mivora::app {

namespace {

// Each whole line of `buffer` to the log; what follows the last line break stays.
void LogLines(std::string& buffer) {
    std::size_t start = 0;
    for (std::size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n', start)) {
        std::string line = buffer.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            engine::Log::Warning(line);
        }
        start = end + 1;
    }
    buffer.erase(0, start);
}

} // namespace

StderrCapture::StderrCapture() {
    int terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    int lines[2] = {-1, -1};
    int stop[2] = {-1, -1};
    std::FILE* stream = nullptr;
    if (terminal < 0 || ::pipe2(lines, O_CLOEXEC) != 0 || ::pipe2(stop, O_CLOEXEC) != 0 ||
        !(stream = ::fdopen(terminal, "w"))) {
        // No capture: stderr stays the terminal, libraries' lines and all.
        for (int fd : {terminal, lines[0], lines[1], stop[0], stop[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return;
    }
    terminal_ = stream;
    std::setvbuf(terminal_, nullptr, _IOLBF, 0);
    std::fflush(stderr);
    ::dup2(lines[1], STDERR_FILENO);
    ::close(lines[1]);
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    engine::Terminal::Use(terminal_);
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer's report is for whoever runs the program, not for its log.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(terminal)));
#endif
    reader_ = std::thread([this, from = lines[0], until = stop[0]] { Forward(from, until); });
}

StderrCapture::~StderrCapture() {
    if (!terminal_) {
        return;
    }
    std::fflush(stderr);
    // stderr is the terminal again; what is still in the pipe is read to its end, then the reader
    // stops, whoever else may still hold the pipe (a program the app started).
    ::dup2(::fileno(terminal_), STDERR_FILENO);
    char stop = 1;
    [[maybe_unused]] ssize_t n = ::write(stopWrite_, &stop, 1);
    reader_.join();
    // Only now: the reader may have ended before the stop came (every writer gone), and a write
    // into a pipe nobody can read ends the process.
    ::close(stopRead_);
    ::close(stopWrite_);
    engine::Terminal::Use(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(STDERR_FILENO)));
#endif
    std::fclose(terminal_);
}

void StderrCapture::Forward(int from, int stop) {
    std::string buffer;
    char chunk[4096];
    bool stopping = false;
    for (;;) {
        pollfd watched[2] = {{from, POLLIN, 0}, {stop, POLLIN, 0}};
        // Once asked to stop, only what is already there is read.
        int ready = ::poll(watched, stopping ? 1 : 2, stopping ? 0 : -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP))) {
            ssize_t n = ::read(from, chunk, sizeof chunk);
            if (n > 0) {
                buffer.append(chunk, static_cast<std::size_t>(n));
                LogLines(buffer);
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            break; // every writer is gone
        }
        if (!stopping && ready > 0 && (watched[1].revents & POLLIN)) {
            stopping = true;
            continue;
        }
        if (stopping || ready < 0) {
            break;
        }
    }
    buffer += buffer.empty() ? "" : "\n";
    LogLines(buffer);
    ::close(from);
}

} // namespace mivora::app
