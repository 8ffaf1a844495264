#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mivora::platform::cloud {

struct HttpRequest {
    std::string method; // "PATCH", "POST"
    std::string url;    // carries credentials in its query: never log it
    std::string body;
    std::vector<std::string> headers;
};

struct HttpResponse {
    // The HTTP status, or 0 when no complete answer arrived (no connection, timeout, dropped).
    int status = 0;
    std::string body;
    // Why no answer arrived; empty otherwise.
    std::string error;
    // The answer's Retry-After header as it came; empty when it had none.
    std::string retryAfter;
};

// Sends one request. Desktop transports wait for the answer on the cloud worker thread; the
// browser's cannot wait, so it hands the answer to SendThen's function on a later turn of the
// main thread.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse Send(const HttpRequest& request) = 0;
    // Calls `done` with the answer: at once here, later for transports that cannot block.
    virtual void SendThen(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
        done(Send(request));
    }
    // Makes a Send in progress (and every later one) give up quickly; callable from any thread.
    virtual void Abort() = 0;
    // False when the transport could not be set up at all.
    virtual bool Usable() const { return true; }
};

} // namespace mivora::platform::cloud
