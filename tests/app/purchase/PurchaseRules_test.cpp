// The purchase voucher rules: a goods voucher numbered, stored with its
// lines and value rows, posted (with its head's own entry) and logged in one
// transaction; a failure at the end leaving nothing; a modify that moves the
// tax back into the purchase account; a delete back to the books it found;
// a services voucher; the checks before a save; the challans still open; a
// voucher paid or over-billed meanwhile refused inside the save.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/purchase/PurchaseBill.h"
#include "app/shell/ExtLookup.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/purchase/PurchaseFixture.h"
#include "tests/support/CreditDayCases.h"

namespace veltrano::test {
namespace {

// Drives PurchaseRules against a company database, from the filled voucher to the rows a save
// leaves behind. NewGoods builds an unsaved voucher, Ok checks and writes it, and Shown loads the
// stored one for a modify, a delete or an inquiry. The results are read back with SQL, Postings,
// Books and State, so a test that expects a refusal can compare the whole state before and after.
// Two plain tests, on the amount to pay and on credit days, need no company.
class PurchaseRulesTest : public PurchaseTest {};

TEST_P(PurchaseRulesTest, AGoodsVoucherIsStoredPostedAndLoggedAsOneSave) {
    // 10 x 60 + 5 x 80 = 1000, and VAT18 adds 18 % = 180, which gives the 1180 that the checks
    // below rest on.
    auto p = NewGoods({{"110704001-01001", "10", "60"}, {"110704001-01002", "5", "80"}});
    EXPECT_EQ(p->header.voucherNo, "P4/001");  // the preview
    EXPECT_EQ(p->Grids().GrandTotal(), 1180.0);
    ASSERT_TRUE(p->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(),
              "Purchase Voucher No. P4/001 dated 15/04/2007 successfully created.\nParty Invoice No. INV-7 dated "
              "15/04/2007");
    // The supplier is credited with the grand total and the debits add up to it; the tax has a
    // line of its own because VAT18 is marked as posted apart.
    EXPECT_EQ(Postings("P4/001"), (std::vector<std::string>{"1/0 S1 Cr 1180.00 - P", "2/1 PU1 Dr 1000.00 - P",
                                                             "3/2 TX1 Dr 180.00 - P"}));
    // The id begins with the voucher kind, 21 here and 23 for a services voucher, while the
    // visible number P4/001 has no kind in it.
    EXPECT_EQ(Text("SELECT \"PInvID\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"), "210704001");
    EXPECT_EQ(Text("SELECT \"InvoiceType\" || '|' || \"TaxAccount\" || '|' || \"SalesTaxId\" FROM \"PurchaseHeader\""
                   " WHERE \"PNumber\" = 'P4/001'"),
              "21|TX1|VAT18");
    // The inner join drops a detail line without a value row, so a count of two also proves that
    // both lines were valued. Both figures are per unit: 60 x 18 % = 10.80 tax, 60 + 10.80 = 70.80
    // net.
    Recordset lines = Db().Query(
        "SELECT d.\"PInvItemID\", d.\"EntryNo\", v.\"NetRate\", v.\"SalesTax\" FROM \"PurchaseDetail\" d"
        " INNER JOIN \"StockItemValue\" v ON v.\"InvItemID\" = d.\"PInvItemID\" ORDER BY d.\"EntryNo\"");
    ASSERT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(lines["PInvItemID"].AsText(), "210704001-01001");
    EXPECT_NEAR(lines["NetRate"].AsDouble(), 70.8, 1e-9);
    EXPECT_NEAR(lines["SalesTax"].AsDouble(), 10.8, 1e-9);
    lines.MoveNext();
    EXPECT_EQ(lines["PInvItemID"].AsText(), "210704001-01002");
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"Operation\" || '|' || \"SystemRemark\" || '|' || \"BasicKey\""
                   " FROM \"EventLog\""),
              "T0021|A|Record Added|P4/001");
    // S1 was set up with an opening balance of 0, so its closing balance is this voucher alone.
    EXPECT_DOUBLE_EQ(Closing("S1"), 1180);

    // The displayed voucher shows what was stored.
    auto shown = Shown("P4/001", FormMode::Inquiry);
    EXPECT_EQ(shown->Grids().TotalText(tcol::kTotal, shown->Grids().Rows().roundOff), "1180.00");
    EXPECT_EQ(shown->Grids().LastLine(), 2);
    EXPECT_EQ(shown->Grids().TotalAmt(), "1000.00");
    // The fixture stores only the first address part; the missing ones still leave their commas.
    EXPECT_EQ(shown->header.partyName, "Supplier One (Main Road, , , )");
    EXPECT_EQ(shown->header.partyBalance, "1180.00 Cr");
    EXPECT_EQ(shown->header.remarks, "");  // the empty box as it was stored
}

// An empty remarks box and a tax head without an account of its own are
// stored empty, not as one blank, and shown back empty.
TEST_P(PurchaseRulesTest, EmptyRemarksAndTaxAccountAreStoredAndShownEmpty) {
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "VAT0"}, {"SalesTax", "Exempt"}, {"Rate", 0.0}, {"Status", "Y"}, {"PostTxn", "N"}});
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}}, "VAT0")->Ok()) << prompt.LastMessage();
    // The brackets make a stored blank visible. In standard SQL a NULL in a concatenation makes
    // the whole text NULL, so this also shows that the columns hold empty strings.
    EXPECT_EQ(Text("SELECT '[' || \"Remarks\" || '|' || \"TaxAccount\" || '|' || \"SalesTaxId\" || ']'"
                   " FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"),
              "[||VAT0]");
    // The rewrite of a stored voucher must keep the empty values too, not only the first save.
    auto modify = Shown("P4/001", FormMode::Modify);
    EXPECT_EQ(modify->header.remarks, "");
    ASSERT_TRUE(modify->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT '[' || \"Remarks\" || '|' || \"TaxAccount\" || ']' FROM \"PurchaseHeader\""
                   " WHERE \"PNumber\" = 'P4/001'"),
              "[|]");
    EXPECT_EQ(Postings("P4/001"), (std::vector<std::string>{"1/0 S1 Cr 1000.00 - P", "2/1 PU1 Dr 1000.00 - P"}));
}

TEST_P(PurchaseRulesTest, AFailureAtTheEventLogLeavesNothingAndTheNumberIsDrawnAgain) {
    const std::string before = State();
    auto p = NewGoods({{"110704001-01001", "10", "100"}});
    // With its table renamed the log entry cannot be written, so the save fails after the
    // voucher's own rows. The name has to be restored before State runs, since State counts
    // EventLog as well.
    Exec(*Company(), "ALTER TABLE \"EventLog\" RENAME TO \"EventLogAway\"");
    EXPECT_FALSE(p->Ok());
    Exec(*Company(), "ALTER TABLE \"EventLogAway\" RENAME TO \"EventLog\"");
    EXPECT_EQ(State(), before);
    // The same object is saved a second time. It still gets P4/001, so the failed attempt used up
    // no number.
    ASSERT_TRUE(p->Ok()) << prompt.LastMessage();
    EXPECT_EQ(p->SavedVoucherNo(), "P4/001");
}

TEST_P(PurchaseRulesTest, AModifyMovesTheTaxAndADeleteRestoresTheBooks) {
    // Books is kept here rather than State: the event log still holds its entries after the
    // delete, so State could not return to its first value.
    const std::string before = Books();
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();

    auto modify = Shown("P4/001", FormMode::Modify);
    EXPECT_TRUE(modify->OkEnabled());
    // VAT18N still charges 18 %, but its 180 goes into the purchase account: PU1 rises from 1000
    // to 1180 and the TX1 line disappears.
    modify->TaxHeadChosen("VAT18N");  // an account, but no entry of its own
    modify->header.date = kApril15.AddDays(5);  // the postings move with the date
    ASSERT_TRUE(modify->Ok()) << prompt.LastMessage();
    // Two rows on the new date are the whole voucher now, S1 and PU1.
    EXPECT_EQ(Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) + " WHERE \"Date\" = ?",
                    {SqlDate::Ymd(2007, 4, 20)}),
              2);
    EXPECT_EQ(Postings("P4/001"), (std::vector<std::string>{"1/0 S1 Cr 1180.00 - P", "2/1 PU1 Dr 1180.00 - P"}));
    EXPECT_EQ(Text("SELECT \"SalesTaxId\" || '|' || \"Remarks\" || '|' FROM \"PurchaseHeader\""
                   " WHERE \"PNumber\" = 'P4/001'"),
              "VAT18N||");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Record Modified'"), 1);

    auto remove = Shown("P4/001", FormMode::Delete);
    // A reason of blanks counts as none. The refusal leaves the form usable, so the same object
    // deletes the voucher once a real reason is queued.
    prompt.QueueInput("   ");
    EXPECT_FALSE(remove->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please Specify Reason to Delete the Record");
    prompt.QueueInput("entered twice");
    ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Books(), before);
    // The delete has to take the detail and value rows along with the header, or they would be
    // left without a voucher.
    for (const char* table : {"PurchaseDetail", "StockItemValue"})
        EXPECT_EQ(Count(std::string("FROM \"") + table + "\""), 0) << table;
    EXPECT_EQ(Count("FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"), 0);
    EXPECT_EQ(Postings("P4/001"), std::vector<std::string>{});
    EXPECT_EQ(Text("SELECT \"UserRemark\" || '|' || \"SystemRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"),
              "entered twice|Record Deleted");
}

TEST_P(PurchaseRulesTest, AServicesVoucherStoresItsLinesUnderItsOwnKind) {
    // Built by hand, because NewGoods fills goods columns for kind 21. DateLeft and PartyLeft are
    // not called here, so the invoice date is set directly.
    PurchaseRules p(g, "23");
    p.Load();
    p.mode = FormMode::New;
    p.header.date = kApril15;
    p.header.party = "S1";
    p.header.invoiceNo = "F-9";
    p.header.invoiceDate = kApril15;
    p.SelectPurchaseAccount("PU1");
    p.TaxHeadChosen("VAT18");
    GridModel& m = p.Grids().Lines();
    for (const char* particulars : {" Freight ", "Loading"}) {
        // The last row is the empty entry row. ServicesCellChanged must run after the text is set,
        // as it appends the next entry row; without it "Loading" would overwrite " Freight ".
        const int row = m.MaxRows();
        m.SetText(scol::kParticulars, row, particulars);
        p.Grids().ServicesCellChanged(scol::kParticulars, row);
        m.SetText(scol::kQty, row, "1");
        m.SetText(scol::kRate, row, "500");
    }
    ASSERT_TRUE(p.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT \"PInvID\" || '|' || \"InvoiceType\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"),
              "230704001|23");
    // The text is stored as typed, with its outer blanks.
    EXPECT_EQ(Text("SELECT \"Particulars\" FROM \"PurchaseServices\" WHERE \"ServicesID\" = '230704001-02001'"),
              " Freight ");
    EXPECT_EQ(Text("SELECT \"ProgramId\" FROM \"EventLog\""), "T0023");

    PurchaseRules goods(g, "21");  // another kind's number clears the screen
    goods.Load();
    EXPECT_FALSE(goods.DisplayRecord("P4/001"));
    EXPECT_EQ(goods.header.voucherNo, "");
}

TEST_P(PurchaseRulesTest, ChecksBeforeASaveStopAtTheFirstFault) {
    struct Case {
        const char* name;
        std::function<void(PurchaseRules&)> spoil;
        const char* message;
    } cases[] = {
        {"amount to pay a paisa above the total", [](PurchaseRules& p) { p.header.amtToPay = "1180.01"; },
         "Please Enter Valid Amt To Pay"},
        {"quantity 0 in row 2", [](PurchaseRules& p) { p.Grids().Lines().SetText(pcol::kQty, 2, "0"); },
         "Please enter item quantity greater than zero in Row #  2"},
        {"invoice after the voucher", [](PurchaseRules& p) { p.header.invoiceDate = kApril15.AddDays(1); },
         "Consignor's Invoice Date cannot be greater than Purchase Voucher Date"},
        {"no tax head", [](PurchaseRules& p) { p.TaxHeadChosen(" "); }, "Please select a valid Sales Tax"},
        {"outside the year", [](PurchaseRules& p) { p.header.date = *Date::FromParts(2008, 4, 1); },
         "The Financial Year is From 01/04/2007 To 31/03/2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh voucher for each case, so that one spoiled field does not reach the next. It
        // totals 10 x 100 + 18 % = 1180, which puts 1180.01 a single paisa over.
        auto p = NewGoods({{"110704001-01001", "5", "100"}, {"110704001-01002", "5", "100"}});
        c.spoil(*p);
        EXPECT_FALSE(p->ValidateVoucher());
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    auto ok = NewGoods({{"110704001-01001", "10", "100"}});
    // Paying exactly the grand total is still allowed; the limit is inclusive.
    ok->header.amtToPay = "1180.00";
    EXPECT_TRUE(ok->ValidateVoucher()) << prompt.LastMessage();
    // ValidateVoucher writes nothing, neither when it refuses nor when it accepts.
    EXPECT_EQ(Count("FROM \"PurchaseHeader\""), 1);  // the fixture's PB1 only
}

TEST(AmountToPay, TheExactMinusOneAloneWaivesTheCheck) {
    // An empty box is weighed as -1: it passes against -1 and is refused against -1.01. The text
    // "-1" passes even against -500, but "-1.00" is compared as a number and fails against -2.
    // "5x00" is refused although a leading 5 would be far below 9999, so text that is not a number
    // does not pass as its first digits.
    struct Case {
        const char* shown;
        double total;
        bool refused;
    } cases[] = {
        {"", 100, false},       {"", -1, false},        {"", -1.01, true},     {"-1", -500, false},
        {"-1.00", -1, false},   {"-1.00", -2, true},    {"0", 0, false},       {"0", -0.01, true},
        {"1180.00", 1180, false}, {"1180.01", 1180, true}, {"5x00", 9999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.shown + "\" against " + std::to_string(c.total));
        EXPECT_EQ(AmountToPayRefused(c.shown, c.total), c.refused);
    }
}

TEST_P(PurchaseRulesTest, OnlyReceivedLinesNotFullyBilledAreOffered) {
    // Bills 4 of the 10 received units, which leaves the first line partly open and the second
    // untouched.
    ASSERT_TRUE(NewGoods({{"110704001-01001", "4", "100"}})->Ok()) << prompt.LastMessage();
    auto p = std::make_unique<PurchaseRules>(g, "21");
    p->Load();
    p->mode = FormMode::New;
    ExtLookup challans(p->ChallanLookup(), Db());
    challans.Load();
    // One row for the challan, although two of its lines are still open.
    ASSERT_EQ(challans.RowCount(), 1);
    EXPECT_EQ(challans.Sheet().Text(2, 1), "CH/1");
    // The values stand for the chosen lookup row. The supplier is taken from it, so the party need
    // not be entered first.
    ASSERT_TRUE(p->ChallanChosen(1, {"", "CH/1", "", "", "", "110704001", "S1"}));
    EXPECT_EQ(p->header.party, "S1");
    EXPECT_EQ(p->FillChallanItems(1, "110704001"), 2);
    EXPECT_EQ(p->Grids().LineText(pcol::kQty, 1), "6.00");  // 10 received, 4 billed
    EXPECT_EQ(p->Grids().LineText(pcol::kQty, 2), "5.00");
    EXPECT_EQ(p->Grids().LineText(pcol::kName, 2), "Item IT2");

    // Bills the remaining 6 and 5. The lookups built afterwards from the older object are empty,
    // so they read the database as it is now.
    ASSERT_TRUE(NewGoods({{"110704001-01001", "6", "100"}, {"110704001-01002", "5", "100"}})->Ok());
    ExtLookup none(p->ChallanLookup(), Db());
    none.Load();
    EXPECT_EQ(none.RowCount(), 0);
    ExtLookup lines(p->ChallanItemLookup("110704001"), Db());
    lines.Load();
    EXPECT_EQ(lines.RowCount(), 0);
}

TEST_P(PurchaseRulesTest, AVoucherPaidOrOverBilledMeanwhileIsRefusedInsideTheSave) {
    const std::string before = State();
    // The same line picked twice: 6 and 6 of 10 received.
    auto twice = NewGoods({{"110704001-01001", "6", "100"}, {"110704001-01001", "6", "100"}});
    EXPECT_FALSE(twice->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Quantity exceeds pending challan quantity in Row #  2");
    EXPECT_EQ(State(), before);

    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
    auto modify = Shown("P4/001", FormMode::Modify);
    // The payment arrives after the voucher was shown with nothing paid, so only a check made
    // during the save can notice it.
    Exec(*Company(), "UPDATE \"PurchaseHeader\" SET \"AmountPaid\" = 100 WHERE \"PNumber\" = 'P4/001'");
    const std::string paid = State();
    EXPECT_FALSE(modify->Ok());
    EXPECT_EQ(prompt.LastMessage(), "You cannot modify/delete this Invoice.");
    EXPECT_EQ(State(), paid);
    // Shown after the payment, the voucher is refused on display already: OK is disabled and the
    // message gives the reason in a second line.
    auto again = Shown("P4/001", FormMode::Delete);
    EXPECT_FALSE(again->OkEnabled());
    EXPECT_EQ(prompt.LastMessage(), "You cannot modify/delete this Invoice.\nPart Payment against this Invoice is made.");
}

TEST_P(PurchaseRulesTest, AVoucherChangedOrGoneSinceItWasShownIsNotWritten) {
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
    // A supplier whose address row went is still shown and changed.
    Exec(*Company(), "DELETE FROM \"CustomerMaster\"");
    // Both copies are loaded from the same stored state. Saving the first makes the second out of
    // date, and its save must not overwrite the first one's.
    auto first = Shown("P4/001", FormMode::Modify);
    auto second = Shown("P4/001", FormMode::Modify);
    EXPECT_EQ(first->header.partyName, "Supplier One (, , , )");
    EXPECT_TRUE(first->PartyLeft());
    ASSERT_TRUE(first->Ok()) << prompt.LastMessage();
    const std::string after = State();
    EXPECT_FALSE(second->Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(State(), after);

    // Loaded after the first copy's save, so this one is current; what stops it is the missing
    // header row, and the message differs from that of a changed voucher.
    auto gone = Shown("P4/001", FormMode::Modify);
    Exec(*Company(), "DELETE FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'");
    const std::string without = State();
    EXPECT_FALSE(gone->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Invoice No. Not Present");
    EXPECT_EQ(State(), without);
}

TEST_P(PurchaseRulesTest, PaymentDetailsListWhatSettledTheVoucherInThisYear) {
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
    auto p = Shown("P4/001", FormMode::Inquiry);
    // With nothing settled the text is empty, without even the headings.
    EXPECT_EQ(p->PaymentDetails(), "");
    // Both receipts lie in year 708 and name P4/001, but B4/009 points at the voucher of year 607.
    // The match therefore has to use PVoucherYear as well as the number.
    for (const auto& [no, year] : {std::pair{"B4/001", 708}, std::pair{"B4/009", 607}})
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 5, 2)},
                {"InstrumentNo", "CHQ1"}, {"Amount", 1500.0}, {"pendingvoucherno", "P4/001"}, {"PVoucherYear", year}});
    Insert(*Company(), "CrDrNoteDtl",
           {{"VoucherNo", "DN/1"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 5, 1)},
            {"RefNo", "R1"}, {"Amount", -20.0}, {"PVoucherNo", "P4/001"}, {"PVYear", 708}});
    // Cash and bank entries come before debit notes even though the note is a day older. Amounts
    // are listed as stored, sign included, and are not capped at the voucher's 1180.
    EXPECT_EQ(p->PaymentDetails(),
              "Details of Payment/Debits for Purchase Invoice No: INV-7 dt 15/04/2007\r\n\r\n"
              "Cash/Bank Details\r\nV.No. \tV. Date      \tInstr # \tAmount\r\n"
              "B4/001\t02/05/2007\tCHQ1\t1500.00\r\n"
              "\r\nDebit Note Details\r\nV.No. \tV. Date      \tRef #   \tAmount\r\n"
              "DN/1\t01/05/2007\tR1\t-20.00\r\n");
}

// Credit days past any real date give no due date, as on the invoice
// screens, and no exception however they are typed.
TEST(PurchaseRulesCredit, DaysPastAnyRealDateGiveNoDueDate) {
    // No database and no Load: CreditLeft works from the header's invoice date and credit text
    // alone.
    ZRGBL g;
    for (const CreditDayCase& c : kCreditDayCases) {
        SCOPED_TRACE(c.credit);
        PurchaseRules r(g, "21");
        r.header.invoiceDate = Date::FromParts(2007, 4, 15);
        r.header.credit = c.credit;
        EXPECT_NO_THROW(r.CreditLeft());
        EXPECT_EQ(r.header.dueDate, c.dueDate);
    }
}

// Instantiates the TEST_P cases for the database engines; without it they would not run. The plain
// TEST cases do not depend on it.
DA_ON_BOTH_ENGINES(PurchaseRulesTest);

}  // namespace
}  // namespace veltrano::test
