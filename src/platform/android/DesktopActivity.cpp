/*
 * Turns intents into calls on a DesktopHost, or into a JavaException when nothing fits.
 * StartActivity logs and passes the intent to Resolve, which unwraps choosers, opens web addresses
 * and leaves SEND intents to Send. Send reduces the extras to a text and a local path for the
 * host.
 */
#include "platform/android/DesktopActivity.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/android/FileProvider.h"
#include "platform/android/JavaException.h"
#include "platform/android/PrintableText.h"

namespace mivora::platform::android {

namespace {

[[noreturn]] void NotFound(const Intent& intent) {
    if (intent.Component()) {
        const auto& component = *intent.Component();
        throw JavaException(JavaException::ActivityNotFound, "Unable to find explicit activity class {" +
                                                                 component.packageName + "/" +
                                                                 component.className +
                                                                 "}; have you declared this activity in your "
                                                                 "AndroidManifest.xml?");
    }
    throw JavaException(JavaException::ActivityNotFound, "No Activity found to handle " + intent.ToString());
}

bool IsWebAddress(const std::shared_ptr<const Uri>& data) {
    // Missing data counts as an empty scheme, so such a VIEW ends in NotFound.
    std::string scheme = data ? data->Scheme() : std::string();
    return scheme == "http" || scheme == "https";
}

// A file URI only needs its path decoded, while any other scheme is left to FileProvider, which
// gives nullopt for URIs that are not its own.
std::optional<std::string> LocalFile(const Uri& uri) {
    if (uri.Scheme() == "file") {
        return Uri::Decode(uri.EncodedPath());
    }
    return FileProvider::FileForUri(uri);
}

} // namespace

void DesktopActivity::StartActivity(const Intent& intent) {
    // Logged before resolving, so an intent that then throws is still in the log.
    engine::Log::Info("StartActivity: " + intent.Describe());
    Resolve(intent);
}

void DesktopActivity::Resolve(const Intent& intent) {
    // No app of another maker is installed on the desktop, so an explicit class never resolves.
    if (intent.Component()) {
        NotFound(intent);
    }
    if (intent.Action() == Intent::ACTION_CHOOSER) {
        // The wrapped intent goes through the same rules again, so a chooser around a SEND shares
        // and one around an unknown action throws naming the inner intent.
        auto target = intent.GetIntentExtra(Intent::EXTRA_INTENT);
        if (!target) {
            NotFound(intent);
        }
        Resolve(*target);
    } else if (intent.Action() == Intent::ACTION_VIEW && IsWebAddress(intent.Data())) {
        Host().OpenUrl(intent.Data()->ToString());
    } else if (intent.Action() == Intent::ACTION_SEND) {
        Send(intent);
    } else {
        NotFound(intent);
    }
}

void DesktopActivity::Send(const Intent& intent) {
    std::string text = intent.GetStringExtra(Intent::EXTRA_TEXT).value_or(std::string());
    std::string file;
    if (auto stream = intent.GetUriExtra(Intent::EXTRA_STREAM)) {
        auto path = LocalFile(*stream);
        // A missing file does not stop the share: a warning is logged and the text still goes out
        // with an empty path.
        if (path && engine::Files::Exists(*path)) {
            file = *path;
        } else {
            engine::Log::Warning("StartActivity: the shared file cannot be read: " +
                                 PrintableText::Of(stream->ToString()));
        }
    }
    Host().Share(text, file);
}

DesktopHost& DesktopActivity::Host() {
    // Looked up on each use, so a current host set later takes effect. The reference relies on
    // that host staying installed during the call.
    return host_ ? *host_ : *DesktopHost::Current();
}

} // namespace mivora::platform::android
