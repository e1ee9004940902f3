// Feature templates on both engines: lines renumbered from 1 on every
// save, an empty size stored as 0, a failed save keeping the old template,
// the dialog's order by kind; and the definition grid's entry row, deletes
// and moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/SpecTemplate.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridModel.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Saves templates through the rules and reads the table back with plain SQL, so the stored
// letters, numbering and sizes are checked apart from the code that reads a template. Category 7
// is the one under test.
class SpecTemplate : public DaTest {
protected:
    Connection& Db() { return *Company()->Connection(); }
    std::string Stored(int category) {
        std::string out;
        Recordset rs = Db().Query("SELECT \"Sequence\", \"SpecsTitle\", \"BasicOrAddl\", \"DataType\", \"Size\" FROM "
                                  "\"Specs\" WHERE \"AttributeNo\" = ? ORDER BY \"Sequence\"",
                                  {Value(category)});
        for (; !rs.Eof(); rs.MoveNext()) {
            // Kind and type are joined without a separator, so a basic character line of size 10
            // at place 1 reads 1:Colour:BC:10 and a space.
            out += rs.Field(0).AsText() + ":" + rs.Field(1).AsText() + ":" + rs.Field(2).AsText() +
                   rs.Field(3).AsText() + ":" + rs.Field(4).AsText() + " ";
        }
        return out;
    }
};

TEST_P(SpecTemplate, SavesLinesInGridOrderFromOne) {
    // An older line at sequence 9 that the save must replace; were it only added to, Old would
    // still show up in Stored.
    Db().Execute("INSERT INTO \"Specs\" (\"AttributeNo\", \"Sequence\", \"SpecsTitle\") VALUES (7, 9, 'Old')");
    const std::vector<SpecTemplateLine> lines = {
        {"Colour", "Basic", "Character", "10"},
        {"Weight", "Basic", "Numeric", "6.2"},
        {"Note", "Additional", "Character", ""},
        {"", "", "", ""},  // the grid's entry row
    };
    // Four lines go in and three are counted, because the last one, with an empty title, is not
    // stored.
    EXPECT_EQ(SaveSpecTemplate(Db(), 7, lines), 3);
    // Basic and Numeric are reduced to their first letters, and the size 6.2 comes back as the
    // same text on both engines.
    EXPECT_EQ(Stored(7), "1:Colour:BC:10 2:Weight:BN:6.2 3:Note:AC:0 ");
    const auto back = ReadSpecTemplate(Db(), 7);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].size, "6.2");
}

TEST_P(SpecTemplate, ALastRowTitledWithBlanksIsStoredAsTyped) {
    // The entry row is gone (deleted by the user): the blank title is a line.
    const std::vector<SpecTemplateLine> lines = {{"Colour", "Basic", "Character", "10"},
                                                 {"  ", "Additional", "Numeric", "5"}};
    // Two blanks are not an empty title, so the last line counts here and keeps its blanks.
    EXPECT_EQ(SaveSpecTemplate(Db(), 7, lines), 2);
    EXPECT_EQ(Stored(7), "1:Colour:BC:10 2:  :AN:5 ");
}

TEST_P(SpecTemplate, AFailedSaveKeepsTheOldTemplate) {
    const std::vector<SpecTemplateLine> old = {{"Colour", "B", "C", "10"}};
    SaveSpecTemplate(Db(), 7, old);
    // The good Grade line stands before the 101 character title, so a save that wrote line by line
    // without undoing would leave Grade behind in place of Colour.
    const std::vector<SpecTemplateLine> tooLong = {{"Grade", "B", "C", "5"}, {std::string(101, 'x'), "B", "C", "5"}};
    EXPECT_THROW(SaveSpecTemplate(Db(), 7, tooLong), Error);
    EXPECT_EQ(Stored(7), "1:Colour:BC:10 ");
}

TEST_P(SpecTemplate, TheDialogOrderPutsLinesWithoutAKindFirstThenAdditionalThenBasic) {
    Db().Execute("INSERT INTO \"Specs\" (\"AttributeNo\", \"Sequence\", \"SpecsTitle\", \"BasicOrAddl\") VALUES "
                 "(7, 1, 'b1', 'B'), (7, 2, 'a1', 'A'), (7, 3, 'n1', NULL), (7, 4, 'b2', 'B'), (7, 5, 'e1', ''), "
                 "(7, 6, 'a2', 'A'), (8, 1, 'other', 'B')");
    std::string order;
    // NULL and empty kinds rank together, so n1 and e1 keep their sequence order, 3 before 5.
    // Engines differ in where a plain sort puts NULL, which is why both forms are tried. Category
    // 8 must stay out.
    for (const auto& line : ReadSpecTemplate(Db(), 7, SpecOrder::KindThenSequence)) order += line.title + " ";
    EXPECT_EQ(order, "n1 e1 a1 a2 b1 b2 ");
}

DA_ON_BOTH_ENGINES(SpecTemplate);

// Every row closes with a bar, so an empty entry row shows as a second bar at the end: a|b|| is
// two lines and the entry row.
std::string Titles(const GridModel& grid) {
    std::string out;
    for (int r = 1; r <= grid.MaxRows(); ++r) out += grid.Text(1, r) + "|";
    return out;
}

TEST(SpecTemplateGrid, ShowsTheLinesAboveAnEntryRowThatGrowsOnATitle) {
    GridModel grid(4, 1);
    SetUpSpecsGrid(grid);
    // The entry row grows through this change event, so a grid without the handler would stay at
    // four rows below. The lambda refers to the grid itself and must not outlive it.
    grid.Events().change = [&grid](int col, int row) { SpecsGridChanged(grid, col, row); };
    const std::vector<SpecTemplateLine> lines = {
        {"Colour", "B", "C", "10"}, {" Grade ", "A", "N", "6.2"}, {"Note", "", "", "0"}};
    ShowSpecTemplate(grid, lines);
    // A line without kind or type is shown as Additional and Numeric, and sizes get two decimals.
    // The entry row stays wholly empty.
    EXPECT_EQ(grid.TabText(1, 1, 4, 4), "Colour\tBasic\tCharacter\t10.00\n"
                                        " Grade \tAdditional\tNumeric\t6.20\n"
                                        "Note\tAdditional\tNumeric\t0.00\n"
                                        "\t\t\t");
    // Kind, type or size in the entry row add no row; a title does.
    EXPECT_TRUE(grid.TypeText(2, 4, "Basic"));
    EXPECT_TRUE(grid.TypeText(4, 4, "5"));
    // A refused entry leaves the cell as it was: the 5 typed before is still there when the lines
    // are read back.
    EXPECT_FALSE(grid.TypeText(4, 4, "100"));
    EXPECT_EQ(grid.MaxRows(), 4);
    EXPECT_TRUE(grid.TypeText(1, 4, "Weight"));
    EXPECT_EQ(grid.MaxRows(), 5);
    EXPECT_TRUE(grid.TypeText(1, 2, "Grade"));  // not the last row
    EXPECT_EQ(grid.MaxRows(), 5);

    // Read back as the save takes it: blanks kept, an empty size empty.
    const auto back = SpecTemplateLinesOf(grid);
    // The entry row is among the five lines; leaving it out is the save's work, not this
    // function's.
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[3].title, "Weight");
    EXPECT_EQ(back[3].basicOrAddl, "Basic");
    // The type was never chosen in this row, and it is read as empty, without the Numeric that a
    // shown line gets.
    EXPECT_EQ(back[3].dataType, "");
    EXPECT_EQ(back[3].size, "5");
    EXPECT_EQ(back[4].size, "");

    DeleteSpecsRow(grid, 1);
    // Row 2 was retyped without its blanks above, hence Grade and not the padded title.
    EXPECT_EQ(Titles(grid), "Grade|Note|Weight||");
    // Even the entry row can go, which leaves a grid whose last row is a real line, the case the
    // blank title test saves.
    DeleteSpecsRow(grid, 4);  // the entry row itself
    EXPECT_EQ(Titles(grid), "Grade|Note|Weight|");
}

TEST(SpecTemplateGrid, MovesSwapWithTheNeighbourAndDropBlankRows) {
    const struct {
        const char* name;
        std::vector<const char*> titles;  // the entry row follows
        // Counted from 1 in the grid as first shown, blank rows included.
        int activeRow;
        bool down;
        const char* after;
        int activeAfter;
    } cases[] = {
        {"row 1 up stays", {"a", "b", "c"}, 1, false, "a|b|c||", 1},
        {"row 2 up", {"a", "b", "c"}, 2, false, "b|a|c||", 1},
        {"row 1 down", {"a", "b", "c"}, 1, true, "b|a|c||", 2},
        {"last line down", {"a", "b", "c"}, 3, true, "a|b|c||", 4},
        {"blank rows go", {"a", "", "b", " ", "c"}, 5, false, "a|b|c||", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpecTemplateLine> lines;
        for (const char* t : c.titles) lines.push_back({t, "B", "C", "1"});
        GridModel grid(4, 1);
        SetUpSpecsGrid(grid);
        ShowSpecTemplate(grid, lines);
        // Column 3 is active, not the title, to show that a move changes the row and leaves the
        // column alone.
        ASSERT_TRUE(grid.SetActiveCell(3, c.activeRow));
        MoveSpecsRow(grid, c.down);
        EXPECT_EQ(Titles(grid), c.after);
        EXPECT_EQ(grid.ActiveRow(), c.activeAfter);
        EXPECT_EQ(grid.ActiveCol(), 3);
    }
}

}  // namespace
}  // namespace veltrano::test
