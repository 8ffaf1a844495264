#pragma once

#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/HttpTransport.h"
#include "platform/cloud/Outbox.h"

#include <vector>

namespace mivora::platform::cloud {

// Analytics events through the public measurement protocol: POST /mp/collect with the app id
// and the API secret in the query and {"app_instance_id": ..., "events": [...]} as the body.
// Without a secret the same request goes to the relay's /mp/collect, which adds the secret.
class MeasurementClient {
public:
    // The protocol takes at most this many events in one request.
    static constexpr std::size_t MaxEventsPerRequest = 25;

    explicit MeasurementClient(CloudSettings settings);

    HttpRequest Collect(const std::string& appInstanceId, const std::vector<Outbox::Item>& events) const;

private:
    CloudSettings settings;
};

} // namespace mivora::platform::cloud
