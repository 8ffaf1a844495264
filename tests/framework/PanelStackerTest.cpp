/*
 * Checks the history of shown and hidden panels that PanelStacker keeps: opposite changes cancel,
 * records pushed as a group pop together, and a history can be exported and imported into another
 * stacker.
 */
#include "framework/PanelStacker.h"

#include <gtest/gtest.h>

namespace mivora::framework {
namespace {

PanelStacker::Stack StackOf(const std::string& name, bool show) {
    PanelStacker::Stack s;
    s.PanelName(name);
    s.IsShow(show);
    return s;
}

TEST(PanelStackerTest, OppositeChangesCancelAndEqualOnesStack) {
    PanelStacker stacker;
    stacker.Push("A", true);
    stacker.Push("A", false);
    EXPECT_FALSE(stacker.HasHistories());
    // An empty history exports as null, not as an empty list, so callers must test the pointer
    // before using it.
    EXPECT_EQ(stacker.ExportHistories(), nullptr);

    stacker.Push("A", true);
    stacker.Push("A", true);
    stacker.Push("A", false);
    auto left = stacker.ExportHistories();
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ(left->at(0).HistoryId(), 4); // ids 3 and 4 were pushed; the older one went
}

TEST(PanelStackerTest, GroupPushPopsTogetherInOrder) {
    PanelStacker stacker;
    EXPECT_EQ(stacker.Pop(), nullptr);
    stacker.Push(std::vector<PanelStacker::Stack>{StackOf("A", true), StackOf("B", true)});
    auto group = stacker.Pop();
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ(group->at(0).Name(), "A");
    EXPECT_EQ(group->at(1).Name(), "B");
    EXPECT_FALSE(stacker.HasHistories());
}

TEST(PanelStackerTest, ImportKeepsTheStackIdSoANewPushSharesGroupOne) {
    PanelStacker source;
    source.Push("A", true);
    source.Push("B", true);
    source.Push("C", true);
    PanelStacker stacker;
    stacker.ImportHistories(source.ExportHistories());
    // A, B and C were pushed singly as groups 1, 2 and 3, but the import leaves the counter at 0.
    // D therefore becomes group 1 and pops together with A, while B and C are not returned.
    EXPECT_EQ(stacker.CurrentStackId(), 0);
    stacker.Push("D", true);
    auto popped = stacker.Pop();
    ASSERT_EQ(popped->size(), 2u);
    EXPECT_EQ(popped->at(0).Name(), "A");
    EXPECT_EQ(popped->at(1).Name(), "D");
    stacker.ImportHistories(nullptr);
}

TEST(PanelStackerTest, ExportIsDetachedButSharesData) {
    PanelStacker stacker;
    stacker.Push("A", true);
    auto shared = std::make_shared<int>(7);
    stacker.SetPanelData("A", shared);
    // Data for a name with no record adds nothing: the export still holds one entry.
    stacker.SetPanelData("Nobody", 1);
    auto exported = stacker.ExportHistories();
    // Cancels A in the stacker only; the exported list keeps its record and the same data pointer.
    stacker.Push("A", false);
    ASSERT_EQ(exported->size(), 1u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(exported->at(0).Data()).get(), shared.get());
}

TEST(PanelStackerTest, DumpsOneLinePerRecordBetweenRules) {
    PanelStacker stacker;
    stacker.Push("A", true);
    EXPECT_EQ(stacker.ToString(), "********************\n[1, A, True, ]\n********************\n");
}

} // namespace
} // namespace mivora::framework
