/*
 * Gathers the cloud addresses and credentials into one plain value, then answers from it whether
 * the database or analytics may be contacted and how a text reads with the credentials masked.
 * Read does not reject a bad address: it warns and keeps it, and DatabaseAllowed and
 * AnalyticsReady apply the same Url::IsAllowed test later.
 */
#include "platform/cloud/CloudSettings.h"

#include "engine/Log.h"
#include "platform/cloud/SettingsReader.h"
#include "platform/cloud/Url.h"

namespace mivora::platform::cloud {

namespace {

void ReplaceAll(std::string& text, const std::string& secret) {
    // An empty string is found at every position, so without this return an unset secret would
    // make the loop insert masks without end.
    if (secret.empty()) {
        return;
    }
    // The search resumes behind the three mask characters; a secret of "*" would otherwise match
    // its own mask forever.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
}

// Names the key but not the address, so a credential inside the address stays out of the log.
void WarnIfRefused(const std::string& url, const char* key) {
    if (!url.empty() && !Url::IsAllowed(url)) {
        engine::Log::Tell(engine::LogLevel::Warning,
                          std::string("The setting ") + key +
                              " is not used: it must be an https address (http only to a loopback host) "
                              "without spaces, control characters or '#'.");
    }
}

} // namespace

CloudSettings CloudSettings::Read(const std::string& dataPath) {
    SettingsReader reader(dataPath);
    CloudSettings settings;
    settings.databaseUrl = reader.Get("MIVORA_DATABASE_URL", "databaseUrl").value_or("");
    settings.databaseAuth = reader.Get("MIVORA_DATABASE_AUTH", "databaseAuth").value_or("");
    settings.analyticsUrl = reader.Get("MIVORA_ANALYTICS_URL", "analyticsUrl").value_or(DefaultAnalyticsUrl);
    settings.analyticsAppId = reader.Get("MIVORA_ANALYTICS_APP_ID", "analyticsAppId").value_or("");
    settings.analyticsSecret = reader.Get("MIVORA_ANALYTICS_SECRET", "analyticsSecret").value_or("");
    settings.analyticsRelayUrl = reader.Get("MIVORA_ANALYTICS_RELAY_URL", "analyticsRelayUrl").value_or("");
    WarnIfRefused(settings.databaseUrl, "databaseUrl");
    WarnIfRefused(settings.analyticsUrl, "analyticsUrl");
    WarnIfRefused(settings.analyticsRelayUrl, "analyticsRelayUrl");
    return settings;
}

bool CloudSettings::DatabaseAllowed() const {
    return Url::IsAllowed(databaseUrl);
}

bool CloudSettings::AnalyticsReady() const {
    if (analyticsAppId.empty()) {
        return false;
    }
    // With a secret set the relay address is not looked at, and without one analyticsUrl is not.
    return AnalyticsThroughRelay() ? Url::IsAllowed(analyticsRelayUrl) : Url::IsAllowed(analyticsUrl);
}

std::string CloudSettings::Redact(std::string text) const {
    for (const std::string* secret : {&databaseAuth, &analyticsSecret}) {
        ReplaceAll(text, *secret);
        ReplaceAll(text, Url::EscapeQueryValue(*secret));
    }
    return text;
}

} // namespace mivora::platform::cloud
