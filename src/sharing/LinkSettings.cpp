#include "sharing/LinkSettings.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "platform/cloud/SettingsReader.h"
#include "platform/cloud/Url.h"

#include <cstdint>
#include <optional>

namespace mivora::sharing {

using masterdata::Constant;

namespace {

// Shared text travels to strangers and their apps: only a web address that anyone can open
// (https; plain http only to this machine, for trying the page out).
// A space or line break would let the setting write into the message around it.
bool IsShareable(const std::string& url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return platform::cloud::Url::IsAllowed(url);
}

// The review page may also be the store app's own page.
bool IsReviewable(const std::string& url) {
    return url.empty() || IsShareable(url) ||
           (engine::UrlOpener::SchemeOf(url) == "market" &&
            url.find_first_of(" \t\r\n") == std::string::npos);
}

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// Keeps `current` when the setting is absent or refused.
void Take(const std::optional<std::string>& value, bool (*allowed)(const std::string&), const char* key,
          std::string& current) {
    if (!value) {
        return;
    }
    if (!allowed(*value)) {
        engine::Log::Warning(std::string("The setting ") + key +
                             " is not used: it must be an https address (http only to this machine).");
        return;
    }
    current = *value;
}

} // namespace

LinkSettings LinkSettings::Read(const std::string& dataPath) {
    platform::cloud::SettingsReader reader(dataPath);
    LinkSettings settings;
    Take(reader.Get("MIVORA_SHARE_URL", "shareUrl"), IsShareable, "shareUrl", settings.shareUrl);
    Take(reader.Get("MIVORA_REVIEW_URL", "reviewUrl"), IsReviewable, "reviewUrl", settings.reviewUrl);
    return settings;
}

LinkSettings LinkSettings::Read() {
    return Read(engine::Files::PersistentDataPath());
}

std::string LinkSettings::ShareUrl(Constant::AnimalTypes animal, Constant::ColorTypes color) const {
    std::string url = shareUrl;
    ReplaceAll(url, AnimalPlaceholder, std::to_string(static_cast<std::int32_t>(animal)));
    ReplaceAll(url, ColorPlaceholder, std::to_string(static_cast<std::int32_t>(color)));
    return url;
}

} // namespace mivora::sharing
