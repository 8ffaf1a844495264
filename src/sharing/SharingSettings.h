#pragma once

namespace mivora::sharing {

// The outside accounts and hosts that sharing reaches, kept in one place. The store page that
// the shared texts link to is Constant::StoreUrlHttps.
class SharingSettings {
public:
    // The maker's account whose profile the title screen opens.
    static constexpr const char* TwitterScreenName = "mivora_app";
    // LINE's web share address: https, so the shared message never travels in the clear.
    static constexpr const char* LineShareScheme = "https";
    static constexpr const char* LineHost = "line.me";
};

} // namespace mivora::sharing
