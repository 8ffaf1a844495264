/*
 * Checks which byte sequences count as well-formed UTF-8, how the others are escaped, and that the
 * log applies the same escaping to the lines it passes to its sinks.
 */
#include "engine/Utf8.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mivora::engine {
namespace {

TEST(Utf8Test, EveryByteOutsideAWellFormedSequenceIsEscapedAndNothingElse) {
    const struct {
        // A std::string rather than a character pointer, so the case built with a length of 12
        // keeps its zero byte and what follows it.
        std::string text;
        bool valid;
        std::string escaped;
    } cases[] = {
        {"ルネフィ: 診断スタート", true, "ルネフィ: 診断スタート"},
        {"Id: x\nReviewType: Show\n\tend", true, "Id: x\nReviewType: Show\n\tend"},
        {"\xf0\x9f\x90\xb1 cat", true, "\xf0\x9f\x90\xb1 cat"},
        // Control characters are well formed, but a terminal would act on them.
        {std::string("nul\0esc\x1b[31m", 12), true, "nul\\x00esc\\x1b[31m"},
        {"last read: '\"ab\xff\xfe'", false, "last read: '\"ab\\xff\\xfe'"},
        {"\xe3\x81", false, "\\xe3\\x81"},                   // a sequence cut short
        {"\xc0\xaf", false, "\\xc0\\xaf"},                   // an overlong '/'
        {"\xed\xa0\x80", false, "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Valid(c.text), c.valid) << c.escaped;
        EXPECT_EQ(Utf8::Escaped(c.text), c.escaped);
        // Escaping must always end in valid text, even for input that was not.
        EXPECT_TRUE(Utf8::Valid(Utf8::Escaped(c.text)));
    }
}

TEST(Utf8Test, LogLinesStayTextWhateverTheyQuote) {
    auto sink = std::make_shared<MemoryLogSink>();
    Log::AddSink(sink);
    // The bytes e4 bc 91 form a whole character and stay. The bytes e6 97 begin another that ff
    // cuts short, so those three are written as escapes.
    Log::Error("MasterData/MQuestions: not valid JSON: last read: '\"\xe4\xbc\x91\xe6\x97\xff'");
    Log::Tell(LogLevel::Warning, "told \x80");
    Log::RemoveSink(sink);
    // Tell reaches the sinks just as Error does, and its line is escaped too.
    ASSERT_EQ(sink->Size(), 2u);
    EXPECT_EQ(sink->Messages()[0], "MasterData/MQuestions: not valid JSON: last read: '\"休\\xe6\\x97\\xff'");
    EXPECT_EQ(sink->Messages()[1], "told \\x80");
}

} // namespace
} // namespace mivora::engine
