/*
 * Opens libcurl at run time and fills a table of function pointers, once for the whole process.
 * Get runs Load under a once flag and then gives every caller the same object, or null with the
 * stored reason, so a load that failed is not tried again. The pointers may be used only after Get
 * has returned non-null.
 */
#include "platform/cloud/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace mivora::platform::cloud {

namespace {

// The cast checks nothing: the declared type of `out` must match the library's real signature, or
// the call through it is undefined.
template <class Function> bool Find(void* library, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out) {
        error = std::string(CurlLibrary::FileName) + " has no " + name;
    }
    return out != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static std::once_flag once;
    static CurlLibrary library;
    static bool loaded = false;
    static std::string why;
    std::call_once(once, [] { loaded = library.Load(why); });
    if (!loaded && error) {
        *error = why;
    }
    return loaded ? &library : nullptr;
}

bool CurlLibrary::Load(std::string& error) {
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load instead
    // of a later call.
    void* handle = dlopen(FileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + FileName;
        return false;
    }
    CURLcode (*global_init)(long) = nullptr;
    // The chain stops at the first missing name, which is the one `error` reports.
    bool found = Find(handle, "curl_global_init", global_init, error) &&
                 Find(handle, "curl_easy_init", easy_init, error) &&
                 Find(handle, "curl_easy_cleanup", easy_cleanup, error) &&
                 Find(handle, "curl_easy_reset", easy_reset, error) &&
                 Find(handle, "curl_easy_setopt", easy_setopt, error) &&
                 Find(handle, "curl_easy_perform", easy_perform, error) &&
                 Find(handle, "curl_easy_getinfo", easy_getinfo, error) &&
                 Find(handle, "curl_easy_strerror", easy_strerror, error) &&
                 Find(handle, "curl_easy_header", easy_header, error) &&
                 Find(handle, "curl_slist_append", slist_append, error) &&
                 Find(handle, "curl_slist_free_all", slist_free_all, error);
    if (!found) {
        // Pointers already found dangle after this, but Load returns false and Get then never
        // hands the object out.
        dlclose(handle);
        return false;
    }
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "curl_global_init failed";
        return false;
    }
    // Kept loaded for the rest of the run: handles made from it may live until the end.
    return true;
}

} // namespace mivora::platform::cloud
