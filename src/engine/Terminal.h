#pragma once

#include <cstdio>

namespace mivora::engine {

// Where the app's own words to the user go. That is stderr, unless the program has taken stderr
// over to put the libraries' own lines into the log (app/StderrCapture): then it is the terminal
// stderr was before, so only the app's lines reach the user.
class Terminal {
public:
    static std::FILE* Stream();
    // nullptr: stderr again.
    static void Use(std::FILE* stream);
};

} // namespace mivora::engine
