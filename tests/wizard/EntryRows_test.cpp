// The rows of the wizard's grids: the entry row grows the grid only once it
// holds a name, the add-row button marks the new last row, and the entry
// row can never be deleted.
#include "wizard/EntryRows.h"

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"

namespace veltrano::test {
namespace {

TEST(EntryRows, TheEntryRowGrowsOnlyWithANameAndIsNeverDeleted) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    GridModel grid(7, 1);
    wizard::AttachEntryRows(grid, 2, "Please enter Partner name(Account Title)");
    grid.SetActiveCell(2, 1);
    grid.SetText(2, 1, "");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Partner name(Account Title)");
    EXPECT_EQ(grid.MaxRows(), 1);
    grid.SetText(3, 1, "25");  // another column of the entry row
    EXPECT_EQ(grid.MaxRows(), 1);
    grid.SetText(2, 1, "Ram");
    EXPECT_EQ(grid.MaxRows(), 2);
    grid.SetText(2, 2, "Shyam");
    EXPECT_EQ(grid.MaxRows(), 3);

    grid.SetActiveCell(2, 2);
    wizard::AddEntryRow(grid);
    EXPECT_EQ(wizard::DataTexts(grid, 2), (std::vector<std::string>{"Ram", "", "Shyam"}));
    EXPECT_EQ(grid.TabText(1, 4, 7, 4), "N\t\t\t\t\t\t0");

    grid.SetActiveCell(2, grid.MaxRows());
    wizard::DeleteEntryRow(grid, 2);  // the entry row stays
    EXPECT_EQ(grid.MaxRows(), 4);
    grid.SetActiveCell(3, 2);
    wizard::DeleteEntryRow(grid, 2);
    EXPECT_EQ(wizard::DataTexts(grid, 2), (std::vector<std::string>{"Ram", "Shyam"}));
    EXPECT_EQ(grid.ActiveCol(), 2);
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_EQ(prompt.Entries().size(), 1u);
}

}  // namespace
}  // namespace veltrano::test
