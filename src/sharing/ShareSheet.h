#pragma once

#include <string>

namespace mivora::sharing {

// Shares a text, a link and an image file through the system share sheet: a SEND intent in
// the system chooser, started from the current activity. It returns at once and reports
// nothing back; a failure to start is logged as a warning and never reaches the screen.
class ShareSheet {
public:
    // An empty link sends the text alone; an empty image path, or a file that does not exist
    // or lies outside the data folder, shares the text without an image.
    static void Share(const std::string& text, const std::string& link, const std::string& imagePath);
};

} // namespace mivora::sharing
