// The bulk product update on both engines: one transaction per save, a
// product that left the class skipped and listed, a failure at any row
// leaving every row unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/ItemBulkRules.h"
#include "common/Error.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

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
    EXPECT_EQ(BulkSummary(result), "Bulk update successful. Total Update: 3; Total Skip: 0");
    EXPECT_EQ(BulkSkippedMessage(result), "");
    EXPECT_EQ(Prices(), "B1=12.5/4 B2=10/0 B3=10/4 ");
}

TEST_P(ItemBulk, ProductsGoneFromTheClassAreListedOnce) {
    auto rows = ReadBulkRows(Db(), 5);
    Db().Execute("UPDATE \"ItemMaster\" SET \"ICNo\" = 6 WHERE \"ItemCode\" = 'B1'");
    Db().Execute("DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'B3'");
    rows[1].price = "11";
    const auto result = SaveBulkRows(Db(), 5, rows);
    EXPECT_EQ(BulkSummary(result), "Bulk update successful. Total Update: 1; Total Skip: 2");
    EXPECT_EQ(BulkSkippedMessage(result), "Item in Row No. 1, 3 is not present.");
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
    EXPECT_EQ(Prices(), "B1=10/4 B2=10/4 B3=10/4 ");
    EXPECT_FALSE(Db().InTransaction());
}

DA_ON_BOTH_ENGINES(ItemBulk);

}  // namespace
}  // namespace veltrano::test
