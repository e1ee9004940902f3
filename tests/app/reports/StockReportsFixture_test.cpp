// The shared stock company as the writers stored it: what each receipt line
// and lot holds and what the despatches drew on it, the bills' value rows,
// and the despatch saved at 14:00 keeping its time of day.
#include <gtest/gtest.h>

#include "tests/app/reports/StockReportsFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

using StockReportsFixtureTest = StockReportsTest;

TEST_P(StockReportsFixtureTest, LinesLotsDrawsAndValueRowsReadBack) {
    const std::string drawn =
        "(SELECT SUM(o.\"Quantity\") FROM \"StockOut2In\" o WHERE o.\"StockItemInId\" = \"StockItem\".\"StockItemId\")";
    const std::string valued =
        "(SELECT SUM(v.\"Quantity\" * v.\"NetRate\") FROM \"StockItemValue\" v WHERE v.\"StockItemId\" = "
        "\"StockItem\".\"StockItemId\")";
    struct Case {
        const char* line;
        const char* expected;  // stock, item, quantity, drawn, net value billed
    };
    for (const Case& c : {Case{"L1", "R1|IT1|100|100|5000"}, Case{"L2", "R2|IT1|60|30|2200"},
                          Case{"L3", "R2|IT2|200|-|-"}, Case{"D2-2", "D2|IT1|10|-|-"}}) {
        EXPECT_EQ(RowText(*Company(), "StockItem",
                          ("\"StockId\", \"ItemCode\", \"Quantity\", " + drawn + ", " + valued).c_str(),
                          "\"StockItemId\" = ?", {c.line}),
                  c.expected)
            << c.line;
    }
    EXPECT_EQ(RowText(*Company(), "StockItemLot",
                      "\"LotNo\", \"Quantity\", (SELECT SUM(d.\"Quantity\") FROM \"StockOutItemLot\" d WHERE "
                      "d.\"StockLotID\" = \"StockItemLot\".\"StockLotId\")",
                      "\"StockItemId\" = ? AND \"LotNo\" = ?", {"L2", "A"}),
              "A|30|10");
    EXPECT_EQ(RowText(*Company(), "StockOutward", "\"DONo\", \"DODate\", \"HasComDtls\"", "\"StockID\" = ?", {"D3"}),
              "DO-D3|2007-07-05|1");
    EXPECT_EQ(RowText(*Company(), "Stock", "\"StockID\"", "\"DocDate\" > ? AND \"DocDate\" < ?",
                      {Value(SqlDate::Ymd(2007, 6, 10)), Value(SqlDate::Ymd(2007, 6, 11))}),
              "D2");
    EXPECT_EQ(RowText(*Company(), "InvoiceDetail", "\"InvoiceNo\", \"Quantity\"", "\"StockItemId\" = ?", {"D1-1"}),
              "S1|70");
}

DA_ON_BOTH_ENGINES(StockReportsFixtureTest);

}  // namespace
}  // namespace veltrano::test
