/*
 * Checks the rules that hold the quiz tables together by starting from a small valid set and
 * breaking it in one place at a time. ValidTables builds that set, the first test requires it to
 * give no violations, and the table of cases relies on its ids and row order to aim each change. A
 * further test goes through CheckFolder with real files, to cover a table that cannot be read at
 * all.
 */
#include "masterdata/DataChecker.h"
#include "engine/Files.h"
#include "engine/Utf8.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace mivora::masterdata {
namespace {

using Tables = DataChecker::Tables;

// Axis and group place the question in its stage: both 0 is the first stage, a non-zero axis the
// second, a non-zero group the third.
MQuestionModel Question(int id, int axis, int group) {
    MQuestionModel q;
    q.Id(id);
    q.MAnimalAxisId(axis);
    q.MAnimalGroupId(group);
    q.Description("休日の朝、まず何をする？");
    return q;
}

// What `result` points to depends on the question's stage: an axis, a group or an animal.
MAnswerModel Answer(int id, int question, int result, int weight = 1) {
    MAnswerModel a;
    a.Id(id);
    a.MQuestionId(question);
    a.ResultId(result);
    a.Weight(weight);
    a.Description("本を読む");
    return a;
}

// The smallest tables that make a full diagnosis on every path: 4 axis questions, 8 group
// questions per axis, 8 animal questions per group.
Tables ValidTables() {
    // Answer ids run on from 1 across the three stages, 8 + 32 + 128 = 168 in all, so an id such
    // as 9000 is free for a test to add.
    Tables t;
    int answerId = 1;
    for (int i = 0; i < 4; ++i) {
        t.questions.push_back(Question(100 + i, 0, 0));
        t.answers.push_back(Answer(answerId++, 100 + i, 1));
        t.answers.push_back(Answer(answerId++, 100 + i, 2));
    }
    for (int axis = 1; axis <= 2; ++axis) {
        // Axis 1 leads to groups 3 and 4, axis 2 to groups 1 and 2, so together the axes reach the
        // four groups.
        int g1 = axis == 1 ? 3 : 1;
        for (int i = 0; i < 8; ++i) {
            // Ids keep the stages apart: 210 to 217 for axis 1 and 220 to 227 for axis 2. The
            // cases below select questions by these ranges.
            int id = 200 + axis * 10 + i;
            t.questions.push_back(Question(id, axis, 0));
            t.answers.push_back(Answer(answerId++, id, g1));
            t.answers.push_back(Answer(answerId++, id, g1 + 1));
        }
    }
    for (int group = 1; group <= 4; ++group) {
        for (int i = 0; i < 8; ++i) {
            int id = 300 + group * 10 + i;
            t.questions.push_back(Question(id, 0, group));
            for (int k = 0; k < 4; ++k) {
                // Each group owns four consecutive animals: group 2 gives 5 to 8, and group 4 ends
                // at 16, the last animal row.
                t.answers.push_back(Answer(answerId++, id, (group - 1) * 4 + k + 1));
            }
        }
    }
    // Running totals of questions asked, not stage lengths: 4, then 4 + 8 = 12, then 12 + 8 = 20.
    for (int end : {4, 12, 20}) {
        MQuestionSwitchModel s;
        s.Id(end);
        s.EndCount(end);
        t.switches.push_back(s);
    }
    for (int id = 1; id <= 6; ++id) {
        MColorResultModel c;
        c.Id(id);
        c.Name("本好きの");
        c.Description("本を読むのが好き。");
        t.colors.push_back(c);
    }
    for (int id = 1; id <= 16; ++id) {
        MAnimalResultModel r;
        r.Id(id);
        r.Order(id);
        r.Name("ネコ");
        r.Description("気ままに過ごす。");
        t.animals.push_back(r);
    }
    return t;
}

TEST(DataCheckerTest, ValidTablesPass) {
    auto violations = DataChecker::Check(ValidTables());
    // Reports each violation as its own failure, so a broken fixture shows all its reasons in one
    // run.
    for (const auto& v : violations) {
        ADD_FAILURE() << v.ToString();
    }
}

TEST(DataCheckerTest, EachBrokenRuleIsNamed) {
    struct Case {
        const char* name;
        std::function<void(Tables&)> breakIt;
        // Text searched for in the report, either a rule number or a piece of its wording.
        const char* rule;
    };
    // The indices rely on the order in which ValidTables adds rows: answers 0 and 1 belong to
    // question 100, so giving the second id 1 makes a duplicate, and a third answer to 100 is one
    // too many for its two buttons. switches[1] is the middle end, 12, moved to 11.
    const std::vector<Case> cases = {
        {"missing animal row", [](Tables& t) { t.animals.pop_back(); }, "rule 1"},
        {"missing colour row", [](Tables& t) { t.colors.erase(t.colors.begin()); }, "rule 1"},
        {"duplicate Order", [](Tables& t) { t.animals[1].Order(1); }, "rule 1"},
        {"animal without Description", [](Tables& t) { t.animals[3].Description(""); }, "no Description"},
        {"colour without Description", [](Tables& t) { t.colors[2].Description(""); }, "no Description"},
        {"question without Description", [](Tables& t) { t.questions[5].Description(""); }, "no Description"},
        {"duplicate answer id", [](Tables& t) { t.answers[1].Id(1); }, "rule 2"},
        {"answer without question", [](Tables& t) { t.answers[0].MQuestionId(999); }, "rule 2"},
        {"three answers on two buttons", [](Tables& t) { t.answers.push_back(Answer(9000, 100, 1)); },
         "rule 3"},
        {"question without answer", [](Tables& t) { t.questions.push_back(Question(999, 0, 0)); }, "rule 3"},
        {"axis without scoring group question",
         [](Tables& t) {
             for (auto& a : t.answers) {
                 // Covers the eight questions of axis 2. Result 7 is none of the groups 1 to 4, so
                 // no answer there scores for a group.
                 if (a.MQuestionId() >= 220 && a.MQuestionId() < 230) {
                     a.ResultId(7);
                 }
             }
         },
         "rule 4"},
        {"group without known animal",
         [](Tables& t) {
             for (auto& a : t.answers) {
                 // Covers the eight questions of group 1. Result 40 lies outside the animals 1 to
                 // 16.
                 if (a.MQuestionId() >= 310 && a.MQuestionId() < 320) {
                     a.ResultId(40);
                 }
             }
         },
         "rule 4"},
        {"short path", [](Tables& t) { t.questions.erase(t.questions.begin()); }, "rule 5"},
        {"wrong stage ends", [](Tables& t) { t.switches[1].EndCount(11); }, "rule 5"},
        {"answer too long for its button",
         [](Tables& t) { t.answers[0].Description("とてもとても長すぎる答えのテキストです"); }, "fits"},
    };
    for (const auto& c : cases) {
        // Fresh tables for each case, so one change cannot hide or cause the violation of another.
        Tables t = ValidTables();
        c.breakIt(t);
        auto violations = DataChecker::Check(t);
        bool named = false;
        for (const auto& v : violations) {
            // One change may break several rules: erasing the first question shortens the path and
            // also orphans its two answers. It is enough that the expected rule is among the
            // violations.
            named = named || v.ToString().find(c.rule) != std::string::npos;
        }
        EXPECT_TRUE(named) << c.name;
    }
}

// A table that is not UTF-8 is one error, naming the file and the place, in words a log can
// hold: the rules across the tables would only repeat that it is missing.
TEST(DataCheckerTest, ATableThatIsNotUtf8IsOneErrorThatReadsAsText) {
    testing::TempFolder folder;
    // Works on a copy, as the test damages a table and must leave the source assets as they are.
    std::filesystem::copy(std::string(MIVORA_SOURCE_ASSETS) + "/MasterData", folder.path);
    std::string path = folder.Path("MQuestions.json");
    std::string text = *engine::Files::ReadAll(path);
    std::size_t at = text.find("\xe3"); // the first byte of the first Japanese character
    ASSERT_NE(at, std::string::npos);
    // The byte 0xff occurs nowhere in valid UTF-8, so the file is broken whatever follows it.
    text[at] = '\xff';
    ASSERT_TRUE(engine::Files::WriteAllAtomic(path, text));

    auto violations = DataChecker::CheckFolder(folder.path);
    ASSERT_EQ(violations.size(), 1u);
    std::string report = violations[0].ToString();
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(report.rfind("MQuestions row 0: readable table: MasterData/MQuestions: not valid JSON:", 0), 0u)
        << report;
    EXPECT_NE(report.find("line "), std::string::npos) << report;
    EXPECT_NE(report.find("column "), std::string::npos) << report;
    // The bad byte has to appear as the four characters \xff. Copied raw, it would make the report
    // itself invalid UTF-8.
    EXPECT_NE(report.find("\\xff"), std::string::npos) << report;
    EXPECT_TRUE(engine::Utf8::Valid(report));
}

TEST(DataCheckerTest, CountsCharactersNotBytes) {
    // Four characters in 12 bytes. The next one mixes widths: two one-byte letters and a
    // three-byte character, 5 bytes for 3 characters.
    EXPECT_EQ(DataChecker::CharacterCount("あなたは"), 4u);
    EXPECT_EQ(DataChecker::CharacterCount("AB型"), 3u);
}

} // namespace
} // namespace mivora::masterdata
