/*
 * Translates between files of the data folder and content URIs, in both directions. GetUriForFile
 * and FileForUri share InsideRoot, which resolves a path and gives its part below the root, so
 * both accept the same set of files. The first throws on a refusal, the second returns nullopt.
 */
#include "platform/android/FileProvider.h"

#include "engine/Files.h"
#include "platform/android/BuildConfig.h"
#include "platform/android/JavaException.h"

#include <filesystem>

namespace mivora::platform::android {

namespace fs = std::filesystem;

namespace {

// weakly_canonical follows links in the part that exists and accepts a tail that does not, so a
// file need not exist yet. On an error the absolute path is only tidied as text.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

fs::path Root() {
    return Resolved(engine::Files::PersistentDataPath());
}

// The part of `file` below the data folder, or empty when it is not strictly inside it.
fs::path InsideRoot(const fs::path& file) {
    fs::path relative = Resolved(file).lexically_relative(Root());
    // With root /data, /data/Capture/x.png gives Capture/x.png, /data itself gives "." and
    // /other/x.png gives ../other/x.png; the last two are refused.
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        return {};
    }
    return relative;
}

} // namespace

std::string FileProvider::Authority() {
    return std::string(BuildConfig::ApplicationId) + ".fileprovider";
}

std::shared_ptr<const Uri> FileProvider::GetUriForFile(const std::string& authority,
                                                       const std::string& path) {
    if (authority != Authority()) {
        throw JavaException(JavaException::IllegalArgument,
                            "Couldn't find meta-data for provider with authority " + authority);
    }
    fs::path relative = InsideRoot(path);
    if (relative.empty()) {
        throw JavaException(JavaException::IllegalArgument,
                            "Failed to find configured root that contains " + Resolved(path).string());
    }
    // The slash is exempt from encoding, so folders stay separate segments of the URI.
    return Uri::Parse("content://" + authority + "/" + RootName + "/" +
                      Uri::Encode(relative.generic_string(), "/"));
}

std::optional<std::string> FileProvider::FileForUri(const Uri& uri) {
    std::string prefix = std::string("/") + RootName + "/";
    std::string path = uri.EncodedPath();
    if (uri.Scheme() != "content" || uri.Authority() != Authority() ||
        path.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::string decoded = Uri::Decode(path.substr(prefix.size()));
    // The check runs after decoding, since an escaped ".." shows only then. An embedded NUL is
    // refused because system calls would cut the path there.
    fs::path relative = decoded.find('\0') == std::string::npos ? InsideRoot(Root() / decoded) : fs::path();
    if (relative.empty()) {
        return std::nullopt;
    }
    return (Root() / relative).string();
}

} // namespace mivora::platform::android
