#include "platform/cloud/RealtimeDatabaseClient.h"

#include "platform/cloud/Url.h"

#include <nlohmann/json.hpp>

namespace mivora::platform::cloud {

RealtimeDatabaseClient::RealtimeDatabaseClient(CloudSettings settings) : settings(std::move(settings)) {}

HttpRequest RealtimeDatabaseClient::Update(const Outbox::Item& item) const {
    std::string query = "print=silent";
    // Without a token the parameter is left out altogether.
    if (!settings.databaseAuth.empty()) {
        query += "&auth=" + Url::EscapeQueryValue(settings.databaseAuth);
    }
    // The key is quoted and escaped, the body inserted as it is: key Results/a with body {"x":1}
    // gives {"Results/a":{"x":1}}.
    HttpRequest request;
    request.method = "PATCH";
    request.url = Url::WithPathAndQuery(settings.databaseUrl, "/.json", query);
    // The stored body is already the JSON text of the value.
    request.body = "{" + nlohmann::json(item.Key).dump() + ":" + item.Body + "}";
    request.headers = {"Content-Type: application/json"};
    return request;
}

bool RealtimeDatabaseClient::JudgedRecord(const HttpResponse& response) {
    if (response.status != 400) {
        return false;
    }
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    return answer.is_object() && answer.contains("error") && answer["error"].is_string();
}

} // namespace mivora::platform::cloud
