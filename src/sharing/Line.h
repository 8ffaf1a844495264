#pragma once

#include "masterdata/Constant.h"

#include <string>

namespace mivora::sharing {

// Shares a diagnosis result to the LINE messenger through its web share address, which opens
// LINE (or a browser) with the message prepared.
class Line {
public:
    // `result` is the colour name followed directly by the animal name; `link`, the message's
    // last line, is where a friend who reads it can try the app (the store page unless the
    // settings name another, such as the result's own web page).
    void Share(const std::string& result, const std::string& link = masterdata::Constant::StoreUrlHttps);

    static std::string Message(const std::string& result,
                               const std::string& link = masterdata::Constant::StoreUrlHttps);
    static std::string Url(const std::string& result,
                           const std::string& link = masterdata::Constant::StoreUrlHttps);
};

} // namespace mivora::sharing
