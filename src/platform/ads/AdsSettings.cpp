/*
 * Reads the house-ads choice through the settings reader and turns the text into an enum value.
 */
#include "platform/ads/AdsSettings.h"

#include "engine/Log.h"
#include "platform/cloud/SettingsReader.h"

namespace mivora::platform::ads {

bool AdsSettings::Parse(const std::string& value, Fills& fill) {
    if (value == "house") {
        fill = Fills::House;
        return true;
    }
    if (value == "none") {
        fill = Fills::None;
        return true;
    }
    return false;
}

AdsSettings AdsSettings::Read(const std::string& dataPath) {
    AdsSettings settings;
    std::optional<std::string> value = cloud::SettingsReader(dataPath).Get("MIVORA_ADS_FILL", "adsFill");
    // An absent value keeps the default silently. Parse writes only on an exact match, so "House"
    // with a capital warns and leaves the default.
    if (value && !Parse(*value, settings.fill)) {
        engine::Log::Tell(engine::LogLevel::Warning,
                          "The setting adsFill must be \"house\" or \"none\"; house ads are served.");
    }
    return settings;
}

} // namespace mivora::platform::ads
