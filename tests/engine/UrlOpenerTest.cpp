/*
 * Drives UrlOpener with a table of addresses and a launcher that records them, so nothing really
 * opens. An accepted address must reach the launcher once; a refused one must never reach it and
 * must leave one warning. The launcher is a local passed by pointer, so it is uninstalled before
 * it goes out of scope.
 */
#include "engine/EngineFixture.h"

#include "engine/UrlOpener.h"

namespace mivora::engine {
namespace {

class RecordingLauncher : public UrlOpener::Launcher {
public:
    bool Launch(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

using UrlOpenerTest = EngineFixture;

TEST_F(UrlOpenerTest, OnlyWebStoreAndMailAddressesReachTheOpener) {
    RecordingLauncher launcher;
    UrlOpener::Install(&launcher);
    struct Case {
        std::string url;
        bool opens;
        std::string scheme;
    };
    std::vector<Case> cases = {
        {"https://example.com/policy", true, "https"},
        {"http://example.com/blog?a=1&b=2", true, "http"},
        {"HTTPS://EXAMPLE.COM", true, "https"},
        {"market://details?id=jp.mivora", true, "market"},
        {"mailto:info@example.com", true, "mailto"},
        {"twitter://user?screen_name=x", false, "twitter"},
        {"file:///etc/passwd", false, "file"},
        {"javascript:alert(1)", false, "javascript"},
        {"intent://scan/#Intent;scheme=zxing;end", false, "intent"},
        {"/usr/bin/xterm", false, "(none)"},
        {"-e xterm", false, "(none)"},
        {"", false, "(none)"},
        {"https://example.com/\nrm -rf", false, "https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Log and recorded addresses start empty for each case, because the counts below are per
        // address.
        log->Clear();
        launcher.urls.clear();
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opens);
        EXPECT_EQ(launcher.urls.size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            ASSERT_EQ(log->CountAtLevel(LogLevel::Warning), 1);
            // The address with a line break has an accepted scheme, so the scheme is not the
            // ground for refusing it.
            if (c.url.find('\n') == std::string::npos) {
                EXPECT_TRUE(log->Contains("\"" + c.scheme + "\"")) << log->Messages().front();
            }
        }
    }
    UrlOpener::Uninstall(&launcher);
}

TEST_F(UrlOpenerTest, WithoutADesktopTheAddressIsLogged) {
    // With no launcher installed the call still succeeds, and the space reaches the log unescaped.
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/a b"));
    EXPECT_TRUE(log->Contains("OpenURL: https://example.com/a b"));
}

} // namespace
} // namespace mivora::engine
