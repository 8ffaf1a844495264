#include "platform/cloud/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace mivora::platform::cloud {

namespace {

bool GlobalInit() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

struct Answer {
    std::string* body;
    bool full = false;
};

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

int Progress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

} // namespace

CurlTransport::CurlTransport() : CurlTransport(Timeouts{}) {}

CurlTransport::CurlTransport(Timeouts timeouts) : timeouts(timeouts) {
    if (GlobalInit()) {
        handle = curl_easy_init();
    }
}

CurlTransport::~CurlTransport() {
    if (handle) {
        curl_easy_cleanup(static_cast<CURL*>(handle));
    }
}

HttpResponse CurlTransport::Send(const HttpRequest& request) {
    HttpResponse response;
    if (!handle) {
        response.error = "the network library could not be started";
        return response;
    }
    if (aborted) {
        response.error = "stopped";
        return response;
    }
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_reset(curl);
    HeaderList headers;
    for (const std::string& header : request.headers) {
        headers.list = curl_slist_append(headers.list, header.c_str());
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    Answer answer{&response.body};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &aborted);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    // The handle outlives this call's buffers and header list.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    if (code == CURLE_WRITE_ERROR && answer.full) {
        code = CURLE_OK;
    }
    if (code != CURLE_OK) {
        // A half-received answer counts as none: the server may or may not have applied it.
        response.status = 0;
        response.body.clear();
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return response;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    curl_header* retryAfter = nullptr;
    if (curl_easy_header(curl, "Retry-After", 0, CURLH_HEADER, -1, &retryAfter) == CURLHE_OK) {
        response.retryAfter = retryAfter->value;
    }
    return response;
}

} // namespace mivora::platform::cloud
