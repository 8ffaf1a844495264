#include "ResultSession.h"

#include "app/DesktopNotice.h"
#include "app/DesktopServices.h"
#include "engine/Files.h"
#include "masterdata/Constant.h"
#include "platform/android/DesktopHost.h"
#include "platform/android/LoggingDesktopHost.h"
#include "platform/android/SystemDesktopHost.h"
#include "result/ResultRows.h"
#include "sharing/Line.h"
#include "support/ScopedEnvironment.h"
#include "title/TitleScene.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace mivora {
namespace {

using testing::ResultSession;
using ColorTypes = masterdata::Constant::ColorTypes;
using AnimalTypes = masterdata::Constant::AnimalTypes;
using platform::android::SystemDesktopHost;

// The window's way out to the desktop, in the app on the virtual clock: an xdg-open of our own
// on PATH writes down each argument vector it gets, and a clipboard that keeps what it is given.
// With a file "no-handler" beside it, it fails the way xdg-open does when no application fits.
class DesktopWindowPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        bin = s.session.DataDir() + "/bin";
        std::filesystem::create_directories(bin);
        std::string opener = bin + "/xdg-open";
        ASSERT_TRUE(engine::Files::WriteAllAtomic(opener, "#!/bin/sh\n"
                                                          "d=$(dirname \"$0\")\n"
                                                          "[ -e \"$d/no-handler\" ] && exit 3\n"
                                                          "printf '%s|' \"$#\" \"$@\" >> \"$d/calls\"\n"
                                                          "echo >> \"$d/calls\"\n"));
        ::chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        searchPath.emplace("PATH", bin + ":" + (path ? path : ""));
        desktop = std::make_unique<app::DesktopServices>(s.session.Engine(), [this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
    }
    void TearDown() override {
        desktop.reset();
        searchPath.reset();
    }

    // Each call of the opener as "count|argument|".
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        std::string text = engine::Files::ReadAll(bin + "/calls").value_or("");
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            calls.push_back(text.substr(at, end - at));
        }
        return calls;
    }

    // Frames until the opener has been called `count` times or has failed; the real processes
    // take wall time, which only bounds the wait (far beyond the few milliseconds they need).
    bool UntilOpened(std::size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (Calls().size() < count &&
               desktop->Notice().Text().find("見つかりません") == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            s.session.Frames(1);
        }
        return true;
    }

    ResultSession s;
    std::string bin;
    std::optional<testing::ScopedEnvironment> searchPath;
    std::vector<std::string> clipboard;
    std::unique_ptr<app::DesktopServices> desktop;
};

TEST_F(DesktopWindowPathTest, ShareOpensThePictureAndCopiesTheTextLineAndTwitterOpenTheirWebPages) {
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Sun, AnimalTypes::Fox), 5));
    ASSERT_TRUE(s.RevealAndOpenDetail());
    std::string picture = s.session.DataDir() + "/Capture/tavelin_5.png";
    ASSERT_TRUE(engine::Files::Exists(picture));

    ASSERT_TRUE(s.Tap("ResultDetail/TwitterButton"));
    ASSERT_TRUE(UntilOpened(1));
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0].find("ルネフィの結果・・・わたしは「"), 0u) << clipboard[0];
    EXPECT_NE(clipboard[0].find(std::string("\t") + masterdata::Constant::StoreUrlHttps), std::string::npos);
    EXPECT_EQ(desktop->Notice().Text(), SystemDesktopHost::CopiedNotice);
    EXPECT_EQ(Calls(), std::vector<std::string>{"1|" + picture + "|"});
    s.Screenshot("notice-copied.png");
    // The notice goes by itself.
    ASSERT_TRUE(s.session.Wait(app::DesktopNotice::ShowSeconds + 0.1));
    EXPECT_EQ(desktop->Notice().Text(), "");

    ASSERT_TRUE(s.Tap("ResultDetail/LineButton"));
    ASSERT_TRUE(UntilOpened(2));
    std::string line = sharing::Line::Url(result::ResultDetail::LineResult(
        *result::ResultRows::ColorRow(ColorTypes::Sun), *result::ResultRows::AnimalRow(AnimalTypes::Fox)));
    EXPECT_EQ(line.rfind("https://line.me/R/msg/text/?", 0), 0u);
    EXPECT_EQ(Calls().back(), "1|" + line + "|");

    ASSERT_TRUE(s.Tap("ResultDetail/HomeButton"));
    ASSERT_TRUE(s.Settled("Title"));
    // Back home after a diagnosis the review prompt asks first.
    ASSERT_TRUE(s.session.Wait(0.3));
    ASSERT_TRUE(s.Tap("ReviewWindow/LaterButton"));
    ASSERT_TRUE(s.session.Wait(0.3));
    ASSERT_TRUE(s.Tap("HelpButton"));
    ASSERT_TRUE(s.session.Wait(0.5));
    ASSERT_TRUE(s.Tap("HelpGroup/TwitterButton"));
    ASSERT_TRUE(UntilOpened(3));
    EXPECT_EQ(Calls().back(), "1|https://twitter.com/mivora_app|");
    EXPECT_FALSE(s.Active("MessageWindow")) << "no exception text on screen";
}

TEST_F(DesktopWindowPathTest, TheStorePageOpensOnTheWebAndNoHandlerIsToldOnScreen) {
    ASSERT_TRUE(engine::UrlOpener::OpenURL(masterdata::Constant::StoreUrl));
    ASSERT_TRUE(UntilOpened(1));
    EXPECT_EQ(Calls().back(), std::string("1|") + masterdata::Constant::StoreUrlHttps + "|");

    ASSERT_TRUE(engine::Files::WriteAllAtomic(bin + "/no-handler", ""));
    ASSERT_TRUE(s.Tap("HelpButton"));
    ASSERT_TRUE(s.session.Wait(0.5));
    ASSERT_TRUE(s.Tap("HelpGroup/PolicyButton"));
    ASSERT_TRUE(UntilOpened(2));
    EXPECT_EQ(desktop->Notice().Text(), SystemDesktopHost::NoAppForLinkNotice);
    s.Screenshot("notice-no-handler.png");
    // The notice takes no tap: the screen under it still works.
    ASSERT_TRUE(s.session.Wait(1.0));
    ASSERT_TRUE(s.Tap("HelpButton"));
    ASSERT_TRUE(s.session.Wait(0.5));
    EXPECT_TRUE(s.Find("TitleScene")->GetComponent<title::TitleScene>()->IsShowHelp());
}

// Headless runs keep the host that only logs, so no test or script reaches the desktop.
TEST(HeadlessDesktopTest, KeepsTheLoggingHost) {
    ResultSession s;
    EXPECT_EQ(s.session.App().Desktop(), nullptr);
    EXPECT_NE(
        dynamic_cast<platform::android::LoggingDesktopHost*>(platform::android::DesktopHost::Current().get()),
        nullptr);
}

} // namespace
} // namespace mivora
