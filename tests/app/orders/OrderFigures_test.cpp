// The figures of order lines as the grids show them (the purchase order's
// rounded discounted rate, the totals, the sales order's rate difference
// and the percentage commission that follows the total), the number styles
// of both orders, and the reorder proposal and list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/orders/OrderFigures.h"
#include "data/orders/OrderNumbering.h"
#include "app/orders/ReorderList.h"
#include "common/Numbers.h"
#include "tests/app/orders/OrderFixture.h"

namespace veltrano::test {
namespace {

using N = GridModel::Notify;

class OrderFiguresTest : public OrderTest {};

TEST_P(OrderFiguresTest, PurchaseOrderAmountsRoundTheDiscountedRateAndTotalsFollowEveryEdit) {
    PurchaseOrderRules r(g);
    NewPO(r, {{"I1", "3", "10.37"}});
    EXPECT_EQ(r.Items().Text(ocol::kAmount, 1), "31.11");
    SetSettings(r, true, false);
    r.Items().SetText(ocol::kDisc, 1, "10", N::No);
    r.ItemCellChanged(ocol::kDisc, 1);
    EXPECT_EQ(r.Items().Text(ocol::kAmount, 1), "27.99");  // 9.333 is 9.33 before the quantity

    Lines(r, {{"I1", "2", "100"}, {"I2", "3", "50"}});
    r.Items().SetText(ocol::kDisc, 1, "10", N::No);
    r.ItemCellChanged(ocol::kDisc, 1);
    EXPECT_EQ(r.TotalQty(), "5.00");
    EXPECT_EQ(r.DiscountedAmt(), "330.00");
    EXPECT_EQ(r.TotalAmt(), "350.00");
    r.DeleteItemRowAt(2);
    EXPECT_EQ(r.TotalAmt(), "200.00");
    EXPECT_EQ(r.Items().MaxRows(), 2);  // the line and the entry row, no blank line between
    r.Items().SetActiveCell(ocol::kQty, 2);
    r.DeleteItemRowAt(2);  // the entry row: nothing goes, the clerk is at its code
    EXPECT_EQ(r.Items().MaxRows(), 2);
    EXPECT_EQ(r.Items().ActiveCol(), ocol::kItemCode);
    r.AddItemRowAt(1);
    EXPECT_EQ(r.Items().MaxRows(), 3);
    EXPECT_EQ(r.Items().Text(ocol::kItemCode, 2), "I1");
    EXPECT_EQ(r.Items().Text(ocol::kItemCode, 3), "");
}

TEST_P(OrderFiguresTest, SalesOrderRateDifferenceAndPercentageCommissionFollowTheLines) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1", "10", "100"}});
    SetSettings(r, true, true);
    GridModel& m = r.Items();
    for (const auto& [agreed, expected] : {std::pair{"80", "100.00"}, std::pair{"95", "-50.00"}}) {
        m.SetText(ocol::kDisc, 1, "10", N::No);
        m.SetText(ocol::kAgreedRate, 1, agreed, N::No);
        r.ItemCellChanged(ocol::kAgreedRate, 1);
        EXPECT_EQ(r.header.rateDiff, expected) << agreed;
    }

    SetSettings(r, false, false);
    Lines(r, {{"I1", "20", "100"}});
    r.CommBasisChanged(CommBasis::Percentage);
    r.header.commRate = "12.5";
    r.CommRateLeft();
    EXPECT_EQ(r.header.commRate, "12.50");
    EXPECT_EQ(r.header.commAmt, "250.00");
    m.SetText(ocol::kRate, 1, "150", N::No);
    r.ItemCellChanged(ocol::kRate, 1);
    EXPECT_EQ(r.TotalAmt(), "3000.00");
    EXPECT_EQ(r.header.commAmt, "375.00");
    // A typed entry row grows the grid and takes the item's price.
    m.SetText(ocol::kItemCode, 2, "i2", N::No);
    r.ItemCellChanged(ocol::kItemCode, 2);
    EXPECT_EQ(m.Text(ocol::kItemCode, 2), "I2");
    EXPECT_EQ(m.Text(ocol::kRate, 2), "250.00");
    EXPECT_EQ(r.LastItemRow(), 2);
    EXPECT_EQ(PercentageCommissionRate(-12.5), 12.5);
    EXPECT_EQ(PercentageCommissionRate(250), 100);
}

// A line's item changed after its agreed rate and quantity were typed: the
// sales order keeps the clerk's rate and quantity, the purchase order
// proposes the new item's price (0 for a code the item master does not
// hold) and starts the quantity again from 0.
TEST_P(OrderFiguresTest, EnteringAnItemKeepsTheSalesOrdersAgreedRateAndProposesThePurchaseOrders) {
    SalesOrderRules sales(g);
    PurchaseOrderRules purchase(g);
    NewSO(sales, {{"I1", "2", "100"}});
    NewPO(purchase, {{"I1", "2", "100"}});
    struct Case {
        const char* what;
        OrderRules& rules;
        const char* code;
        const char* agreed;
        const char* qty;
    } const cases[] = {
        {"sales order, known item", sales, "I2", "90.00", "2.00"},
        {"sales order, unknown item", sales, "NONE", "90.00", "2.00"},
        {"purchase order, known item", purchase, "I2", "200.00", "0.00"},
        {"purchase order, unknown item", purchase, "NONE", "0.00", "2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSettings(c.rules, false, true);
        GridModel& m = c.rules.Items();
        m.SetText(ocol::kAgreedRate, 1, "90.00", N::No);
        m.SetText(ocol::kQty, 1, "2.00", N::No);
        m.SetText(ocol::kItemCode, 1, c.code, N::No);
        c.rules.ItemCellChanged(ocol::kItemCode, 1);
        EXPECT_EQ(m.Text(ocol::kAgreedRate, 1), c.agreed);
        EXPECT_EQ(m.Text(ocol::kQty, 1), c.qty);
    }
}

TEST_P(OrderFiguresTest, OrderNumbersFollowTheStyleAndTheLargestSerialOfItsShape) {
    OrderSettings po{true, "PO/Party/", "0000"};
    const Date may = *Date::FromParts(2007, 5, 3);
    EXPECT_EQ(NextOrderNumber(Db(), "PO", "PONo", po, 708, may, "ABC"), "PO/ABC/0001");

    auto store = [&](const std::string& no, int n) {
        Insert(*Company(), "PO", {{"POId", "5507050" + FormatNumber(n, "00")}, {"PONo", no}});
    };
    store("PO/0012/07-08", 1);
    store("PO/0099/06-07", 2);
    po.numberStyle = "PO/SrNo/F-Y";
    EXPECT_EQ(NextOrderNumber(Db(), "PO", "PONo", po, 708, may, ""), "PO/0013/07-08");

    // Past the format's width the serial keeps growing.
    po = {true, "PO/", "000"};
    store("PO/999", 3);
    EXPECT_EQ(NextOrderNumber(Db(), "PO", "PONo", po, 708, may, ""), "PO/1000");
    store("PO/1000", 4);
    EXPECT_EQ(NextOrderNumber(Db(), "PO", "PONo", po, 708, may, ""), "PO/1001");

    const struct {
        const char* style;
        const char* number;
    } shapes[] = {{"SO/FY/", "SO/0708/0001"},  {"SO/FYMM/", "SO/070805/0001"}, {"SO/Party/FY/", "SO/ABC/0708/0001"},
                  {"O/FY/", "O/0708/0001"},    {"", "0001"},                   {"XYZ-", "XYZ-0001"}};
    for (const auto& s : shapes)
        EXPECT_EQ(NextOrderNumber(Db(), "SO", "SONo", {true, s.style, "0000"}, 708, may, "ABC"), s.number) << s.style;

    // The order screens know only their own series' styles: any other text
    // numbers by the serial alone.
    const struct {
        const char* table;
        const char* style;
        const char* number;
    } screen[] = {{"SO", "SO/SrNo/F-Y", "SO/0001/07-08"}, {"SO", "O/FYMM/", "O/070805/0001"},
                  {"SO", "SO/Party/", "SO/ABC/0001"},     {"SO", "XYZ-", "0001"},
                  {"SO", "PO/FY/", "0001"},               {"SO", "Serial No. Only", "0001"},
                  {"PO", "PO/Party/FY/", "PO/ABC/0708/0001"}, {"PO", "SO/", "0001"},
                  {"PO", "PO/", "PO/1001"}};
    for (const auto& s : screen) {
        const std::string column = std::string(s.table) + "No";
        EXPECT_EQ(NextScreenOrderNumber(Db(), s.table, column, {true, s.style, "0000"}, 708, may, "ABC"), s.number)
            << s.table << " " << s.style;
    }
}

TEST_P(OrderFiguresTest, ReorderProposalsAndTheListSumStockAndOrdersApart) {
    const struct {
        double level, minimum, stock;
        bool pick;
        double orderNow;
    } proposals[] = {{100, 30, 40, true, 60}, {100, 80, 40, true, 80}, {50, 0, 50, true, 0},
                     {0, 10, 0, true, 10},    {0, 10, 5, false, 0},    {0, 0, -5, false, 0}};
    for (const auto& p : proposals) {
        const ReorderProposal got = ProposeReorder(p.level, p.minimum, p.stock);
        EXPECT_EQ(got.pick, p.pick) << p.level << "/" << p.minimum << "/" << p.stock;
        EXPECT_EQ(got.orderNow, p.orderNow) << p.level << "/" << p.minimum << "/" << p.stock;
    }

    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"ReorderLevel\" = 100, \"MinOrdQty\" = 30 WHERE \"ItemCode\" = 'I1'");
    // Two godowns of 30 and two stock order lines of 10 with 4 received.
    for (const char* gd : {"GD1", "GD2"}) {
        MakeParty(gd, "GD", gd);
        const std::string id = std::string("1107040") + (gd[2] == '1' ? "01" : "02");
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", "11"}, {"Consignee", gd}});
        Insert(*Company(), "StockItem", {{"StockItemId", id + "-01001"}, {"StockId", id}, {"ItemCode", "I1"}, {"Quantity", 30.0}});
    }
    Insert(*Company(), "PO", {{"POId", "550704001"}, {"PONo", "P1"}, {"OrderType", 0}});
    Insert(*Company(), "PO", {{"POId", "550704002"}, {"PONo", "P2"}, {"OrderType", 1}});
    for (const char* line : {"550704001-01001", "550704001-01002"})
        Insert(*Company(), "POItem", {{"POItemId", line}, {"POId", "550704001"}, {"ItemCode", "I1"}, {"Quantity", 10.0}});
    Insert(*Company(), "POItem", {{"POItemId", "550704002-01001"}, {"POId", "550704002"}, {"ItemCode", "I2"}, {"Quantity", 9.0}});
    Link(*Company(), "StockItemPOItem", "POItemId", "110704001-01001", "550704001-01001", 4);

    std::vector<ReorderRow> rows = FillReorderList(Db(), 0);
    ASSERT_EQ(rows.size(), 3u);  // I2, with only a direct order, is listed too
    for (const ReorderRow& row : rows) {
        if (row.itemCode == "I1") {
            EXPECT_EQ(row.balance, 60);
            EXPECT_EQ(row.ordered, 16);
            EXPECT_TRUE(row.pick);
            EXPECT_EQ(row.orderNow, 40);
        } else {
            EXPECT_EQ(row.ordered, 0) << row.itemCode;
            EXPECT_FALSE(row.pick) << row.itemCode;
        }
    }
    // The ticked items are appended below the order's own lines.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.itemCode < b.itemCode; });
    rows[2].pick = true;
    rows[2].orderNow = 7;
    KeepSelected(rows);
    ASSERT_EQ(rows.size(), 2u);
    PurchaseOrderRules po(g);
    NewPO(po, {{"I3", "1", "10"}});
    AppendPicked(rows, po);
    ASSERT_EQ(po.LastItemRow(), 3);
    EXPECT_EQ(po.Items().Text(ocol::kItemCode, 2), "I1");
    EXPECT_EQ(po.Items().Text(ocol::kQty, 2), "40.00");
    EXPECT_EQ(po.Items().Text(ocol::kQty, 3), "7.00");
    EXPECT_EQ(po.Items().Text(ocol::kRate, 2), "200.00");
}

DA_ON_BOTH_ENGINES(OrderFiguresTest);

}  // namespace
}  // namespace veltrano::test
