#pragma once

#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/HttpTransport.h"
#include "platform/cloud/Outbox.h"

namespace mivora::platform::cloud {

// The realtime database's REST protocol, as far as the app needs it: one multi-path update
// (PATCH of {"<path>": value} at the root ".json") per outbox record. The auth token goes in the
// "auth" query parameter; "print=silent" makes a successful write answer 204 without a body.
// Writing the same path again stores the same value, so a record sent twice is still one record.
class RealtimeDatabaseClient {
public:
    explicit RealtimeDatabaseClient(CloudSettings settings);

    HttpRequest Update(const Outbox::Item& item) const;

    // True when `response` is the database's own verdict on the record it was sent: a 400 whose
    // answer is the database's error object ({"error": "Invalid data; ..."}). Any other refusal
    // (a wrong address's 404, a proxy's page, 409, 413, 401) says the settings or the way there
    // are at fault, never the record.
    static bool JudgedRecord(const HttpResponse& response);

private:
    CloudSettings settings;
};

} // namespace mivora::platform::cloud
