#pragma once

#include <string>

namespace mivora::platform::cloud {

// Where the cloud records and analytics events go, and the credentials for it. Nothing here is
// compiled in: every value comes from the environment or the settings file (SettingsReader).
// An empty database address means offline: records wait in the outbox for a run that has one.
// Analytics goes to the measurement protocol with the API secret, or, where the app must hold no
// secret (the web page), to a relay of the deployer's that adds the secret itself.
struct CloudSettings {
    static constexpr const char* DefaultAnalyticsUrl = "https://www.google-analytics.com";

    std::string databaseUrl;
    std::string databaseAuth;
    std::string analyticsUrl = DefaultAnalyticsUrl;
    std::string analyticsAppId;
    std::string analyticsSecret;
    std::string analyticsRelayUrl;

    // MIVORA_DATABASE_URL / databaseUrl, MIVORA_DATABASE_AUTH / databaseAuth,
    // MIVORA_ANALYTICS_URL / analyticsUrl, MIVORA_ANALYTICS_APP_ID / analyticsAppId,
    // MIVORA_ANALYTICS_SECRET / analyticsSecret, MIVORA_ANALYTICS_RELAY_URL / analyticsRelayUrl.
    static CloudSettings Read(const std::string& dataPath);

    bool DatabaseConfigured() const { return !databaseUrl.empty(); }
    bool DatabaseAllowed() const;
    // Analytics needs the app id, and the secret with an allowed address or else an allowed relay.
    bool AnalyticsReady() const;
    // Events go to the relay without the secret: no secret is given.
    bool AnalyticsThroughRelay() const { return analyticsSecret.empty(); }

    // `text` with every credential (as given and as it appears escaped in a URL) replaced by
    // "***", for anything that might echo a request back: server answers, transport errors.
    std::string Redact(std::string text) const;
};

} // namespace mivora::platform::cloud
