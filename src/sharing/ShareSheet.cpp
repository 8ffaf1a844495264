/*
 * Builds a SEND intent from a text, an optional link and an optional image, wraps it in a chooser
 * and starts that from the current activity. The image is resolved first, and a missing file or a
 * JavaException while making its URI costs only the attachment: the text is still shared.
 */
#include "sharing/ShareSheet.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/android/BuildConfig.h"
#include "platform/android/FileProvider.h"
#include "platform/android/Intent.h"
#include "platform/android/JavaException.h"
#include "platform/android/PlayerClass.h"

#include <filesystem>

namespace mivora::sharing {

namespace android = platform::android;

namespace {

// Level 24 and later refuse bare file URIs between apps: the file goes through our provider.
std::shared_ptr<const android::Uri> ImageUri(const std::string& imagePath) {
    if (android::BuildConfig::SdkInt() >= 24) {
        return android::FileProvider::GetUriForFile(android::FileProvider::Authority(), imagePath);
    }
    // A file URI needs an absolute path; normalising also folds the dots, so "/data/a/../b.png"
    // becomes "/data/b.png".
    return android::Uri::FromFile(std::filesystem::absolute(imagePath).lexically_normal().string());
}

// The image's URI, or empty (with a warning) when there is no image to attach.
std::shared_ptr<const android::Uri> AttachableImage(const std::string& imagePath) {
    if (imagePath.empty()) {
        // No warning here, unlike below: an empty path is the ordinary way to ask for no image.
        return nullptr;
    }
    if (!engine::Files::Exists(imagePath)) {
        engine::Log::Warning("ShareSheet: the image does not exist, sharing the text only: " + imagePath);
        return nullptr;
    }
    try {
        return ImageUri(imagePath);
    } catch (const android::JavaException& e) {
        engine::Log::Warning(std::string("ShareSheet: sharing the text only: ") + e.what());
        return nullptr;
    }
}

android::Intent SendIntent(const std::string& text, const std::string& link, const std::string& imagePath) {
    // Settled before the intent is filled, because the type, the stream extra and the read grant
    // all depend on it.
    auto image = AttachableImage(imagePath);
    android::Intent send;
    send.SetAction(android::Intent::ACTION_SEND);
    send.SetType(image ? "image/png" : "text/plain");
    // A tab separates the two parts; without a link the text goes out unchanged, with no trailing
    // tab.
    send.PutExtra(android::Intent::EXTRA_TEXT, link.empty() ? text : text + "\t" + link);
    if (image) {
        send.PutExtra(android::Intent::EXTRA_STREAM, image);
        // The receiving app may read the file only with this grant.
        send.AddFlags(android::Intent::FLAG_GRANT_READ_URI_PERMISSION);
    }
    return send;
}

} // namespace

void ShareSheet::Share(const std::string& text, const std::string& link, const std::string& imagePath) {
    android::Intent chooser = android::Intent::CreateChooser(SendIntent(text, link, imagePath));
    try {
        android::PlayerClass::CurrentActivity()->StartActivity(chooser);
    } catch (const android::JavaException& e) {
        engine::Log::Warning(std::string("ShareSheet: ") + e.JavaClassName() + ": " + e.what());
    }
}

} // namespace mivora::sharing
