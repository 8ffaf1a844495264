/*
 * Runs SystemViewer and SystemDesktopHost against a small shell script that takes the place of the
 * real opener. The script leaves its argument count and arguments in an args file beside itself,
 * and the tests read that file back through Arguments(). The opener runs as a separate process, so
 * the file can be relied on only after WaitAll() or once the host has been destroyed.
 */
#include "platform_android/AndroidFixture.h"

#include "platform/android/SystemDesktopHost.h"
#include "platform/android/SystemViewer.h"

#include <sys/stat.h>

namespace mivora::platform::android {
namespace {

// A stand-in opener that writes how many arguments it got and each on its own line.
class SystemViewerTest : public testing::AndroidFixture {
protected:
    void SetUp() override {
        AndroidFixture::SetUp();
        // The script finds its own folder through $0, so args lands in bin whatever the working
        // directory is.
        program = WriteDataFile("bin/opener",
                                "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args\"\n");
        ::chmod(program.c_str(), 0755);
    }
    std::string Arguments() { return engine::Files::ReadAll(dataDir + "/bin/args").value_or("(not run)"); }
    std::string program;
};

TEST_F(SystemViewerTest, HandsThePathOverAsOneUninterpretedArgument) {
    // If a shell parsed this path, the quotes and spaces would change the argument count and the
    // substitutions would create files.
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
    // One warning for each Open() that returned false: two refused paths and one program that
    // could not be started.
    EXPECT_EQ(log->CountAtLevel(engine::LogLevel::Warning), 3);
    EXPECT_EQ(Arguments(), "(not run)");
}

TEST_F(SystemViewerTest, SystemHostSendsAddressesAndTextToTheEngineAndFilesToTheViewer) {
    std::vector<std::string> urls, texts;
    {
        SystemDesktopHost system([&](const std::string& url) { urls.push_back(url); },
                                 [&](const std::string& text) { texts.push_back(text); }, program);
        system.OpenUrl("https://example.com/");
        system.SetClipboardText("text\tlink");
        system.OpenFile(dataDir + "/shot.png");
    } // destroying the host waits for its opener
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.com/"});
    EXPECT_EQ(texts, std::vector<std::string>{"text\tlink"});
    EXPECT_EQ(Arguments(), "1\n" + dataDir + "/shot.png\n");
}

} // namespace
} // namespace mivora::platform::android
