#pragma once

#include <string>
#include <vector>

namespace mivora::platform::ads {

// What an ad load asks for. The app sends none of these options: no keywords, no test
// devices, no targeting.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;

    bool HasOptions() const { return !keywords.empty() || !testDevices.empty(); }
};

} // namespace mivora::platform::ads
