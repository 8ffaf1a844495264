#pragma once

#include <string>

namespace mivora::platform::ads {

// Whether the desktop serves its house ads: MIVORA_ADS_FILL / "adsFill" in the settings file,
// "house" (the default) or "none". Anything else is reported and treated as the default.
struct AdsSettings {
    enum class Fills : int { House = 0, None = 1 };

    Fills fill = Fills::House;

    static AdsSettings Read(const std::string& dataPath);
    // The value as written; false when it names no fill.
    static bool Parse(const std::string& value, Fills& fill);
};

} // namespace mivora::platform::ads
