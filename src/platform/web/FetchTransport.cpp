/*
 * Sends HTTP requests through Emscripten's fetch and hands each answer to a callback, since the
 * browser's main thread cannot block for one. SendThen copies what the request points to into a
 * heap-allocated Pending, which travels as the fetch's user data. Success and failure both end in
 * Finished, which builds the response, closes the fetch, calls back unless aborted, and frees the
 * Pending. The abort flag is shared with the requests in flight, so they can still read it after
 * the transport is gone.
 */
#include "platform/web/FetchTransport.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace mivora::platform::web {

using cloud::HttpRequest;
using cloud::HttpResponse;

namespace {
// The clients only read short error texts.
constexpr std::size_t maxAnswerBytes = 64 * 1024;

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    // True only when both names ended together: "Retry" against "Retry-After" compares the
    // terminator with '-' and fails.
    return *a == *b;
}

// A header of the answer, as far as the browser shows it to the page (another origin's
// Retry-After only when it is exposed to it); "" when there is none.
std::string HeaderOf(emscripten_fetch_t* fetch, const char* name) {
    std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) {
        return {};
    }
    // One byte more than the reported length, for the terminating zero.
    std::vector<char> text(length + 1);
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** headers = emscripten_fetch_unpack_response_headers(text.data());
    std::string value;
    // The unpacked array alternates names and values up to a null pointer; if a name repeats, the
    // last value wins.
    for (char** pair = headers; pair && pair[0] && pair[1]; pair += 2) {
        if (SameName(pair[0], name)) {
            value = pair[1];
        }
    }
    emscripten_fetch_free_unpacked_response_headers(headers);
    return value;
}

} // namespace

// Everything the browser's request points into lives here until its answer has been handled.
struct FetchTransport::Pending {
    std::function<void(const HttpResponse&)> done;
    std::shared_ptr<bool> aborted;
    std::string body;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headers;

    static void Finished(emscripten_fetch_t* fetch) {
        auto* pending = static_cast<Pending*>(fetch->userData);
        HttpResponse response;
        response.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) {
            auto size = static_cast<std::size_t>(fetch->numBytes);
            // The body is copied because closing the fetch frees its data; 100,000 bytes would be
            // cut to 65,536.
            response.body.assign(fetch->data, std::min(size, maxAnswerBytes));
        }
        if (response.status == 0) {
            response.error = "no answer from the server (offline, refused by the browser, or timed out)";
        } else {
            response.retryAfter = HeaderOf(fetch, "Retry-After");
        }
        emscripten_fetch_close(fetch);
        if (!*pending->aborted) {
            pending->done(response);
        }
        // Last, because the callback just run is a member of it.
        delete pending;
    }
};

FetchTransport::FetchTransport(std::chrono::milliseconds timeout) : timeout(timeout) {}

FetchTransport::~FetchTransport() {
    Abort();
}

HttpResponse FetchTransport::Send(const HttpRequest&) {
    HttpResponse response;
    response.error = "the browser cannot wait for an answer";
    return response;
}

void FetchTransport::SendThen(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    // A method as long as the array is refused too, as strcpy below also writes a terminator. A
    // refusal calls `done` before SendThen returns.
    if (*aborted || request.method.size() >= sizeof(emscripten_fetch_attr_t::requestMethod)) {
        HttpResponse response;
        response.error = *aborted ? "the transport was stopped" : "unsupported method";
        done(response);
        return;
    }
    auto* pending = new Pending{std::move(done), aborted, request.body, {}, {}};
    for (const std::string& header : request.headers) {
        std::size_t colon = header.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // "Accept: text/plain" becomes "Accept" and "text/plain"; with nothing after the colon the
        // value is empty, which keeps names and values paired.
        std::size_t value = header.find_first_not_of(' ', colon + 1);
        pending->headerTexts.push_back(header.substr(0, colon));
        pending->headerTexts.push_back(value == std::string::npos ? std::string() : header.substr(value));
    }
    // Pointers are taken only once all texts are in, since a growing vector moves its strings.
    for (const std::string& text : pending->headerTexts) {
        pending->headers.push_back(text.c_str());
    }
    pending->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = pending->headers.data();
    attr.requestData = pending->body.data();
    attr.requestDataSize = pending->body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    attr.userData = pending;
    attr.onsuccess = &Pending::Finished;
    attr.onerror = &Pending::Finished;
    emscripten_fetch(&attr, request.url.c_str());
}

// Requests in flight run on, but their callbacks are skipped; later sends are refused.
void FetchTransport::Abort() {
    *aborted = true;
}

} // namespace mivora::platform::web
