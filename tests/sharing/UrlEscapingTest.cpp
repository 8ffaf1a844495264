/*
 * Checks the two escaping functions and the Uri wrapper built on them by comparing their output
 * with fixed strings. The first three tests run tables of text and expected escape through
 * UrlEscaping, and differ in how a space comes out. The last two follow one Uri object through its
 * life: no text before Parse, a new text after each Parse, and nothing left after Dispose.
 */
#include "sharing/UrlEscaping.h"
#include "sharing/Uri.h"

#include <gtest/gtest.h>

#include <memory>

namespace mivora::sharing {
namespace {

struct EscapeCase {
    // A std::string rather than a char pointer, because one case is a single zero byte, which a C
    // string would end at.
    std::string text;
    const char* escaped;
};

// Codes are made per byte, not per character: "あ" is the three UTF-8 bytes e3 81 82 and gives
// three codes.
TEST(UrlEscapingTest, WritesTheListedCharactersAndOutsideBytesAsLowercasePercentCodes) {
    const EscapeCase cases[] = {
        {"@", "%40"},         {"&", "%26"},        {";", "%3b"},
        {":", "%3a"},         {"<", "%3c"},        {">", "%3e"},
        {"=", "%3d"},         {"?", "%3f"},        {"\"", "%22"},
        {"'", "%27"},         {"/", "%2f"},        {"\\", "%5c"},
        {"!", "%21"},         {"#", "%23"},        {"%", "%25"},
        {"+", "%2b"},         {"$", "%24"},        {",", "%2c"},
        {"{", "%7b"},         {"}", "%7d"},        {"|", "%7c"},
        {"^", "%5e"},         {"[", "%5b"},        {"]", "%5d"},
        {"`", "%60"},         {"\n", "%0a"},       {"\t", "%09"},
        {"\x1f", "%1f"},      {"\x7f", "%7f"},     {std::string(1, '\0'), "%00"},
        {"\xff", "%ff"},      {"あ", "%e3%81%82"}, {"ルネフィ", "%e3%83%ab%e3%83%8d%e3%83%95%e3%82%a3"},
        {"://", "%3a%2f%2f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEscaping::Escape(c.text), c.escaped) << c.text;
    }
}

// A space becomes a plus while a real plus becomes %2b, so "1 + 1" gives "1+%2b+1" and the two
// stay distinct.
TEST(UrlEscapingTest, LeavesEveryOtherPrintableByteAndMakesSpacesPlus) {
    const EscapeCase cases[] = {
        {"", ""},       {"AZaz09", "AZaz09"}, {"-_.~()*", "-_.~()*"},
        {"a b", "a+b"}, {"  ", "++"},         {"1 + 1", "1+%2b+1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEscaping::Escape(c.text), c.escaped) << c.text;
    }
}

TEST(UrlEscapingTest, PercentSpacesVersionTurnsOnlyTheSpacesIntoPercent20) {
    const EscapeCase cases[] = {
        {"a b", "a%20b"},
        {"1 + 1", "1%20%2b%201"},
        {"https://x.jp/?a=b c", "https%3a%2f%2fx.jp%2f%3fa%3db%20c"},
        {"一行\n二行 ", "%e4%b8%80%e8%a1%8c%0a%e4%ba%8c%e8%a1%8c%20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEscaping::EscapeWithPercentSpaces(c.text), c.escaped) << c.text;
    }
}

TEST(SharingUriTest, ParseEscapesTheWholeTextWithPercentSpaces) {
    Uri uri("https://example.com/");
    EXPECT_EQ(uri.Text(), nullptr);
    uri.Parse("a b+c");
    ASSERT_NE(uri.Text(), nullptr);
    EXPECT_EQ(uri.Text()->ToString(), "a%20b%2bc");
    // The base is kept as given and not put in front.
    uri.Parse("https://x");
    EXPECT_EQ(uri.Text()->ToString(), "https%3a%2f%2fx");
    uri.Parse("");
    EXPECT_EQ(uri.Text()->ToString(), "");
    EXPECT_EQ(uri.BaseUri(), "https://example.com/");
}

TEST(SharingUriTest, DisposeReleasesTheParsedObjectToo) {
    Uri uri("");
    uri.Parse("x");
    // A weak pointer does not keep the object alive, so it expires only if Dispose let go of the
    // last owner.
    std::weak_ptr<const platform::android::Uri> parsed = uri.Text();
    uri.Dispose();
    EXPECT_TRUE(parsed.expired());
    EXPECT_EQ(uri.Text(), nullptr);
    uri.Dispose();
    EXPECT_THROW(uri.Parse("y"), std::logic_error);
}

} // namespace
} // namespace mivora::sharing
