/*
 * Checks how a DesktopActivity turns an Intent into calls on a desktop host: a web address becomes
 * OpenUrl, and a send becomes clipboard text plus an opened file, or one Share call on a host that
 * has a share sheet. Most checks build an intent with View or Send, start it through Failure,
 * which turns the exception into text, and then read what host and log recorded. Those recordings
 * pile up over a test, so a count covers the intents started so far, not just the last one.
 */
#include "platform/android/AndroidFixture.h"

#include "platform/android/FileProvider.h"
#include "platform/android/JavaException.h"

namespace mivora::platform::android {
namespace {

using CallTypes = RecordingDesktopHost::CallTypes;

class DesktopActivityTest : public testing::AndroidFixture {
protected:
    // Constructed before SetUp runs, so these tests pass only if the activity looks up the current
    // host when an intent is started, not when it is built.
    DesktopActivity activity;

    static Intent View(const char* data) {
        Intent intent;
        intent.SetAction(Intent::ACTION_VIEW);
        // Null leaves the data unset, which gives the failure text without a dat part.
        if (data) {
            intent.SetData(Uri::Parse(data));
        }
        return intent;
    }

    static Intent Send(const std::string& text, std::shared_ptr<const Uri> stream = nullptr) {
        Intent intent;
        intent.SetAction(Intent::ACTION_SEND);
        intent.SetType(stream ? "image/png" : "text/plain");
        intent.PutExtra(Intent::EXTRA_TEXT, text);
        if (stream) {
            intent.PutExtra(Intent::EXTRA_STREAM, stream);
        }
        return intent;
    }

    // The text of the exception StartActivity throws, or "" when it resolved.
    std::string Failure(const Intent& intent) {
        // An exception of another kind is not caught here and fails the test. The class name check
        // is non-fatal, so the text is still returned for the caller to compare.
        try {
            activity.StartActivity(intent);
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClassName(), JavaException::ActivityNotFound);
            return e.what();
        }
        return "";
    }
};

TEST_F(DesktopActivityTest, OpensWebAddressesAndRefusesEveryOtherView) {
    EXPECT_EQ(Failure(View("https://line.me/R/msg/text/?a")), "");
    EXPECT_EQ(Failure(View("http://example.com/")), "");
    EXPECT_EQ(host->Values(CallTypes::OpenUrl),
              (std::vector<std::string>{"https://line.me/R/msg/text/?a", "http://example.com/"}));

    struct Case {
        Intent intent;
        const char* failure;
    };
    // The address alone would open. Naming a class outweighs it, and the failure then speaks of
    // the class and not of the intent.
    Intent explicitView = View("https://example.com/");
    explicitView.SetClassName("com.example.other", "com.example.other.Main");
    Intent unknown;
    unknown.SetAction("android.intent.action.DIAL");
    const Case cases[] = {
        {View("twitter://user?screen_name=mivora_app"),
         "No Activity found to handle Intent { act=android.intent.action.VIEW "
         "dat=twitter://user?screen_name=mivora_app }"},
        {View("market://details?id=jp.mivora.app"),
         "No Activity found to handle Intent { act=android.intent.action.VIEW "
         "dat=market://details?id=jp.mivora.app }"},
        {View("HTTPS://example.com/"), "No Activity found to handle Intent { act=android.intent.action.VIEW "
                                       "dat=HTTPS://example.com/ }"},
        {View(nullptr), "No Activity found to handle Intent { act=android.intent.action.VIEW }"},
        {unknown, "No Activity found to handle Intent { act=android.intent.action.DIAL }"},
        {Intent::CreateChooser(unknown),
         "No Activity found to handle Intent { act=android.intent.action.DIAL }"},
        {explicitView,
         "Unable to find explicit activity class {com.example.other/com.example.other.Main}; have you "
         "declared this activity in your AndroidManifest.xml?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Failure(c.intent), c.failure);
    }
    // The two calls are the web addresses opened at the start, so none of the seven refused
    // intents reached the host.
    EXPECT_EQ(host->Calls().size(), 2u);
}

TEST_F(DesktopActivityTest, SendCopiesTheTextAndShowsOurSharedFile) {
    std::string image = WriteDataFile("Capture/tavelin_2.png");
    EXPECT_EQ(Failure(Intent::CreateChooser(
                  Send("text\tlink", FileProvider::GetUriForFile(FileProvider::Authority(), image)))),
              "");
    EXPECT_EQ(Failure(Send("only text")), "");
    std::string plain = WriteDataFile("plain.png");
    EXPECT_EQ(Failure(Send("old phone", Uri::FromFile(plain))), "");

    // Three texts and two files make five calls, as the send without a stream opens nothing.
    ASSERT_EQ(host->Calls().size(), 5u);
    EXPECT_EQ(host->Values(CallTypes::SetClipboardText),
              (std::vector<std::string>{"text\tlink", "only text", "old phone"}));
    auto opened = host->Values(CallTypes::OpenFile);
    ASSERT_EQ(opened.size(), 2u);
    // Asks whether both paths name the same file and accepts a different spelling. The file Uri
    // below has to give back its path exactly.
    EXPECT_TRUE(std::filesystem::equivalent(opened[0], image));
    EXPECT_EQ(opened[1], plain);
}

TEST_F(DesktopActivityTest, SendOfAFileThatIsGoneCopiesTheTextAndWarns) {
    std::string image = WriteDataFile("Capture/tavelin_9.png");
    // The Uri is made while the file still exists, so it is the send that meets the missing file.
    // That is no exception: Failure stays empty and the text is still copied.
    auto uri = FileProvider::GetUriForFile(FileProvider::Authority(), image);
    engine::Files::Delete(image);
    EXPECT_EQ(Failure(Send("text", uri)), "");
    EXPECT_EQ(host->Values(CallTypes::SetClipboardText), std::vector<std::string>{"text"});
    EXPECT_TRUE(host->Values(CallTypes::OpenFile).empty());
    EXPECT_EQ(log->CountAtLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("the shared file cannot be read: content://jp.mivora.app.fileprovider/files/"));
}

TEST_F(DesktopActivityTest, LogsEveryIntentOnOneInformationLineBeforeResolving) {
    // This intent does not resolve and the result is ignored. Its log line has to be there all the
    // same, which shows that logging comes before resolving.
    Failure(View("twitter://user?screen_name=mivora_app"));
    Failure(Send("a\nb"));
    auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(
        lines[0].message,
        "StartActivity: Intent { act=android.intent.action.VIEW dat=twitter://user?screen_name=mivora_app }");
    // The newline in the text is written as a backslash and an n, which keeps the intent on one
    // line.
    EXPECT_EQ(lines[1].message, "StartActivity: Intent { act=android.intent.action.SEND typ=text/plain "
                                "extras={android.intent.extra.TEXT=a\\nb} }");
}

TEST_F(DesktopActivityTest, IsTheCurrentActivityUntilAnotherIsSetAndUsesTheCurrentHost) {
    // With the recorder cleared, CurrentActivity still gives an activity, and its calls go to the
    // recording host from SetUp.
    PlayerClass::CurrentActivity(nullptr);
    PlayerClass::CurrentActivity()->StartActivity(View("https://example.com/"));
    EXPECT_EQ(host->Values(CallTypes::OpenUrl), std::vector<std::string>{"https://example.com/"});

    // The headless host only says what it would have done.
    DesktopHost::Current(nullptr);
    PlayerClass::CurrentActivity()->StartActivity(View("https://example.com/next"));
    EXPECT_TRUE(log->Contains("OpenURL: https://example.com/next"));
}

// A host with a share sheet of its own (the browser's) gets the text and our file in one
// request, and the file only when it can be read.
TEST_F(DesktopActivityTest, SendGoesToAHostsShareSheetInOneRequest) {
    // Keeps shares apart from the recorded calls, so that an empty Calls list can prove that
    // nothing else was asked of the host.
    struct SheetHost : RecordingDesktopHost {
        std::vector<std::pair<std::string, std::string>> shares;
        void Share(const std::string& text, const std::string& path) override {
            shares.emplace_back(text, path);
        }
    };
    auto sheet = std::make_shared<SheetHost>();
    // Given its host directly, so the current host set in SetUp plays no part here.
    DesktopActivity sharing(sheet);
    std::string image = WriteDataFile("Capture/tavelin_3.png");
    auto uri = FileProvider::GetUriForFile(FileProvider::Authority(), image);
    Intent send;
    send.SetAction(Intent::ACTION_SEND);
    send.PutExtra(Intent::EXTRA_TEXT, std::string("text\tlink"));
    send.PutExtra(Intent::EXTRA_STREAM, uri);
    sharing.StartActivity(Intent::CreateChooser(send));
    // The same intent goes out twice: in a chooser while the file exists, then bare once it is
    // gone. The second share still carries the text, with an empty path in place of the file.
    engine::Files::Delete(image);
    sharing.StartActivity(send);

    ASSERT_EQ(sheet->shares.size(), 2u);
    EXPECT_EQ(sheet->shares[0].first, "text\tlink");
    EXPECT_EQ(sheet->shares[0].second, image);
    EXPECT_EQ(sheet->shares[1], (std::pair<std::string, std::string>{"text\tlink", ""}));
    EXPECT_TRUE(sheet->Calls().empty()) << "nothing went to the clipboard or the viewer separately";
}

} // namespace
} // namespace mivora::platform::android
