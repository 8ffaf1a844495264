#pragma once

#include "masterdata/DataChecker.h"

#include <string>
#include <vector>

namespace mivora::masterdata {

// The browser build carries only a subset of the Japanese font (assets/Fonts/Web, made by
// tools/fonts/make_web_fonts.py). This check finds every character of the master data's texts
// that a web font lacks, which the browser would draw as nothing: one violation per font and
// character, naming the first table and row that uses it. The fix is to run the tool again.
class WebFontChecker {
public:
    static constexpr const char* RegularFile = "NotoSansCJKjp-Regular-web.otf";
    static constexpr const char* BoldFile = "NotoSansCJKjp-Bold-web.otf";

    static std::vector<DataChecker::Violation> CheckFolder(const std::string& masterDataFolder,
                                                           const std::string& fontFolder);
};

} // namespace mivora::masterdata
