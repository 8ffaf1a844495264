#include "title/ReviewRule.h"

#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mivora::title {
namespace {

using userdata::ReviewTypes;

struct RuleCase {
    ReviewTypes stored;
    int exeCount;
    std::optional<ReviewTypes> next;
    bool show;
};

// Every state with the counts that decide it, on both sides of each boundary.
const std::vector<RuleCase> RuleCases = {
    {ReviewTypes::None, 0, ReviewTypes::Show, false},
    {ReviewTypes::None, 7, ReviewTypes::Show, false},
    {ReviewTypes::Show, 0, std::nullopt, true},
    {ReviewTypes::Show, 4, std::nullopt, true},
    {ReviewTypes::Wrote, 0, std::nullopt, false},
    {ReviewTypes::Wrote, 5, std::nullopt, false},
    // 0 counts as a multiple of 5: a user who declined and restarted without playing is asked again.
    {ReviewTypes::Block, 0, ReviewTypes::Show, false},
    {ReviewTypes::Block, 1, std::nullopt, false},
    {ReviewTypes::Block, 4, std::nullopt, false},
    {ReviewTypes::Block, 5, ReviewTypes::Show, false},
    {ReviewTypes::Block, 10, ReviewTypes::Show, false},
    {ReviewTypes::Later, 0, std::nullopt, false},
    {ReviewTypes::Later, 1, ReviewTypes::Show, false},
    {ReviewTypes::Later, 2, std::nullopt, false},
    {ReviewTypes::Later, 3, ReviewTypes::Show, false},
    // A number the record should not hold is left alone.
    {static_cast<ReviewTypes>(9), 1, std::nullopt, false},
    {static_cast<ReviewTypes>(-1), 0, std::nullopt, false},
};

TEST(ReviewRuleTest, DecidesEveryStateByItsCount) {
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(userdata::ReviewTypesName(c.stored) + " with ExeCount " + std::to_string(c.exeCount));
        ReviewRule::Decision decision = ReviewRule::Decide(c.stored, c.exeCount);
        EXPECT_EQ(decision.next, c.next);
        EXPECT_EQ(decision.showDialog, c.show);
    }
}

// The rule against the real record: a change is written through, and a dialog opens only at
// the visit after the one that made it due.
class ReviewRuleRecordTest : public ::testing::Test {
protected:
    // One visit of the home screen: a fresh Database reads the record, as the screen does.
    bool Wake() {
        userdata::Database database;
        return ReviewRule::Apply(database.UUser());
    }
    userdata::UUser Stored() {
        userdata::Database database;
        return database.UUser();
    }
    void Set(ReviewTypes type, int count) {
        userdata::Database database;
        database.UUser().ReviewType(type);
        database.UUser().ExeCount(count);
    }

    testing::TempDataFolder folder;
};

TEST_F(ReviewRuleRecordTest, NewUserIsAskedFirstAtTheSecondVisit) {
    EXPECT_FALSE(Wake());
    EXPECT_EQ(Stored().ReviewType(), ReviewTypes::Show);
    EXPECT_TRUE(Wake());
    EXPECT_TRUE(Wake());
    EXPECT_EQ(Stored().ReviewType(), ReviewTypes::Show);
}

TEST_F(ReviewRuleRecordTest, LaterWaitsForAnOddCountThenAsksAtTheNextVisit) {
    Set(ReviewTypes::Later, 2);
    EXPECT_FALSE(Wake());
    EXPECT_EQ(Stored().ReviewType(), ReviewTypes::Later);
    Set(ReviewTypes::Later, 3);
    EXPECT_FALSE(Wake());
    EXPECT_EQ(Stored().ReviewType(), ReviewTypes::Show);
    EXPECT_TRUE(Wake());
}

TEST_F(ReviewRuleRecordTest, BlockWithNoDiagnosisYetBecomesDueAgain) {
    Set(ReviewTypes::Block, 0);
    EXPECT_FALSE(Wake());
    EXPECT_EQ(Stored().ReviewType(), ReviewTypes::Show);
    EXPECT_TRUE(Wake());
}

TEST_F(ReviewRuleRecordTest, WroteIsFinal) {
    for (int count : {0, 1, 5, 10}) {
        Set(ReviewTypes::Wrote, count);
        EXPECT_FALSE(Wake());
        EXPECT_EQ(Stored().ReviewType(), ReviewTypes::Wrote);
    }
}

} // namespace
} // namespace mivora::title
