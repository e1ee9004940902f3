// The product feature grid: lines placed by kind, value cells locked
// beside no title and held to their line's type and size, and the texts
// rebuilt from the grid (unchanged when nothing was typed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/ItemSpecsRules.h"
#include "platform/grid/GridModel.h"

namespace veltrano::test {
namespace {

// Lines in the dialog's order: no kind, then "A", then "B".
std::vector<SpecTemplateLine> Lines(int none, int addl, int basic) {
    std::vector<SpecTemplateLine> lines;
    for (int i = 1; i <= none; ++i) lines.push_back({"n" + std::to_string(i), "", "", "10"});
    for (int i = 1; i <= addl; ++i) lines.push_back({"a" + std::to_string(i), "A", "C", "10"});
    for (int i = 1; i <= basic; ++i) lines.push_back({"b" + std::to_string(i), "B", "C", "10"});
    return lines;
}

TEST(ItemSpecsGrid, PlacesBasicLinesLeftAndTheOthersRight) {
    const struct {
        int none, addl, basic;
        const char* left;   // basic titles, "-" for a locked value cell
        const char* right;  // other titles
    } cases[] = {
        {0, 1, 3, "b1 b2 b3 ", "a1 - - "},
        {0, 3, 1, "b1 - - ", "a1 a2 a3 "},
        {1, 1, 1, "b1 - ", "n1 a1 "},
        {0, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.none << c.addl << c.basic);
        GridModel grid(6, 0);
        SetUpItemSpecsGrid(grid);
        BuildItemSpecsGrid(grid, Lines(c.none, c.addl, c.basic), "", "");
        std::string left, right;
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            left += (grid.IsLocked(3, r) ? std::string("-") : grid.Text(2, r)) + " ";
            right += (grid.IsLocked(6, r) ? std::string("-") : grid.Text(5, r)) + " ";
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        const auto texts = ItemSpecTextsOf(grid);
        EXPECT_EQ(texts.basic + texts.addl, "");
    }
}

TEST(ItemSpecsGrid, TextsComeBackUnchangedAndTakeWhatIsTyped) {
    const std::vector<SpecTemplateLine> lines = {
        {"Finish", "A", "C", "10"}, {"Colour", "B", "C", "10"}, {"Weight", "B", "N", "6.2"}, {"Pieces", "B", "", "5"}};
    GridModel grid(6, 0);
    SetUpItemSpecsGrid(grid);
    BuildItemSpecsGrid(grid, lines, ":Colour:Red,:Weight:12.5,:Dropped:x,", ":Finish:Matt, satin,");
    EXPECT_EQ(grid.Text(3, 2), "12.50");
    auto texts = ItemSpecTextsOf(grid);
    EXPECT_EQ(texts.basic, ":Colour:Red,:Weight:12.5,");  // a title outside the template goes
    EXPECT_EQ(texts.addl, ":Finish:Matt, satin,");

    const struct {
        int col, row;
        const char* typed;
        bool accepted;
    } cases[] = {
        {3, 2, "999999", true},    {3, 2, "999999.5", false}, {3, 2, "1000000", false}, {3, 2, "1.234", true},
        {3, 2, "-1", false},        {3, 2, "123.45", true},
        {3, 3, "99999", true},      {3, 3, "2.5", false},     {3, 1, "  Blue", true},  {3, 1, "Light blue", true},
        {3, 1, "Light blue!", false}, {6, 2, "x", false},  // beside no title
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(grid.TypeText(c.col, c.row, c.typed), c.accepted);
    }
    ASSERT_TRUE(grid.TypeText(3, 1, "  Blue"));
    ASSERT_TRUE(grid.TypeText(3, 3, " "));
    texts = ItemSpecTextsOf(grid);
    EXPECT_EQ(texts.basic, ":Colour:  Blue,:Weight:123.45,");  // blanks kept, a blank value left out
}

}  // namespace
}  // namespace veltrano::test
