#pragma once

#include <string>

namespace mivora::sharing {

// Shares a diagnosis result to the LINE messenger through its web share address, which opens
// LINE (or a browser) with the message prepared.
class Line {
public:
    // `result` is the colour name followed directly by the animal name.
    void Share(const std::string& result);

    static std::string Message(const std::string& result);
    static std::string Url(const std::string& result);
};

} // namespace mivora::sharing
