#pragma once

#include "platform/cloud/HttpTransport.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace mivora::platform::cloud {

class CurlLibrary;

// HTTP over libcurl with bounded waits: a request that cannot connect, or does not finish, in
// time is given up and reported as "no answer", so the caller retries it later. Only http and
// https are spoken, redirects are not followed (a redirect could carry the credentials
// elsewhere), and loopback hosts never go through a proxy.
class CurlTransport : public HttpTransport {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{10000};
        std::chrono::milliseconds total{30000};
    };

    // The largest answer read; the clients only read short error texts. A longer one is cut
    // there and the transfer ended, keeping its status.
    static constexpr std::size_t MaxAnswerBytes = 64 * 1024;

    CurlTransport();
    explicit CurlTransport(Timeouts timeouts);
    ~CurlTransport() override;

    HttpResponse Send(const HttpRequest& request) override;
    void Abort() override { aborted = true; }
    // Loads libcurl on the first call (CurlLibrary); false when it cannot be had.
    bool Usable() const override;

private:
    Timeouts timeouts;
    std::atomic<bool> aborted{false};
    mutable std::once_flag started;
    mutable const CurlLibrary* library = nullptr;
    mutable std::string startError;
    mutable void* handle = nullptr; // CURL*, reused so connections are kept alive between requests
};

} // namespace mivora::platform::cloud
