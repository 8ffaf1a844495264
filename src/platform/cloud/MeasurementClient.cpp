/*
 * Builds the analytics request from queued events without sending it; the same settings decide
 * both whether the secret joins the query and which base address is used, so the two cannot
 * disagree.
 */
#include "platform/cloud/MeasurementClient.h"

#include "platform/cloud/Url.h"

#include <nlohmann/json.hpp>

namespace mivora::platform::cloud {

MeasurementClient::MeasurementClient(CloudSettings settings) : settings(std::move(settings)) {}

HttpRequest MeasurementClient::Collect(const std::string& appInstanceId,
                                       const std::vector<Outbox::Item>& events) const {
    bool relayed = settings.AnalyticsThroughRelay();
    std::string query = "firebase_app_id=" + Url::EscapeQueryValue(settings.analyticsAppId);
    if (!relayed) {
        query += "&api_secret=" + Url::EscapeQueryValue(settings.analyticsSecret);
    }
    std::string list;
    for (const Outbox::Item& event : events) {
        // Each body is already a JSON object and goes in unparsed: {"name":"a"} and {"name":"b"}
        // become [{"name":"a"},{"name":"b"}]. The count is not checked here, so callers keep to
        // MaxEventsPerRequest.
        list += (list.empty() ? "" : ",") + event.Body;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = Url::WithPathAndQuery(relayed ? settings.analyticsRelayUrl : settings.analyticsUrl,
                                        "/mp/collect", query);
    // dump adds the quotes and escapes the id.
    request.body =
        "{\"app_instance_id\":" + nlohmann::json(appInstanceId).dump() + ",\"events\":[" + list + "]}";
    request.headers = {"Content-Type: application/json"};
    return request;
}

} // namespace mivora::platform::cloud
