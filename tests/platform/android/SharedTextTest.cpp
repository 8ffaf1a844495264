/*
 * Runs Split over a table of texts and checks that a web address after the last tab becomes the
 * link, with that tab dropped, while other text comes back whole with an empty link.
 */
#include "platform/android/SharedText.h"

#include <gtest/gtest.h>

namespace mivora::platform::android {
namespace {

TEST(SharedTextTest, TheLinkAfterTheLastTabComesApartFromTheMessage) {
    struct Case {
        std::string text, message, link;
    };
    // The second row has two tabs and is cut at the last, so its message keeps the first one.
    const Case cases[] = {
        {"結果\nです\n\thttps://mivora.example/results/4-1.html", "結果\nです\n",
         "https://mivora.example/results/4-1.html"},
        {"a\tb\thttp://127.0.0.1:8150/", "a\tb", "http://127.0.0.1:8150/"},
        // Nothing that reads as one web address after the tab: the text stays whole.
        {"結果です", "結果です", ""},
        {"表\tの\t中", "表\tの\t中", ""},
        {"結果\tjavascript:alert(1)", "結果\tjavascript:alert(1)", ""},
        {"結果\thttps://a.example/ and more", "結果\thttps://a.example/ and more", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SharedText::Parts parts = SharedText::Split(c.text);
        EXPECT_EQ(parts.message, c.message) << c.text;
        EXPECT_EQ(parts.link, c.link) << c.text;
    }
}

} // namespace
} // namespace mivora::platform::android
