/*
 * Checks the text side of Uri and Intent, used alone without a host or an activity. A Uri keeps
 * its text as given and reads its parts from it; an Intent keeps its extras in order and prints
 * itself in two forms. ToString says only that there are extras, while Describe writes them out,
 * nested intents included.
 */
#include "platform/android/Intent.h"
#include "platform/android/Uri.h"

#include <gtest/gtest.h>

namespace mivora::platform::android {
namespace {

TEST(AndroidUriTest, ReadsThePartsOfWhatItKeepsVerbatim) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* authority;
        const char* path;
    };
    const Case cases[] = {
        {"twitter://user?screen_name=mivora_app", "twitter", "user", ""},
        {"https://line.me/R/msg/text/?a%20b", "https", "line.me", "/R/msg/text/"},
        {"content://jp.mivora.app.fileprovider/files/a%20b.png", "content", "jp.mivora.app.fileprovider",
         "/files/a%20b.png"},
        {"file:///tmp/x.png#frag", "file", "", "/tmp/x.png"},
        {"a%20b%2bc", "", "", "a%20b%2bc"},
        {"/R/msg?x", "", "", "/R/msg"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        auto uri = Uri::Parse(c.text);
        EXPECT_EQ(uri->ToString(), c.text);
        EXPECT_EQ(uri->Scheme(), c.scheme) << c.text;
        EXPECT_EQ(uri->Authority(), c.authority) << c.text;
        EXPECT_EQ(uri->EncodedPath(), c.path) << c.text;
    }
}

TEST(AndroidUriTest, EncodesWhatIsNotUnreservedAndDecodesItBack) {
    // The second argument names extra characters to keep: the slash survives here, but becomes %2F
    // in the next check, which passes none.
    EXPECT_EQ(Uri::Encode("Capture/my shot#1.png", "/"), "Capture/my%20shot%231.png");
    EXPECT_EQ(Uri::Encode("a/b"), "a%2Fb");
    EXPECT_EQ(Uri::Encode("写真"), "%E5%86%99%E7%9C%9F");
    EXPECT_EQ(Uri::Encode("_-!.~'()*"), "_-!.~'()*");
    // Hex digits count in either case. A percent sign without two hex digits after it, as in the
    // trailing %2 or in %zz, is left as it stands.
    EXPECT_EQ(Uri::Decode("%E5%86%99%e7%9c%9f%2"), "写真%2");
    EXPECT_EQ(Uri::Decode("100%zz"), "100%zz");
    EXPECT_EQ(Uri::FromFile("/data/my shot.png")->ToString(), "file:///data/my%20shot.png");
}

TEST(AndroidIntentTest, DataAndTypeClearEachOtherAsOnThePhone) {
    Intent intent;
    // Each setter empties the other's field, so calling SetData and SetType in turn leaves only
    // the later one.
    intent.SetType("image/png");
    intent.SetData(Uri::Parse("https://example.com"));
    EXPECT_EQ(intent.Type(), "");
    intent.SetType("text/plain");
    EXPECT_EQ(intent.Data(), nullptr);
    EXPECT_EQ(intent.Type(), "text/plain");
}

TEST(AndroidIntentTest, ExtraPutAgainKeepsItsPlace) {
    Intent intent;
    intent.PutExtra(Intent::EXTRA_TEXT, "first");
    intent.PutExtra(Intent::EXTRA_STREAM, Uri::Parse("content://a/b"));
    intent.PutExtra(Intent::EXTRA_TEXT, "second");
    // The second text replaces the first where it stood: two extras, not three, with the text
    // still ahead of the stream.
    ASSERT_EQ(intent.Extras().size(), 2u);
    EXPECT_EQ(intent.Extras()[0].key, Intent::EXTRA_TEXT);
    EXPECT_EQ(intent.GetStringExtra(Intent::EXTRA_TEXT), "second");
    EXPECT_EQ(intent.GetUriExtra(Intent::EXTRA_STREAM)->ToString(), "content://a/b");
    // Asking for another kind of value than the one stored finds nothing.
    EXPECT_EQ(intent.GetStringExtra(Intent::EXTRA_STREAM), std::nullopt);
    EXPECT_EQ(intent.GetIntentExtra(Intent::EXTRA_TEXT), nullptr);
}

TEST(AndroidIntentTest, WritesThePhoneFormAndTheLoggedFormWithExtras) {
    Intent send;
    send.SetAction(Intent::ACTION_SEND);
    send.SetType("text/plain");
    send.AddFlags(Intent::FLAG_GRANT_READ_URI_PERMISSION);
    send.PutExtra(Intent::EXTRA_TEXT, "a\nb\tc");
    EXPECT_EQ(send.ToString(),
              "Intent { act=android.intent.action.SEND typ=text/plain flg=0x1 (has extras) }");

    Intent chooser = Intent::CreateChooser(send, std::string("title"));
    // The chooser has to hold its own copy of send, as this change must not show in its
    // description.
    send.PutExtra(Intent::EXTRA_TEXT, "changed later");
    EXPECT_EQ(
        chooser.Describe(),
        "Intent { act=android.intent.action.CHOOSER extras={android.intent.extra.INTENT=Intent { "
        "act=android.intent.action.SEND typ=text/plain flg=0x1 extras={android.intent.extra.TEXT=a\\nb\\tc} "
        "}, android.intent.extra.TITLE=title} }");

    Intent view;
    view.SetAction(Intent::ACTION_VIEW);
    view.SetData(Uri::Parse("twitter://user?screen_name=x"));
    view.SetClassName("com.example", "com.example.Main");
    EXPECT_EQ(view.ToString(), "Intent { act=android.intent.action.VIEW dat=twitter://user?screen_name=x "
                               "cmp=com.example/com.example.Main }");
}

} // namespace
} // namespace mivora::platform::android
