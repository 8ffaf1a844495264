#pragma once

#include <curl/curl.h>

#include <string>

namespace mivora::platform::cloud {

// libcurl, loaded the first time a transport needs it rather than when the program starts:
// with its TLS and login libraries it is dozens of shared objects, which a run without cloud
// settings never uses. Only the calls the transport makes are looked up.
class CurlLibrary {
public:
    // The loaded library with curl_global_init done; none (and why, in `error`) when it cannot
    // be loaded. Loaded once; safe from any thread.
    static const CurlLibrary* Get(std::string* error = nullptr);

    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLHcode (*easy_header)(CURL*, const char*, size_t, unsigned int, int, curl_header**) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

    // The file asked of the dynamic loader.
    static constexpr const char* FileName = "libcurl.so.4";

private:
    CurlLibrary() = default;
    bool Load(std::string& error);
};

} // namespace mivora::platform::cloud
