/*
 * Checks how TableReader turns a JSON array into models: which keys it reads, what absent keys
 * become and how errors are worded. Each call passes a resource name next to the text, and that
 * name must come back in the error so a broken table can be traced to its file.
 */
#include "masterdata/TableReader.h"
#include "masterdata/MasterDataError.h"

#include <gtest/gtest.h>

namespace mivora::masterdata {
namespace {

TEST(TableReaderTest, MapsByKeyIgnoringExtrasAndKeepingDefaultsForMissing) {
    auto questions = TableReader::Parse<MQuestionModel>(
        R"([{"Id": 11, "ResultType": 2, "MAnimalAxisId": 0, "Description": "休日の朝、まず何をする？", "Note": "x"},
            {"Id": 12}])",
        "MasterData/MQuestions");
    ASSERT_EQ(questions.size(), 2u);
    // The first row carries a key the model does not have, "Note", and it is skipped without an
    // error.
    EXPECT_EQ(questions[0].Id(), 11);
    EXPECT_EQ(questions[0].ResultType(), ResultTypes::Group);
    // The key is absent from the row, so the field keeps its default of 0.
    EXPECT_EQ(questions[0].MAnimalGroupId(), 0);
    EXPECT_EQ(questions[0].Description(), "休日の朝、まず何をする？");
    EXPECT_EQ(questions[1].Description(), "");
}

TEST(TableReaderTest, UsesTheResourceKeysNotThePropertyNames) {
    auto animals = TableReader::Parse<MAnimalResultModel>(
        R"([{"Id": 1, "Name": "ナマケモノ"}, {"Id": 2, "MAnimalName": "ハシビロコウ"}])",
        "MasterData/MAnimalResults");
    // "Name" is not a key of this table, so it is skipped like any extra and the field stays
    // empty. A misspelt key therefore gives a default value and no error.
    EXPECT_EQ(animals[0].Name(), "");
    EXPECT_EQ(animals[1].Name(), "ハシビロコウ");
    auto switches = TableReader::Parse<MQuestionSwitchModel>(
        R"([{"Id": 1, "EndCount": 4}, {"Id": 2, "QuestionEndCount": 12}])", "MasterData/MQuestionSwitches");
    // The same trap with a number: "EndCount" is the accessor, but the table's key is
    // "QuestionEndCount", so the first row ends up with 0.
    EXPECT_EQ(switches[0].EndCount(), 0);
    EXPECT_EQ(switches[1].EndCount(), 12);
    auto colors = TableReader::Parse<MColorResultModel>(R"([{"Id": 1, "MColorName": "本好きの"}])",
                                                        "MasterData/MColorResults");
    EXPECT_EQ(colors[0].Name(), "本好きの");
    EXPECT_TRUE(TableReader::Parse<MAnswerModel>("[]", "MasterData/MAnswers").empty());
}

TEST(TableReaderTest, MalformedTablesNameTheResourceAndTheElement) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Elements count from 0, so the bad value in the second one is reported as element 1.
    // 4294967296 is 2 to the power of 32 and would wrap to 0 if it were cut to 32 bits. The last
    // case is well-formed JSON whose number exceeds the range of a double, and it is refused as
    // invalid for the whole text, without an element number.
    for (const Case& c :
         {Case{R"({"Id": 1})", "MasterData/MAnswers: the root is not an array"},
          Case{R"([{"Id": 1}, 5])", "MasterData/MAnswers: element 1: not an object"},
          Case{R"([{"Id": "7"}])", "MasterData/MAnswers: element 0: \"Id\" must be a 32-bit integer"},
          Case{R"([{"Id": 1.5}])", "element 0: \"Id\" must be a 32-bit integer"},
          Case{R"([{"Id": 4294967296}])", "element 0: \"Id\" must be a 32-bit integer"},
          Case{R"([{"Id": 1}, {"Description": 3}])", "element 1: \"Description\" must be a text"},
          Case{"[{", "MasterData/MAnswers: not valid JSON"},
          Case{R"([{"Id": 1}, 800e5000000])", "MasterData/MAnswers: not valid JSON"}}) {
        try {
            TableReader::Parse<MAnswerModel>(c.json, "MasterData/MAnswers");
            // Reached only when Parse did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const MasterDataError& e) {
            // Searches for a part of the message, so some cases can leave out the resource name.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace mivora::masterdata
