// The entry row every wizard grid shares: growth on a typed name, the
// refusal of an empty one, the add-row and delete-row buttons and the rows a
// template keeps.
#include "wizard/EntryRows.h"

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"
#include "platform/grid/GridModel.h"

namespace veltrano::wizard {
namespace {

class EntryRowsTest : public ::testing::Test {
protected:
    EntryRowsTest() {
        grid.Events().change = [this](int col, int row) { last = rows.Changed(col, row); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 1; row <= grid.MaxRows(); ++row) names.push_back(grid.Text(2, row));
        return names;
    }

    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    GridModel grid{4, 1};
    EntryRows rows{grid, 2, "Please enter Partner name(Account Title)"};
    EntryRows::Change last = EntryRows::Change::Elsewhere;
};

TEST_F(EntryRowsTest, TypedNameGrowsTheGridAndAnEmptyOneIsRefused) {
    ASSERT_TRUE(grid.TypeText(2, 1, "Ram"));
    EXPECT_EQ(last, EntryRows::Change::Grew);
    EXPECT_EQ(rows.DataRows(), 1);
    grid.TypeText(3, 2, "25");  // not the name column: nothing
    EXPECT_EQ(last, EntryRows::Change::Elsewhere);
    grid.TypeText(2, 1, "");  // a data row's name: no message here
    EXPECT_EQ(last, EntryRows::Change::Elsewhere);
    grid.TypeText(2, 2, "  ");
    EXPECT_EQ(last, EntryRows::Change::NameMissing);
    EXPECT_EQ(prompt.LastMessage(), "Please enter Partner name(Account Title)");
    EXPECT_EQ(grid.MaxRows(), 2);
    // A grid whose steps take blanks for a name grows on them, and one that
    // leaves every name to its step's check grows on an empty one too.
    rows.SetNameRule(EntryRows::NameRule::Empty);
    grid.TypeText(2, 2, "  ");
    EXPECT_EQ(last, EntryRows::Change::Grew);
    grid.TypeText(2, 3, "");
    EXPECT_EQ(last, EntryRows::Change::NameMissing);
    rows.SetNameRule(EntryRows::NameRule::None);
    const std::size_t messages = prompt.Count(RecordingPrompt::Kind::Message);
    grid.TypeText(2, 3, "");
    EXPECT_EQ(last, EntryRows::Change::Grew);
    EXPECT_EQ(grid.MaxRows(), 4);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), messages);
}

TEST_F(EntryRowsTest, AddInsertsBeforeTheActiveRowAndDeleteNeverTakesTheEntryRow) {
    grid.TypeText(2, 1, "A");
    grid.TypeText(2, 2, "B");
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B", ""}));
    grid.TypeText(3, 3, "25");  // left in the entry row
    grid.SetActiveCell(2, 2);
    rows.AddRow();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "", "B", ""}));
    EXPECT_EQ(grid.TabText(1, 4, 4, 4), "N\t\t\t");

    grid.SetActiveCell(3, 4);  // the entry row
    EXPECT_FALSE(rows.DeleteRow());
    EXPECT_EQ(grid.MaxRows(), 4);
    EXPECT_EQ(grid.ActiveCol(), 2);
    grid.SetActiveCell(3, 1);
    EXPECT_TRUE(rows.DeleteRow());
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "B", ""}));
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_EQ(grid.ActiveCol(), 2);

    // A grid keeping the three rows a template loaded deletes only rows
    // beyond them, whichever data row is active.
    rows.KeepRows(3);
    EXPECT_FALSE(rows.DeleteRow());
    rows.AddRow();
    grid.SetActiveCell(2, 2);
    EXPECT_TRUE(rows.DeleteRow());
    EXPECT_FALSE(rows.DeleteRow());
    EXPECT_EQ(grid.MaxRows(), 3);
}

}  // namespace
}  // namespace veltrano::wizard
