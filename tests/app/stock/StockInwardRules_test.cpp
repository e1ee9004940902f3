// The stock receipt rules: a goods receipt stored and logged; the two kinds
// that are a bill numbered, stored and posted with the receipt as one save,
// and a failure at the end leaving nothing; a modify that moves the tax back
// into the purchase account, or finds the bill gone; a receipt despatched
// meanwhile refused; receipt numbers shared across kinds; the transfer
// inward and its value rows; the totals grid's figures; the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "app/purchase/PurchaseGrids.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/RegModule.h"
#include "app/stock/ExciseDrawings.h"
#include "app/accounts/VoucherSaving.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/stock/ExciseShares.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockValue.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/CreditDayCases.h"
#include "tests/support/DesksServer.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

class StockInwardRulesTest : public StockInwardTest {
protected:
    // An MTN outward of GD2 drawing 6 of IT1 from the fixture's challan line.
    void MakeOutward(daCommon& c) {
        Insert(c, "Stock", {{"StockID", "360704001"}, {"DocNo", "MO/1"}, {"DocType", "36"},
                            {"DocDate", SqlDate::Ymd(2007, 4, 12)}, {"Consignor", "GD2"}, {"Consignee", "GD1"}});
        Insert(c, "StockOutward",
               {{"StockID", "360704001"}, {"Freight", 1250.0}, {"HasComDtls", false}, {"NoOfPkgs", 0}});
        Insert(c, "StockItem", {{"StockItemId", "360704001-01001"}, {"StockId", "360704001"}, {"ItemCode", "IT1"},
                                {"Quantity", 6.0}});
        Insert(c, "StockOut2In",
               {{"StockItemOutId", "360704001-01001"}, {"StockItemInId", "110704001-01001"}, {"Quantity", 6.0}});
    }

    // A manufacturer's bill cum challan into the RG23D register, the
    // register's duty at `duty` % with cesses of 2 % and 1 % on it, the bill
    // `bill` of S1 (its challan the day before) charged to PU1 under VAT
    // 4 %; the lines are left to the case.
    void StartRG23DBill(StockInwardRules& r, double duty, const std::string& docNo, const Date& at,
                        const std::string& bill) {
        daCommon& c = *Company();
        Insert(c, "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "7306"}, {"ExTariffDesc", "Tubes and pipes"},
                                   {"ExDutyPercent", duty}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
        Exec(c, "UPDATE \"ItemMasterClass\" SET \"ExciseID\" = 1");
        Insert(c, "PartyMaster", {{"PartyCode", "MF1"}, {"PartyName", "Tube Mill"}, {"PartyType", "MF"}});
        Insert(c, "SalesTaxMaster", {{"TaxID", "VAT4"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"Form", "F1"},
                                     {"Status", "Y"}, {"PostTxn", "Y"}, {"PostTxnAccCode", "TX1"}});
        r.Load();
        r.SetMode(FormMode::New);
        ReceiptFields& f = r.fields;
        f.docNo = docNo;
        f.docDate = at;
        f.consigneeCode = "GD1";
        r.ConsigneeLeft();
        r.SelectConsignorType("MF");
        f.consignorCode = "MF1";
        r.ConsignorLeft();
        r.RG23DClicked(true);
        ASSERT_EQ(r.RG23DMode(), "S");
        f.challanNo = bill;
        f.challanDate = at.DateOnly().AddDays(-1);
        r.SelectPurchaseAccount("PU1");
        f.account = "S1";
        ASSERT_TRUE(r.AccountLeft()) << prompt.LastMessage();
        f.invoiceNo = bill;
        f.invoiceDate = at.DateOnly();
        r.TaxHeadChosen("VAT4");
    }

    // The register purchase's one line: `qty` of IT1 at `rate`, of the unit
    // assessable value `unitAV`; its duty and cesses as the line shows them.
    static std::string TypeRG23DLine(StockInwardRules& r, const char* qty, const char* rate, const char* unitAV) {
        GridModel& m = r.Grid().Lines();
        m.SetText(ircol::kItemCode, 1, "IT1");
        m.SetText(ircol::kQty, 1, qty);
        m.SetText(ircol::kRate, 1, rate);
        m.SetText(ircol::kUnitAV, 1, unitAV);
        return m.Text(ircol::kDuty, 1) + " " + m.Text(ircol::kEduCess, 1) + " " + m.Text(ircol::kSHECess, 1);
    }

    // "label amount; " for each of the bill's charge rows `rows`.
    static std::string Charges(const PurchaseGrids& b, std::initializer_list<int> rows) {
        std::string out;
        for (int row : rows) out += b.TotalText(tcol::kLabel, row) + " " + b.TotalText(tcol::kAmount, row) + "; ";
        return out;
    }
};

TEST_P(StockInwardRulesTest, AGoodsReceiptIsStoredWithItsLinesAndLogged) {
    auto r = NewReceipt("GRN (Fresh)", {{"IT1", "10"}, {"IT2", "5"}});
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Challan No.: CH-7 dated 14/04/2007\r\n\r\nGRN (Fresh) # 0007 successfully created");
    const std::string id = StockIdOf("0007", "11");
    EXPECT_EQ(id, "110704002");  // the fixture's challan holds 110704001
    EXPECT_EQ(Text("SELECT \"Consignor\" || '|' || \"Consignee\" FROM \"Stock\" WHERE \"StockID\" = ?", {id}),
              "SP1|GD1");
    EXPECT_EQ(Text("SELECT \"ChallanNo\" FROM \"StockInward\" WHERE \"StockID\" = ?", {id}), "CH-7");
    std::vector<std::string> lines;
    for (Recordset rs = Db().Query("SELECT \"StockItemId\", \"ItemCode\", \"Quantity\" FROM \"StockItem\" WHERE"
                                   " \"StockId\" = ? ORDER BY 1",
                                   {id});
         !rs.Eof(); rs.MoveNext())
        lines.push_back(rs.Field(0).AsText() + " " + rs.Field(1).AsText() + " " + NumberText(rs.Field(2).AsDouble()));
    EXPECT_EQ(lines, (std::vector<std::string>{id + "-01001 IT1 10", id + "-01002 IT2 5"}));
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"Operation\" || '|' || \"SystemRemark\" || '|' || \"BasicKey\""
                   " FROM \"EventLog\""),
              "T0011|A|Records Added|" + id);
    EXPECT_EQ(Count("FROM \"PurchaseHeader\" WHERE \"PNumber\" <> 'PB1'"), 0);
    // The screen is ready for the next receipt.
    EXPECT_EQ(r->Grid().LastLine(), 0);
    EXPECT_EQ(r->mode, FormMode::New);
}

TEST_P(StockInwardRulesTest, TheBillKindsStoreAndPostTheirBillWithTheReceipt) {
    struct Case {
        const char* caption;
        const char* type;
        const char* pinvId;
        const char* voucher;
        std::vector<std::string> postings;
        const char* done;
    } cases[] = {
        {"Purchase Invoice cum Challan", "15", "240704001", "P4/001",
         {"1/0 S1 Cr 1180.00 - P", "2/1 PU1 Dr 1000.00 - P", "3/2 TX1 Dr 180.00 - P"},
         "Purchase Voucher # P4/001 successfully created"},
        {"Sales Return [With Value]", "16", "250704001", "T4/001",
         {"1/0 P1 Cr 1180.00 - T", "2/1 SL1 Dr 1000.00 - T", "3/2 TX1 Dr 180.00 - T"},
         "Sales Return Voucher # T4/001 successfully created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto r = NewReceipt(c.caption, {{"IT1", "10", "60"}, {"IT2", "5", "80"}});
        EXPECT_EQ(r->Bill().GrandTotal(), 1180.0);
        ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
        EXPECT_NE(prompt.LastMessage().find(std::string("\r\n\r\n") + c.done), std::string::npos)
            << prompt.LastMessage();
        EXPECT_EQ(Postings(c.voucher), c.postings);
        const std::string id = StockIdOf("0007", c.type);
        EXPECT_EQ(Text("SELECT \"PInvID\" || '|' || \"InvoiceType\" || '|' || \"PartyCode\" || '|' || \"TaxAccount\""
                       " FROM \"PurchaseHeader\" WHERE \"PNumber\" = ?",
                       {c.voucher}),
                  std::string(c.pinvId) + "|" + c.pinvId[0] + c.pinvId[1] + "|" + (c.type[1] == '5' ? "S1" : "P1") +
                      "|TX1");
        Recordset rows = Db().Query(
            "SELECT d.\"PInvItemID\", d.\"StockItemID\", v.\"NetRate\", v.\"SalesTax\" FROM \"PurchaseDetail\" d"
            " INNER JOIN \"StockItemValue\" v ON v.\"InvItemID\" = d.\"PInvItemID\" WHERE d.\"PNumber\" = ?"
            " ORDER BY d.\"EntryNo\"",
            {c.voucher});
        ASSERT_EQ(rows.RecordCount(), 2);
        EXPECT_EQ(rows.Field(0).AsText(), std::string(c.pinvId) + "-01001");
        EXPECT_EQ(rows.Field(1).AsText(), id + "-01001");  // the bill names the stored receipt line
        EXPECT_NEAR(rows.Field(2).AsDouble(), 70.8, 1e-9);
        EXPECT_NEAR(rows.Field(3).AsDouble(), 10.8, 1e-9);
    }
}

TEST_P(StockInwardRulesTest, AFailureAtTheEventLogLeavesNothingAndTheRetrySaves) {
    const std::string before = ReceiptState();
    auto r = NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}});
    Exec(*Company(), "ALTER TABLE \"EventLog\" RENAME TO \"EventLogAway\"");
    EXPECT_FALSE(r->Ok());
    Exec(*Company(), "ALTER TABLE \"EventLogAway\" RENAME TO \"EventLog\"");
    EXPECT_EQ(ReceiptState(), before);
    // The grid kept its keys: the corrected retry saves under the same numbers.
    EXPECT_EQ(r->Grid().Text(ircol::kKey, 1), "1");
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT \"PInvID\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"), "240704001");
}

// A receipt number typed a second time clashes at the header's insert, under
// the data-access chain: the clerk reads the voucher screens' words, nothing
// of the second receipt stays, and no message shows the engine's words.
TEST_P(StockInwardRulesTest, ANumberTypedTwiceReadsAsAlreadyPresent) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}})->Ok()) << prompt.LastMessage();
    const std::string before = ReceiptState();
    auto again = NewReceipt("GRN (Fresh)", {{"IT2", "5"}});
    EXPECT_FALSE(again->Ok());
    EXPECT_EQ(prompt.LastMessage(), voucher::kAlreadyPresent);
    EXPECT_EQ(ReceiptState(), before);
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

TEST_P(StockInwardRulesTest, AModifyMovesTheTaxIntoThePurchaseAccountAndADeleteRestoresTheBooks) {
    const std::string books = Books();
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    auto modify = Shown("Purchase Invoice cum Challan", "0007", FormMode::Modify);
    ASSERT_TRUE(modify->OkEnabled());
    EXPECT_EQ(modify->fields.voucherNo, "P4/001");
    EXPECT_EQ(modify->Bill().TotalText(tcol::kTotal, modify->Bill().Rows().roundOff), "1180.00");
    modify->TaxHeadChosen("VAT18N");
    ASSERT_TRUE(modify->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Purchase Invoice cum Challan # 0007 successfully updated");
    EXPECT_EQ(Postings("P4/001"), (std::vector<std::string>{"1/0 S1 Cr 1180.00 - P", "2/1 PU1 Dr 1180.00 - P"}));
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Record Modified'"), 1);

    auto remove = Shown("Purchase Invoice cum Challan", "0007", FormMode::Delete);
    prompt.QueueInput("entered twice");
    ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Purchase Invoice cum Challan # 0007 successfully deleted");
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Count("FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"), 0);
    EXPECT_EQ(Count("FROM \"StockItemValue\""), 0);
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '15'"), 0);
    EXPECT_EQ(Text("SELECT \"UserRemark\" || '|' || \"SystemRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"),
              "entered twice|Record Deleted");
}

// A print after the commit that fails: the receipt and its bill are stored
// once, the saved message comes first and then the failure, and the screen
// is cleared, so a second OK stores nothing.
TEST_P(StockInwardRulesTest, APrintFailingAfterTheCommitLeavesOneReceiptAndAClearedScreen) {
    const std::string failure = "Purchase Invoice cum Challan # 0007 was saved, but its printing failed: "
                                "The report file StockReceipt.rpt is missing.";
    struct Case {
        FormMode mode;
        std::string saved;
        std::int64_t modified;
    };
    const Case cases[] = {
        {FormMode::New,
         "Challan No.: CH-7 dated 14/04/2007\r\n\r\nPurchase Invoice cum Challan # 0007 successfully created"
         "\r\n\r\nPurchase Voucher # P4/001 successfully created",
         0},
        {FormMode::Modify, "Purchase Invoice cum Challan # 0007 successfully updated", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto r = c.mode == FormMode::New ? NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}})
                                         : Shown("Purchase Invoice cum Challan", "0007", FormMode::Modify);
        r->printAfterSave = []() -> bool {
            throw Error(5555, "Report", "The report file StockReceipt.rpt is missing.");
        };
        prompt.Clear();
        EXPECT_TRUE(r->Ok());
        std::vector<std::string> messages;
        for (const auto& e : prompt.Entries())
            if (e.kind == RecordingPrompt::Kind::Message) messages.push_back(e.text);
        EXPECT_EQ(messages, (std::vector<std::string>{c.saved, failure}));
        EXPECT_EQ(r->Grid().LastLine(), 0);
        EXPECT_EQ(r->fields.docNo, "");

        EXPECT_FALSE(r->Ok());
        EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocNo\" = '0007'"), 1);
        EXPECT_EQ(Count("FROM \"PurchaseHeader\" WHERE \"PNumber\" <> 'PB1'"), 1);
        EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), c.modified);
    }
}

TEST_P(StockInwardRulesTest, ABillDeletedMeanwhileStopsTheModifyWithNothingChanged) {
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    auto modify = Shown("Purchase Invoice cum Challan", "0007", FormMode::Modify);
    Exec(*Company(), "DELETE FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'");
    const std::string before = ReceiptState();
    modify->Grid().Lines().SetText(ircol::kQty, 1, "12");
    EXPECT_FALSE(modify->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Invoice No. Not Present");
    EXPECT_EQ(ReceiptState(), before);
}

// A receipt's bill found to be of another kind is not shown: the message
// names the kind and the screen is cleared; a bill that is gone is told in
// a plain box.
TEST_P(StockInwardRulesTest, ABillOfAnotherKindIsNamedAndNotShown) {
    struct Case {
        const char* caption;
        const char* type;
        const char* message;
    };
    const Case cases[] = {
        {"Purchase Invoice cum Challan", "21", "This invoice is of type: Purchase Invoice"},
        {"Sales Return [With Value]", "21", "This document is of type: Sales Return"},
        {"Sales Return [With Value]", "22", "This invoice is of type: Purchase Services Invoice"},
        {"Purchase Invoice cum Challan", "23", "This invoice is of type: Free Description Purchase Invoice"},
    };
    int n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.type);
        const std::string docNo = "00" + std::to_string(n++);
        ASSERT_TRUE(NewReceipt(c.caption, {{"IT1", "10", "100"}}, docNo.c_str())->Ok()) << prompt.LastMessage();
        Exec(*Company(), "UPDATE \"PurchaseHeader\" SET \"InvoiceType\" = ? WHERE \"InvoiceType\" IN ('24', '25')",
             {c.type});
        StockInwardRules r(g, c.caption);
        r.Load();
        r.SetMode(FormMode::Inquiry);
        EXPECT_FALSE(r.ShowDocument(docNo));
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(r.LastFocus(), ReceiptFocus::VoucherNo);
        EXPECT_TRUE(r.fields.docNo.empty());
        r.SetMode(FormMode::Modify);
        EXPECT_FALSE(r.ShowDocument(docNo));
        EXPECT_TRUE(r.fields.docNo.empty());
        EXPECT_TRUE(r.OkEnabled());
        EXPECT_FALSE(r.ShowDetailsVisible());
    }
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}}, "0020")->Ok())
        << prompt.LastMessage();
    Exec(*Company(), "DELETE FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '24'");
    StockInwardRules r(g, "Purchase Invoice cum Challan");
    r.Load();
    r.SetMode(FormMode::Modify);
    r.ShowDocument("0020");
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.Entries().back().text, "Invoice No. Not Present");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::None);
    EXPECT_EQ(r.LastFocus(), ReceiptFocus::VoucherNo);
    EXPECT_FALSE(r.OkEnabled());
    EXPECT_TRUE(r.ShowDetailsVisible());  // shown whenever OK is held back
}

// A bill paid in part or in full locks its receipt outside Inquiry, and the
// details button comes up with the disabled OK.
TEST_P(StockInwardRulesTest, APaidBillLocksItsReceipt) {
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    const double total = Db().Scalar("SELECT \"Total\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'").AsDouble();
    const struct {
        double paid;
        const char* message;
    } cases[] = {{10, "Part Payment against this Invoice is made."}, {total, "Full Payment against this Invoice is made."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Exec(*Company(), "UPDATE \"PurchaseHeader\" SET \"AmountPaid\" = ? WHERE \"PNumber\" = 'P4/001'", {c.paid});
        auto modify = Shown("Purchase Invoice cum Challan", "0007", FormMode::Modify);
        EXPECT_EQ(prompt.LastMessage(), std::string(c.message) + "\r\nYou cannot modify/delete this Invoice.");
        EXPECT_FALSE(modify->OkEnabled());
        EXPECT_TRUE(modify->ShowDetailsVisible());
    }
}

TEST_P(StockInwardRulesTest, AReceiptDespatchedAfterItWasShownIsNotChanged) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}, {"IT2", "5"}})->Ok()) << prompt.LastMessage();
    const std::string id = StockIdOf("0007", "11");
    auto modify = Shown("GRN (Fresh)", "0007", FormMode::Modify);
    ASSERT_TRUE(modify->OkEnabled());
    // Another clerk's despatch draws on the line and commits.
    Insert(*Company(), "Stock", {{"StockID", "310704001"}, {"DocNo", "DC/1"}, {"DocType", "31"},
                                 {"DocDate", SqlDate::Ymd(2007, 4, 16)}});
    Insert(*Company(), "StockItem", {{"StockItemId", "310704001-01001"}, {"StockId", "310704001"},
                                     {"ItemCode", "IT1"}, {"Quantity", 4.0}});
    Insert(*Company(), "StockOut2In",
           {{"StockItemOutId", "310704001-01001"}, {"StockItemInId", id + "-01001"}, {"Quantity", 4.0}});
    const std::string before = ReceiptState();
    modify->Grid().Lines().SetText(ircol::kQty, 1, "3");
    EXPECT_FALSE(modify->Ok());
    EXPECT_EQ(prompt.LastMessage(),
              "Products from this Document are partly/fully dispatched. \r\nYou cannot modify/delete this Document.");
    EXPECT_EQ(ReceiptState(), before);
    // Shown again, the receipt is locked and its details offered.
    prompt.QueueAnswer(Answer::No);
    auto again = Shown("GRN (Fresh)", "0007", FormMode::Modify);
    EXPECT_FALSE(again->OkEnabled());
    EXPECT_TRUE(again->ShowDetailsVisible());
    const std::string rule(76, '-');
    EXPECT_EQ(again->DispatchDetails(), "Dispatch Details for Inward No. 0007\r\n" + rule + "\r\n10\tIT1\r\n" + rule +
                                            "\r\n4\tDC/1\t16/04/2007\r\n\r\n4\tTotal Qty Sold\r\n" + rule +
                                            "\r\n\r\n5\tIT2\r\n" + rule + "\r\n\t\t\r\nUnsold\r\n" + rule +
                                            "\r\n\r\n");
}

// "Bal. Qty." is what the receiving godown held of the item on the receipt's
// day: another godown's stock, a later receipt into the same godown and a
// later despatch from it are none of it, a despatch of the day is; the
// receipt's day moved on takes in what came and went meanwhile.
TEST_P(StockInwardRulesTest, BalQtyIsWhatTheReceivingGodownHeldOnTheReceiptsDay) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}}, "0007", 10)->Ok()) << prompt.LastMessage();
    auto yard = NewReceipt("GRN (Fresh)", {{"IT1", "7"}}, "0008", 10);
    yard->fields.consigneeCode = "GD2";
    yard->ConsigneeLeft();
    ASSERT_TRUE(yard->Ok()) << prompt.LastMessage();
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "5"}}, "0009", 20)->Ok()) << prompt.LastMessage();
    // Despatches from the first receipt's line on the 12th and the 18th.
    const std::string line = StockIdOf("0007", "11") + "-01001";
    for (const auto& [id, day, qty] : {std::tuple{"310704001", 12, 1.0}, std::tuple{"310704002", 18, 4.0}}) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", "31"},
                                     {"DocDate", SqlDate::Ymd(2007, 4, day)}, {"Consignor", "GD1"}});
        Insert(*Company(), "StockItem", {{"StockItemId", std::string(id) + "-01001"}, {"StockId", id},
                                         {"ItemCode", "IT1"}, {"Quantity", qty}});
        Insert(*Company(), "StockOut2In",
               {{"StockItemOutId", std::string(id) + "-01001"}, {"StockItemInId", line}, {"Quantity", qty}});
    }
    {
        TransactionGuard t(Db());
        const std::string moved[] = {line};
        MoveStockFigures(Db(), moved);
        t.Commit();
    }
    ASSERT_EQ(GetStockInHand(g, "IT1", 1, ""), 17.0);  // 10 - 1 - 4 + 7 + 5: every godown, every day
    struct Case {
        const char* godown;
        int day;
        const char* balQty;
    } const cases[] = {
        {"GD1", 15, "9.00"},   // 10 less the 12th's 1
        {"GD1", 12, "9.00"},   // the day's own despatch counts
        {"GD1", 11, "10.00"},
        {"GD1", 25, "10.00"},  // 10 - 1 - 4 + the 20th's 5
        {"GD2", 15, "7.00"},
        {"GD2", 9, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.godown) + " on " + std::to_string(c.day));
        auto r = NewReceipt("GRN (Fresh)", {}, "0010", c.day);
        r->fields.consigneeCode = c.godown;
        r->ConsigneeLeft();
        r->Grid().Lines().SetText(ircol::kItemCode, 1, "IT1");
        EXPECT_EQ(r->Grid().Lines().Text(ircol::kBalQty, 1), c.balQty);
    }
}

// Receipts of a year whose next year exists, on a desk that logged in
// before that year was made (nothing read) and on one after: each is saved,
// the clerk is told what carries its balances (it was saved without a word),
// and its goods, with the bill where it has one, are in the next year at once.
TEST_P(StockInwardRulesTest, ALateReceiptIsSavedOnEveryDeskAndItsGoodsAreInTheNextYearAtOnce) {
    if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
    ScratchDatabase nextDb(GetParam(), DbContent::Company);
    Connection next(nextDb.ConnectionString());
    next.Open();
    const std::string nextFyDb = nextDb.ConnectionString();
    RegisterNextYear(nextFyDb);
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ?", {nextFyDb});
    const std::string told = ZRTRANS::LateEntryNote(g);
    ASSERT_FALSE(told.empty());
    const struct {
        bool readAtLogin;
        const char* caption;
        const char* docNo;
        std::int64_t bills;  // the next year's purchase bills after it
    } cases[] = {{false, "GRN (Fresh)", "0007", 0},
                 {false, "Purchase Invoice cum Challan", "0008", 1},
                 {true, "GRN (Fresh)", "0009", 1},
                 {true, "Purchase Invoice cum Challan", "0010", 2}};
    double held = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.readAtLogin ? ", logged in after" : ", logged in before"));
        g.gNextFYDB = c.readAtLogin ? nextFyDb : std::string();
        prompt.Clear();
        auto r = NewReceipt(c.caption, {{"IT1", "10"}}, c.docNo);
        ASSERT_TRUE(r->OkEnabled());
        ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
        bool said = false;
        for (const auto& e : prompt.Entries()) {
            said = said || e.text == told;
            EXPECT_EQ(e.text.find("could not be copied"), std::string::npos) << e.text;
        }
        EXPECT_TRUE(said);
        EXPECT_EQ(next.Scalar("SELECT COUNT(*) FROM \"Stock\" WHERE \"StockID\" = ?", {r->SavedStockID()}).AsInt(), 1);
        EXPECT_EQ(next.Scalar("SELECT SUM(\"BalanceQty\") FROM \"OverallStockWithRGNonRGBrkup\"").DoubleOr(0),
                  held += 10);
        EXPECT_EQ(next.Scalar("SELECT COUNT(*) FROM \"PurchaseHeader\"").AsInt(), c.bills);
    }
    g.gNextFYDB.clear();
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
    next.Close();
}

// The next year made while the receipt is on screen (another desk ran it):
// OK was greyed without a word on a desk that knew of it and went through
// on one that did not; now every desk is told at OK, and nothing changes.
TEST_P(StockInwardRulesTest, AReceiptOfACarriedForwardYearIsRefusedInWordsOnEveryDesk) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}})->Ok()) << prompt.LastMessage();
    for (const char* readAtLogin : {"", "next.vdb"}) {
        SCOPED_TRACE(readAtLogin);
        g.gNextFYDB = readAtLogin;
        Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
        auto modify = Shown("GRN (Fresh)", "0007", FormMode::Modify);
        ASSERT_TRUE(modify->OkEnabled());
        Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
        const std::string before = ReceiptState();
        modify->Grid().Lines().SetText(ircol::kQty, 1, "3");
        EXPECT_FALSE(modify->Ok());
        EXPECT_EQ(prompt.LastMessage(), "The next financial year already holds this Document's goods: it can no longer "
                                        "be changed in this year. Enter the correction in the next year.");
        EXPECT_EQ(ReceiptState(), before);
    }
    g.gNextFYDB.clear();
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

TEST_P(StockInwardRulesTest, ANumberSharedByTwoKindsLocksOnlyTheReceiptItBelongsTo) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}})->Ok()) << prompt.LastMessage();
    Insert(*Company(), "Stock", {{"StockID", "130704001"}, {"DocNo", "0007"}, {"DocType", "13"},
                                 {"DocDate", SqlDate::Ymd(2007, 4, 16)}, {"Consignor", "GD2"}, {"Consignee", "GD1"}});
    Insert(*Company(), "StockInward", {{"StockID", "130704001"}, {"ChallanNo", "T-1"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "130704001-01001"}, {"StockId", "130704001"},
                                     {"ItemCode", "IT2"}, {"Quantity", 2.0}});
    // GRN 0007 is invoiced by a purchase voucher.
    Insert(*Company(), "PurchaseDetail", {{"PNumber", "PB1"}, {"Year", 708}, {"EntryNo", 1}, {"PInvItemID", "PB1-01001"},
                                          {"StockItemID", StockIdOf("0007", "11") + "-01001"}, {"Quantity", 10.0}});
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(Shown("GRN (Fresh)", "0007", FormMode::Modify)->OkEnabled());
    auto mtn = Shown("MTN Inward", "0007", FormMode::Modify);
    EXPECT_TRUE(mtn->OkEnabled()) << prompt.LastMessage();
    EXPECT_EQ(mtn->Stock().StockID(), "130704001");
    // The GRN screen asked for 0007 shows its own kind, never the transfer.
    auto grn = Shown("GRN (Fresh)", "0007", FormMode::Inquiry);
    EXPECT_EQ(grn->Stock().DocType(), "11");
}

// A line valued in two rows (5 at 60.00 before tax, 5 at 80.00) moves at
// their mean, not at the first row's rates.
TEST_P(StockInwardRulesTest, ATransferInwardOfALineOfTwoValueRowsTakesTheirMeanRates) {
    MakeOutward(*Company());
    for (const auto& [row, before, after] :
         {std::tuple{"210704009-01001", 60.0, 70.8}, std::tuple{"210704009-01002", 80.0, 94.4}})
        Insert(*Company(), "StockItemValue", {{"StockItemId", "110704001-01001"}, {"InvItemID", row},
                                              {"Quantity", 5.0}, {"BeforeTaxRate", before}, {"AfterTaxRate", after},
                                              {"NetRate", after}, {"SalesTaxID", "VAT18"}});
    auto r = NewReceipt("MTN Inward", {}, "0007", 16);
    r->FillFromOutwardDocument("360704001");
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    Recordset rs = Db().Query("SELECT \"CostRate\", \"BeforeTaxRate\", \"AfterTaxRate\" FROM \"StockLineRate\""
                              " WHERE \"StockItemId\" = ?",
                              {StockIdOf("0007", "13") + "-01001"});
    ASSERT_FALSE(rs.Eof());
    EXPECT_NEAR(rs.Field(0).DoubleOr(0), 70.0, 1e-9);
    EXPECT_NEAR(rs.Field(1).DoubleOr(0), 70.0, 1e-9);
    EXPECT_NEAR(rs.Field(2).DoubleOr(0), 82.6, 1e-9);
}

// A purchase order of 10 received in two parts: the first receipt's line,
// set off against the order for 10 and then lowered to 6, sets off the 6 it
// holds (as the order-status reports read it), so 4 stay pending for the
// second receipt; after it nothing is pending.
TEST_P(StockInwardRulesTest, AnOrderReceivedInTwoPartsStaysPendingForTheRest) {
    Insert(*Company(), "PO", {{"POId", "PO1"}, {"PONo", "PO/1"}, {"PartyCode", "SP1"}});
    Insert(*Company(), "POItem", {{"POItemId", "PO1-01"}, {"POId", "PO1"}, {"ItemCode", "IT1"}, {"Quantity", 10.0}});
    const auto received = [&] { return Text("SELECT \"RcdQty\" FROM \"POStatus\" WHERE \"POItemID\" = 'PO1-01'"); };
    for (const auto& [docNo, setOff, held, after] :
         {std::tuple{"0007", 10.0, "6", "6"}, std::tuple{"0008", 4.0, "4", "10"}}) {
        SCOPED_TRACE(docNo);
        auto r = NewReceipt("GRN (Fresh)", {{"IT1", held}}, docNo);
        clsStockItem* line = r->LineAt(1);
        ASSERT_NE(line, nullptr);
        clsStockItemPOItem& link = line->clsStockItemPOItems().Add("PO1-01");
        link.POItemId = "PO1-01";
        link.Quantity = setOff;
        link.AEDStatus = kToAdd;
        ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
        EXPECT_EQ(received(), after);
    }
}

// Goods that came in with no value (a discrepancy memo, a free receipt)
// arrive with none: the inward is saved and its line holds the goods,
// without a value row.
TEST_P(StockInwardRulesTest, ATransferInwardOfGoodsWithoutValueArrivesWithoutValue) {
    MakeOutward(*Company());
    auto r = NewReceipt("MTN Inward", {}, "0007", 16);
    r->FillFromOutwardDocument("360704001");
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    const std::string line = StockIdOf("0007", "13") + "-01001";
    EXPECT_EQ(Db().Scalar("SELECT \"Quantity\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {line}).AsDouble(), 6.0);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"StockItemValue\" WHERE \"StockItemId\" = ?", {line}).AsInt(), 0);
}

// The outward picked from the list after the clerk typed the inward's
// number, date, challan and remarks: those stay, the outward gives the rest.
TEST_P(StockInwardRulesTest, PickingTheOutwardKeepsTheInwardNumberAndDateTyped) {
    MakeOutward(*Company());
    auto r = NewReceipt("MTN Inward", {}, "0042", 16);
    r->fields.remarks = "came by hand";
    r->TakeOutwardDocument("360704001");
    EXPECT_EQ(r->fields.docNo, "0042");
    ASSERT_TRUE(r->fields.docDate.has_value());
    EXPECT_EQ(FormatDate(*r->fields.docDate, kDatePattern), "16/04/2007");
    EXPECT_EQ(r->fields.challanNo, "CH-7");
    EXPECT_EQ(r->fields.remarks, "came by hand");
    EXPECT_EQ(r->fields.outwardRefNo, "MO/1");
    EXPECT_EQ(r->fields.freight, "1250.00");
    EXPECT_EQ(r->Grid().LastLine(), 1);
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT \"DocNo\" FROM \"Stock\" WHERE \"DocType\" = '13'"), "0042");

    auto fresh = NewReceipt("MTN Inward", {}, "", 17);
    fresh->TakeOutwardDocument("360704001");
    EXPECT_EQ(FormatDate(*fresh->fields.docDate, kDatePattern), "17/04/2007");
}

TEST_P(StockInwardRulesTest, ATransferInwardCarriesItsSourceValueAndIsReceivedOnce) {
    MakeOutward(*Company());
    auto fill = [&](const char* docNo) {
        auto r = NewReceipt("MTN Inward", {}, docNo, 16);
        r->FillFromOutwardDocument("360704001");
        EXPECT_EQ(r->fields.outwardRefNo, "MO/1");
        EXPECT_EQ(r->fields.freight, "1250.00");
        EXPECT_EQ(r->Grid().LastLine(), 1);
        return r;
    };
    Insert(*Company(), "StockItemValue", {{"StockItemId", "110704001-01001"}, {"InvItemID", "210704009-01001"},
                                          {"Quantity", 10.0}, {"BeforeTaxRate", 60.0}, {"AfterTaxRate", 70.8},
                                          {"NetRate", 70.8}, {"SalesTaxID", "VAT18"}});
    auto r = fill("0007");
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    const std::string line = StockIdOf("0007", "13") + "-01001";
    EXPECT_EQ(Text("SELECT \"InvItemID\" || '|' || \"SalesTaxID\" FROM \"StockItemValue\" WHERE \"StockItemId\" = ?",
                   {line}),
              line + "|VAT18");
    EXPECT_EQ(Db().Scalar("SELECT \"Quantity\" FROM \"StockItemValue\" WHERE \"StockItemId\" = ?", {line}).AsDouble(),
              6.0);
    // The goods keep the cost they left at, fixed on the row: the source's
    // net rate less the VAT its head posts apart.
    EXPECT_DOUBLE_EQ(
        Db().Scalar("SELECT \"CostRate\" FROM \"StockLineRate\" WHERE \"StockItemId\" = ?", {line}).AsDouble(), 60.0);
    EXPECT_DOUBLE_EQ(
        Db().Scalar("SELECT \"CostRate\" FROM \"StockItemValue\" WHERE \"StockItemId\" = ?", {line}).AsDouble(), 60.0);
    // The same outward offered again is refused inside the save.
    ExtLookup offered(r->OutwardLookup(), Db());
    offered.Load();
    EXPECT_EQ(offered.RowCount(), 0);
    auto twice = fill("0008");
    EXPECT_FALSE(twice->Ok());
    EXPECT_EQ(prompt.LastMessage(), "This MTN Outward is already received by Inward No. 0007");
}

TEST_P(StockInwardRulesTest, TheChargesGridCarriesDiscountsTaxesAndValuationRates) {
    auto r = NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "60"}, {"IT2", "8", "50"}});
    PurchaseGrids& b = r->Bill();
    const TotalRows& rows = b.Rows();
    GridModel& d = b.Discounts();
    d.SetText(1, 2, "10");
    d.SetText(1, 3, "5");
    d.SetText(1, 4, "0");
    b.ApplyDiscountTotal();
    EXPECT_EQ(b.TotalText(tcol::kAmount, rows.discount), "145.00");
    EXPECT_EQ(b.TotalText(tcol::kTotal, rows.discount), "855.00");
    b.Totals().SetText(tcol::kPercent, rows.salesTax, "4");
    b.Totals().SetText(tcol::kPercent, rows.surcharge, "10");
    EXPECT_EQ(b.TotalText(tcol::kAmount, rows.salesTax), "34.20");
    EXPECT_EQ(b.TotalText(tcol::kTotal, rows.salesTax), "889.20");
    EXPECT_EQ(b.TotalText(tcol::kAmount, rows.surcharge), "3.42");

    // Lines of 600 and 400 (10 and 8 units) with E6 900, E7 936, E11 940.
    for (int row = 1; row <= 3; ++row) d.SetText(1, row + 1, "0");
    b.ApplyDiscountTotal();
    b.Totals().SetText(tcol::kPercent, rows.surcharge, "0");
    b.Totals().SetText(tcol::kPercent, rows.salesTax, "4");
    b.Totals().SetText(tcol::kAmount, rows.octroi, "-100");
    b.Totals().SetText(tcol::kAmount, rows.roundOff, "4");
    ASSERT_EQ(b.TotalText(tcol::kTotal, rows.octroi), "900.00");
    ASSERT_EQ(b.TotalText(tcol::kTotal, rows.salesTax), "936.00");
    ASSERT_EQ(b.GrandTotal(), 940.0);
    r->ComputeValuationRates();
    auto rates = [&](int row) {
        return r->Grid().Text(ircol::kBeforeTaxRate, row) + " " + r->Grid().Text(ircol::kAfterTaxRate, row) + " " +
               r->Grid().Text(ircol::kNetRate, row);
    };
    EXPECT_EQ(rates(1), "54.0000 56.1600 56.4000");
    EXPECT_EQ(rates(2), "45.0000 46.8000 47.0000");

    // 250 per 10 at 12.5 %: 21.8750 a unit after the discount.
    GridModel& m = r->Grid().Lines();
    m.SetText(ircol::kRate, 1, "250");
    m.SetText(ircol::kPer, 1, "10");
    m.SetText(ircol::kDisc, 1, "12.5");
    r->ComputeTotals();
    r->ComputeValuationRates();
    EXPECT_EQ(r->Grid().Text(ircol::kAfterDiscRate, 1), "21.8750");
}

// 1,000 kg at 50.00 from a manufacturer into the RG23D register, duty 12 %
// with cesses of 2 % and 1 % on it: the item page works out 6,000, 120 and
// 60; the bill's charges carry each on its row, so the payable holds them
// (50,000 + 6,180 + 4 % VAT on 56,180 = 58,427.20) where they were left out.
TEST_P(StockInwardRulesTest, AnRG23DPurchaseCarriesEveryDutyOfItsLinesIntoTheBillAndThePayable) {
    StockInwardRules r(g, "Purchase Invoice cum Challan");
    StartRG23DBill(r, 12.0, "0009", *Date::FromParts(2007, 4, 15, 10, 30), "EX/501");
    if (HasFatalFailure()) return;
    EXPECT_EQ(TypeRG23DLine(r, "1000", "50", "50"), "6000.000 120.000 60.000");
    r.ComputeTotals();
    const PurchaseGrids& b = r.Bill();
    const TotalRows& rows = b.Rows();
    const std::string charges = Charges(b, {rows.excise, rows.eduCess, rows.sheCess, rows.addlDuty, rows.salesTax, rows.roundOff});
    EXPECT_EQ(charges,
              "Excise 6000.00; Education Cess 120.00; S.H.E. Cess 60.00; Addl. Duty 0.00; VAT 4% 2247.20; Round Off 0.00; ");
    EXPECT_EQ(b.GrandTotal(), 58427.2);
    // The register's duties are not typed over on the bill.
    EXPECT_TRUE(b.Totals().IsLocked(tcol::kAmount, rows.excise));
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    const std::string voucher = Text("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceNo\" = 'EX/501'");
    Recordset stored = Db().Query("SELECT \"Excise\", \"EduCess\", \"SHECess\", \"AddlDuty\", \"Total\""
                                  " FROM \"PurchaseHeader\" WHERE \"PNumber\" = ?",
                                  {voucher});
    ASSERT_FALSE(stored.Eof());
    std::string duties;
    for (int i = 0; i < 5; ++i) duties += NumberText(stored.Field(i).AsDouble()) + "|";
    EXPECT_EQ(duties, "6000|120|60|0|58427.2|");
    EXPECT_EQ(Postings(voucher), (std::vector<std::string>{"1/0 S1 Cr 58427.20 - P", "2/1 PU1 Dr 56180.00 - P",
                                                           "3/2 TX1 Dr 2247.20 - P"}));
    // Out of the register the rows are typed again, and empty.
    StockInwardRules plain(g, "Purchase Invoice cum Challan");
    plain.Load();
    plain.SetMode(FormMode::New);
    EXPECT_FALSE(plain.Bill().Totals().IsLocked(tcol::kAmount, plain.Bill().Rows().excise));
}

// Duty 14 % on an assessable value of 10,467.50 is 1,465.45, whose cesses of
// 2 % and 1 % end past the paisa (29.309, 14.6545): each is rounded once,
// to 29.31 and 14.65, alike on the line, in the totals, on the bill, in
// the payable and in the register's duties Form 2 reads, where the line
// once kept 14.655 and the bill charged 14.66.
TEST_P(StockInwardRulesTest, EveryDutyIsRoundedOnceToThePaisaAndTheSameWhereverItIsShownOrKept) {
    StockInwardRules r(g, "Purchase Invoice cum Challan");
    StartRG23DBill(r, 14.0, "0010", *Date::FromParts(2007, 4, 16, 10, 0), "TM/77");
    if (HasFatalFailure()) return;
    const ReceiptFields& f = r.fields;
    EXPECT_EQ(TypeRG23DLine(r, "100", "100", "104.675"), "1465.450 29.310 14.650");
    r.ComputeTotals();
    EXPECT_EQ(f.totalDuty + " " + f.eduCess + " " + f.shEduCess, "1465.450 29.310 14.650");
    const PurchaseGrids& b = r.Bill();
    const TotalRows& rows = b.Rows();
    const std::string charges = Charges(b, {rows.excise, rows.eduCess, rows.sheCess, rows.salesTax});
    // VAT 4 % on 10,000 + 1,509.41.
    EXPECT_EQ(charges, "Excise 1465.45; Education Cess 29.31; S.H.E. Cess 14.65; VAT 4% 460.38; ");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    const std::string voucher = Text("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceNo\" = 'TM/77'");
    Recordset stored = Db().Query("SELECT \"Excise\", \"EduCess\", \"SHECess\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = ?",
                                  {voucher});
    ASSERT_FALSE(stored.Eof());
    std::string kept;
    for (int i = 0; i < 3; ++i) kept += NumberText(stored.Field(i).AsDouble()) + "|";
    EXPECT_EQ(kept, "1465.45|29.31|14.65|");
    EXPECT_EQ(Postings(voucher), (std::vector<std::string>{"1/0 S1 Cr 11969.79 - P", "2/1 PU1 Dr 11509.41 - P",
                                                           "3/2 TX1 Dr 460.38 - P"}));
    // The register keeps the rates it was entered at, not their nearest
    // single-precision numbers, and its duties are the bill's.
    Recordset duty = Db().Query("SELECT x.\"Excise\", x.\"EduCess\", x.\"SHECess\", x.\"Duty\", m.\"ExDutyPercent\""
                                " FROM \"MfgDocDuty\" x JOIN \"StockItemMfgDoc\" m ON m.\"StockMfgDocId\" = x.\"StockMfgDocId\"");
    ASSERT_FALSE(duty.Eof());
    std::string register_;
    for (int i = 0; i < 5; ++i) register_ += FormatNumber(duty.Field(i).AsDouble(), "0.00####") + "|";
    EXPECT_EQ(register_, "1465.45|29.31|14.65|1509.41|14.00|");
}

// 30 pipes in under one register entry (at 500.00, 14 % + 2 % + 1 %: 2,163.00
// of duty), all sent out on excise invoice EX/9 to BY1; 5 come back on a
// sales return whose challan names the invoice. They go back into the
// entry: excise stock under a document of the entry's particulars for 5,
// with the duty the invoice passed on for them (360.50), so the register
// holds 5 again. A second return of 26 is more than the invoice sent with
// what came back, and is refused with nothing written; the first return
// deleted takes its document with it.
TEST_P(StockInwardRulesTest, AnExciseReturnGoesBackIntoTheRegisterEntryItsGoodsLeft) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "MF1"}, {"PartyName", "Tube Mill"}, {"PartyType", "MF"}});
    Insert(c, "Stock", {{"StockID", "150704009"}, {"DocNo", "0009"}, {"DocType", "15"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 10)}, {"Consignor", "MF1"}, {"Consignee", "GD1"}});
    Insert(c, "StockItem", {{"StockItemId", "150704009-01001"}, {"StockId", "150704009"}, {"ItemCode", "IT1"},
                            {"Quantity", 30.0}});
    Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", "150704009-03001"}, {"StockItemId", "150704009-01001"},
                                  {"RG23DNo", "0001/07-08"}, {"MfgrCode", "MF1"}, {"MfgrExInvNo", "TM/5"},
                                  {"MfgrExInvDate", SqlDate::Ymd(2007, 4, 9)}, {"MfgrExInvQty", 30.0},
                                  {"SuppQty", 30.0}, {"UnitAssVal", 500.0}, {"ExDutyPercent", 14.0},
                                  {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    Insert(c, "Stock", {{"StockID", "320704009"}, {"DocNo", "EX/9"}, {"DocType", "32"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 12)}, {"Consignor", "GD1"}, {"Consignee", "BY1"}});
    Insert(c, "StockItem", {{"StockItemId", "320704009-01001"}, {"StockId", "320704009"}, {"ItemCode", "IT1"},
                            {"Quantity", 30.0}});
    Insert(c, "StockOut2In",
           {{"StockItemOutId", "320704009-01001"}, {"StockItemInId", "150704009-01001"}, {"Quantity", 30.0}});
    Insert(c, "StockOutItemMfgDoc", {{"StockItemOutId", "320704009-01001"}, {"StockMfgDocId", "150704009-03001"},
                                     {"StockItemInId", "150704009-01001"}, {"Quantity", 30.0}});
    const auto registerLeft = [this] {
        return Db().Scalar("SELECT SUM(\"SuppQty\") FROM \"StockItemMfgDoc\"").DoubleOr(0) -
               Db().Scalar("SELECT SUM(\"Quantity\") FROM \"StockOutItemMfgDoc\"").DoubleOr(0);
    };
    ASSERT_EQ(registerLeft(), 0);

    auto back = NewReceipt("Sales Return [With Value]", {{"IT1", "5", "100"}}, "0011");
    back->fields.challanNo = "EX/9";
    ASSERT_TRUE(back->Ok()) << prompt.LastMessage();
    const std::string line = StockIdOf("0011", "16") + "-01001";
    Recordset doc = Db().Query("SELECT m.\"RG23DNo\", m.\"MfgrCode\", m.\"MfgrExInvNo\", m.\"SuppQty\", x.\"Excise\","
                               " x.\"EduCess\", x.\"SHECess\", x.\"Duty\" FROM \"StockItemMfgDoc\" m"
                               " JOIN \"MfgDocDuty\" x ON x.\"StockMfgDocId\" = m.\"StockMfgDocId\" WHERE m.\"StockItemId\" = ?",
                               {line});
    ASSERT_FALSE(doc.Eof()) << "the return went back as ordinary stock";
    std::string shown = doc.Field(0).AsText() + " " + doc.Field(1).AsText() + " " + doc.Field(2).AsText();
    for (int i = 3; i < 8; ++i) shown += " " + FormatNumber(doc.Field(i).AsDouble(), "0.00");
    EXPECT_EQ(shown, "0001/07-08 MF1 TM/5 5.00 350.00 7.00 3.50 360.50");
    EXPECT_EQ(registerLeft(), 5);
    EXPECT_EQ(Db().Scalar("SELECT \"LeftExcise\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {line}).DoubleOr(0), 1);

    const std::string before = ReceiptState();
    auto more = NewReceipt("Sales Return [With Value]", {{"IT1", "26", "100"}}, "0012");
    more->fields.challanNo = "EX/9";
    EXPECT_FALSE(more->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Excise invoice EX/9 sent 30 of IT1, of which 5 came back before: a return of 26"
                                    " cannot go back into the RG23D register it was drawn from.");
    EXPECT_EQ(ReceiptState(), before);
    // On the file kind what came back before is read from the returns that
    // name the invoice, found by that number, not from every line of the
    // item in the books.
    if (GetParam() == DbKind::File) {
        const std::string plan = FilePlanText(Db(), kReturnedIntoRegisterSql, {"EX/9", "x", "BY1", "IT1"});
        EXPECT_TRUE(plan.starts_with("SEARCH w USING INDEX StockInward_ix1 (ChallanNo=?)\n")) << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    }

    // Changed to 4, the return draws 4 back instead.
    auto change = Shown("Sales Return [With Value]", "0011", FormMode::Modify);
    change->Grid().Lines().SetText(ircol::kQty, 1, "4");
    change->ComputeTotals();
    ASSERT_TRUE(change->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT \"SuppQty\" FROM \"StockItemMfgDoc\" WHERE \"StockItemId\" = ?", {line}), Text("SELECT 4.0"));
    EXPECT_EQ(registerLeft(), 4);

    auto remove = Shown("Sales Return [With Value]", "0011", FormMode::Delete);
    prompt.QueueInput("entered twice");
    ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Count("FROM \"StockItemMfgDoc\" WHERE \"StockItemId\" = '" + line + "'"), 0);
    EXPECT_EQ(registerLeft(), 0);
}

// 7 tubes in under one entry (at 101.00, 14 % + 2 % + 1 %: 98.98, 1.98 and
// 0.99 of duty), drawn 2, 2 and 3 by EX/7, EX/8 and EX/9 in turn. EX/8's
// drawing passes on its shares of the four drawn by then less those of the
// two drawn before: 28.28, 0.56 (1.13 - 0.57) and 0.29 (0.57 - 0.28), where
// its shares rounded on their own are 28.28, 0.57 and 0.28. Its two tubes
// sent back one at a time draw back that drawing's duty as drawings do:
// 14.14, 0.28 and 0.15, then 14.14, 0.28 and 0.14, so the two returns give
// back all EX/8 passed on (shares of the entry rounded one by one gave back
// 0.28 and 0.28 of its 0.29).
TEST_P(StockInwardRulesTest, ReturnsOfAllADrawingSentGiveBackAllItPassedOn) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "MF1"}, {"PartyName", "Tube Mill"}, {"PartyType", "MF"}});
    Insert(c, "Stock", {{"StockID", "150704009"}, {"DocNo", "0009"}, {"DocType", "15"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 10)}, {"Consignor", "MF1"}, {"Consignee", "GD1"}});
    Insert(c, "StockItem", {{"StockItemId", "150704009-01001"}, {"StockId", "150704009"}, {"ItemCode", "IT1"},
                            {"Quantity", 7.0}});
    Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", "150704009-03001"}, {"StockItemId", "150704009-01001"},
                                  {"RG23DNo", "0001/07-08"}, {"MfgrCode", "MF1"}, {"MfgrExInvNo", "TM/5"},
                                  {"MfgrExInvDate", SqlDate::Ymd(2007, 4, 9)}, {"MfgrExInvQty", 7.0},
                                  {"SuppQty", 7.0}, {"UnitAssVal", 101.0}, {"ExDutyPercent", 14.0},
                                  {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    for (const auto& [no, day, qty] : {std::tuple{"7", 11, 2.0}, std::tuple{"8", 12, 2.0}, std::tuple{"9", 13, 3.0}}) {
        const std::string id = std::string("32070400") + no, line = id + "-01001";
        Insert(c, "Stock", {{"StockID", id}, {"DocNo", std::string("EX/") + no}, {"DocType", "32"},
                            {"DocDate", SqlDate::Ymd(2007, 4, day)}, {"Consignor", "GD1"}, {"Consignee", "BY1"}});
        Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", id}, {"ItemCode", "IT1"}, {"Quantity", qty}});
        Insert(c, "StockOut2In", {{"StockItemOutId", line}, {"StockItemInId", "150704009-01001"}, {"Quantity", qty}});
        Insert(c, "StockOutItemMfgDoc", {{"StockItemOutId", line}, {"StockMfgDocId", "150704009-03001"},
                                         {"StockItemInId", "150704009-01001"}, {"Quantity", qty}});
    }
    {  // the duty each drawing took as its save, in turn, cut it
        TransactionGuard saves(Db());
        CutDrawnDutyShares(Db(), std::vector<std::string>{"150704009-01001"});
        saves.Commit();
    }
    const auto duties = [this](const std::string& where) {
        Recordset rs = Db().Query("SELECT SUM(x.\"Excise\"), SUM(x.\"EduCess\"), SUM(x.\"SHECess\") FROM \"MfgDocDuty\" x"
                                  " JOIN \"StockItemMfgDoc\" m ON m.\"StockMfgDocId\" = x.\"StockMfgDocId\""
                                  " JOIN \"StockItem\" si ON si.\"StockItemId\" = m.\"StockItemId\""
                                  " JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" WHERE " + where);
        std::string shown;
        for (int i = 0; i < 3; ++i) shown += (i ? " " : "") + FormatNumber(rs.Field(i).AsDouble(), "0.00");
        return shown;
    };
    std::vector<std::string> lines;
    for (const char* no : {"0021", "0022"}) {
        auto back = NewReceipt("Sales Return [With Value]", {{"IT1", "1", "100"}}, no, 20);
        back->fields.challanNo = "EX/8";
        ASSERT_TRUE(back->Ok()) << prompt.LastMessage();
        lines.push_back(duties("st.\"DocNo\" = '" + std::string(no) + "' AND st.\"DocType\" = '16'"));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"14.14 0.28 0.15", "14.14 0.28 0.14"}));
    EXPECT_EQ(duties("st.\"DocType\" = '16'"), "28.28 0.56 0.29");
}

// A receipt typed for an earlier day: the supplier's bill date and the
// consignor's challan date follow its date until the clerk sets them, so
// the challan is no longer refused as dated after the receipt; rows left
// empty after the last line are no lines.
TEST_P(StockInwardRulesTest, TheBillAndChallanDatesFollowTheReceiptAndBlankRowsAfterTheLinesGo) {
    auto r = NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "60"}});
    ReceiptFields& f = r->fields;
    // As a clerk leaves them: the defaults of today, then the receipt's date.
    f.challanDate = Date::Today().DateOnly();
    f.invoiceDate = Date::Today().DateOnly();
    r->SetMode(FormMode::New);
    f = r->fields;
    EXPECT_EQ(f.challanDate->DateOnly(), f.invoiceDate->DateOnly());
    f.docDate = *Date::FromParts(2007, 4, 12, 9, 0);
    r->DateLeft();
    EXPECT_EQ(FormatDate(*f.invoiceDate, kDatePattern), "12/04/2007");
    EXPECT_EQ(FormatDate(*f.challanDate, kDatePattern), "12/04/2007");
    // The bill's date typed: the challan's follows it; a challan date typed
    // stays as typed.
    f.invoiceDate = *Date::FromParts(2007, 4, 11);
    r->InvoiceDateLeft();
    EXPECT_EQ(FormatDate(*f.challanDate, kDatePattern), "11/04/2007");
    f.challanDate = *Date::FromParts(2007, 4, 9);
    f.docDate = *Date::FromParts(2007, 4, 13, 9, 0);
    r->DateLeft();
    EXPECT_EQ(FormatDate(*f.challanDate, kDatePattern), "09/04/2007");
    EXPECT_EQ(FormatDate(*f.invoiceDate, kDatePattern), "11/04/2007");

    auto blank = NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "60"}}, "0008");
    blank->AddRowAt(blank->Grid().EntryRow());
    blank->AddRowAt(blank->Grid().EntryRow());
    ASSERT_EQ(blank->Grid().LastLine(), 3);
    ASSERT_TRUE(blank->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Count("FROM \"StockItem\" WHERE \"StockItemId\" LIKE '" + StockIdOf("0008", "15") + "%'"), 1);
}

TEST_P(StockInwardRulesTest, ALineWithoutPerShowsNoAmountAndIsRefusedByName) {
    const std::string before = ReceiptState();
    auto r = NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "60"}, {"IT2", "5", "80"}});
    r->Grid().Lines().SetText(ircol::kPer, 2, "0");
    EXPECT_EQ(r->Grid().Number(ircol::kAmount, 2), 0.0);
    EXPECT_FALSE(r->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Item in Row No. :2 does not have valid rate!");
    EXPECT_EQ(r->LastFocus(), ReceiptFocus::Grid);
    EXPECT_EQ(ReceiptState(), before);
}

TEST_P(StockInwardRulesTest, ChecksBeforeASaveStopAtTheFirstFault) {
    struct Case {
        const char* caption;
        std::function<void(StockInwardRules&)> spoil;
        const char* message;
        ReceiptFocus focus;
    } cases[] = {
        {"GRN (Fresh)", [](StockInwardRules& r) { r.fields.docNo.clear(); }, "Inward No. cannot be blank",
         ReceiptFocus::DocNo},
        {"GRN (Fresh)", [](StockInwardRules& r) { r.fields.docDate = *Date::FromParts(2008, 4, 1); },
         "The Financial Year is From 01/04/2007 To 31/03/2008", ReceiptFocus::DocDate},
        {"Purchase Invoice cum Challan",
         [](StockInwardRules& r) { r.fields.invoiceDate = *Date::FromParts(2007, 4, 20); },
         "Consignor's Invoice Date cannot be greater than Purchase Voucher Date", ReceiptFocus::InvoiceDate},
        {"GRN (Fresh)", [](StockInwardRules& r) { r.fields.consignorCode.clear(); }, "Consignor cannot be blank",
         ReceiptFocus::Consignor},
        {"GRN (Fresh)", [](StockInwardRules& r) { r.fields.challanDate = *Date::FromParts(2007, 4, 16); },
         "Consignor's Challan Date cannot be greater than Material Inward Date", ReceiptFocus::ChallanDate},
        {"GRN (Fresh)", [](StockInwardRules& r) { r.Grid().Lines().SetText(ircol::kQty, 2, "0"); },
         "Quantity cannot be zero. Row No. :2", ReceiptFocus::Grid},
        {"MTN Inward", [](StockInwardRules&) {}, "MTN Outward No. cannot be blank", ReceiptFocus::OutwardRef},
        {"GRN (Fresh)", [](StockInwardRules& r) { r.fields.challanNo.clear(); },
         "Consignor's Challan No. cannot be blank", ReceiptFocus::ChallanNo},
        // An importer's box reads "Ex. Inv. No.", and so does its refusal.
        {"GRN (Fresh)",
         [](StockInwardRules& r) {
             r.SelectConsignorType("IM");
             r.RG23DClicked(true);
             r.fields.challanNo.clear();
         },
         "Consignor's Excise Invoice No. (Ex. Inv. No.) cannot be blank", ReceiptFocus::ChallanNo},
        {"Sales Return [With Value]", [](StockInwardRules& r) { r.fields.account = " "; },
         "Please select a valid Creditor A/c.", ReceiptFocus::Account},
        {"Purchase Invoice cum Challan", [](StockInwardRules& r) { r.fields.amtToPay = "5x00"; },
         "Please Enter Valid Amt To Pay", ReceiptFocus::AmtToPay},
    };
    const std::string before = ReceiptState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = NewReceipt(c.caption, {{"IT1", "10", "60"}, {"IT2", "5", "80"}});
        c.spoil(*r);
        EXPECT_FALSE(r->Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(r->LastFocus(), c.focus);
    }
    EXPECT_EQ(ReceiptState(), before);
    // A clerk of level 0 may not modify.
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}})->Ok()) << prompt.LastMessage();
    auto modify = Shown("GRN (Fresh)", "0007", FormMode::Modify);
    g.gUserLevel = 0;
    EXPECT_FALSE(modify->Ok());
    EXPECT_EQ(prompt.LastMessage(), "You are not authorised to change the transaction.");
}

TEST_P(StockInwardRulesTest, TheKindDecidesPartiesRegisterAndAccounts) {
    StockInwardRules grn(g, "GRN (Fresh)");
    grn.Load();
    EXPECT_TRUE(grn.RG23DOffered());
    grn.SelectConsignorType("IM");
    grn.RG23DClicked(true);
    EXPECT_EQ(grn.RG23DMode(), "S");
    EXPECT_EQ(grn.ConsignorDocCaption(), "Ex. Inv. No.");
    EXPECT_FALSE(grn.Grid().Lines().IsColumnHidden(ircol::kUnitAV));
    grn.SelectConsignorType("SP");
    EXPECT_EQ(grn.RG23DMode(), "M");
    EXPECT_FALSE(grn.Grid().Lines().IsColumnHidden(ircol::kMfgDoc));
    EXPECT_EQ(grn.Grid().Lines().ColumnWidth(ircol::kMfgDoc), 8);
    EXPECT_TRUE(grn.Grid().Lines().IsColumnHidden(ircol::kLotNo));
    grn.SelectConsigneeType("BY");
    EXPECT_FALSE(grn.RG23DOffered());
    EXPECT_EQ(grn.RG23DMode(), "N");
    EXPECT_TRUE(grn.Grid().Lines().IsColumnHidden(ircol::kRate));

    StockInwardRules ret(g, "Sales Return [With Value]");
    ret.Load();
    EXPECT_FALSE(ret.RG23DOffered());
    ASSERT_EQ(ret.Accounts().entries.size(), 1u);
    EXPECT_EQ(AccountCodeOfEntry(ret.Accounts().entries[0].text), "SL1");
    EXPECT_EQ(ret.Consignors().entries.front().text, "Buyer");
    ret.fields.account = "s1";  // a creditor is no party of a sales return
    EXPECT_FALSE(ret.AccountLeft());
    EXPECT_EQ(prompt.LastMessage(), "Party Code Not Valid");
}

// The installation's tax head gives a blank bill its name, rate and form;
// its surcharge and turnover tax come only with a head chosen from the list.
TEST_P(StockInwardRulesTest, TheDefaultTaxHeadGivesItsRateButNotItsSurcharges) {
    ScopedHome home;  // a registry of this test's own
    Exec(*Company(), "UPDATE \"SalesTaxMaster\" SET \"Surcharge\" = 10, \"TurnoverTax\" = 1 WHERE \"TaxID\" = 'VAT18'");
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Purchase", "SalesTaxID", "VAT18");
    StockInwardRules r(g, "Purchase Invoice cum Challan");
    r.Load();
    r.SetMode(FormMode::New);
    const TotalRows& rows = r.Bill().Rows();
    auto percent = [&](int row) { return PlainNumber(r.Bill().TotalText(tcol::kPercent, row)).value_or(-1); };
    EXPECT_EQ(r.Bill().TotalText(tcol::kLabel, rows.salesTax), "VAT 18% Y");
    EXPECT_EQ(percent(rows.salesTax), 18);
    EXPECT_EQ(percent(rows.surcharge), 0);
    EXPECT_EQ(percent(rows.turnover), 0);
    EXPECT_EQ(r.fields.stForm, "F1");
    r.TaxHeadChosen("VAT18");
    EXPECT_EQ(percent(rows.surcharge), 10);
    EXPECT_EQ(percent(rows.turnover), 1);
}

// The stock a bill brings in costs what the bill puts on its purchase
// account: the tax, surcharge and turnover tax of a head that posts apart go
// to the tax account and out of the cost, discounts and round off stay in
// it; under a head that posts none the tax is cost too.
TEST_P(StockInwardRulesTest, ABillsStockCostsWhatItsPurchaseAccountIsDebited) {
    Exec(*Company(), "UPDATE \"SalesTaxMaster\" SET \"Surcharge\" = 10, \"TurnoverTax\" = 1 WHERE \"TaxID\" = 'VAT18'");
    const std::string postings = Dialect::QuoteIdentifier(Dialect(Db()).PostingTable());
    auto debited = [&](const char* account) {
        return Db().Scalar("SELECT SUM(\"Amount\") FROM " + postings + " WHERE \"Accountno\" = ? AND \"Crdr\" = ?",
                           {std::string(account), false})
            .DoubleOr(0);
    };
    for (const char* head : {"VAT18", "VAT18N"}) {
        SCOPED_TRACE(head);
        const char* docNo = std::string(head) == "VAT18" ? "0007" : "0008";
        auto r = NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "60.35"}, {"IT2", "7", "49.99"}}, docNo);
        r->TaxHeadChosen(head);
        r->Bill().Discounts().SetText(1, 2, "5");
        r->Bill().ApplyDiscountTotal();
        r->ComputeTotals();
        const double before = StockOnHandValue(Db(), std::nullopt), purchases = debited("PU1"), tax = debited("TX1");
        ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
        EXPECT_NEAR(StockOnHandValue(Db(), std::nullopt) - before, debited("PU1") - purchases, 0.005);
        // 18 % of the lines less the discount, with 10 % and 1 % on it.
        if (std::string(head) == "VAT18") {
            EXPECT_GT(debited("TX1") - tax, 180);
        }
    }
}

// The line grid: another item picked for a stored line is saved; an item
// whose class is missing is refused; a batch-wise line's lot "O" carries the
// line's quantity whichever lot type makes it.
TEST_P(StockInwardRulesTest, TheLineGridKeepsItemsAndLotsAsTheClerkChoosesThem) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}})->Ok()) << prompt.LastMessage();
    auto modify = Shown("GRN (Fresh)", "0007", FormMode::Modify);
    modify->ItemPicked(1, "IT2");
    ASSERT_TRUE(modify->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT \"ItemCode\" FROM \"StockItem\" WHERE \"StockId\" = ?", {StockIdOf("0007", "11")}),
              "IT2");

    Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"LotwiseStkMgmt", "B"}});
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"ICNo\" = CASE WHEN \"ItemCode\" = 'IT1' THEN 9 ELSE 2 END");
    auto r = NewReceipt("GRN (Fresh)", {{"IT2", "6"}}, "0008");
    GridModel& m = r->Grid().Lines();
    EXPECT_FALSE(m.IsLocked(ircol::kLotType, 1));
    EXPECT_FALSE(m.IsLocked(ircol::kLotNo, 1));
    // The entry row's lot cells wait, locked, for an item.
    EXPECT_TRUE(m.IsLocked(ircol::kLotType, 2));
    EXPECT_TRUE(m.IsLocked(ircol::kLotNo, 2));
    int opened = 0;
    r->openDialog = [&](int col, int, clsStockItem& line) {
        ++opened;
        EXPECT_EQ(col, ircol::kLotNo);
        EXPECT_EQ(line.clsStockItemLots().TotalQuantity(), 6);
        return false;
    };
    for (const char* type : {"One", "Many"}) {
        SCOPED_TRACE(type);
        r->LineAt(1)->clsStockItemLots().Clear();
        m.SetText(ircol::kLotType, 1, type);
        ASSERT_EQ(r->LineAt(1)->clsStockItemLots().Count(), 1);
        EXPECT_EQ(r->LineAt(1)->clsStockItemLots().Item(std::size_t{1}).Quantity, 6);
    }
    EXPECT_EQ(opened, 1);  // "Many" opens the lot dialog
    m.SetText(ircol::kItemCode, 2, "IT1");
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Item Code.");
    EXPECT_EQ(m.Text(ircol::kItemCode, 2), "");
}

// The receipt list: each receipt of the kind in the open year once, however
// many lines it has, with its parties by name and, for a bill kind, the
// bill's number; the outward list names the DO and both godowns.
TEST_P(StockInwardRulesTest, TheDocumentListsShowEachDocumentOnceWithItsParties) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}, {"IT2", "5"}})->Ok()) << prompt.LastMessage();
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}}, "0008")->Ok())
        << prompt.LastMessage();
    daCommon& c = *Company();
    Insert(c, "Stock", {{"StockID", "110603001"}, {"DocNo", "OLD"}, {"DocType", "11"},
                        {"DocDate", SqlDate::Ymd(2006, 3, 12)}, {"Consignor", "SP1"}, {"Consignee", "GD1"}});
    Insert(c, "StockInward", {{"StockID", "110603001"}, {"ChallanNo", "CH-0"}});
    Insert(c, "StockItem", {{"StockItemId", "110603001-01001"}, {"StockId", "110603001"}, {"ItemCode", "IT1"},
                            {"Quantity", 1.0}});
    MakeOutward(c);
    // DocNo, bill number, consignor and consignee of every listed row.
    auto listed = [&](ExtLookupRequest request, std::initializer_list<int> cols) {
        ExtLookup list(std::move(request), Db());
        list.Load();
        std::vector<std::string> out;
        for (int row = 1; row <= list.RowCount(); ++row) {
            std::string text;
            for (int col : cols) text += list.Sheet().Text(col, row) + "|";
            out.push_back(text);
        }
        return out;
    };
    auto with = [](const std::vector<std::string>& rows, const std::string& start) {
        int n = 0;
        for (const std::string& r : rows) n += r.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    };
    StockInwardRules grn(g, "GRN (Fresh)");
    grn.Load();
    const auto goods = listed(grn.DocumentLookup(), {3, 5, 7, 8});
    EXPECT_EQ(with(goods, "0007||Supplier Party|Main Godown|"), 1) << testing::PrintToString(goods);
    EXPECT_EQ(with(goods, "0008|"), 0);
    EXPECT_EQ(with(goods, "OLD|"), 0);
    StockInwardRules bill(g, "Purchase Invoice cum Challan");
    bill.Load();
    const auto bills = listed(bill.DocumentLookup(), {3, 5});
    EXPECT_EQ(bills, std::vector<std::string>{"0008|P4/001|"});
    StockInwardRules mtn(g, "MTN Inward");
    mtn.Load();
    EXPECT_EQ(listed(mtn.OutwardLookup(), {3, 5, 6, 7}), std::vector<std::string>{"MO/1|Yard|Main Godown|360704001|"});
}

// Documents chosen per line in the register: the register's number goes to
// them when the entry box is left empty, and a receipt whose lines carry no
// document takes no entry number.
TEST_P(StockInwardRulesTest, ChosenDocumentsTakeTheRegistersNumberAndAReceiptWithoutThemTakesNone) {
    Exec(*Company(), "UPDATE \"Par\" SET \"RG23DEntryNoFormat\" = '0000/FY'");
    for (const bool withDocument : {false, true}) {
        SCOPED_TRACE(withDocument);
        auto r = NewReceipt("GRN (Fresh)", {{"IT1", "10"}}, withDocument ? "0008" : "0007");
        r->RG23DClicked(true);
        ASSERT_EQ(r->RG23DMode(), "M");
        r->Grid().Lines().SetText(ircol::kTariffId, 1, "8471");
        if (withDocument) {
            clsStockItemMfgDoc& d = r->LineAt(1)->clsStockItemMfgDocs().Add("1");
            d.StockMfgDocId = "1";
            d.AEDStatus = kToAdd;
            d.MfgrCode = "SP1";
            d.MfgrExInvNo = "EX";
            d.MfgrExInvDate = "01/04/2007";
            d.MfgrExInvQty = d.SuppQty = 10;
        }
        r->fields.rg23dEntryNo.clear();
        ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
        EXPECT_EQ(prompt.LastMessage().find("RG23D Entry No.: 0001/07-08") != std::string::npos, withDocument)
            << prompt.LastMessage();
        EXPECT_EQ(prompt.LastMessage().find("RG23D") != std::string::npos, withDocument);
        EXPECT_EQ(Text("SELECT \"RG23DNo\" FROM \"StockItemMfgDoc\""), withDocument ? "0001/07-08" : "");
    }
}

// Credit days past any real date give no due date, as on the invoice
// screens, and no exception however they are typed.
TEST(StockInwardRulesCredit, DaysPastAnyRealDateGiveNoDueDate) {
    ZRGBL g;
    for (const CreditDayCase& c : kCreditDayCases) {
        SCOPED_TRACE(c.credit);
        StockInwardRules r(g, "GRN (Fresh)");
        r.fields.invoiceDate = Date::FromParts(2007, 4, 15);
        r.fields.credit = c.credit;
        EXPECT_NO_THROW(r.CreditLeft());
        EXPECT_EQ(r.fields.dueDate, c.dueDate);
    }
}

DA_ON_BOTH_ENGINES(StockInwardRulesTest);

}  // namespace
}  // namespace veltrano::test
