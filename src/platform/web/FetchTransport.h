#pragma once

#include "platform/cloud/HttpTransport.h"

#include <chrono>
#include <memory>

namespace mivora::platform::web {

// HTTP through the browser's fetch, on the main thread. A browser cannot wait for an answer
// inside a frame, so only SendThen works: its function is called on a later turn of the event
// loop. The page's origin rules apply (the server must allow it by CORS), redirects are the
// browser's affair, and a request that does not finish in time is reported as no answer.
class FetchTransport : public cloud::HttpTransport {
public:
    explicit FetchTransport(std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));
    ~FetchTransport() override;

    // Always "no answer": waiting would freeze the page.
    cloud::HttpResponse Send(const cloud::HttpRequest& request) override;
    void SendThen(const cloud::HttpRequest& request,
                  std::function<void(const cloud::HttpResponse&)> done) override;
    // Answers still on their way are dropped; later requests fail at once.
    void Abort() override;

private:
    struct Pending;
    std::chrono::milliseconds timeout;
    std::shared_ptr<bool> aborted = std::make_shared<bool>(false);
};

} // namespace mivora::platform::web
