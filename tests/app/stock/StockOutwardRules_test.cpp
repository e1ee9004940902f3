// The despatch screen's rules: first-in-first-out allocation, the amount and
// round-off formulas with the tax-exclusive reduction, the invoice and
// delivery-order numbers, the saves with their invoice and postings, the
// cancel and delete with their re-checks, the invoice-made lock, and two
// clerks drawing the last units of one lot.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "data/core/daWriter.h"
#include "data/sales/daInvoiceHeader.h"
#include "data/stock/StockDraws.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/AtOneMoment.h"
#include "tests/support/DesksServer.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/SharedPrompt.h"
#include "tests/support/TestHelpers.h"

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
              "Quantity available in stock at GD1 \t = \t5 units. \r\nAdditional Requirement \t = \t7 units. \r\n\r\n"
              "Despatch Quantity will be changed to 5 units. ");
    EXPECT_EQ(more.Items().Value(socol::kQty, other), 5);
    EXPECT_EQ(more.LineOf(other)->Quantity, 5);
    EXPECT_EQ(more.Items().Text(socol::kView, other), "A");
}

// A line can draw only on the godown it leaves from: its balance and the
// shortfall's words are that godown's (all of them for the mixed godown).
TEST_P(StockOutwardFifo, BalQtyAndTheShortfallAreTheSendingGodownsStock) {
    Receive("01/04/2007", 10, "F1", "GD1");
    Receive("02/04/2007", 25, "F1", "GD2");
    const struct {
        const char* godown;
        bool mixed;
        double balance;
        const char* where;
    } cases[] = {{"GD1", false, 10, "at GD1"}, {"GD2", false, 25, "at GD2"}, {"GD0000", true, 35, "of all godowns"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.godown);
        StockOutwardRules r(g, "31");
        Begin(r);
        r.header.consignorCode = c.godown;
        r.header.mixedGodown = c.mixed;
        const int row = Line(r, "F1", 40);
        EXPECT_EQ(r.Items().Value(socol::kBalQty, row), c.balance);
        EXPECT_EQ(LastMessage().substr(0, LastMessage().find('\r')),
                  "Quantity available in stock " + std::string(c.where) + " \t = \t" + NumberText(c.balance) + " units. ");
    }
}

// The View board of a line typed but not yet drawn (the line object learns
// its item and quantity only from the stock cell or at OK) names what the
// row shows.
TEST_P(StockOutwardFifo, TheViewBoardNamesTheRowsItemAndQuantityBeforeAnyDraw) {
    Receive("01/04/2007", 10);
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = r.Items().MaxRows();
    ASSERT_TRUE(r.EnterItem(row, "F1")) << LastMessage();
    r.EnterQuantity(row, 4);
    const std::string name = r.Items().Text(socol::kName, row);
    ASSERT_FALSE(name.empty());
    const std::string board = r.FIFODetails(row);
    EXPECT_EQ(board.rfind("FIFO Details for F1 " + name + "\r\n", 0), 0u) << board;
    EXPECT_EQ(board.substr(board.rfind("Total")), "Total Quantity : 4") << board;
}

// A line whose stock cell reads FIFO is drawn at OK as the cell's press
// would draw it ("Please select FIFO" refused a line whose cell said FIFO);
// rows left empty after the last line are no lines.
TEST_P(StockOutwardFifo, AFifoLineLeftUnpressedIsDrawnAtOkAndBlankRowsAfterTheLinesGo) {
    const std::string first = Receive("01/04/2007", 10);
    StockOutwardRules r(g, "31");
    Begin(r);
    r.header.docNo = "DC/9";
    const int row = r.Items().MaxRows();
    ASSERT_TRUE(r.EnterItem(row, "F1")) << LastMessage();
    r.EnterQuantity(row, 4);
    ASSERT_EQ(r.Items().Text(socol::kStock, row), "FIFO");
    ASSERT_EQ(r.Items().Text(socol::kView, row), "...");
    r.AddRow(r.Items().MaxRows());  // two rows made and left empty
    r.AddRow(r.Items().MaxRows());
    ASSERT_EQ(r.LastLineRow(), 3);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"StockItem\" WHERE \"StockId\" <> ?",
                          {first.substr(0, 9)}).AsInt(),
              1);
    EXPECT_EQ(NumberText(Db().Scalar("SELECT \"Quantity\" FROM \"StockOut2In\" WHERE \"StockItemInId\" = ?", {first})
                             .AsDouble()),
              "4");

    // More than the stock holds: cut and said, and nothing saved.
    StockOutwardRules more(g, "31");
    Begin(more);
    more.header.docNo = "DC/10";
    const int line = more.Items().MaxRows();
    ASSERT_TRUE(more.EnterItem(line, "F1")) << LastMessage();
    more.EnterQuantity(line, 9);
    const auto before = Db().Scalar("SELECT COUNT(*) FROM \"Stock\"").AsInt();
    EXPECT_FALSE(more.Ok());
    EXPECT_NE(LastMessage().find("Despatch Quantity will be changed to 6 units."), std::string::npos) << LastMessage();
    EXPECT_EQ(more.Items().Value(socol::kQty, line), 6);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"Stock\"").AsInt(), before);
}

// A lot-wise line whose lots were never chosen takes the oldest lots at OK,
// each up to what is left of it; lots that cannot cover it leave the line
// refused as before, and nothing is saved.
TEST_P(StockOutwardFifo, ALotLineLeftUnpressedTakesTheOldestLotsAtOk) {
    const std::string older = ReceiveInLots("IT1", 10, {4, 6});
    const struct {
        const char* docNo;
        double qty;
        bool saved;
    } cases[] = {{"DC/21", 7, true}, {"DC/22", 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        StockOutwardRules r(g, "31");
        Begin(r);
        r.header.docNo = c.docNo;
        const int row = r.Items().MaxRows();
        ASSERT_TRUE(r.EnterItem(row, "IT1")) << LastMessage();
        r.EnterQuantity(row, c.qty);
        ASSERT_EQ(r.Items().Text(socol::kStock, row), "LOT");
        const auto before = Db().Scalar("SELECT COUNT(*) FROM \"Stock\"").AsInt();
        EXPECT_EQ(r.Ok(), c.saved) << LastMessage();
        if (!c.saved) {
            EXPECT_EQ(LastMessage(), "Please select LOT in Row 1");
            EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"Stock\"").AsInt(), before);
        }
    }
    // The first memo drew lot L1 whole and 3 of L2; 3 are left of L2 alone.
    std::vector<std::string> left;
    for (Recordset rs = Db().Query("SELECT \"LotNo\", \"QtyLeft\" FROM \"StockItemLot\" WHERE \"StockItemId\" = ?"
                                   " ORDER BY \"LotNo\"",
                                   {older});
         !rs.Eof(); rs.MoveNext())
        left.push_back(rs.Field(0).AsText() + " " + NumberText(rs.Field(1).AsDouble()));
    EXPECT_EQ(left, (std::vector<std::string>{"L1 0", "L2 3"}));
}

TEST_P(StockOutwardFifo, OrdinaryStockGoesFirstOldestFirstHoweverManyLinesAreOpen) {
    // Twelve receipt lines of one unit, booked out of date order (two days
    // twice, where the id decides), more than the button reads at first.
    const char* days[] = {"09", "03", "07", "01", "05", "02", "08", "04", "06", "10", "02", "05"};
    std::vector<std::pair<std::string, std::string>> ordinary;  // (day, line)
    for (const char* day : days)
        ordinary.emplace_back(day, Receive((std::string(day) + "/04/2007").c_str(), 1));
    std::sort(ordinary.begin(), ordinary.end());
    // Excise stock, older than all of them, goes after them all; stock in
    // another godown or received after the despatch date is never drawn.
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "11", "01/04/2007");
    h.Consignee = "GD1";
    clsStockItem& line = AddLine(h, "F1", 5);
    auto& doc = line.clsStockItemMfgDocs().Add("1");
    doc.MfgrCode = "S1";
    doc.MfgrExInvNo = "EX";
    doc.MfgrExInvDate = "01/04/2007";
    doc.SuppQty = 5;
    ASSERT_TRUE(h.Add()) << LastMessage();
    const std::string excise = line.StockItemID;
    Receive("01/04/2007", 50, "F1", "GD2");
    Receive("11/04/2007", 50);

    std::string inOrder;
    for (const auto& [day, id] : ordinary) inOrder += id + ":1 ";
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = Line(r, "F1", 14);
    EXPECT_EQ(Draws(r, row), inOrder + excise + ":2 ");
    // Raised without clearing: the lines it already empties are passed over
    // and the rest comes from the excise stock, split over its document.
    r.Items().SetText(socol::kQty, row, "16", GridModel::Notify::No);
    r.StockButton(row);
    EXPECT_EQ(Draws(r, row), inOrder + excise + ":4 ");
    EXPECT_EQ(r.LineOf(row)->clsStockOut2Ins().Item(13).clsStockOutItemMfgDocs().TotalQuantity(), 4);
    // Asked for more than all of it: what there is, and the shortfall said.
    r.Items().SetText(socol::kQty, row, "20", GridModel::Notify::No);
    r.StockButton(row);
    EXPECT_EQ(Draws(r, row), inOrder + excise + ":5 ");
    EXPECT_EQ(r.Items().Value(socol::kQty, row), 17);
    ASSERT_TRUE(r.Ok()) << LastMessage();
}

TEST_P(StockOutwardFifo, TheShortfallNamesWhatWasFoundAndWhatIsMissing) {
    Receive("01/04/2007", 8);
    StockOutwardRules r(g, "31");
    Begin(r);
    const int row = Line(r, "F1", 12);
    EXPECT_EQ(LastMessage(),
              "Quantity available in stock at GD1 \t = \t8 units. \r\nAdditional Requirement \t = \t4 units. \r\n\r\n"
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

// A row added above a line and deleted again leaves the grid as it was,
// one entry row last, and the despatch saves with its one line.
TEST_P(StockOutwardFifo, RowsAddedAndDeletedKeepOneEntryRowLast) {
    Receive("01/04/2007", 10);
    StockOutwardRules r(g, "31");
    Begin(r);
    Line(r, "F1", 4);
    GridModel& items = r.Items();
    r.AddRow(1);
    EXPECT_EQ(items.MaxRows(), 3);
    EXPECT_EQ(items.Text(socol::kItemCode, 2), "F1");
    EXPECT_FALSE(items.Text(socol::kKey, 1).empty());
    EXPECT_EQ(items.ActiveRow(), 1);
    r.DeleteRow(1);
    EXPECT_EQ(items.MaxRows(), 2);
    EXPECT_EQ(items.Text(socol::kItemCode, 1), "F1");
    r.DeleteRow(2);  // the entry row: nothing goes
    EXPECT_EQ(items.MaxRows(), 2);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    EXPECT_EQ(Count("FROM \"StockItem\" WHERE \"StockId\" = ?", {r.SavedStockID()}), 1);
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
    // The duty is on the line's value, worked out whole and rounded once:
    // 400 at 60.00 with 12.36 % is 26,966.40, where the duty taken into a
    // unit price rounded to 67.42 first charged 26,968.00.
    items.SetText(socol::kPer, 1, "1");
    items.SetText(socol::kRate, 1, "60");
    items.SetText(socol::kDiscPct, 1, "0");
    items.SetText(socol::kED, 1, "12.36");
    items.SetText(socol::kQty, 1, "400");
    EXPECT_EQ(items.Value(socol::kAmount, 1), 26966.4);
    items.SetText(socol::kRate, 1, "250");
    items.SetText(socol::kED, 1, "");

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

    // Leaving the date of a new excise invoice proposes both its numbers;
    // a number typed, or any mode but New, is left alone.
    excise.SetMode(FormMode::New);
    excise.header.docDate = "10/04/2007";
    excise.DocDateLeft();
    EXPECT_EQ(excise.header.docNo, excise.ProposedDocNo());
    EXPECT_EQ(excise.header.comInvNo, "INV/0042/0708");
    EXPECT_EQ(excise.header.comInvDate, "10/04/2007");
    excise.header.docNo = "X9";
    excise.header.comInvNo.clear();
    excise.DocDateLeft();
    EXPECT_EQ(excise.header.docNo, "X9");
    EXPECT_EQ(excise.header.comInvNo, "");
    excise.SetMode(FormMode::Modify);
    excise.header.docDate = "10/04/2007";
    excise.DocDateLeft();
    EXPECT_EQ(excise.header.docNo, "");
    // A cleared screen shows its figures as the clearing sets them.
    EXPECT_EQ(excise.header.freight + "|" + excise.header.noOfPkgs + "|" + excise.header.credit + "|" +
                  excise.header.amtRcd,
              "0|0|0|0.00");

    // The freight left shows as the amount the save reads.
    for (const auto& [typed, shown] : {std::pair{"150", "150.00"}, {"", "0.00"}, {"12.5", "12.50"}}) {
        excise.header.freight = typed;
        excise.FreightLeft();
        EXPECT_EQ(excise.header.freight, shown);
    }
}

// A year already carried forward stays open for late entries at every
// level (OK was greyed without a word below level 999); a number no
// despatch of the kind carries is told and the screen cleared.
TEST_P(StockOutwardFigures, ACarriedForwardYearStaysOpenToEveryLevelAndAnUnknownNumberIsTold) {
    g.gNextFYDB = "next.vdb";
    const struct {
        int level;
        bool ok;
    } cases[] = {{0, true}, {1, true}, {99, true}, {999, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g.gUserLevel = c.level;
        StockOutwardRules r(g, "31");
        for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete}) {
            r.SetMode(m);
            EXPECT_EQ(r.OkEnabled(), c.ok);
        }
    }
    g.gNextFYDB.clear();
    g.gUserLevel = 1;
    StockOutwardRules r(g, "34");
    r.SetMode(FormMode::Modify);
    r.header.consigneeCode = "C1";
    EXPECT_FALSE(r.DisplayDespatch("DC/404"));
    EXPECT_EQ(LastMessage(), "Document does not exist");
    EXPECT_EQ(r.header.consigneeCode, "");
}


using StockOutwardSaves = StockOutwardTest;

TEST_P(StockOutwardSaves, AChallanCumInvoiceBillsAndPostsInOneSave) {
    MoveToNextYear();
    Receive("01/04/2008", 20);
    StockOutwardRules r(g, "35");
    Begin(r, "10/04/2008");
    Line(r, "F1", 10, 100);
    r.CalculateTotals();
    EXPECT_EQ(r.GrandTotal(), 1180);
    EXPECT_EQ(r.TaxAmount(), 180);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    EXPECT_EQ(LastMessage(), "Challan cum Invoice # 0001 dt 10/04/2008 successfully created\r\n\r\n");
    EXPECT_EQ(r.LastFocus(), OutwardFocus::DocNo);
    EXPECT_EQ(r.salesAccount, "SALES");  // the account chosen stays for the next despatch
    EXPECT_EQ(Text("SELECT \"SInvID\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0001'"), "430804001");
    EXPECT_EQ(Text("SELECT \"InvoiceType\" FROM \"InvoiceHeader\""), "43");
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Text("SELECT \"StockItemId\" FROM \"InvoiceDetail\" WHERE \"SInvItemID\" = '430804001-01001'"),
              r.SavedStockID() + "-01001");
    EXPECT_EQ(Text("SELECT \"BaseRate\" FROM \"StockItemValue\" WHERE \"InvItemID\" = '430804001-01001'"), "100");
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"Operation\" || '|' || \"SystemRemark\" || '|' || \"BasicKey\""
                   " FROM \"EventLog\""),
              "T0043|A|Record Added|" + r.SavedStockID());

    // A purchase return posts the same way under "U".
    StockOutwardRules ret(g, "38");
    Begin(ret, "11/04/2008");
    ret.header.consigneeCode = "S1";
    ret.header.taxType = "VAT";
    Line(ret, "F1", 5, 100);
    ret.docNoOverride = false;
    ASSERT_TRUE(ret.Ok()) << LastMessage();
    EXPECT_EQ(ret.LastFocus(), OutwardFocus::DocDate);
    EXPECT_EQ(Entries(ret.SavedDocNo(), "U"), "1 CU1 590.00 Dr; 2 SALES 500.00 Cr; 3 STAX 90.00 Cr; ");
    EXPECT_EQ(Text("SELECT \"Status\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'"), "A");
}

// A table the save needs is away: the read that checks the tax head before
// the save, or the audit row inside it. Either way OK shows one message and
// returns (nothing escapes it), nothing is stored, and the entry is kept whole
// so that the same OK saves it once the table is back.
// A priced line whose per unit is 0 has no rate to store; the line is
// refused and nothing is saved.
TEST_P(StockOutwardSaves, APricedLineWithoutAPerUnitIsRefused) {
    Receive("01/04/2007", 20);
    StockOutwardRules r(g, "35");
    Begin(r);
    Line(r, "F1", 10, 100);
    r.Items().SetValue(socol::kPer, 1, 0);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(LastMessage(), "Please enter Per Unit greater than zero in Row # 1");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM \"InvoiceHeader\""), "0");
}

TEST_P(StockOutwardSaves, AFaultBeforeOrInsideTheSaveLeavesNothingAndTheSaveCanBeRetried) {
    MoveToNextYear();
    Receive("01/04/2008", 20);
    const struct {
        const char* name;
        const char* table;
    } faults[] = {
        {"the first read, before the save", "SalesTaxMaster"},
        {"the audit row, inside the save", "EventLog"},
    };
    auto Stored = [&] {
        return std::to_string(Rows("InvoiceHeader") + Rows("InvoiceDetail") + Rows("StockItemValue") +
                              Rows("StockOut2In") + Count("FROM \"Stock\" WHERE \"DocType\" = '35'") +
                              Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()))) +
               " rows, CU1 " + Balance("CU1") + ", STAX " + Balance("STAX");
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        StockOutwardRules r(g, "35");
        Begin(r, "10/04/2008");
        Line(r, "F1", 10, 100);
        const std::string number = r.ProposedDocNo();
        const std::string table = Dialect::QuoteIdentifier(f.table);
        const std::string away = Dialect::QuoteIdentifier(std::string(f.table) + "Away");
        const std::string before = Stored();
        Exec(*Company(), "ALTER TABLE " + table + " RENAME TO " + away);
        const auto boxes = prompt.Entries().size();
        bool ok = true;
        EXPECT_NO_THROW(ok = r.Ok());
        EXPECT_FALSE(ok);
        EXPECT_EQ(prompt.Entries().size(), boxes + 1);
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(r.ProposedDocNo(), number);

        Exec(*Company(), "ALTER TABLE " + away + " RENAME TO " + table);
        ASSERT_TRUE(r.Ok()) << LastMessage();
        EXPECT_EQ(r.SavedDocNo(), number);
        EXPECT_EQ(Text("SELECT \"StockItemId\" FROM \"InvoiceDetail\" WHERE \"InvoiceNo\" = '" + number + "'"),
                  r.SavedStockID() + "-01001");
        EXPECT_EQ(Entries(number), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    }
}

// A challan number typed a second time clashes inside the save, at the
// header's insert under the data-access chain: the clerk reads the screen's
// own words. A number another clerk's open save holds makes this save wait,
// then tell the clerk to try again; once that save is gone, OK saves. No
// message shows the engine's words or the chain.
TEST_P(StockOutwardSaves, AClashOrALockInsideTheSaveReadsAsTheScreensWords) {
    Receive("01/04/2007", 20);
    StockOutwardRules first(g, "31");
    Begin(first);
    Line(first, "F1", 5);
    ASSERT_TRUE(first.Ok()) << LastMessage();

    StockOutwardRules again(g, "31");
    Begin(again);
    Line(again, "F1", 5);
    again.header.docNo = first.SavedDocNo();
    prompt.QueueAnswer(Answer::No);  // keep the typed number
    EXPECT_FALSE(again.Ok());
    EXPECT_EQ(LastMessage(), "You cannot enter duplicate Invoice No.");
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '31'"), 1);

    Db().SetBusyTimeout(300);
    Connection other(Company()->ConnectionString());
    other.Open();
    {
        TransactionGuard held(other);
        other.Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\") VALUES ('319999999', 'HELD/1', '31')");
        again.header.docNo = "HELD/1";
        prompt.QueueAnswer(Answer::No);
        EXPECT_FALSE(again.Ok());
        EXPECT_EQ(LastMessage(), kTextRecordInUse);
    }
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '31'"), 1);
    prompt.QueueAnswer(Answer::No);
    ASSERT_TRUE(again.Ok()) << LastMessage();
    EXPECT_EQ(again.SavedDocNo(), "HELD/1");
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

TEST_P(StockOutwardSaves, CancelKeepsAZeroedHeaderDeleteKeepsNoneAndAReceiptRefusesBoth) {
    MoveToNextYear();
    Receive("01/04/2008", 30);
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        StockOutwardRules r(g, "35");
        Begin(r, "10/04/2008");
        Line(r, "F1", 10, 100);
        ASSERT_TRUE(r.Ok()) << LastMessage();
        ids.push_back(r.SavedStockID());
    }
    {
        StockOutwardRules r(g, "35");
        r.SetMode(FormMode::Delete);
        ASSERT_TRUE(r.DisplayRecordThruQL(ids[0]));
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueInput("wrong party");
        ASSERT_TRUE(r.Ok()) << LastMessage();
        EXPECT_EQ(r.LastFocus(), OutwardFocus::DocNo);
    }
    EXPECT_EQ(Text("SELECT COALESCE(\"Status\", 'null') || '|' || \"Remarks\" || '|' || \"PartyCode\" || '|' ||"
                   " \"SInvID\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0001'"),
              "null|Invoice Cancelled by CLERK|CU1|430804001");
    EXPECT_EQ(Db().Scalar("SELECT \"Total\" + \"SubTotal\" + \"SalesTaxRate\" FROM \"InvoiceHeader\""
                          " WHERE \"InvoiceNo\" = '0001'")
                  .AsDouble(),
              0);
    EXPECT_EQ(Entries("0001"), "");
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"StockID\" = ?", {ids[0]}), 0);
    EXPECT_EQ(Text("SELECT \"SystemRemark\" || '|' || \"UserRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"),
              "Invoice Canceled|wrong party");
    {
        StockOutwardRules r(g, "35");
        r.SetMode(FormMode::Delete);
        ASSERT_TRUE(r.DisplayRecordThruQL(ids[1]));
        prompt.QueueAnswer(Answer::No);
        prompt.QueueInput("twice");
        ASSERT_TRUE(r.Ok()) << LastMessage();
    }
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0002'"), 0);
    EXPECT_EQ(Entries("0002"), "");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"SystemRemark\" = 'Invoice Deleted'"), 1);
    EXPECT_EQ(Balance("CU1"), "-1180.00");  // the third invoice only

    // A receipt booked by another clerk after the display.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        StockOutwardRules r(g, "35");
        r.SetMode(FormMode::Delete);
        ASSERT_TRUE(r.DisplayRecordThruQL(ids[2]));
        ASSERT_TRUE(r.OkEnabled());
        {
            Connection other(Company()->ConnectionString());
            other.Open();
            other.Execute("UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 100 WHERE \"InvoiceNo\" = '0003'");
        }
        prompt.QueueAnswer(answer);
        prompt.QueueInput("late");
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(LastMessage(), "You cannot delete this Invoice.");
        EXPECT_EQ(Count("FROM \"Stock\" WHERE \"StockID\" = ?", {ids[2]}), 1);
        EXPECT_EQ(Text("SELECT \"Total\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0003'"), "1180");
        EXPECT_EQ(Entries("0003"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
        Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 0");
    }
}

// A cancelled challan cum invoice keeps its row in the shape the header's one
// writer gives every invoice: the row reads back, column by column, as that
// writer stores the shown header with its figures at nil (an empty text
// empty, never a blank; no tax head or tax account left behind), and the
// column table names every column the table has. A deleted one leaves no
// row, and another year's invoice of the same number stays as it was.
TEST_P(StockOutwardSaves, ACancelledOrDeletedInvoiceReadsBackAsTheHeadersWriterStoresIt) {
    Receive("01/04/2007", 30);
    std::vector<std::string> ids, numbers;
    for (const char* remarks : {"first", "second"}) {
        StockOutwardRules r(g, "35");
        Begin(r);
        r.header.remarks = remarks;
        Line(r, "F1", 10, 100);
        ASSERT_TRUE(r.Ok()) << LastMessage();
        ids.push_back(r.SavedStockID());
        numbers.push_back(r.SavedDocNo());
    }
    auto holder = CompanyHolder(g);
    auto stored = [&](const std::string& no, int year) {
        daInvoiceHeader h;
        h.InvoiceNo = no;
        h.Year = year;
        EXPECT_TRUE(ReadRecord(holder.get(), h)) << no;
        return h;
    };
    daInvoiceHeader earlier = stored(numbers[1], g.gYearCode);
    earlier.Year = g.gYearCode - 101;
    earlier.SInvID = "430604001";
    WriteInvoiceHeaderRow(holder.get(), earlier, true);
    auto row = [&](const std::string& no, int year) {
        return Db().Query("SELECT * FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                          {no, static_cast<long long>(year)});
    };
    const daInvoiceHeader shown = stored(numbers[0], g.gYearCode);
    ASSERT_EQ(shown.TaxAccount, "STAX");
    ASSERT_EQ(shown.SalesTaxId, "TXY");
    ASSERT_GT(shown.Total, 0);

    auto remove = [&](const std::string& stockId, Answer cancel) {
        StockOutwardRules r(g, "35");
        r.SetMode(FormMode::Delete);
        ASSERT_TRUE(r.DisplayRecordThruQL(stockId));
        prompt.QueueAnswer(cancel);
        prompt.QueueInput("wrong party");
        ASSERT_TRUE(r.Ok()) << LastMessage();
    };
    remove(ids[0], Answer::Yes);

    // What the writer stores for the shown header cancelled, as a twin row.
    daInvoiceHeader cancelled = shown;
    for (double* figure :
         {&cancelled.SubTotal, &cancelled.DiscPercent, &cancelled.Discount, &cancelled.FwdChrgPercent,
          &cancelled.ForwardCharges, &cancelled.OctroiPercent, &cancelled.Octroi, &cancelled.SalesTax,
          &cancelled.SalesTaxRate, &cancelled.surchargepercent, &cancelled.surchargevalue, &cancelled.totaxpercent,
          &cancelled.totaxvalue, &cancelled.OtherCharges, &cancelled.DiscPercent1, &cancelled.DiscPercent2,
          &cancelled.DiscPercent3, &cancelled.DiscAmt1, &cancelled.DiscAmt2, &cancelled.DiscAmt3,
          &cancelled.PreTaxAmt1, &cancelled.RoundOff, &cancelled.Total, &cancelled.AmountReceived})
        *figure = 0;
    cancelled.STFormAttached = false;
    for (std::string* text : {&cancelled.SalesTaxId, &cancelled.SalesTaxDesc, &cancelled.STFormno,
                              &cancelled.STFormdated, &cancelled.OtherChargesDesc, &cancelled.Status,
                              &cancelled.PreTaxDesc1, &cancelled.TaxAccount})
        text->clear();
    cancelled.Remarks = "Invoice Cancelled by CLERK";
    daInvoiceHeader twin = cancelled;
    twin.InvoiceNo = "TWIN";
    twin.SInvID = "TWIN";
    WriteInvoiceHeaderRow(holder.get(), twin, true);

    Recordset after = row(numbers[0], g.gYearCode), expected = row("TWIN", g.gYearCode);
    ASSERT_EQ(after.RecordCount(), 1);
    ASSERT_EQ(after.FieldCount(), static_cast<int>(daInvoiceHeader::Columns().size()) + 1);  // and ChangeCount
    for (int i = 0; i < after.FieldCount(); ++i) {
        const std::string& name = after.FieldName(i);
        if (EqualsNoCase(name, "InvoiceNo") || EqualsNoCase(name, "SInvID") || EqualsNoCase(name, "ChangeCount"))
            continue;
        EXPECT_EQ(after.Field(i), expected.Field(name)) << name << ": " << after.Field(i).TextOr("<null>") << " for "
                                                        << expected.Field(name).TextOr("<null>");
    }
    EXPECT_EQ(after["SInvID"].AsText(), shown.SInvID);
    EXPECT_EQ(after["PartyCode"].AsText(), "CU1");
    EXPECT_EQ(Entries(numbers[0]), "");

    remove(ids[1], Answer::No);
    EXPECT_EQ(row(numbers[1], g.gYearCode).RecordCount(), 0);
    Recordset kept = row(numbers[1], earlier.Year);
    ASSERT_EQ(kept.RecordCount(), 1);
    EXPECT_EQ(kept["Remarks"].AsText(), "second");
    EXPECT_EQ(kept["SInvID"].AsText(), "430604001");
    EXPECT_EQ(Entries(numbers[1]), "");
}

// The despatch's two questions read as their Parts give them, line breaks
// included: a tax head of another group than the consignee's default, and
// the delete of an invoice, which may cancel it instead.
TEST_P(StockOutwardSaves, TheDespatchQuestionsReadWordForWord) {
    Receive("01/04/2007", 20);
    StockOutwardRules r(g, "35");
    Begin(r);
    r.header.taxType = "CST";
    Line(r, "F1", 5);
    auto asked = [&](std::size_t from) {
        for (std::size_t i = from; i < prompt.Entries().size(); ++i)
            if (prompt.Entries()[i].buttons != Buttons::Ok) return prompt.Entries()[i];
        return RecordingPrompt::Entry{};
    };
    std::size_t before = prompt.Entries().size();
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(asked(before).text,
              "Tax Type selected for the invoice and the default tax type for the consignee are different. Do you want "
              "to continue?");
    EXPECT_EQ(asked(before).defaultAnswer, Answer::No);
    prompt.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(r.Ok()) << LastMessage();

    StockOutwardRules remove(g, "35");
    remove.SetMode(FormMode::Delete);
    ASSERT_TRUE(remove.DisplayRecordThruQL(r.SavedStockID()));
    before = prompt.Entries().size();
    prompt.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(remove.Ok());
    EXPECT_EQ(asked(before).text,
              "Are you sure you want to delete this invoice?\r\n\r\nIf you want to cancel the invoice choose YES.\r\n"
              "If you want to delete the invoice choose NO.");
    EXPECT_EQ(asked(before).buttons, Buttons::YesNoCancel);

    // Yes cancels: the invoice stays at nil, and the clerk is told so, not
    // that it was deleted.
    const std::string no = remove.header.docNo;
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueInput("typed twice");
    ASSERT_TRUE(remove.Ok()) << LastMessage();
    EXPECT_EQ(LastMessage(), remove.Kind().caption + " # " + no +
                                 " was cancelled: it stays in the books at 0.00, marked cancelled");
}

// The tax-type question goes on by Enter only for an exempt sale to a party
// of the company's own tax type; every other difference keeps No.
TEST(TaxTypeQuestion, DefaultsToYesOnlyForAnExemptSaleToAPartyOfTheCompanysType) {
    const struct {
        const char *head, *party, *company;
        Answer expected;
    } cases[] = {
        {"Tax Exempt", "VAT", "VAT", Answer::Yes}, {"Tax Exempt", "LST", "LST", Answer::Yes},
        {"Tax Exempt", "CST", "VAT", Answer::No},  {"Tax Exempt", "LST", "VAT", Answer::No},
        {"Tax Exempt", "", "VAT", Answer::No},     {"VAT", "CST", "VAT", Answer::No},
        {"CST", "VAT", "VAT", Answer::No},         {"Service Tax", "VAT", "VAT", Answer::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " to " + c.party + " of a " + c.company + " company");
        EXPECT_EQ(TaxTypeQuestionDefault(c.head, c.party, c.company), c.expected);
    }
}

// Through the save: a local buyer (VAT) of a company with a VAT TIN given an
// exempt head is asked with Yes the default, and the unanswered question
// (Enter) saves; the same company with only a local sales-tax number asks
// with No, and Enter keeps the screen.
TEST_P(StockOutwardSaves, AnExemptSaleToALocalBuyerGoesOnByEnter) {
    Receive("01/04/2007", 20);
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "TE01"}, {"SalesTax", "Tax Exempt"}, {"Rate", 0.0}, {"CST", 3},
                                          {"Status", "Y"}, {"PostTxn", "N"}});
    const auto asked = [&](std::size_t from) {
        for (std::size_t i = from; i < prompt.Entries().size(); ++i)
            if (prompt.Entries()[i].buttons == Buttons::YesNo) return prompt.Entries()[i];
        return RecordingPrompt::Entry{};
    };
    for (const auto& [vatTin, expected] : {std::pair{"27000111", Answer::Yes}, std::pair{"", Answer::No}}) {
        SCOPED_TRACE(*vatTin ? "a VAT dealer" : "a dealer with a local sales-tax number only");
        Exec(*Company(), "UPDATE \"Par\" SET \"VATTIN\" = ?, \"SalesTaxReg\" = 'LST/9'", {std::string(vatTin)});
        StockOutwardRules r(g, "35");
        Begin(r);
        ASSERT_TRUE(r.ChooseTaxHead("TE01"));
        Line(r, "F1", 1);
        const std::size_t before = prompt.Entries().size();
        EXPECT_EQ(r.Ok(), expected == Answer::Yes) << LastMessage();
        EXPECT_EQ(asked(before).defaultAnswer, expected);
    }
}

// An excise invoice numbered apart as a commercial invoice: that number and
// a date inside the year are asked for, the date's refusal naming the year.
TEST_P(StockOutwardSaves, TheCommercialInvoiceDateIsRefusedOutsideTheYear) {
    Receive("01/04/2007", 20);
    StockOutwardRules r(g, "32");
    Begin(r);
    r.separateComInvNo = true;
    r.header.docNo = "EX/1";
    r.header.eccCaption = "ECCNo.: AAACE1234FXM001";
    const int row = Line(r, "F1", 5);
    // An excise invoice draws on excise receipts; the checks only ask that
    // the line be allocated. (Typed, the quantity would be drawn at once,
    // and cut again to what the register holds.)
    r.Items().SetText(socol::kQty, row, "5", GridModel::Notify::No);
    r.Items().SetText(socol::kView, row, "A");
    const struct {
        const char* number;
        const char* date;
        const char* message;
    } cases[] = {
        {"", "10/04/2007", "Commercial Invoice No. cannot be blank"},
        {"CI/1", "", "Commercial Invoice Date cannot be blank"},
        {"CI/1", "01/04/2008",
         "Commercial Invoice Date should be between the Current Financial Year. The Financial Year is From 01/04/2007 "
         "To 31/03/2008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        r.header.comInvNo = c.number;
        r.header.comInvDate = c.date;
        EXPECT_FALSE(r.ValidateDespatch());
        EXPECT_EQ(LastMessage(), c.message);
    }
}

TEST_P(StockOutwardSaves, AnInvoicedChallanIsLockedByItsIdNotByItsNumber) {
    std::vector<std::string> ids;
    for (const char* type : {"31", "33"}) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, type);
        h.AutoNumbering = false;
        h.DocNo = "0007";
        AddLine(h, "F1", 10);
        ASSERT_TRUE(h.Add()) << LastMessage();
        ids.push_back(h.StockID());
    }
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "0007"}, {"Year", 708}, {"InvoiceType", "44"},
                                         {"SInvID", "440704001"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 12)}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "0007"}, {"Year", 708}, {"EntryNo", 1},
                                         {"SInvItemID", "440704001-01001"}, {"StockItemId", ids[0] + "-01001"},
                                         {"Quantity", 10.0}});
    StockOutwardRules r(g, "31");
    r.SetMode(FormMode::Delete);
    ASSERT_TRUE(r.DisplayRecordThruQL(ids[0]));
    EXPECT_TRUE(r.InvoiceMade());
    EXPECT_FALSE(r.OkEnabled());
    EXPECT_EQ(r.header.invoiceDetails, "0007 dt 12/04/2007; ");
    EXPECT_EQ(LastMessage(), "Invoice for this Document is already made.\r\nYou cannot modify/delete this Document.\r\n");

    StockOutwardRules other(g, "33");
    other.SetMode(FormMode::Delete);
    ASSERT_TRUE(other.DisplayRecordThruQL(ids[1]));
    EXPECT_FALSE(other.InvoiceMade());
    EXPECT_TRUE(other.OkEnabled());
    EXPECT_EQ(other.header.invoiceDetails, "");
}

// A kind that posts no tax saves without a tax head, as on a company that
// never sold (no head remembered), and asks nothing of the consignee's tax
// type: a transfer to the company's own godown, a return to the vendor.
TEST_P(StockOutwardSaves, AKindThatInvoicesNothingSavesWithoutATaxHead) {
    Receive("01/04/2007", 20);
    const struct {
        const char* kind;
        const char* consignee;
    } cases[] = {{"36", "GD2"}, {"33", "S1"}, {"31", "C1"}, {"37", "C1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        StockOutwardRules r(g, c.kind);
        Begin(r);
        r.header.consigneeCode = c.consignee;
        r.header.docNo = std::string("N/") + c.kind;
        r.header.taxType = "CST";
        Line(r, "F1", 2);
        const std::size_t before = prompt.Entries().size();
        ASSERT_TRUE(r.Ok()) << LastMessage();
        for (std::size_t i = before; i < prompt.Entries().size(); ++i)
            EXPECT_EQ(prompt.Entries()[i].text.find("Tax Type"), std::string::npos) << prompt.Entries()[i].text;
    }
}

TEST_P(StockOutwardSaves, AnMtnOutwardValuesEachLineAtTheWeightedReceiptRates) {
    const std::string first = Receive("01/04/2007", 6);
    const std::string second = Receive("05/04/2007", 10);
    Insert(*Company(), "StockItemValue", {{"StockItemId", first}, {"InvItemID", "P1"}, {"BaseRate", 10.0},
                                          {"NetRate", 12.0}, {"SalesTaxID", "TXA"}, {"SalesTax", 4.0}});
    Insert(*Company(), "StockItemValue", {{"StockItemId", second}, {"InvItemID", "P2"}, {"BaseRate", 20.0},
                                          {"NetRate", 23.0}, {"SalesTaxID", "TXB"}, {"SalesTax", 4.0}});
    StockOutwardRules r(g, "36");
    Begin(r);
    r.header.consigneeCode = "GD2";
    r.header.docNo = "MO/1";
    ASSERT_TRUE(r.ChooseTaxHead("TXY"));
    Line(r, "F1", 9);  // 6 at 10 and 3 at 20
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const std::string line = r.SavedStockID() + "-01001";
    Recordset rs = Db().Query("SELECT \"InvItemID\", \"Quantity\", \"BaseRate\", \"NetRate\", \"SalesTaxID\""
                              " FROM \"StockItemValue\" WHERE \"StockItemId\" = ?",
                              {line});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field(0).AsText(), line);
    EXPECT_EQ(rs.Field(1).AsDouble(), 9);
    EXPECT_NEAR(rs.Field(2).AsDouble(), 13.33, 1e-9);  // (6 x 10 + 3 x 20) / 9
    EXPECT_NEAR(rs.Field(3).AsDouble(), 15.67, 1e-9);
    EXPECT_EQ(rs.Field(4).AsText(), "TXA");  // the head of the larger draw
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_P(StockOutwardSaves, AChallanWithCommercialDetailsKeepsItsTermsAndLineRatesApartFromInvoices) {
    Receive("01/04/2007", 10);
    StockOutwardRules r(g, "31", true);
    EXPECT_EQ(r.Kind().programId, "T0040");
    Begin(r);
    ASSERT_TRUE(r.ChooseTaxHead("TXY"));
    r.header.credit = "30";
    r.header.remarks = "by road";
    Line(r, "F1", 10, 50);
    r.Discounts().SetText(sidisc::kPercent, 2, "10");
    r.CalculateTotals();
    EXPECT_EQ(r.GrandTotal(), 531);  // 500 - 50 = 450, + 18 % = 531
    ASSERT_TRUE(r.Ok()) << LastMessage();
    EXPECT_EQ(Rows("InvoiceHeader") + Rows("InvoiceDetail"), 0);
    EXPECT_EQ(Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable())), 0);
    Recordset o = Db().Query("SELECT \"SalesTax\", \"SalesTaxRate\", \"Total\", \"Credit\", \"HasComDtls\""
                             " FROM \"StockOutward\" WHERE \"StockID\" = ?",
                             {r.SavedStockID()});
    ASSERT_FALSE(o.Eof());
    EXPECT_EQ(o.Field(0).AsDouble(), 18);  // the percent
    EXPECT_EQ(o.Field(1).AsDouble(), 81);  // the amount
    EXPECT_EQ(o.Field(2).AsDouble(), 531);
    EXPECT_EQ(o.Field(3).AsInt(), 30);
    EXPECT_TRUE(o.Field(4).AsBool());
    EXPECT_EQ(Text("SELECT \"Rate\" FROM \"StockOutItemComDtl\" WHERE \"StockItemId\" = ?",
                   {r.SavedStockID() + "-01001"}),
              "50");

    StockOutwardRules shown(g, "31", true);
    shown.SetMode(FormMode::Inquiry);
    ASSERT_TRUE(shown.DisplayRecordThruQL(r.SavedStockID()));
    EXPECT_EQ(shown.header.remarks, "by road");
    EXPECT_EQ(shown.Items().Value(socol::kRate, 1), 50);
    EXPECT_EQ(shown.GrandTotal(), 531);
    EXPECT_EQ(shown.header.dueDate, "10/05/2007");
    EXPECT_EQ(shown.Discounts().Value(sidisc::kAmount, 2), 50);

    // Shown again after the head's rate changed, it keeps the rate it was
    // made at; a challan of the other sort is refused on this screen.
    Exec(*Company(), "UPDATE \"SalesTaxMaster\" SET \"Rate\" = 12 WHERE \"TaxID\" = 'TXY'");
    StockOutwardRules again(g, "31", true);
    ASSERT_TRUE(again.DisplayRecordThruQL(r.SavedStockID()));
    EXPECT_EQ(again.GrandTotal(), 531);
    StockOutwardRules plain(g, "31");
    EXPECT_FALSE(plain.DisplayRecordThruQL(r.SavedStockID()));
    EXPECT_EQ(LastMessage(), "The challan you have selected is of With Commercial Details type.");
}

TEST_P(StockOutwardSaves, ChangingAnInvoiceRewritesItsLinesAndPostings) {
    MoveToNextYear();
    Receive("01/04/2008", 30);
    StockOutwardRules r(g, "34");
    Begin(r, "10/04/2008");
    Line(r, "F1", 10, 100);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const std::string id = r.SavedStockID();
    const std::string no = r.SavedDocNo();

    StockOutwardRules edit(g, "34");
    edit.SetMode(FormMode::Modify);
    ASSERT_TRUE(edit.DisplayRecordThruQL(id));
    EXPECT_EQ(edit.header.account, "CU1");
    EXPECT_EQ(edit.Items().Value(socol::kRate, 1), 100);
    edit.header.taxType = "VAT";
    edit.EnterQuantity(1, 20);
    edit.StockButton(1);
    edit.docNoOverride = false;
    ASSERT_TRUE(edit.Ok()) << LastMessage();
    EXPECT_EQ(edit.LastFocus(), OutwardFocus::DocNo);
    EXPECT_EQ(Entries(no), "1 CU1 2360.00 Dr; 2 SALES 2000.00 Cr; 3 STAX 360.00 Cr; ");
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"InvoiceDetail\""), "20");
    EXPECT_EQ(Rows("InvoiceDetail"), 1);
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockOut2In\""), "20");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"ProgramId\" = 'T0041'"), 1);
    EXPECT_EQ(Balance("CU1"), "-2360.00");
}

// A despatch saved before the next year was made (another desk ran it since)
// is copied there; changing or deleting it here would leave the copy as it
// was: each is refused at OK in words, and nothing changes.
TEST_P(StockOutwardSaves, ADespatchOfACarriedForwardYearIsNotChangedOrDeletedOnAnyDesk) {
    MoveToNextYear();
    Receive("01/04/2008", 30);
    StockOutwardRules r(g, "34");
    Begin(r, "10/04/2008");
    Line(r, "F1", 10, 100);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const std::string id = r.SavedStockID();
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    const std::string before = Text("SELECT SUM(\"Quantity\") FROM \"StockOut2In\"");
    for (FormMode m : {FormMode::Modify, FormMode::Delete}) {
        StockOutwardRules edit(g, "34");
        edit.SetMode(m);
        ASSERT_TRUE(edit.DisplayRecordThruQL(id));
        ASSERT_TRUE(edit.OkEnabled());
        if (m == FormMode::Modify) {
            edit.header.taxType = "VAT";
            edit.EnterQuantity(1, 20);
            edit.StockButton(1);
        } else {
            prompt.QueueInput("late");
        }
        edit.docNoOverride = false;
        EXPECT_FALSE(edit.Ok());
        EXPECT_EQ(LastMessage(), "The next financial year already holds this Document's goods: it can no longer be "
                                 "changed in this year. Enter the correction in the next year.");
    }
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockOut2In\""), before);
    EXPECT_EQ(Rows("InvoiceDetail"), 1);
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

// Despatches of a year whose next year exists (holding the year's receipt,
// as the year-end run carried it), saved on a desk that logged in before
// that year was made (nothing read) and on one after it: each is saved, the
// clerk is told what carries its balances, and its goods have left the next
// year's stock at once, drawn on the same receipt line.
TEST_P(StockOutwardSaves, ALateDespatchIsSavedOnEveryDeskAndItsGoodsLeaveTheNextYearAtOnce) {
    if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
    ScratchDatabase nextDb(GetParam(), DbContent::Company);
    Connection next(nextDb.ConnectionString());
    next.Open();
    const std::string line = Receive("01/04/2007", 40);
    const std::string receipt = line.substr(0, line.find('-'));
    const std::string nextFyDb = nextDb.ConnectionString();
    RegisterNextYear(nextFyDb);
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ?", {nextFyDb});
    ASSERT_TRUE(ZRTRANS::CopyToNextYear(g, ZRTRANS::NextYearDocument::StockReceipt, receipt).ok);
    const std::string told = ZRTRANS::LateEntryNote(g);
    ASSERT_NE(told.find("3 A/c Bal Trf and 4 AR/AP Trf"), std::string::npos);
    const auto nextHeld = [&] {
        return next.Scalar("SELECT SUM(\"BalanceQty\") FROM \"OverallStockWithRGNonRGBrkup\"").DoubleOr(0);
    };
    ASSERT_EQ(nextHeld(), 40);

    // Each kind of despatch: a challan cum invoice, a cash memo and a
    // delivery challan to the buyer, a return to the vendor, a transfer to
    // another godown (numbered by hand).
    const struct {
        const char* kind;
        const char* consignee;
        const char* docNo;
    } kinds[] = {{"35", "C1", ""}, {"34", "C1", ""}, {"31", "C1", ""}, {"33", "S1", "PR/L"}, {"36", "GD2", "MO/L"}};
    struct Case {
        const char* desk;
        bool readAtLogin;
        const char* kind;
        const char* consignee;
        std::string docNo;
    };
    std::vector<Case> cases;
    for (bool after : {false, true}) {
        for (const auto& k : kinds) {
            cases.push_back({after ? "logged in after" : "logged in before", after, k.kind, k.consignee,
                             *k.docNo ? std::string(k.docNo) + (after ? "2" : "1") : std::string()});
        }
    }
    double held = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.desk) + " " + c.kind);
        g.gNextFYDB = c.readAtLogin ? nextFyDb : std::string();
        prompt.Clear();
        StockOutwardRules r(g, c.kind);
        Begin(r);
        r.header.consigneeCode = c.consignee;
        if (!c.docNo.empty()) r.header.docNo = c.docNo;
        Line(r, "F1", 3);
        ASSERT_TRUE(r.OkEnabled());
        ASSERT_TRUE(r.Ok()) << LastMessage();
        bool said = false;
        for (const auto& e : prompt.Entries()) {
            said = said || e.text == told;
            EXPECT_EQ(e.text.find("could not be copied"), std::string::npos) << e.text;
        }
        EXPECT_TRUE(said);
        EXPECT_EQ(Count("FROM \"Stock\" WHERE \"StockID\" = ?", {r.SavedStockID()}), 1);
        EXPECT_EQ(next.Scalar("SELECT SUM(o.\"Quantity\") FROM \"StockOut2In\" o INNER JOIN \"StockItem\" si ON"
                              " si.\"StockItemId\" = o.\"StockItemOutId\" WHERE si.\"StockId\" = ? AND"
                              " o.\"StockItemInId\" = ?",
                              {r.SavedStockID(), line})
                      .DoubleOr(0),
                  3);
        EXPECT_EQ(nextHeld(), held -= 3);
    }
    g.gNextFYDB.clear();
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
    next.Close();
}

// EX/1 sends 10 of an RG23D entry of 30 to C1, and a sales return of 4 naming
// it drew them back into the register under a document of its own that
// repeats the entry. Deleted or cancelled, or changed to another quantity,
// the invoice would leave that document standing for draws that no longer
// exist and the goods twice in the register: each is refused inside the
// save, naming the return, with nothing written. A change of its transport
// alone is saved; with the return gone, the invoice deletes.
TEST_P(StockOutwardSaves, AnExciseInvoiceWhoseGoodsCameBackIntoTheRegisterKeepsItsDraws) {
    daCommon& c = *Company();
    {
        clsStocks docs(g);
        clsStock& in = NewDocument(docs, "11", "01/04/2007");
        clsStockItem& line = AddLine(in, "F1", 30);
        auto& entry = line.clsStockItemMfgDocs().Add("1");
        entry.RG23DNo = "RG-1";
        entry.MfgrCode = "S1";
        entry.MfgrExInvNo = "MX/1";
        entry.MfgrExInvDate = "01/04/2007";
        entry.MfgrExInvQty = entry.SuppQty = 30;
        entry.UnitAssVal = 100;
        entry.ExDutyPercent = 14;
        ASSERT_TRUE(in.Add()) << LastMessage();
    }
    const char* ecc = "ECCNo.: AAACE1234FXM001";
    StockOutwardRules r(g, "32");
    Begin(r);
    r.header.docNo = "EX/1";
    r.header.eccCaption = ecc;
    Line(r, "F1", 10);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const std::string invoice = r.SavedStockID();
    Insert(c, "Stock", {{"StockID", "160704001"}, {"DocNo", "R/1"}, {"DocType", "16"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 15)}, {"Consignor", "C1"}, {"Consignee", "GD1"}});
    Insert(c, "StockInward", {{"StockID", "160704001"}, {"ChallanNo", "EX/1"}});
    Insert(c, "StockItem", {{"StockItemId", "160704001-01001"}, {"StockId", "160704001"}, {"ItemCode", "F1"},
                            {"Quantity", 4.0}});
    Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", "160704001-03001"}, {"StockItemId", "160704001-01001"},
                                  {"RG23DNo", "RG-1"}, {"SuppQty", 4.0}, {"UnitAssVal", 100.0}, {"ExDutyPercent", 14.0}});
    const auto state = [&] {
        return Text("SELECT COUNT(*) FROM \"Stock\"") + "|" + Text("SELECT SUM(\"Quantity\") FROM \"StockOutItemMfgDoc\"") +
               "|" + Text("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"Total\" <> 0") + "|" + Entries("EX/1") + "|" +
               Text("SELECT COALESCE(\"LRNo\", '') FROM \"StockOutward\" WHERE \"StockID\" = ?", {invoice});
    };
    const std::string before = state();
    ASSERT_EQ(before.substr(0, 5), "3|10|");
    const std::string named = "Goods of excise invoice EX/1 came back into the RG23D register on Sales Return [With Value] # R/1";
    // The invoice shown for a change, its header as the screen fills it.
    const auto shownToModify = [&](StockOutwardRules& edit) {
        edit.SetMode(FormMode::Modify);
        if (!edit.DisplayRecordThruQL(invoice)) return false;
        edit.header.eccCaption = ecc;
        edit.header.taxType = "VAT";
        return true;
    };
    // The invoice shown for a delete, the question whether to cancel it
    // answered `cancel` and the reason asked "sent twice".
    const auto shownToDelete = [&](StockOutwardRules& del, Answer cancel) {
        del.SetMode(FormMode::Delete);
        if (!del.DisplayRecordThruQL(invoice)) return false;
        prompt.QueueAnswer(cancel);
        prompt.QueueInput("sent twice");
        return true;
    };
    for (Answer cancel : {Answer::Yes, Answer::No}) {
        StockOutwardRules del(g, "32");
        ASSERT_TRUE(shownToDelete(del, cancel));
        EXPECT_FALSE(del.Ok());
        EXPECT_EQ(LastMessage(), named + ". Delete that return first; nothing was deleted.");
        EXPECT_EQ(state(), before);
    }
    {
        StockOutwardRules edit(g, "32");
        ASSERT_TRUE(shownToModify(edit));
        edit.EnterQuantity(1, 8);
        edit.StockButton(1);
        EXPECT_FALSE(edit.Ok());
        EXPECT_EQ(LastMessage(),
                  named + ": the invoice's goods, quantities and buyer cannot change while that return stands. Nothing was saved.");
        EXPECT_EQ(state(), before);
        // Put back to 10, the same screen saves.
        edit.EnterQuantity(1, 10);
        edit.StockButton(1);
        ASSERT_TRUE(edit.Ok()) << LastMessage();
        EXPECT_EQ(state(), before);
    }
    {
        StockOutwardRules edit(g, "32");
        ASSERT_TRUE(shownToModify(edit));
        edit.header.lrNo = "LR/7";
        ASSERT_TRUE(edit.Ok()) << LastMessage();
        EXPECT_EQ(state(), before.substr(0, before.size() - 1) + "|LR/7");
    }
    Exec(c, "DELETE FROM \"StockItemMfgDoc\" WHERE \"StockItemId\" = '160704001-01001'");
    StockOutwardRules del(g, "32");
    ASSERT_TRUE(shownToDelete(del, Answer::No));
    ASSERT_TRUE(del.Ok()) << LastMessage();
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"StockID\" = ?", {invoice}), 0);
}

// A saved memo shown again brings its party, status and money received;
// what was received decides, by mode, the message and the lock.
TEST_P(StockOutwardSaves, ShowingAnInvoiceBringsItsFieldsAndLocksItByWhatWasReceived) {
    Receive("01/04/2007", 30);
    StockOutwardRules r(g, "34");
    Begin(r);
    Line(r, "F1", 10, 100);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    const std::string id = r.SavedStockID();
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"Status\" = 'A', \"Credit\" = 30");
    // Shown again, the consignee comes with its address and its type chosen.
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"PartyType\" = 'CE', \"Address1\" = 'Market Street'"
                     " WHERE \"PartyCode\" = 'C1'");
    const std::string full = "Full Receipt against this Invoice is made.\r\n";
    const std::string part = "Part Receipt against this Invoice is made.\r\n";
    const std::string edit = "You can edit only 'Transporter' and 'General' information in this Invoice.";
    const struct {
        double received;
        FormMode mode;
        std::string message;  // empty: none shown
        bool locked, ok;
    } cases[] = {
        {1180, FormMode::Modify, full + edit, true, true},
        {100, FormMode::Modify, part + edit, true, true},
        {100, FormMode::Delete, part + "You cannot delete this Invoice.", false, false},
        {100, FormMode::Inquiry, "", false, false},
        {0, FormMode::Delete, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " in mode " + std::to_string(static_cast<int>(c.mode)));
        Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = ?", {c.received});
        StockOutwardRules v(g, "34");
        v.SetMode(c.mode);
        const auto boxes = prompt.Entries().size();
        ASSERT_TRUE(v.DisplayRecordThruQL(id));
        EXPECT_EQ(prompt.Entries().size(), boxes + (c.message.empty() ? 0 : 1));
        if (!c.message.empty()) {
            EXPECT_EQ(LastMessage(), c.message);
        }
        EXPECT_EQ(v.InvoiceMade(), c.locked);
        EXPECT_EQ(v.OkEnabled(), c.ok);
        EXPECT_EQ(v.header.amtRcd, FormatNumber(c.received, "0.00"));
        EXPECT_EQ(v.header.accountName, "Title CU1");
        EXPECT_EQ(v.header.accountBalance, "1180.00 Dr");
        EXPECT_EQ(v.header.status, 1);
        EXPECT_EQ(v.header.dueDate, "10/05/2007");
        EXPECT_EQ(v.header.consigneeName, "Customer One (Market Street, , , )");
        EXPECT_EQ(v.header.consigneeType, 9);
    }
}

// Two clerks, each with a cash memo of the last 10 units of lot L1 (the
// receipt line itself still has 10 in lot L2).
class StockOutwardClerks : public StockOutwardTest {
protected:
    void Prepare(StockOutwardRules& r, const std::string& lot, const char* date) {
        Begin(r, date);
        r.runLotDialog = [&](LotRules& lots) {
            lots.Load();
            for (int row = 1; row < lots.Grid().MaxRows(); ++row)
                if (lots.Grid().Text(lotcol::kLotId, row) == lot) {
                    EXPECT_TRUE(lots.Grid().TypeText(lotcol::kQty, row, "10"));
                }
            EXPECT_TRUE(lots.Close());
            return lots.Changed();
        };
        const int row = Line(r, "IT1", 10);
        ASSERT_EQ(r.Items().Text(socol::kView, row), "A") << LastMessage();
    }

    // Makes `other` a second workstation on the same company.
    void OtherClerk(ZRGBL& other) {
        other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
        other.gCompanyDb->Open();
        other.gUserId = "CLERK2";
        EXPECT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
        other.gUserLevel = 1;
    }

    // Saves `mine`, then `theirs` while mine's save is still open on the
    // server (the file engine lets one writer in at a time); whether theirs
    // was saved. Theirs keeps a typed number so the two visible numbers differ.
    bool SaveAtOnce(StockOutwardRules& mine, StockOutwardRules& theirs) {
        theirs.header.docNo = "CM/OTHER";
        bool theirsSaved = true;
        if (GetParam() == DbKind::Server) {
            // Both inside their saves at once: the second waits on the
            // first's locks.
            TransactionGuard screen(Db());
            EXPECT_TRUE(mine.Ok()) << LastMessage();
            prompt.QueueAnswer(Answer::No);  // keep the typed number
            const LockWaitProbe probe(Company()->ConnectionString());
            std::thread clerk([&] { theirsSaved = theirs.Ok(); });
            EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
            screen.Commit();
            clerk.join();
        } else {
            EXPECT_TRUE(mine.Ok()) << LastMessage();
            prompt.QueueAnswer(Answer::No);
            theirsSaved = theirs.Ok();
        }
        return theirsSaved;
    }

    void ExpectOnlyTheFirst(const std::string& lot) {
        EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '34'"), 1);
        EXPECT_EQ(Rows("StockOut2In"), 1);
        EXPECT_EQ(Rows("StockOutItemLot"), 1);
        EXPECT_EQ(Rows("InvoiceHeader"), 1);
        EXPECT_EQ(Rows("InvoiceDetail"), 1);
        EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'T0041'"), 1);
        EXPECT_EQ(Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable())), 3);
        EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockOutItemLot\" WHERE \"StockLotID\" = ?", {lot}), "10");
    }
};

TEST_P(StockOutwardClerks, OfTwoCashMemosOfTheLastUnitsOfALotOneCommits) {
    const std::string line = ReceiveInLots("IT1", 20, {10, 10});
    const std::string lot = Text("SELECT \"StockLotId\" FROM \"StockItemLot\" WHERE \"LotNo\" = 'L1'");
    ZRGBL other;
    OtherClerk(other);
    StockOutwardRules mine(g, "34"), theirs(other, "34");
    // One month: the second draws its id only after the first committed.
    Prepare(mine, lot, "10/04/2007");
    Prepare(theirs, lot, "10/04/2007");
    EXPECT_FALSE(SaveAtOnce(mine, theirs));
    bool named = false;
    for (const auto& e : prompt.Entries())
        if (e.text == std::to_string(kErrStockOverDrawn) + " : Lot " + lot + " would be over-drawn by 10.") named = true;
    std::string all;
    for (const auto& e : prompt.Entries()) all += e.text + "|";
    EXPECT_TRUE(named) << all;
    ExpectOnlyTheFirst(lot);
    (void)line;
    other.CloseCompany();
}

TEST_P(StockOutwardClerks, TwoCashMemosOfOneMonthSavedAtOnceBothCommitWithConsecutiveIds) {
    Receive("01/04/2007", 20);
    ZRGBL other;
    OtherClerk(other);
    StockOutwardRules mine(g, "34"), theirs(other, "34");
    for (auto* r : {&mine, &theirs}) {
        Begin(*r);
        const int row = Line(*r, "F1", 5);
        ASSERT_EQ(r->Items().Text(socol::kView, row), "A") << LastMessage();
    }
    std::string all;
    const bool saved = SaveAtOnce(mine, theirs);
    for (const auto& e : prompt.Entries()) all += e.text + "|";
    EXPECT_TRUE(saved) << all;
    std::string ids;
    for (auto rs = Db().Query("SELECT \"StockID\" FROM \"Stock\" WHERE \"DocType\" = '34' ORDER BY \"StockID\"");
         !rs.Eof(); rs.MoveNext())
        ids += rs.Field(0).AsText() + " ";
    EXPECT_EQ(ids, "340704001 340704002 ");
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockOut2In\""), "10");
    other.CloseCompany();
}

// A delivery order number shown for the godown when it was entered is drawn
// again inside the save: two challans entered at one time from one godown
// and saved at once get numbers that follow on, not the one both showed.
TEST_P(StockOutwardClerks, ChallansFromOneGodownSavedAtOnceTakeDeliveryOrderNumbersThatFollowOn) {
    constexpr int kRounds = 5;
    Receive("01/04/2007", 100);
    ZRGBL other;
    OtherClerk(other);
    SharedPrompt shared;
    ScopedPrompt installed(shared);
    for (int round = 0; round < kRounds; ++round) {
        StockOutwardRules mine(g, "31"), theirs(other, "31");
        for (auto* r : {&mine, &theirs}) {
            Begin(*r);
            r->doReqd = true;
            r->header.consignorType = 1;
            r->ConsignorLeft();
            Line(*r, "F1", 1);
        }
        EXPECT_EQ(mine.header.doNo, theirs.header.doNo);
        EXPECT_TRUE(BothSavedAtOneMoment([&] { return mine.Ok(); }, [&] { return theirs.Ok(); }))
            << shared.OthersThan("successfully created");
    }
    std::string numbers;
    for (auto rs = Db().Query("SELECT \"DONo\" FROM \"StockOutward\" WHERE \"DONo\" IS NOT NULL ORDER BY 1");
         !rs.Eof(); rs.MoveNext())
        numbers += rs.Field(0).AsText() + " ";
    std::string expected;
    for (int n = 1; n <= 2 * kRounds; ++n) expected += "DO/1/" + FormatNumber(n, "0000") + "/07-08 ";
    EXPECT_EQ(numbers, expected);
    other.CloseCompany();
}

DA_ON_BOTH_ENGINES(StockOutwardFifo);
DA_ON_BOTH_ENGINES(StockOutwardSaves);
DA_ON_BOTH_ENGINES(StockOutwardClerks);
DA_ON_BOTH_ENGINES(StockOutwardFigures);

}  // namespace
}  // namespace veltrano::test
