#pragma once

#include "platform/android/Uri.h"

#include <memory>
#include <optional>
#include <string>

namespace mivora::platform::android {

// The app's file provider: it lets another app read a file of the persistent data folder
// through a content URI ("content://jp.mivora.app.fileprovider/files/Capture/x.png") instead
// of a bare path. Only files inside the data folder are offered; paths are resolved first, so
// neither ".." nor a symbolic link leads out of it.
class FileProvider {
public:
    static constexpr const char* RootName = "files";
    // The package id followed by ".fileprovider".
    static std::string Authority();

    // Throws JavaException (IllegalArgumentException) for another authority or a file outside
    // the data folder, as the phone's provider does.
    static std::shared_ptr<const Uri> GetUriForFile(const std::string& authority, const std::string& path);
    // The file a content URI of this provider names; nullopt for anything else.
    static std::optional<std::string> FileForUri(const Uri& uri);
};

} // namespace mivora::platform::android
