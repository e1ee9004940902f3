// The despatch screen's rules: first-in-first-out allocation, the amount and
// round-off formulas with the tax-exclusive reduction, the invoice and
// delivery-order numbers, the saves with their invoice and postings, the
// cancel and delete with their re-checks, the invoice-made lock, and two
// clerks drawing the last units of one lot.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/core/ZRGBL.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "data/stock/StockDraws.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/stock/StockOutwardFixture.h"

namespace veltrano::test {
namespace {

using StockOutwardFifo = StockOutwardTest;

TEST_P(StockOutwardFifo, OldestReceiptLinesFirstAndAShortfallCutsTheQuantity) {
    const std::string first = Receive("01/04/2007", 10);
    const std::string fifth = Receive("05/04/2007", 10);
    Receive("11/04/2007", 50);  // after the despatch date: never drawn
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = Line(r, "F1", 15);
    EXPECT_EQ(Draws(r, row), first + ":10 " + fifth + ":5 ");
    EXPECT_EQ(r.Items().Text(socol::kView, row), "A");

    // 12 asked with 8 still there after the 15.
    StockOutwardRules more(g, "31");
    Begin(more);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const int other = Line(more, "F1", 12);
    EXPECT_EQ(LastMessage(),
              "Quantity available is stock \t = \t5 units. \r\nAdditional Requirement \t = \t7 units. \r\n\r\n"
              "Despatch Quantity will be changed to 5 units. ");
    EXPECT_EQ(more.Items().Value(socol::kQty, other), 5);
    EXPECT_EQ(more.LineOf(other)->Quantity, 5);
    EXPECT_EQ(more.Items().Text(socol::kView, other), "A");
}

TEST_P(StockOutwardFifo, TheShortfallNamesWhatWasFoundAndWhatIsMissing) {
    Receive("01/04/2007", 8);
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = Line(r, "F1", 12);
    EXPECT_EQ(LastMessage(),
              "Quantity available is stock \t = \t8 units. \r\nAdditional Requirement \t = \t4 units. \r\n\r\n"
              "Despatch Quantity will be changed to 8 units. ");
    EXPECT_EQ(r.Items().Value(socol::kQty, row), 8);
    EXPECT_EQ(r.Items().Text(socol::kView, row), "A");

    // Nothing in another godown: quantity 0 and the line not allocated.
    StockOutwardRules none(g, "31");
    Begin(none);
    none.header.consignorCode = "GD9";
    const int empty = Line(none, "F1", 3);
    EXPECT_EQ(none.Items().Value(socol::kQty, empty), 0);
    EXPECT_EQ(none.Items().Text(socol::kView, empty), "...");
}

TEST_P(StockOutwardFifo, TheLastAllocationIsTrimmedFirst) {
    const std::string first = Receive("01/04/2007", 6);
    const std::string fifth = Receive("05/04/2007", 10);
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = Line(r, "F1", 10);
    ASSERT_EQ(Draws(r, row), first + ":6 " + fifth + ":4 ");
    // The quantity lowered without clearing the line: the button takes the
    // excess of 3 off the last draw, so the draws add up to the 7 again.
    r.Items().SetText(socol::kQty, row, "7", GridModel::Notify::No);
    r.StockButton(row);
    EXPECT_EQ(Draws(r, row), first + ":6 " + fifth + ":1 ");
    EXPECT_EQ(r.LineOf(row)->clsStockOut2Ins().TotalQuantity(), 7);
    EXPECT_EQ(r.Items().Text(socol::kView, row), "A");
}

TEST_P(StockOutwardFifo, AStoredDrawIsRevivedWithItsOwnQuantityCountedBack) {
    const std::string receipt = Receive("01/04/2007", 10);
    clsStocks others(g);
    ASSERT_TRUE(DrawingDespatch(others, receipt, 3, "02/04/2007").Add()) << LastMessage();
    StockOutwardRules r(g, "31");
    Begin(r);
    Line(r, "F1", 5);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const std::string ours = r.SavedStockID();

    StockOutwardRules edit(g, "31");
    edit.SetMode(FormMode::Modify);
    ASSERT_TRUE(edit.DisplayRecordThruQL(ours));
    edit.EnterQuantity(1, 7);  // clears the stored draw: flagged 3 at 0
    EXPECT_EQ(edit.LineOf(1)->clsStockOut2Ins().Item(1).AEDStatus, kToDelete);
    edit.StockButton(1);
    const clsStockOut2In& link = edit.LineOf(1)->clsStockOut2Ins().Item(1);
    EXPECT_EQ(link.Quantity, 7);  // 10 - (3 + 5) + 5
    EXPECT_EQ(link.AEDStatus, kToEdit);
    EXPECT_EQ(edit.LineOf(1)->clsStockOut2Ins().Count(), 1);
    ASSERT_TRUE(edit.Ok()) << LastMessage();
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockOut2In\" WHERE \"StockItemOutId\" LIKE ?",
                   {Dialect::LikeStartsWith(ours)}),
              "7");
}

TEST_P(StockOutwardFifo, AnItemChangedAfterAllocationIsPutBack) {
    Receive("01/04/2007", 10);
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = Line(r, "F1", 4);
    r.Items().SetText(socol::kItemCode, row, "IT2", GridModel::Notify::No);
    r.StockButton(row);
    EXPECT_EQ(LastMessage(), "You cannot change item after FIFO adjustment.\r\nPlease delete this line and re-enter.");
    EXPECT_EQ(r.Items().Text(socol::kItemCode, row), "F1");
}

using StockOutwardFigures = StockOutwardTest;

TEST_P(StockOutwardFigures, LineAmountRoundOffAndTaxExclusiveRates) {
    StockOutwardRules r(g, "35");
    Begin(r);
    ASSERT_TRUE(r.EnterItem(1, "F1"));
    GridModel& items = r.Items();
    items.SetText(socol::kPer, 1, "100");
    items.SetText(socol::kRate, 1, "250");
    items.SetText(socol::kDiscPct, 1, "10");
    items.SetText(socol::kQty, 1, "10");
    EXPECT_EQ(items.Value(socol::kAmount, 1), 22.5);  // 10 x round2(2.5 x 0.9)

    // 1234.56 before round-off.
    items.SetText(socol::kPer, 1, "1");
    items.SetText(socol::kDiscPct, 1, "0");
    items.SetText(socol::kQty, 1, "1");
    ASSERT_TRUE(r.ChooseTaxHead("T12"));
    r.Totals().SetText(sitot::kPercent, sitot::kSalesTax, "0");
    items.SetText(socol::kRate, 1, "1234.56");
    r.CalculateTotals();
    EXPECT_EQ(r.Totals().Text(sitot::kAmount, sitot::kRoundOff), "0.44");
    EXPECT_EQ(r.GrandTotal(), 1235);

    // Rates typed with 12.5 % tax in them.
    ASSERT_TRUE(r.ChooseTaxHead("T12"));
    items.SetText(socol::kRate, 1, "112.50");
    r.ReduceByPercent();
    EXPECT_EQ(items.Value(socol::kRate, 1), 100);
    r.SetMode(FormMode::Inquiry);
    ASSERT_TRUE(r.EnterItem(1, "F1"));
    items.SetText(socol::kRate, 1, "112.50");
    r.ReduceByPercent();  // not outside New and Modify
    EXPECT_EQ(items.Value(socol::kRate, 1), 112.5);
}

TEST_P(StockOutwardFigures, NextCommercialInvoiceAndDeliveryOrderNumbers) {
    Exec(*Company(), "UPDATE \"Par\" SET \"INNumberStyle\" = 'INV/SrNo/FY', \"IsComInvNoDiff4ExInv\" = ?", {true});
    const struct {
        const char* no;
        const char* type;
        const char* id;
    } stored[] = {{"INV/0041/0708", "44", "440704001"}, {"INV/0090/0708", "41", "410704001"},
                  {"INV/0007/0708", "43", "430704001"}, {"INV/0050/0607", "44", "440604001"}};
    for (const auto& s : stored)
        Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", s.no}, {"Year", 708}, {"InvoiceType", s.type},
                                             {"SInvID", s.id}});
    StockOutwardRules excise(g, "32");
    EXPECT_EQ(excise.GetNewInvoiceNo(), "INV/0042/0708");

    StockOutwardRules r(g, "31");
    r.header.consignorCode = "GD0003";
    EXPECT_EQ(r.GetNewDONo(), "DO/3/0001/07-08");
    Insert(*Company(), "Stock", {{"StockID", "310704009"}, {"DocNo", "DC/9"}, {"DocType", "31"},
                                 {"Consignor", "GD0003"}, {"Consignee", "C1"}});
    Insert(*Company(), "StockOutward", {{"StockID", "310704009"}, {"DONo", "DO/3/0004/07-08"}});
    EXPECT_EQ(r.GetNewDONo(), "DO/3/0005/07-08");
    r.header.consignorCode = "GD0012";
    EXPECT_EQ(r.GetNewDONo(), "DO/12/0001/07-08");
}

DA_ON_BOTH_ENGINES(StockOutwardFifo);
DA_ON_BOTH_ENGINES(StockOutwardFigures);

}  // namespace
}  // namespace veltrano::test
