#include "platform/android/AndroidFixture.h"

#include "platform/android/SystemDesktopHost.h"
#include "platform/android/SystemViewer.h"

#include <set>
#include <sys/stat.h>

namespace mivora::platform::android {
namespace {

// A stand-in opener that writes how many arguments it got and each on its own line.
class SystemViewerTest : public testing::AndroidFixture {
protected:
    void SetUp() override {
        AndroidFixture::SetUp();
        program = WriteDataFile("bin/opener",
                                "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args\"\n");
        ::chmod(program.c_str(), 0755);
    }
    std::string Arguments() { return engine::Files::ReadAll(dataDir + "/bin/args").value_or("(not run)"); }
    std::string program;
};

TEST_F(SystemViewerTest, HandsThePathOverAsOneUninterpretedArgument) {
    std::string path = dataDir + "/Capture/it's a $(touch pwned); `touch pwned2` \"x\".png";
    SystemViewer viewer(program);
    ASSERT_TRUE(viewer.Open(path));
    viewer.WaitAll();
    EXPECT_EQ(Arguments(), "1\n" + path + "\n");
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/bin/pwned"));
    EXPECT_FALSE(engine::Files::Exists("pwned"));
    EXPECT_EQ(viewer.Reap(), 0u);
}

TEST_F(SystemViewerTest, RefusesRelativePathsAndReportsAMissingProgram) {
    SystemViewer viewer(program);
    EXPECT_FALSE(viewer.Open("-n relative.png"));
    EXPECT_FALSE(viewer.Open(""));
    SystemViewer missing(dataDir + "/bin/no-such-opener");
    EXPECT_FALSE(missing.Open(dataDir + "/a.png"));
    EXPECT_EQ(log->CountAtLevel(engine::LogLevel::Warning), 3);
    EXPECT_EQ(Arguments(), "(not run)");
}

// The window's host: links and files go to the opener, text to the clipboard, and the user is
// told what they cannot see: a copy, and an opener that found no application.
TEST_F(SystemViewerTest, SystemHostOpensThroughTheOpenerAndTellsWhatTheUserCannotSee) {
    std::string logging = WriteDataFile("bin/logging-opener",
                                        "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened\"\n");
    std::string failing = WriteDataFile("bin/failing-opener", "#!/bin/sh\nexit 4\n");
    ::chmod(logging.c_str(), 0755);
    ::chmod(failing.c_str(), 0755);
    struct Case {
        std::string program;
        std::vector<std::string> notices;
    };
    const std::string shot = dataDir + "/shot.png";
    const Case cases[] = {
        {logging, {SystemDesktopHost::CopiedNotice}},
        {failing,
         {SystemDesktopHost::CopiedNotice, SystemDesktopHost::NoAppForLinkNotice,
          SystemDesktopHost::NoAppForFileNotice}},
        {dataDir + "/bin/no-such-opener",
         {SystemDesktopHost::NoAppForLinkNotice, SystemDesktopHost::CopiedNotice,
          SystemDesktopHost::NoAppForFileNotice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::vector<std::string> texts, notices;
        SystemDesktopHost system(
            [&](const std::string& text) {
                texts.push_back(text);
                return true;
            },
            [&](const std::string& notice) { notices.push_back(notice); }, c.program);
        system.OpenUrl("https://example.com/");
        system.SetClipboardText("text\tlink");
        system.OpenFile(shot);
        // Neither a scheme nothing may open nor a relative path reaches the opener.
        system.OpenUrl("file:///etc/passwd");
        system.OpenFile("-n relative.png");
        system.WaitAll();
        EXPECT_EQ(texts, std::vector<std::string>{"text\tlink"});
        // Two openers run side by side, so either may end first.
        EXPECT_EQ(std::multiset<std::string>(notices.begin(), notices.end()),
                  std::multiset<std::string>(c.notices.begin(), c.notices.end()));
    }
    std::string opened = engine::Files::ReadAll(dataDir + "/bin/opened").value_or("");
    EXPECT_TRUE(opened == "https://example.com/\n" + shot + "\n" ||
                opened == shot + "\nhttps://example.com/\n")
        << opened;
}

} // namespace
} // namespace mivora::platform::android
