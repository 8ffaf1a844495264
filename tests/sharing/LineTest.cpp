/*
 * Checks the message shared through LINE and the web address that carries it. Share builds the
 * message, escapes it whole and appends it to a fixed prefix; the tests catch the opened address
 * at the desktop host, cut off the prefix and decode the rest to compare it with the expected
 * text.
 */
#include "platform/android/AndroidFixture.h"

#include "masterdata/Constant.h"
#include "sharing/Line.h"

namespace mivora::sharing {
namespace {

using CallTypes = platform::android::RecordingDesktopHost::CallTypes;
using LineTest = testing::AndroidFixture;

// Eleven lines, each closed by a line break. The seventh is written as two literals without a
// break between them.
const char* const ExpectedMessage =
    "ルネフィの結果・・・\n"
    "わたしは「サンスズメ」でした！\n"
    "\n"
    "誰もが納得できる、新境地のルネフィアプリがついに登場！\n"
    "ブラッザエノンやサーバルキャットなどこれまでのルネフィでは出てこなかった動物が多数登場！\n"
    "約100通りの診断結果で、あなたの性格を動物に例えてわかりやすく分析！\n"
    "自分の隠された性格が気になる方や、自分を動物に例えたら何になるか知りたい方だけで"
    "なく、誰でも手軽に診断して楽しめます。\n"
    "\n"
    "あなたもぜひ診断してみましょう！\n"
    "そして友達とシェアして一緒に盛り上がろう！\n"
    "https://play.google.com/store/apps/details?id=jp.mivora.app\n";

const char* const Prefix = "https://line.me/R/msg/text/?";

TEST_F(LineTest, MessageIsTheElevenLinesWithTheResultInLineTwo) {
    EXPECT_EQ(Line::Message("サンスズメ"), ExpectedMessage);
}

TEST_F(LineTest, ShareOpensTheWebShareAddressWithTheWholeMessageEscaped) {
    Line().Share("サンスズメ");
    auto urls = host->Values(CallTypes::OpenUrl);
    ASSERT_EQ(urls.size(), 1u);
    const std::string& url = urls[0];
    // Asserted, because cutting off the prefix below makes sense only if the address starts with
    // it.
    ASSERT_EQ(url.rfind(Prefix, 0), 0u) << url;
    std::string query = url.substr(std::string(Prefix).size());
    EXPECT_EQ(platform::android::Uri::Decode(query), ExpectedMessage);
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_NE(query.find("https%3a%2f%2fplay.google.com%2fstore%2fapps%2fdetails%3fid%3djp.mivora.app%0a"),
              std::string::npos);
    // The last line break is escaped and kept, so the address ends in exactly these three
    // characters.
    EXPECT_EQ(query.rfind("%0a"), query.size() - 3);
    // No reserved character may stay bare, or the message would be cut short or read as further
    // parameters.
    EXPECT_EQ(query.find_first_of("/:?&=\n"), std::string::npos);
}

TEST_F(LineTest, SpacesTravelAsPercent20AndPlusSignsAsPercent2b) {
    Line().Share("A B+C");
    std::string url = host->Values(CallTypes::OpenUrl).at(0);
    // The bytes around the name are the brackets 「 and 」 in UTF-8, with the hex digits in lower
    // case.
    EXPECT_NE(url.find("%e3%80%8cA%20B%2bC%e3%80%8d"), std::string::npos) << url;
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
}

TEST_F(LineTest, TheLinkItIsGivenIsTheLastLineInPlaceOfTheStorePage) {
    const std::string link = "https://mivora.example/results/16-6.html";
    Line().Share("サンスズメ", link);
    std::string url = host->Values(CallTypes::OpenUrl).at(0);
    std::string message = platform::android::Uri::Decode(url.substr(std::string(Prefix).size()));
    std::string expected = ExpectedMessage;
    // Swaps only the store address, so the other ten lines must stay the same.
    expected.replace(expected.find(masterdata::Constant::StoreUrlHttps),
                     std::string(masterdata::Constant::StoreUrlHttps).size(), link);
    EXPECT_EQ(message, expected);
    // The escaped link takes 50 characters and the line break 3, hence 53.
    EXPECT_EQ(url.substr(url.size() - 53), "https%3a%2f%2fmivora.example%2fresults%2f16-6.html%0a");
}

TEST_F(LineTest, HeadlessLogsTheAddressItWouldOpen) {
    platform::android::DesktopHost::Current(nullptr);
    Line().Share("サンスズメ");
    // Without a host the address is only logged. The three bytes after the prefix are ル, the first
    // character of the message.
    EXPECT_EQ(log->Find(std::string("OpenURL: ") + Prefix + "%e3%83%ab"), 0);
}

} // namespace
} // namespace mivora::sharing
