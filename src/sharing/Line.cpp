/*
 * Composes a fixed Japanese message around a result and a link, escapes it into a LINE share
 * address and has the host open that address.
 */
#include "sharing/Line.h"

#include "platform/android/DesktopHost.h"
#include "sharing/SharingSettings.h"
#include "sharing/UrlEscaping.h"

namespace mivora::sharing {

std::string Line::Message(const std::string& result, const std::string& link) {
    // Adjacent literals without a comma between them join into one line, and an empty entry gives
    // a blank line.
    const std::string lines[] = {
        "ルネフィの結果・・・",
        "わたしは「" + result + "」でした！",
        "",
        "誰もが納得できる、新境地のルネフィアプリがついに登場！",
        "ブラッザエノンやサーバルキャットなどこれまでのルネフィでは出てこなかった動物が多数登場！",
        "約100通りの診断結果で、あなたの性格を動物に例えてわかりやすく分析！",
        "自分の隠された性格が気になる方や、自分を動物に例えたら何になるか知りたい方だけでなく、誰でも手軽に診"
        "断"
        "して楽しめます。",
        "",
        "あなたもぜひ診断してみましょう！",
        "そして友達とシェアして一緒に盛り上がろう！",
        link,
    };
    std::string message;
    for (const auto& line : lines) {
        message += line + "\n";
    }
    return message;
}

std::string Line::Url(const std::string& result, const std::string& link) {
    // Only the message is escaped; escaping the whole address would also turn its "://" into
    // "%3a%2f%2f".
    return std::string(SharingSettings::LineShareScheme) + "://" + SharingSettings::LineHost +
           "/R/msg/text/?" + UrlEscaping::EscapeWithPercentSpaces(Message(result, link));
}

void Line::Share(const std::string& result, const std::string& link) {
    platform::android::DesktopHost::Current()->OpenUrl(Url(result, link));
}

} // namespace mivora::sharing
