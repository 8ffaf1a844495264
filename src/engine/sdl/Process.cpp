#include "engine/sdl/Process.h"

#include "engine/Terminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mivora::engine::sdl {

namespace {

// The pointers borrow the strings of argv, which must outlive the result. The closing null is how
// exec finds the end of the list.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv) {
        out.push_back(const_cast<char*>(a.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

} // namespace

std::optional<std::string> Process::Capture(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return std::nullopt;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on stdout does not carry the close-on-exec flag, so it survives into the
    // program while the original ends close.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto args = ArgvPointers(argv);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    // Reads to the end before waiting: a program with more output than the pipe holds would
    // otherwise block forever. Interrupted reads are retried.
    for (;;) {
        ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return out;
}

bool Process::Spawn(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        return false;
    }
    auto args = ArgvPointers(argv);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (error) {
            *error = std::strerror(errno);
        }
        return false;
    }
    // The program's own messages are for the user's terminal, not for the app's log (and a
    // program that outlives the app must not write into a pipe nobody reads).
    int terminal = ::fileno(Terminal::Stream());
    // A double fork leaves the program to init, so no zombie waits for the frame loop to reap
    // it. Only async-signal-safe calls happen between fork and exec; a failed exec sends its
    // errno through the pipe, which a successful exec closes.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            if (terminal >= 0 && terminal != STDERR_FILENO) {
                ::dup2(terminal, STDERR_FILENO);
            }
            ::execvp(args[0], args.data());
            int code = errno;
            [[maybe_unused]] ssize_t n = ::write(report[1], &code, sizeof(code));
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int code = 0;
    bool failed = pid < 0;
    if (pid < 0) {
        code = errno;
    } else {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ssize_t n = 0;
        while ((n = ::read(report[0], &code, sizeof(code))) < 0 && errno == EINTR) {
        }
        failed = n > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    ::close(report[0]);
    if (failed && error) {
        *error =
            "could not start " + argv[0] + (code ? ": " + std::string(std::strerror(code)) : std::string());
    }
    return !failed;
}

} // namespace mivora::engine::sdl
