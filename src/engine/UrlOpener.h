#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

// Opens a URL in whatever the system uses for it. Only web, store and mail addresses are
// passed on; anything else is refused with a warning naming its scheme, so a link can never
// start an arbitrary handler.
class UrlOpener {
public:
    // What actually opens an allowed URL: the desktop's opener, or a log line headless.
    class Launcher {
    public:
        virtual ~Launcher() = default;
        virtual bool Launch(const std::string& url) = 0;
    };

    // True when the URL was handed to the launcher.
    static bool OpenURL(const std::string& url);

    // The scheme in lower case ("https"), or empty when the text has none.
    static std::string SchemeOf(std::string_view url);
    static bool IsAllowedScheme(std::string_view scheme);

    static void Install(Launcher* launcher);
    static void Uninstall(Launcher* launcher);
};

} // namespace mivora::engine
