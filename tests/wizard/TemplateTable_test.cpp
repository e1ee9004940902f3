// The template reader: columns by name in any case, quoted fields, and the
// failures that name file, line and column.
#include "wizard/TemplateTable.h"

#include <gtest/gtest.h>

#include "common/Error.h"

namespace veltrano::wizard {
namespace {

// Returns the text of the Error thrown by Required or Whole and drops any value read. If nothing
// is thrown, the "no failure" text makes the caller's comparison fail readably.
std::string FailureOf(const TemplateTable& table, std::size_t row, const char* column, bool required) {
    try {
        if (required) {
            table.Required(row, column);
        } else {
            table.Whole(row, column);
        }
    } catch (const Error& e) {
        return e.Description();
    }
    return "no failure";
}

TEST(TemplateTable, ReadsColumnsByNameInAnyCaseWithQuotedFields) {
    // One input mixes a byte order mark, a padded header, both line endings, and a quoted field
    // holding a comma and doubled quotes. The N of Name ends the \xBF escape, which a hex digit
    // there would extend.
    const auto table = TemplateTable::Parse(
        "\xEF\xBB\xBFName, Rate ,Code\r\n\"Partner`s, \"\"Capital\"\"\",12.5,CP\r\n\nplain,,X\n", "t.csv");
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.Text(0, "NAME"), "Partner`s, \"Capital\"");
    EXPECT_EQ(table.Text(0, "rate"), "12.5");
    EXPECT_EQ(table.Text(1, "Name"), "plain");
    EXPECT_EQ(table.Text(1, "Rate"), "");
    EXPECT_EQ(table.LineOf(1), 4u);  // the blank line is passed over, not counted away
}

TEST(TemplateTable, FailuresNameFileLineAndColumn) {
    const auto table = TemplateTable::Parse("code,crdr,flag\nCP,,yes\nCL,x1,1\n", "Partner_ship.csv");
    EXPECT_EQ(FailureOf(table, 0, "crdr", true), "Partner_ship.csv, line 2, column \"crdr\": the cell is empty");
    EXPECT_EQ(FailureOf(table, 1, "crdr", false), "Partner_ship.csv, line 3, column \"crdr\": not a whole number");
    // A missing column concerns the whole table, so this message carries no line number.
    EXPECT_EQ(FailureOf(table, 0, "onemany", true), "Partner_ship.csv: the column \"onemany\" is missing");
    EXPECT_THROW(table.Flag(0, "flag"), Error);
    EXPECT_TRUE(table.Flag(1, "flag"));
    // The quote is still open when the input ends.
    EXPECT_THROW(TemplateTable::Parse("a,b\n\"open,1\n", "x.csv"), Error);
    EXPECT_THROW(TemplateTable::Load("/nonexistent/Partner_ship.csv"), Error);
    try {
        // In UTF-8 the byte E9 must be followed by two continuation bytes, but a newline follows.
        TemplateTable::Parse("code,name\nCP,Caf\xe9\n", "Category.csv");
        ADD_FAILURE() << "Latin-1 bytes read";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(),
                  "Line 2 of Category.csv holds characters that are not UTF-8 text: nothing was imported.");
    }
}

}  // namespace
}  // namespace veltrano::wizard
