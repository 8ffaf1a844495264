/*
 * Checks where BalancedLines::SetText breaks a label's text. A text that is long for its label
 * gets one line break between phrases, while short text, tagged text and text that already has a
 * break stay as they are. The labels are the real ones from the built panel, because the same
 * length can fit one and not the other.
 */
#include "support/DiagnosisFixture.h"

#include "engine/ui/Label.h"
#include "question/BalancedLines.h"

namespace mivora::question {
namespace {

class BalancedLinesTest : public testing::DiagnosisFixture {};

TEST_F(BalancedLinesTest, TwoLineTextsBreakBetweenPhrases) {
    Build();
    engine::Label* answer = two->AnswerPanels().front()->AnswerMessage();
    engine::Label* question = panel->QuestionMessage();
    struct Case {
        engine::Label* label;
        const char* text;
        const char* expected;
    };
    // Eight characters already break on an answer button, whereas the question label keeps
    // fourteen on one line and breaks fifteen.
    const std::vector<Case> cases = {
        {answer, "知らない世界の本", "知らない\n世界の本"},
        {answer, "作戦を立てるキャプテン", "作戦を立てる\nキャプテン"},
        {answer, "「なぜ？」を考えること", "「なぜ？」を\n考えること"},
        {answer, "下調べをじっくり楽しむ", "下調べを\nじっくり楽しむ"},
        {answer, "男性", "男性"},
        {answer, "<b>タグのある長いこたえのテキスト</b>", "<b>タグのある長いこたえのテキスト</b>"},
        {answer, "すでに\n分けてあるこたえのテキスト", "すでに\n分けてあるこたえのテキスト"},
        {question, "プラモデルやパズルを作るとき、あなたは？", "プラモデルやパズルを\n作るとき、あなたは？"},
        {question, "あなたの性別はどちらですか？", "あなたの性別はどちらですか？"},
        {question, "あなたの机の上は、どんな感じ？", "あなたの机の上は、\nどんな感じ？"},
    };
    for (const auto& c : cases) {
        BalancedLines::SetText(*c.label, c.text);
        EXPECT_EQ(c.label->Text(), c.expected);
    }
}

} // namespace
} // namespace mivora::question
