/*
 * Checks the choices that turn recorded answers into a diagnosis: axis, animal group, animal and
 * colour. Row builds the answer rows, Picked records one result for each of them, and both go to
 * QuestionService, which finds a result's weight and ResultId in the rows. What ResultId stands
 * for depends on the stage: a side, a group or an animal. Ties are settled differently too:
 * outward for the axis, the first scorer for the group, the smaller Order and then the earlier row
 * for the animal. Colour is the exception, working from three plain numbers.
 */
#include "question/QuestionService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace mivora::question {
namespace {

using Axis = QuestionService::AxisTypes;
using Group = QuestionService::AnimalGroupTypes;
using Animal = masterdata::Constant::AnimalTypes;
using Color = masterdata::Constant::ColorTypes;

// The question id is the answer id without its last digit, so rows 11 to 14 all belong to question
// 1. Blood-type row 3001 gets question 300 although Blood records it under 3000, so the two are
// tied together by the answer id alone.
masterdata::MAnswerModel Row(std::int32_t id, std::int32_t resultId, std::int32_t weight) {
    masterdata::MAnswerModel row;
    row.Id(id);
    row.MQuestionId(id / 10);
    row.ResultId(resultId);
    row.Weight(weight);
    return row;
}

// One recorded answer per row, in row order.
QuestionService::Results Picked(const QuestionService::Answers& rows) {
    QuestionService::Results results;
    for (const auto& row : rows) {
        results.emplace_back(row.MQuestionId(), row.Id());
    }
    return results;
}

// The blood-type answers as the colour stage builds them: A, B, O, AB.
QuestionService::Answers BloodTypes() {
    // The weight is the number of the blood type and does not follow the list order: O carries 4
    // and AB carries 3, the same numbers SelectColor is given below. ResultId 99 belongs to
    // neither side of the axis.
    return {Row(3001, 99, 1), Row(3002, 99, 2), Row(3003, 99, 4), Row(3004, 99, 3)};
}

// The blood type sits under 3000. The answers under 1000 and 2000 have no row in BloodTypes, so
// they cannot stand in for it.
QuestionService::Results Blood(std::int32_t answerId) {
    return {{1000, 1001}, {2000, 2003}, {3000, answerId}};
}

struct AxisCase {
    const char* name;
    QuestionService::Answers axisAnswers;
    std::int32_t bloodAnswer;
    Axis expected;
};

// ResultId 1 adds its weight to the inner side and 2 to the outer. Then A and O add one inner
// point, B and AB one outer point, and inner wins only when strictly ahead. So 5:4 with B becomes
// 5:5 and goes outward, while 5:3 with B becomes 5:4 and stays inner. Without axis answers the
// blood point decides alone.
TEST(SelectAxisTest, TheBloodTypeLeansOnePointAndATieGoesOutward) {
    constexpr std::int32_t A = 3001, B = 3002, O = 3003, AB = 3004;
    auto inner = [](int id, int w) { return Row(id, 1, w); };
    auto outer = [](int id, int w) { return Row(id, 2, w); };
    const std::vector<AxisCase> cases = {
        {"4:4 O", {inner(11, 4), outer(12, 4)}, O, Axis::Inner},
        {"4:4 AB", {inner(11, 4), outer(12, 4)}, AB, Axis::Outer},
        {"5:4 B", {inner(11, 5), outer(12, 4)}, B, Axis::Outer},
        {"5:4 A", {inner(11, 5), outer(12, 4)}, A, Axis::Inner},
        {"3:3 B", {inner(11, 3), outer(12, 3)}, B, Axis::Outer},
        {"5:3 B", {inner(11, 2), inner(13, 3), outer(12, 3)}, B, Axis::Inner},
        {"3:4 O", {inner(11, 3), outer(12, 4)}, O, Axis::Outer},
        {"empty A", {}, A, Axis::Inner},
        {"empty O", {}, O, Axis::Inner},
        {"empty B", {}, B, Axis::Outer},
        {"empty AB", {}, AB, Axis::Outer},
        // ResultId 3 is recorded but counts for neither side: 0:1 with A stays a tie, so Outer.
        {"other result", {Row(11, 3, 9), outer(12, 1)}, A, Axis::Outer},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestionService::SelectAxis(Picked(c.axisAnswers), Blood(c.bloodAnswer), BloodTypes(),
                                              c.axisAnswers),
                  c.expected)
            << c.name;
    }
}

// Three separate failures: a recorded answer 99 without a row, results that hold no blood type at
// all, and a blood answer 3999 that BloodTypes does not contain.
TEST(SelectAxisTest, UnknownAnswersAndAMissingBloodTypeFail) {
    QuestionService::Answers rows = {Row(11, 1, 1)};
    EXPECT_THROW(QuestionService::SelectAxis({{1, 99}}, Blood(3001), BloodTypes(), rows), std::runtime_error);
    EXPECT_THROW(QuestionService::SelectAxis({}, {{1000, 1001}}, BloodTypes(), rows), std::runtime_error);
    EXPECT_THROW(QuestionService::SelectAxis({}, Blood(3999), BloodTypes(), rows), std::runtime_error);
}

// Weights are summed per ResultId before groups are compared. In the first case King reaches 2 + 1
// = 3 and ties with Soldier's 3; King wins because its first answer came earlier, not because its
// number is lower, as the three-way tie won by Soldier shows.
TEST(SelectGroupTest, HighestTotalWinsAndTiesGoToTheGroupThatScoredFirst) {
    struct Case {
        const char* name;
        QuestionService::Answers answers;
        Group expected;
    };
    const std::vector<Case> cases = {
        {"King 2, Soldier 3, King 1", {Row(11, 1, 2), Row(12, 2, 3), Row(13, 1, 1)}, Group::King},
        {"Expert 1, Craftsman 2", {Row(11, 4, 1), Row(12, 3, 2)}, Group::Craftsman},
        {"Soldier first in a three-way tie", {Row(11, 2, 1), Row(12, 4, 1), Row(13, 1, 1)}, Group::Soldier},
        {"weight 0 still enters", {Row(11, 3, 0)}, Group::Craftsman},
        {"a later group overtakes", {Row(11, 1, 1), Row(12, 4, 1), Row(13, 4, 1)}, Group::Expert},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestionService::SelectGroup(Picked(c.answers), c.answers), c.expected) << c.name;
    }
}

TEST(SelectGroupTest, NoAnswersOrAnUnknownAnswerFail) {
    EXPECT_THROW(QuestionService::SelectGroup({}, {Row(11, 1, 1)}), std::runtime_error);
    EXPECT_THROW(QuestionService::SelectGroup({{1, 12}}, {Row(11, 1, 1)}), std::runtime_error);
}

// The Id is what an answer's ResultId is matched against, so it must be the enum's own number.
masterdata::MAnimalResultModel AnimalRow(Animal animal, std::int32_t order) {
    masterdata::MAnimalResultModel row;
    row.Id(static_cast<std::int32_t>(animal));
    row.Order(order);
    return row;
}

// Cat wins the first case with 3 + 2 = 5 against Dog's 5, since Order 2 is below 8; Fox has Order
// 1 but only 3 points. In the second case Penguin is answered first, yet Kame wins, because the
// last tie-break is the position in the animal table. An animal nobody answered for is no
// candidate, even with the smallest Order.
TEST(SelectAnimalTest, HighestScoreThenSmallestOrderThenEarliestRow) {
    auto score = [](int id, Animal animal, int weight) {
        return Row(id, static_cast<std::int32_t>(animal), weight);
    };
    struct Case {
        const char* name;
        QuestionService::Answers answers;
        std::vector<masterdata::MAnimalResultModel> animals;
        Animal expected;
    };
    const std::vector<Case> cases = {
        {"Dog 5, Cat 5, Fox 3: Cat's Order is smaller",
         {score(11, Animal::Dog, 5), score(12, Animal::Cat, 3), score(13, Animal::Cat, 2),
          score(14, Animal::Fox, 3)},
         {AnimalRow(Animal::Dog, 8), AnimalRow(Animal::Fox, 1), AnimalRow(Animal::Cat, 2)},
         Animal::Cat},
        {"equal scores and Order: the earlier row",
         {score(11, Animal::Penguin, 2), score(12, Animal::Kame, 2)},
         {AnimalRow(Animal::Kame, 4), AnimalRow(Animal::Penguin, 4)},
         Animal::Kame},
        {"weight 0 makes a candidate with score 0",
         {score(11, Animal::Okapi, 0)},
         {AnimalRow(Animal::Dog, 1), AnimalRow(Animal::Okapi, 9)},
         Animal::Okapi},
        {"an animal without a row is no candidate",
         {score(11, Animal::Okapi, 2), Row(12, 17, 9)},
         {AnimalRow(Animal::Okapi, 6)},
         Animal::Okapi},
        {"the score beats the Order",
         {score(11, Animal::Suzume, 3), score(12, Animal::Kujira, 2)},
         {AnimalRow(Animal::Kujira, 1), AnimalRow(Animal::Suzume, 16)},
         Animal::Suzume},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestionService::SelectAnimal(Picked(c.answers), c.answers, c.animals), c.expected)
            << c.name;
    }
}

// An animal table alone is not enough: without answers, or with points only for an id the table
// lacks (17), there is nobody to choose.
TEST(SelectAnimalTest, NoCandidateOrAnUnknownAnswerFail) {
    std::vector<masterdata::MAnimalResultModel> animals = {AnimalRow(Animal::Dog, 1)};
    EXPECT_THROW(QuestionService::SelectAnimal({}, {}, animals), std::runtime_error);
    EXPECT_THROW(QuestionService::SelectAnimal(Picked({Row(11, 17, 3)}), {Row(11, 17, 3)}, animals),
                 std::runtime_error);
    EXPECT_THROW(QuestionService::SelectAnimal({{1, 99}}, {Row(11, 8, 3)}, animals), std::runtime_error);
}

// The colour repeats every six: (s - 1) % 6 + 1, so 6 gives 6, 7 starts again at 1 and 18 gives 6.
TEST(SelectColorTest, EverySumFromThreeToEighteen) {
    // s:          3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18
    const int expected[] = {3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    for (int s = 3; s <= 18; ++s) {
        // Spread the sum over the three values the way real answers can make it.
        int gender = s >= 15 ? 2 : 1;
        // Only what a month of 12 cannot hold goes to the blood type. For s = 18, gender 2 leaves
        // 16, so the blood type is 4 and the month 12; for s = 3 all three are 1.
        int bloodType = s - gender >= 13 ? s - gender - 12 : 1;
        int month = s - gender - bloodType;
        ASSERT_GE(month, 1);
        ASSERT_LE(month, 12);
        EXPECT_EQ(static_cast<int>(QuestionService::SelectColor(gender, month, bloodType)), expected[s - 3])
            << "s = " << s;
    }
    EXPECT_EQ(QuestionService::SelectColor(1, 3, 4), Color::Glasses); // 男性, ３月, O型
    EXPECT_EQ(QuestionService::SelectColor(2, 12, 3), Color::Barbel); // 女性, １２月, AB型
    EXPECT_EQ(QuestionService::SelectColor(1, 3, 2), Color::Sun);     // 男性, ３月, B型
}

} // namespace
} // namespace mivora::question
