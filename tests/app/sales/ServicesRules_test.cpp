// The services invoice rules on both engines: the charges grid's chain of
// formulas and the round-off, the tax-exclusive rates, a new invoice's ids,
// number in the sales series, lines, postings and audit row, a change that
// renumbers the lines, a stored sales account no longer offered, the
// receipt lock at display and inside the saves, a header removed meanwhile,
// and the checks before a save.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <set>
#include <thread>
#include <optional>
#include <string>

#include "app/core/ZRTRANS_NextYear.h"
#include "tests/app/sales/ServicesFixture.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

class ServicesRulesTest : public ServicesTest {};

std::string Cell(ServicesRules& r, int col, int row) { return r.Totals().Text(col, row); }

TEST_P(ServicesRulesTest, TheChargesChainDiscountsTaxesAndRoundsAsTheGridDoes) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    TypeLines(rules, {{"Audit", "3", "Nos", "100", "10"}});
    EXPECT_EQ(rules.Lines().Text(svcol::kAmount, 1), "270.00");
    EXPECT_EQ(rules.LastLineRow(), 1);  // the particulars opened one new entry row
    GridModel& t = rules.Totals();
    t.SetText(sitot::kPercent, sitot::kDiscount, "5");
    EXPECT_EQ(Cell(rules, sitot::kAmount, sitot::kDiscount), "13.50");
    EXPECT_EQ(Cell(rules, sitot::kTotal, sitot::kDiscount), "256.50");
    t.SetText(sitot::kPercent, sitot::kSalesTax, "12.5");
    t.SetText(sitot::kPercent, sitot::kSurcharge, "10");
    t.SetText(sitot::kPercent, sitot::kTurnover, "1");
    EXPECT_EQ(Cell(rules, sitot::kAmount, sitot::kSalesTax), "32.06");
    EXPECT_DOUBLE_EQ(t.Value(sitot::kAmount, sitot::kSurcharge), 3.206);
    EXPECT_EQ(Cell(rules, sitot::kAmount, sitot::kSurcharge), "3.21");
    EXPECT_EQ(Cell(rules, sitot::kQualifying, sitot::kTurnover), "256.50");  // not the total after sales tax
    EXPECT_DOUBLE_EQ(t.Value(sitot::kAmount, sitot::kTurnover), 2.565);

    // The other charges bring the running total to E9; round-off to rupees.
    for (auto [e9, d10, e10] : {std::tuple{"1234.49", "-0.49", "1234.00"}, {"1234.56", "0.44", "1235.00"}}) {
        const double other = Val(e9) - t.Value(sitot::kTotal, sitot::kTurnover);
        t.SetValue(sitot::kAmount, sitot::kOther, other);
        EXPECT_EQ(Cell(rules, sitot::kTotal, sitot::kOther), e9);
        EXPECT_EQ(Cell(rules, sitot::kAmount, sitot::kRoundOff), d10);
        EXPECT_EQ(Cell(rules, sitot::kTotal, sitot::kRoundOff), e10);
        EXPECT_EQ(rules.header.totalAmt, e10);
    }
}

TEST_P(ServicesRulesTest, TheChargesGridShowsLockedCellsGreyAndTheOnesToFillWhite) {
    constexpr std::uint32_t kGrey = 0xC0C0C0;
    for (bool autoRoundOff : {true, false}) {
        ServicesRules rules(g, "45");
        rules.SetUpGrids(autoRoundOff);
        const GridModel& t = rules.Totals();
        const struct {
            int col, row;
            bool open;
        } cells[] = {
            {2, 2, true},  {4, 2, true},  {1, 3, true},  {4, 3, true}, {2, 5, true},  {4, 5, true},
            {2, 7, true},  {4, 7, true},  {2, 8, true},  {4, 8, true}, {1, 9, true},  {4, 9, true},
            {1, 1, false}, {4, 1, false}, {3, 2, false}, {2, 3, false}, {5, 3, false}, {3, 7, false},
            {2, 9, false}, {3, 9, false}, {1, 10, false}, {3, 10, false}, {4, 4, false},
            {4, 10, !autoRoundOff},
        };
        for (const auto& c : cells) {
            EXPECT_EQ(t.IsLocked(c.col, c.row), !c.open) << c.col << "," << c.row;
            EXPECT_EQ(t.BackColor(c.col, c.row) == kGrey, !c.open) << c.col << "," << c.row;
        }
        EXPECT_EQ(t.BackColor(4, sitot::kSalesTax), std::optional<std::uint32_t>(0x000080));
        EXPECT_EQ(t.BackColor(sitot::kTotal, sitot::kRoundOff), std::optional<std::uint32_t>(0xFFFFE0));
    }
}

TEST_P(ServicesRulesTest, TaxInclusiveRatesAreReducedOnlyInNewAndARateThatIsNoNumberStays) {
    ServicesRules rules(g, "45");
    for (auto [mode, expected] : {std::pair{FormMode::New, "100.00"}, {FormMode::Modify, "112.50"}}) {
        rules.SetMode(mode);
        TypeLines(rules, {{"Hire", "1", "Nos", "112.50"}, {"Odd", "1", "Nos", ""}});
        rules.Totals().SetText(sitot::kPercent, sitot::kSalesTax, "12.5");
        rules.ReduceByPercent();
        EXPECT_EQ(rules.Lines().Text(svcol::kRate, 1), expected);
        EXPECT_EQ(rules.Lines().Text(svcol::kRate, 2), "");
    }
}

TEST_P(ServicesRulesTest, SavesNumberInTheSalesSeriesPostLogAndLoadBack) {
    // An item invoice takes 0001 of the series first.
    SalesInvoiceRules sales(g);
    sales.SetMode(FormMode::New);
    Fill(sales);
    ASSERT_TRUE(sales.Ok()) << Messages();

    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    rules.header.orderNo = "PO-9";
    rules.header.orderDate = Date::FromParts(2008, 5, 2);
    EXPECT_EQ(rules.header.totalAmt, "1180.00");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(prompt.Entries().back().text,
              "Service Invoice # 0002 dt 05/05/2008 successfully created\r\n\r\nOrder No.: PO-9 dt 02/05/2008\r\n");
    Recordset h = Db().Query("SELECT * FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0002' AND \"Year\" = 809");
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h["SInvID"].AsText(), "450805001");
    EXPECT_EQ(h["InvoiceType"].AsText(), "45");
    EXPECT_DOUBLE_EQ(h["SalesTaxRate"].AsDouble(), 180);  // the amount
    EXPECT_DOUBLE_EQ(h["SalesTax"].AsDouble(), 18);       // the rate
    EXPECT_EQ(h["OtherChargesDesc"].AsText(), "Forwarding Charges");
    EXPECT_EQ(h["ForwardChargesDesc"].AsText(), "Freight Charges");
    EXPECT_TRUE(h["LRDate"].IsNull());
    EXPECT_EQ(ServiceIds("0002"), "450805001-02001 Design; 450805001-02002 Survey; 450805001-02003 Report; ");
    EXPECT_EQ(Entries("0002"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'T0045' AND \"BasicKey\" = '0002' AND \"Operation\" = 'A'"
                    " AND \"SystemRemark\" = 'Record Added'"),
              1);

    ServicesRules free(g, "46");
    free.SetMode(FormMode::New);
    FillServices(free, "TXN");
    free.header.challanNo = "CH-1";
    ASSERT_TRUE(free.Ok()) << Messages();
    EXPECT_EQ(Text("SELECT \"SInvID\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0003'"), "460805001");
    EXPECT_EQ(Entries("0003"), "1 CU1 1180.00 Dr; 2 SALES 1180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'T0046' AND \"BasicKey\" = '0003'"), 1);

    // Each kind keeps to its own invoices.
    prompt.Clear();
    rules.SetMode(FormMode::Inquiry);
    EXPECT_FALSE(rules.DisplayRecord("0003"));
    EXPECT_TRUE(prompt.Entries().empty());
    EXPECT_EQ(rules.header.invoiceNo, "");
    ASSERT_TRUE(free.DisplayRecord("0003"));
    EXPECT_EQ(free.header.challanNo, "CH-1");
    EXPECT_EQ(free.LastLineRow(), 3);
    EXPECT_EQ(free.header.totalAmt, "1180.00");
}

// Entries made in a year after its next year was made, on a desk that
// logged in before that (nothing read) and on one that logged in after: OK
// is offered on both (it was greyed without a word on the second), each
// invoice is saved in this year, and each desk is told which transfers carry
// it into the next year.
TEST_P(ServicesRulesTest, ALateInvoiceIsSavedOnEveryDeskAndTheClerkIsToldWhatCarriesIt) {
    Db().Execute("UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    const std::string note = ZRTRANS::LateEntryNote(g);
    ASSERT_NE(note.find("3 A/c Bal Trf and 4 AR/AP Trf"), std::string::npos);
    for (const char* readAtLogin : {"", "next.vdb"}) {
        SCOPED_TRACE(readAtLogin);
        g.gNextFYDB = readAtLogin;
        const auto told = [&] {
            for (const auto& e : prompt.Entries())
                if (e.text == note) return true;
            return false;
        };
        prompt.Clear();
        SalesInvoiceRules sales(g);
        sales.SetMode(FormMode::New);
        EXPECT_TRUE(sales.OkEnabled());
        // The fixture's goods are invoiced once.
        if (!*readAtLogin) {
            Fill(sales);
            ASSERT_TRUE(sales.Ok()) << Messages();
            EXPECT_TRUE(told());
        }

        prompt.Clear();
        ServicesRules services(g, "45");
        for (FormMode m : {FormMode::Modify, FormMode::Delete, FormMode::New}) {
            services.SetMode(m);
            EXPECT_TRUE(services.OkEnabled());
        }
        FillServices(services);
        ASSERT_TRUE(services.Ok()) << Messages();
        EXPECT_TRUE(told());
    }
    EXPECT_EQ(Count("FROM \"InvoiceHeader\""), 3);
    g.gNextFYDB.clear();
}

TEST_P(ServicesRulesTest, AStoredSalesAccountNoLongerOfferedLeavesTheEarlierChoice) {
    ServicesRules saved(g, "45");
    saved.SetMode(FormMode::New);
    FillServices(saved);
    ASSERT_TRUE(saved.Ok()) << Messages();
    struct Case {
        const char* stored;
        const char* earlier;
        const char* shown;
    };
    // SALES and STAX become sales accounts, so the list offers them; CU1, a
    // debtor, is never offered.
    Exec(*Company(), "UPDATE \"CategoryMaster\" SET \"Accounttype\" = 6 WHERE \"Categorycode\" = 'SL'");
    for (const Case& c : {Case{"STAX", "", "STAX"}, Case{"STAX", "SALES", "STAX"}, Case{"CU1", "SALES", "SALES"},
                          Case{"CU1", "", ""}}) {
        Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"SalesAccount\" = ? WHERE \"InvoiceNo\" = '0001'",
             {c.stored});
        ServicesRules shown(g, "45");
        shown.SetMode(FormMode::Inquiry);
        shown.SetSalesAccountCode(c.earlier);
        ASSERT_TRUE(shown.DisplayRecord("0001")) << Messages();
        EXPECT_EQ(shown.SalesAccountCode(), c.shown) << c.stored << " after " << c.earlier;
    }
}

TEST_P(ServicesRulesTest, ATypedNumberKeptOnTheQuestionIsTheOneReported) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    rules.header.invoiceNo = " 57 ";
    prompt.QueueAnswer(Answer::No);  // keep the typed number
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(prompt.Entries().front().text.rfind("Number displayed/entered in Invoice Number field is different", 0),
              0u);
    EXPECT_EQ(prompt.Entries().back().text, "Service Invoice # 57 dt 05/05/2008 successfully created\r\n\r\n");
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '57'"), 1);
}

// Leaving a new invoice's date with no number offers the series' next, as a
// note's is offered, also where the series is numbered by hand (a new
// company's is): there, in its format, or "0000" when it has none; a typed
// number stays.
TEST_P(ServicesRulesTest, ANewInvoiceIsOfferedItsNumberAlsoWhereTheSeriesIsNumberedByHand) {
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic" : "by hand");
        for (const std::string& table : {std::string("InvoiceServices"), std::string("InvoiceHeader"),
                                        Dialect(Db()).PostingTable()})
            Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(table));
        Exec(*Company(), "UPDATE \"Par\" SET \"INAutoNumbering\" = ?, \"INNumberFormat\" = ?",
             {automatic, automatic ? "0000" : ""});
        ServicesRules rules(g, "45");
        rules.SetMode(FormMode::New);
        FillServices(rules);
        rules.DateLeft();
        EXPECT_EQ(rules.header.invoiceNo, "0001");
        ASSERT_TRUE(rules.Ok()) << Messages();
        rules.header.invoiceDate = Date::FromParts(2008, 5, 6, 10, 0);
        rules.DateLeft();
        EXPECT_EQ(rules.header.invoiceNo, "0002");
        rules.header.invoiceNo = "A7";
        rules.DateLeft();
        EXPECT_EQ(rules.header.invoiceNo, "A7");
    }
}

// Two desks each press New, leave the date (both offered the same number)
// and press OK at one moment, round after round, on a series numbered by
// hand (a new company's) and on one numbered by itself: every invoice is
// saved, no number twice, and the desk whose offered number the other took
// is told the number it got. On the series numbered by itself the desks
// save and print: the print stands for the saved message, never for the
// notice.
TEST_P(ServicesRulesTest, TwoDesksPressingNewAndOkAtOnceSaveEveryInvoiceUnderANumberOfItsOwn) {
    constexpr int kRounds = 50;
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic, printed" : "by hand");
        const bool printed = automatic;
        const char* usual = printed ? "was taken by another desk" : "successfully created";
        for (const std::string& table : {std::string("InvoiceServices"), std::string("InvoiceHeader"),
                                        Dialect(Db()).PostingTable()})
            Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(table));
        Exec(*Company(), "UPDATE \"Par\" SET \"INAutoNumbering\" = ?, \"INNumberFormat\" = ?",
             {automatic, automatic ? "0000" : ""});
        SharedPrompt shared;
        ScopedPrompt installed(shared);
        auto first = OtherClerk(2), second = OtherClerk(3);
        auto desk = [&](ZRGBL& clerk, std::barrier<>& together) {
            ServicesRules rules(clerk, "45");
            if (printed) rules.printAfterSave = [](const std::string&) { return true; };
            rules.SetMode(FormMode::New);
            FillServices(rules);
            rules.DateLeft();
            together.arrive_and_wait();  // both offered before either saves
            together.arrive_and_wait();
            return rules.Ok();
        };
        int saved = 0;
        for (int round = 0; round < kRounds; ++round) {
            std::barrier together(2);
            bool theirs = false;
            std::thread other([&] { theirs = desk(*second, together); });
            const bool mine = desk(*first, together);
            other.join();
            saved += mine + theirs;
        }
        EXPECT_EQ(saved, 2 * kRounds) << shared.OthersThan(usual);
        std::multiset<std::string> numbers, expected;
        for (Recordset rs = Db().Query("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\""); !rs.Eof(); rs.MoveNext())
            numbers.insert(rs.Field(0).AsText());
        for (int n = 1; n <= 2 * kRounds; ++n) expected.insert(FormatNumber(n, "0000"));
        EXPECT_EQ(numbers, expected);
        EXPECT_EQ(shared.OthersThan(usual), "");
        // Each round offered both desks one number; the second to save was
        // told of the next.
        int told = 0;
        for (const auto& e : shared.Entries())
            told += e.text.find("was taken by another desk meanwhile: this invoice is No. ") != std::string::npos;
        EXPECT_EQ(told, kRounds);
        first->CloseCompany();
        second->CloseCompany();
    }
}

TEST_P(ServicesRulesTest, AChangeRenumbersTheLinesAndMovesEntryThree) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();

    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    ASSERT_EQ(rules.LastLineRow(), 3);
    rules.DeleteRowAt(2);
    ASSERT_TRUE(rules.ChooseTaxHead("TXN"));
    EXPECT_EQ(rules.header.totalAmt, "826.00");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(prompt.Entries().back().text, "Services Invoice # 0001 successfully updated");
    EXPECT_EQ(ServiceIds("0001"), "450805001-02001 Design; 450805001-02002 Report; ");
    EXPECT_EQ(Entries("0001"), "1 CU1 826.00 Dr; 2 SALES 826.00 Cr; ");
    EXPECT_EQ(Account("STAX").Closingbal, 0);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Record Modified'"), 1);
}

TEST_P(ServicesRulesTest, WithReceiptsOnlyTheHeaderChangesAndAReceiptAfterDisplayRefusesTheDelete) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 1180");

    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    EXPECT_EQ(prompt.Entries().back().text,
              "Full Receipt against this Invoice is made.\r\nYou can edit only 'General' information in this Invoice.");
    EXPECT_TRUE(rules.GeneralOnly());
    EXPECT_TRUE(rules.Locked());
    rules.header.remarks = "paid";
    rules.Lines().SetText(svcol::kRate, 1, "999");  // not saved: the lines are locked
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Text("SELECT \"Remarks\" FROM \"InvoiceHeader\""), "paid");
    EXPECT_EQ(Text("SELECT \"Rate\" FROM \"InvoiceServices\" WHERE \"ServicesID\" = '450805001-02001'"), "250");
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 1);
    EXPECT_FALSE(rules.Locked());

    // Shown without receipts for deletion, then paid before OK.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 0");
    rules.SetMode(FormMode::Delete);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    EXPECT_TRUE(rules.OkEnabled());
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500");
    prompt.QueueInput("wrong party");
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "You cannot delete this Invoice.");
    EXPECT_EQ(Rows("InvoiceHeader"), 1);
    EXPECT_EQ(Rows("InvoiceServices"), 3);
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D'"), 0);
}

TEST_P(ServicesRulesTest, InDeleteReceiptsHoldOkUntilAnInvoiceWithoutThemIsShown) {
    ServicesRules rules(g, "45");
    for (int i = 0; i < 2; ++i) {
        rules.SetMode(FormMode::New);
        FillServices(rules);
        ASSERT_TRUE(rules.Ok()) << Messages();
    }
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500 WHERE \"InvoiceNo\" = '0001'");
    rules.SetMode(FormMode::Delete);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    EXPECT_EQ(prompt.Entries().back().text,
              "Part Receipt against this Invoice is made.\r\nYou cannot delete this Invoice.");
    EXPECT_FALSE(rules.OkEnabled());
    ASSERT_TRUE(rules.DisplayRecord("0002"));
    EXPECT_TRUE(rules.OkEnabled());
    prompt.QueueInput("duplicate");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(prompt.Entries().back().text, "Sales Invoice # 0002 successfully deleted");
    EXPECT_EQ(Entries("0002"), "");
    EXPECT_EQ(Count("FROM \"InvoiceServices\" WHERE \"InvoiceNo\" = '0002'"), 0);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'T0045' AND \"Operation\" = 'D'"
                    " AND \"UserRemark\" = 'duplicate'"),
              1);
}

TEST_P(ServicesRulesTest, AHeaderRemovedSinceDisplayFailsTheChangeAndNothingIsWritten) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    Exec(*Company(), "DELETE FROM \"InvoiceHeader\"");
    rules.header.remarks = "late";
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().title, kInvoiceNotSavedTitle);
    EXPECT_EQ(Rows("InvoiceServices"), 3);
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 0);
}

// Gone by either check inside the save (the row deleted, or its number now
// another kind's with the counter where it was), the invoice fails a change
// one way and is refused by a delete one way, in the same words.
TEST_P(ServicesRulesTest, AnInvoiceGoneSinceItsDisplayIsMetOneWayWhicheverCheckFindsIt) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    const struct {
        const char* what;
        const char* gone;
        const char* back;
    } cases[] = {
        {"deleted", "UPDATE \"InvoiceHeader\" SET \"InvoiceNo\" = 'AWAY'",
         "UPDATE \"InvoiceHeader\" SET \"InvoiceNo\" = '0001'"},
        {"another kind's", "UPDATE \"InvoiceHeader\" SET \"InvoiceType\" = '46'",
         "UPDATE \"InvoiceHeader\" SET \"InvoiceType\" = '45'"},
    };
    for (const auto& c : cases) {
        for (FormMode mode : {FormMode::Modify, FormMode::Delete}) {
            SCOPED_TRACE(std::string(c.what) + (mode == FormMode::Modify ? " at a change" : " at a delete"));
            rules.SetMode(mode);
            ASSERT_TRUE(rules.DisplayRecord("0001")) << Messages();
            Exec(*Company(), c.gone);
            prompt.Clear();
            if (mode == FormMode::Delete) prompt.QueueInput("gone");
            rules.header.remarks = "late";
            EXPECT_FALSE(rules.Ok());
            ASSERT_FALSE(prompt.Entries().empty());
            EXPECT_EQ(prompt.Entries().back().text, kInvoiceNotPresent);
            EXPECT_EQ(prompt.Entries().back().title == kInvoiceNotSavedTitle, mode == FormMode::Modify);
            Exec(*Company(), c.back);
            EXPECT_EQ(Rows("InvoiceServices"), 3);
            EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
            EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" <> 'A'"), 0);
        }
    }
}

TEST_P(ServicesRulesTest, DisplayNamesTheStoredPartiesAndStillShowsAnInvoiceWhosePartiesAreGone) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    GiveInvoicesTheirParties();

    rules.SetMode(FormMode::Inquiry);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    EXPECT_EQ(rules.header.brokerName, "Broker One");
    EXPECT_EQ(rules.header.salesManName, "Salesman One");
    EXPECT_EQ(rules.header.transporterName, "Transporter One");

    // Each outer join keeps the invoice: its customer profile, broker and
    // transporter removed, it is still shown with what remains.
    RemoveInvoicesParties();
    rules.SetMode(FormMode::Inquiry);
    ASSERT_TRUE(rules.DisplayRecord("0001"));
    EXPECT_EQ(rules.header.invoiceNo, "0001");
    EXPECT_EQ(rules.header.brokerName, "");
    EXPECT_EQ(rules.header.salesManName, "Salesman One");
    EXPECT_EQ(rules.header.transporterName, "");
    EXPECT_EQ(Rows("InvoiceServices"), 3);
}

TEST_P(ServicesRulesTest, TheChecksNameTheFirstFaultyRowAndAskForATaxHeadLast) {
    ServicesRules rules(g, "45");
    rules.SetMode(FormMode::New);
    FillServices(rules);
    rules.Lines().SetText(svcol::kQty, 1, "0");
    rules.Lines().SetText(svcol::kParticulars, 2, "");
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "Please enter quantity greater than zero in Row #  1");
    EXPECT_EQ(rules.LastFocus(), ServicesFocus::Lines);
    EXPECT_EQ(rules.Lines().ActiveRow(), 1);
    EXPECT_EQ(rules.Lines().ActiveCol(), svcol::kQty);

    ServicesRules noHead(g, "45");
    noHead.SetMode(FormMode::New);
    noHead.header.invoiceDate = Date::FromParts(2008, 5, 5);
    noHead.header.party = "CU1";
    noHead.SetSalesAccountCode("SALES");
    TypeLines(noHead, {{"Design", "1", "Hrs", "250"}});
    EXPECT_FALSE(noHead.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "Please select a valid Sales / Service Tax");
    EXPECT_EQ(noHead.LastFocus(), ServicesFocus::TaxHead);
    EXPECT_EQ(Rows("InvoiceHeader"), 0);
}

DA_ON_BOTH_ENGINES(ServicesRulesTest);

}  // namespace
}  // namespace veltrano::test
