// The bulk product update on both engines: one transaction per save, a
// product that left the class skipped and listed, a failure at any row
// leaving every row unchanged, the grid giving back what it was given; and
// the widths the optional columns hand over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/ItemBulkRules.h"
#include "common/Error.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridModel.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Each test starts with three products in class 5 and one in class 6, which must stay out of every
// list read for class 5.
class ItemBulk : public DaTest {
protected:
    void SetUp() override {
        DaTest::SetUp();
        for (const char* code : {"B1", "B2", "B3"}) {
            Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ICNo", 5}, {"Price", 10.0}, {"ReorderLevel", 4.0}});
        }
        Insert(*Company(), "ItemMaster", {{"ItemCode", "C1"}, {"ICNo", 6}, {"Price", 10.0}});
    }
    Connection& Db() { return *Company()->Connection(); }
    // Puts the class into one string, such as "B1=10/4 " for price 10 and reorder level 4. It
    // reads the database again, so a product that has left the class drops out of the string.
    std::string Prices() {
        std::string out;
        for (const auto& row : ReadBulkRows(Db(), 5)) out += row.code + "=" + row.price + "/" + row.reorderLevel + " ";
        return out;
    }
};

TEST_P(ItemBulk, SavesEveryRowOfTheClassInOneGo) {
    auto rows = ReadBulkRows(Db(), 5);
    ASSERT_EQ(rows.size(), 3u);  // the other class's product is not listed
    rows[0].price = "12.5";
    rows[1].reorderLevel = "";  // a cleared cell saves as 0
    const auto result = SaveBulkRows(Db(), 5, rows);
    // B3 was not edited but counts as updated, because the total covers the rows written and not
    // the rows changed.
    EXPECT_EQ(BulkSummary(result), "Bulk update successful. Total Update: 3; Total Skip: 0");
    EXPECT_TRUE(BulkSkippedMessages(result).empty());
    EXPECT_EQ(Prices(), "B1=12.5/4 B2=10/0 B3=10/4 ");
}

TEST_P(ItemBulk, ProductsGoneFromTheClassAreToldRowByRow) {
    auto rows = ReadBulkRows(Db(), 5);
    // B1 moves to another class and B3 disappears after the rows were read. Both are skipped
    // without an error, and B2 is still saved.
    Db().Execute("UPDATE \"ItemMaster\" SET \"ICNo\" = 6 WHERE \"ItemCode\" = 'B1'");
    Db().Execute("DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'B3'");
    rows[1].price = "11";
    const auto result = SaveBulkRows(Db(), 5, rows);
    EXPECT_EQ(BulkSummary(result), "Bulk update successful. Total Update: 1; Total Skip: 2");
    // Row numbers are positions in the list handed in, counted from 1, so skipping B1 does not
    // renumber B3.
    EXPECT_EQ(BulkSkippedMessages(result),
              (std::vector<std::string>{"Item in Row No. 1 is not present.", "Item in Row No. 3 is not present."}));
    EXPECT_EQ(Prices(), "B2=11/4 ");
}

TEST_P(ItemBulk, AFailureAtTheThirdRowLeavesAllThreeUnchanged) {
    auto rows = ReadBulkRows(Db(), 5);
    for (auto& row : rows) row.price = "99";
    // Another user saved the third product after the grid was filled.
    Db().Execute("UPDATE \"ItemMaster\" SET \"ChangeCount\" = \"ChangeCount\" + 1 WHERE \"ItemCode\" = 'B3'");
    try {
        SaveBulkRows(Db(), 5, rows);
        ADD_FAILURE() << "the save went through";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrChangedSinceDisplay);
    }
    // B1 and B2 come before the failing row, so a price of 99 on either would mean that part of
    // the save was kept.
    EXPECT_EQ(Prices(), "B1=10/4 B2=10/4 B3=10/4 ");
    // A transaction left open here would swallow the next save on this connection.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_P(ItemBulk, TheGridWritesBackWhatItShowsUnlessTypedOver) {
    Db().Execute("UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 12.345, \"MinOrdQty\" = 7");
    GridModel grid(kBulkColumns, 0);
    SetUpBulkGrid(grid);
    // Kept because BulkRowsOfGrid needs the rows as read next to the grid: a cell nobody typed in
    // gives back its original value, not the rounded text.
    const auto shown = ReadBulkRows(Db(), 5);
    ShowBulkRows(grid, shown);
    ASSERT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.Text(6, 1), "12.35");  // shown with two decimals
    EXPECT_FALSE(grid.TypeText(1, 1, "X9"));  // code, name and unit are locked
    EXPECT_TRUE(grid.TypeText(4, 1, "1.234"));  // kept as shown, to two decimals
    EXPECT_EQ(grid.Text(4, 1), "1.23");
    EXPECT_FALSE(grid.TypeText(5, 1, "2.5"));
    EXPECT_FALSE(grid.TypeText(8, 1, "-1"));
    EXPECT_TRUE(grid.TypeText(4, 2, "99999999.99"));
    EXPECT_TRUE(grid.TypeText(9, 3, ""));
    const auto result = SaveBulkRows(Db(), 5, BulkRowsOfGrid(grid, shown));
    EXPECT_EQ(result.updated, 3);
    // The cells show 12.35, yet all three rows must still hold 12.345.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"ItemMaster\" WHERE \"ICNo\" = 5 AND \"PurchasePrice\" = 12.345")
                  .AsInt(),
              3);
    EXPECT_EQ(Db().Scalar("SELECT \"Price\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'B2'").AsDouble(),
              99999999.99);
    // The cleared cell is stored as 0, while the untouched one of B1 below keeps its 7.
    EXPECT_EQ(Db().Scalar("SELECT \"MinOrdQty\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'B3'").AsDouble(), 0);
    EXPECT_EQ(Db().Scalar("SELECT \"MinOrdQty\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'B1'").AsDouble(), 7);
}

DA_ON_BOTH_ENGINES(ItemBulk);

TEST(ItemBulkLayout, HiddenColumnsHandTheirWidthToNameOrCode) {
    const struct {
        bool name, reorder, minOrd;
        // Expected widths of columns 1 and 2. A hidden reorder column gives 5.5 to the name
        // (18.625 to 24.125), and a hidden minimum order column another 6.125 (to 30.25). With the
        // name hidden the code takes its share: 10.375 + 18.625 = 29.
        double code, nameWidth;
    } cases[] = {
        {true, true, true, 10.375, 18.625},  {true, false, true, 10.375, 24.125},
        {true, false, false, 10.375, 30.25}, {false, true, true, 29, 0},
        {false, false, false, 40.625, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << c.reorder << c.minOrd);
        GridModel grid(kBulkColumns, 0);
        SetUpBulkGrid(grid);
        ApplyBulkColumnLayout(grid, c.name, c.reorder, c.minOrd);
        EXPECT_EQ(grid.ColumnWidth(1), c.code);
        EXPECT_EQ(grid.IsColumnHidden(2), !c.name);
        // For a hidden name column the table's 0 is only a filler, so no width is compared.
        if (c.name) {
            EXPECT_EQ(grid.ColumnWidth(2), c.nameWidth);
        }
        EXPECT_EQ(grid.IsColumnHidden(8), !c.reorder);
        EXPECT_EQ(grid.IsColumnHidden(9), !c.minOrd);
        // What the four columns share stays the same.
        double total = 0;
        for (int col : {1, 2, 8, 9})
            if (!grid.IsColumnHidden(col)) total += grid.ColumnWidth(col);
        // Exact comparison works because all the widths are whole eighths, which a double holds
        // and adds without rounding.
        EXPECT_EQ(total, 40.625);
    }
}

}  // namespace
}  // namespace veltrano::test
