/*
 * Sends HTTP requests one after another over a single reused libcurl handle. Usable loads the
 * library and creates the handle once; Send calls it first, sets every option anew, performs the
 * transfer and turns the outcome into an HttpResponse. Send takes no lock, so two Sends on one
 * transport must not overlap, while Abort only sets an atomic flag that the running transfer
 * polls.
 */
#include "platform/cloud/CurlTransport.h"

#include "platform/cloud/CurlLibrary.h"

#include <algorithm>

namespace mivora::platform::cloud {

namespace {

// What Collect writes to: the response's body, and whether the cap cut it short, which Send needs
// to tell that case from a real write error.
struct Answer {
    std::string* body;
    bool full = false;
};

// May be called many times for one answer. With 65000 bytes stored and 1000 arriving, `room` is
// 65536 - 65000 = 536, so 536 are kept and 0 is returned, which makes libcurl end the transfer. An
// answer of exactly 65536 bytes is not cut.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* answer = static_cast<Answer*>(target);
    std::size_t bytes = size * count;
    std::size_t room =
        CurlTransport::MaxAnswerBytes - std::min(answer->body->size(), CurlTransport::MaxAnswerBytes);
    answer->body->append(data, std::min(bytes, room));
    if (bytes > room) {
        // Nothing past the cap is read: the status is in already, and the rest would only keep
        // the connection busy until the timeout.
        answer->full = true;
        return 0;
    }
    return bytes;
}

// libcurl calls this regularly during a transfer, and a nonzero result ends it with an error; this
// is how Abort reaches a Send that is waiting on the network.
int Progress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// Frees the header list on every way out of Send, since libcurl does not take ownership of it.
struct HeaderList {
    const CurlLibrary& curl;
    curl_slist* list = nullptr;
    ~HeaderList() { curl.slist_free_all(list); }
};

} // namespace

CurlTransport::CurlTransport() : CurlTransport(Timeouts{}) {}

CurlTransport::CurlTransport(Timeouts timeouts) : timeouts(timeouts) {}

CurlTransport::~CurlTransport() {
    if (handle) {
        library->easy_cleanup(static_cast<CURL*>(handle));
    }
}

bool CurlTransport::Usable() const {
    // The library is loaded by the first request, or by the first question whether one can be
    // made: a run without cloud settings asks neither.
    std::call_once(started, [this] {
        library = CurlLibrary::Get(&startError);
        handle = library ? library->easy_init() : nullptr;
    });
    return handle != nullptr;
}

HttpResponse CurlTransport::Send(const HttpRequest& request) {
    HttpResponse response;
    if (!Usable()) {
        response.error =
            "the network library could not be started" + (startError.empty() ? "" : ": " + startError);
        return response;
    }
    // The flag is never cleared, so after Abort this transport sends nothing more.
    if (aborted) {
        response.error = "stopped";
        return response;
    }
    const CurlLibrary& api = *library;
    CURL* curl = static_cast<CURL*>(handle);
    // Clears the options of the previous request but keeps the open connections, which is the
    // point of reusing the handle.
    api.easy_reset(curl);
    HeaderList headers{api};
    for (const std::string& header : request.headers) {
        headers.list = api.slist_append(headers.list, header.c_str());
    }
    char errorText[CURL_ERROR_SIZE] = {};
    api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    api.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl keeps only the pointer, so the request must outlive the transfer. The size is set
    // separately because the body may contain zero bytes.
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps libcurl from using signals for timeouts, which would be unsafe in a program with
    // several threads.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    Answer answer{&response.body};
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // Without this libcurl does not call the progress function, and Abort could not interrupt a
    // transfer.
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &aborted);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = api.easy_perform(curl);
    // The handle outlives this call's buffers and header list.
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    // Collect's deliberate stop at the cap appears as a write error; the status line was received
    // before the body, so the answer still counts.
    if (code == CURLE_WRITE_ERROR && answer.full) {
        code = CURLE_OK;
    }
    if (code != CURLE_OK) {
        // A half-received answer counts as none: the server may or may not have applied it.
        response.status = 0;
        response.body.clear();
        response.error = errorText[0] ? errorText : api.easy_strerror(code);
        return response;
    }
    long status = 0;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    curl_header* retryAfter = nullptr;
    // Index 0 of the last request's headers. The value belongs to the handle, so it is copied into
    // the response here.
    if (api.easy_header(curl, "Retry-After", 0, CURLH_HEADER, -1, &retryAfter) == CURLHE_OK) {
        response.retryAfter = retryAfter->value;
    }
    return response;
}

} // namespace mivora::platform::cloud
