/*
 * Checks which addresses UrlOpener passes on and how sdl::Process starts programs. A recording
 * launcher takes the addresses instead of a desktop, so a test reads back what would have been
 * opened, and refusals are read from the fixture's log. The process test starts real programs and
 * looks at their effect in a temporary folder or in the captured output.
 */
#include "engine/EngineFixture.h"
#include "support/TempFolder.h"

#include "engine/Files.h"
#include "engine/UrlOpener.h"
#include "engine/sdl/Process.h"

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
        // Log and launcher are shared by the cases, so both are emptied first; a warning left from
        // an earlier case would break the count of exactly one below.
        log->Clear();
        launcher.urls.clear();
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opens);
        EXPECT_EQ(launcher.urls.size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            ASSERT_EQ(log->CountAtLevel(LogLevel::Warning), 1);
            // The address with a line break must be refused with a warning too, but the wording of
            // that warning is left open.
            if (c.url.find('\n') == std::string::npos) {
                EXPECT_TRUE(log->Contains("\"" + c.scheme + "\"")) << log->Messages().front();
            }
        }
    }
    UrlOpener::Uninstall(&launcher);
}

TEST_F(UrlOpenerTest, WithoutADesktopTheAddressIsLogged) {
    // No launcher is installed here, and the call still reports success.
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.com/a b"));
    EXPECT_TRUE(log->Contains("OpenURL: https://example.com/a b"));
}

TEST(ProcessTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    TempFolder folder;
    // Through a shell this would also create "mivora-probe" in the working folder.
    std::string tricky = folder.Path("a; touch mivora-probe $(id)");
    // The semicolon, the spaces and $(id) must arrive as one argument, so touch creates a single
    // file with that whole name. The wait below polls ten times, 0.1 seconds apart.
    ASSERT_TRUE(sdl::Process::Spawn({"touch", tricky}));
    // The spawned program runs on its own; wait for it by asking a second one that we wait for.
    ASSERT_TRUE(sdl::Process::Capture(
        {"sh", "-c", "for i in 1 2 3 4 5 6 7 8 9 10; do [ -e \"$1\" ] && exit 0; sleep 0.1; done; exit 1",
         "sh", tricky}));
    EXPECT_TRUE(Files::Exists(tricky));
    EXPECT_FALSE(Files::Exists("mivora-probe"));
    std::string error;
    EXPECT_FALSE(sdl::Process::Spawn({"mivora-no-such-program"}, &error));
    EXPECT_NE(error.find("mivora-no-such-program"), std::string::npos);
    // "x y" is one argument, so the format is used once; split at the space it would give "x|y|".
    EXPECT_EQ(sdl::Process::Capture({"printf", "%s|", "x y"}).value_or(""), "x y|");
}

} // namespace
} // namespace mivora::engine
