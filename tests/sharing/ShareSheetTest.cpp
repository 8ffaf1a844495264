/*
 * Checks what the share sheet hands to Android: a SEND intent with text, link and image, wrapped
 * in a chooser. Most tests record the started chooser and unpack the inner intent with
 * SharedIntent; the desktop test looks at the clipboard, the opened file and the log instead. An
 * image that can't be shared, or a start that fails, must end in a warning and not in an
 * exception.
 */
#include "platform/android/AndroidFixture.h"

#include "platform/android/JavaException.h"
#include "sharing/ShareSheet.h"

namespace mivora::sharing {
namespace {

namespace android = platform::android;
using CallTypes = android::RecordingDesktopHost::CallTypes;
using ShareSheetTest = testing::AndroidFixture;

const char* const Store = "https://play.google.com/store/apps/details?id=jp.mivora.app";
// The data directory appears as "files" in the provider's address, so the path behind it is the
// one relative to that directory.
const char* const CaptureUri = "content://jp.mivora.app.fileprovider/files/Capture/tavelin_3.png";

// The SEND intent inside the chooser that the share sheet started.
android::Intent SharedIntent(const android::RecordingActivity& recorder) {
    // Exactly one start is expected, so a test that shares repeatedly has to clear the recorder in
    // between. With no start at all, at(0) below throws.
    EXPECT_EQ(recorder.Started().size(), 1u);
    const android::Intent& chooser = recorder.Started().at(0);
    EXPECT_EQ(chooser.Action(), android::Intent::ACTION_CHOOSER);
    EXPECT_EQ(chooser.FindExtra(android::Intent::EXTRA_TITLE), nullptr);
    auto target = chooser.GetIntentExtra(android::Intent::EXTRA_INTENT);
    // An empty intent stands in for a missing one, so the caller's comparison fails with a
    // readable text instead of using a null pointer.
    return target ? *target : android::Intent();
}

TEST_F(ShareSheetTest, SendsTextTabLinkAndTheImageThroughOurFileProvider) {
    std::string image = WriteDataFile("Capture/tavelin_3.png");
    std::string missing = dataDir + "/Capture/tavelin_4.png";
    // The suffix is joined without a slash, so this file lies beside the data directory, not in
    // it. It exists, but the provider has no root for it.
    std::string outside = dataDir + "-outside.png";
    ASSERT_TRUE(engine::Files::WriteAllAtomic(outside, "png"));
    struct Case {
        std::string link, image;
        const char* logged;
    };
    // The link follows the text after a tab, and without a link there is no tab. A usable image
    // makes the type image/png and adds the stream and flag 0x1, which lets the receiver read the
    // address; otherwise the type is text/plain with neither.
    const Case cases[] = {
        {Store, image,
         "Intent { act=android.intent.action.SEND typ=image/png flg=0x1 extras={android.intent.extra.TEXT="
         "結果\\nです\\thttps://play.google.com/store/apps/details?id=jp.mivora.app, "
         "android.intent.extra.STREAM="
         "content://jp.mivora.app.fileprovider/files/Capture/tavelin_3.png} }"},
        {Store, "",
         "Intent { act=android.intent.action.SEND typ=text/plain extras={android.intent.extra.TEXT="
         "結果\\nです\\thttps://play.google.com/store/apps/details?id=jp.mivora.app} }"},
        {"", image,
         "Intent { act=android.intent.action.SEND typ=image/png flg=0x1 extras={android.intent.extra.TEXT="
         "結果\\nです, "
         "android.intent.extra.STREAM=content://jp.mivora.app.fileprovider/files/Capture/tavelin_3.png} "
         "}"},
        {Store, missing,
         "Intent { act=android.intent.action.SEND typ=text/plain extras={android.intent.extra.TEXT="
         "結果\\nです\\thttps://play.google.com/store/apps/details?id=jp.mivora.app} }"},
        {"", outside,
         "Intent { act=android.intent.action.SEND typ=text/plain "
         "extras={android.intent.extra.TEXT=結果\\nです} }"},
    };
    for (const auto& c : cases) {
        recorder->Clear();
        ShareSheet::Share("結果\nです", c.link, c.image);
        // Describe() writes the extras out in full, with line breaks and tabs shown as \n and \t.
        EXPECT_EQ(SharedIntent(*recorder).Describe(), c.logged) << c.image;
    }
    // Two of the five cases warn, the missing and the outside image. An empty image path means
    // that none was wanted and is silent.
    EXPECT_EQ(log->CountAtLevel(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log->Contains("ShareSheet: the image does not exist, sharing the text only: " + missing));
    EXPECT_TRUE(log->Contains("ShareSheet: sharing the text only: Failed to find configured root"));
    // Lies outside the data directory, so it is removed here by hand.
    std::filesystem::remove(outside);
}

TEST_F(ShareSheetTest, BelowLevel24TheImageGoesAsAPlainFileUri) {
    std::string image = WriteDataFile("Capture/tavelin_3.png");
    // Just under level 24, from which Android refuses file addresses handed to other apps and the
    // provider is needed.
    android::BuildConfig::SdkInt(23);
    ShareSheet::Share("text", Store, image);
    auto stream = SharedIntent(*recorder).GetUriExtra(android::Intent::EXTRA_STREAM);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->ToString(), android::Uri::FromFile(image)->ToString());
    EXPECT_EQ(stream->Scheme(), "file");
}

TEST_F(ShareSheetTest, OnTheDesktopTextAndLinkGoToTheClipboardAndTheImageToTheViewer) {
    UseDesktopActivity();
    std::string image = WriteDataFile("Capture/tavelin_3.png");
    ShareSheet::Share("結果", Store, image);
    // Text and link are joined by the same tab as in the intent, and they reach the clipboard as
    // one entry.
    EXPECT_EQ(host->Values(CallTypes::SetClipboardText),
              std::vector<std::string>{std::string("結果\t") + Store});
    auto opened = host->Values(CallTypes::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    // Compares the files themselves, so a different spelling of the same path passes.
    EXPECT_TRUE(std::filesystem::equivalent(opened[0], image));
    // A single line also proves that there was no warning. It shows the chooser with the SEND
    // intent nested in it.
    ASSERT_EQ(log->Size(), 1u);
    EXPECT_EQ(
        log->Lines()[0].message,
        std::string(
            "StartActivity: Intent { act=android.intent.action.CHOOSER extras={android.intent.extra."
            "INTENT=Intent { act=android.intent.action.SEND typ=image/png flg=0x1 extras={android.intent."
            "extra.TEXT=結果\\t") +
            Store + ", android.intent.extra.STREAM=" + CaptureUri + "} }} }");
}

// An activity that fails the way a phone without any share target would.
class FailingActivity : public android::Activity {
public:
    // Throws for any intent, the chooser included, so the failure comes from the start itself and
    // not from the image.
    void StartActivity(const android::Intent& intent) override {
        throw android::JavaException(android::JavaException::ActivityNotFound,
                                     "No Activity found to handle " + intent.ToString());
    }
};

TEST_F(ShareSheetTest, AFailureToStartIsLoggedAndNeverReachesTheScreen) {
    android::PlayerClass::CurrentActivity(std::make_shared<FailingActivity>());
    EXPECT_NO_THROW(ShareSheet::Share("text", Store, ""));
    EXPECT_EQ(log->CountAtLevel(engine::LogLevel::Warning), 1);
    // The logged exception uses ToString(), which shortens the extras to "(has extras)", so the
    // shared text does not get into the log.
    EXPECT_TRUE(
        log->Contains("ShareSheet: android.content.ActivityNotFoundException: No Activity found to handle "
                      "Intent { act=android.intent.action.CHOOSER (has extras) }"));
}

} // namespace
} // namespace mivora::sharing
