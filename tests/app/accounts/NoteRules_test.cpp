// The credit and debit note rules: a note numbered, stored, posted (with its
// tax head's own entry) and settling its bill in one transaction, modified
// and deleted back to the books it found; the reverse sides of a debit note;
// a refused settlement that leaves nothing; the checks before a save; the
// number settled inside the save; notes adjusted or changed by another
// clerk since they were shown; and the row kinds a party allows.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/accounts/NoteRules.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/tax/clsTax.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/accounts/VoucherFixture.h"

namespace veltrano::test {
namespace {

struct NoteLine {
    const char* kind;
    const char* amount;
    const char* bill = "";
};

class NoteRulesTest : public VoucherTest {
protected:
    void SetUp() override {
        VoucherTest::SetUp();
        MakeCategory("SC", "CR", 0, 3);
        MakeLedger("SC", "CR", "C1", 0, false, 0, "Supplier One");
        MakeLedger("EX", "EP", "TX1", 0, false, 0, "Sales Tax Payable");
        Insert(*Company(), "SalesTaxMaster",
               {{"TaxID", "VAT18"}, {"SalesTax", "VAT 18%"}, {"Rate", 18.0}, {"Form", "F1"}, {"Status", "Y"},
                {"PostTxn", "Y"}, {"PostTxnAccCode", "TX1"}});
    }

    std::unique_ptr<NoteRules> NewNote(NoteKind kind, const char* party, const std::vector<NoteLine>& lines) {
        auto n = std::make_unique<NoteRules>(g, kind);
        n->mode = FormMode::New;
        n->header.date = kApril10;
        n->header.party = party;
        n->header.against = "EX1";
        n->header.narration = "Rate difference";
        Fill(*n, lines);
        n->DateLeft();
        return n;
    }
    static void Fill(NoteRules& n, const std::vector<NoteLine>& lines) {
        n.Model().SetMaxRows(1);
        for (const NoteLine& line : lines) {
            const int r = n.AppendRow();
            n.Write(ncol::kType, r, line.kind);
            n.Write(ncol::kBillNo, r, line.bill);
            n.Write(ncol::kBillYear, r, *line.bill ? "708" : "");
            n.Write(ncol::kAmount, r, line.amount);
        }
        n.CalculateTotals(true);
    }
    std::int64_t Written() {
        // The fixture's CN1 and DN1 aside.
        return Count("FROM \"CrDrNoteHdr\"") - 2 + Count("FROM \"CrDrNoteDtl\"") + Count("FROM \"EventLog\"") +
               Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()));
    }
};

TEST_P(NoteRulesTest, ACreditNotePostsItsHeadsTaxApartAndIsTakenBackExactly) {
    const std::string before = Books();
    auto note = NewNote(kCreditNote, "P2", {{"N", "1000.00"}, {"N", "180.00"}});
    note->ChooseTaxHead("VAT18");
    EXPECT_EQ(note->tax.salesTax + " " + note->tax.total, "180.00 1180.00");
    EXPECT_EQ(note->header.voucherNo, "CR/0001/07-08");
    ASSERT_TRUE(note->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : CR/0001/07-08");
    EXPECT_EQ(Postings("CR/0001/07-08"), (std::vector<std::string>{"1/0 P2 Cr 1180.00 - C", "2/1 EX1 Dr 1000.00 - C",
                                                                    "3/2 TX1 Dr 180.00 - C"}));
    EXPECT_EQ(Text("SELECT \"SalesTaxID\" || '|' || \"SalesTaxDesc\" || '|' || \"TaxAccount\" FROM \"CrDrNoteHdr\""
                   " WHERE \"VoucherNo\" = 'CR/0001/07-08'"),
              "VAT18|VAT 18%|TX1");
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"Operation\" || '|' || \"SystemRemark\" FROM \"EventLog\""),
              "T0081|A|Record Added");
    EXPECT_EQ(Count("FROM \"CrDrNoteDtl\" WHERE \"VoucherNo\" = 'CR/0001/07-08'"), 2);

    NoteRules modify(g, kCreditNote);
    modify.mode = FormMode::Modify;
    ASSERT_TRUE(modify.DisplayHeader("CR/0001/07-08"));
    EXPECT_TRUE(modify.OkEnabled());
    EXPECT_EQ(modify.tax.taxPercent + " " + modify.tax.salesTax + " " + modify.taxHead.description, "18 180 VAT 18%");
    ASSERT_EQ(modify.LastNoteRow(), 2);
    modify.RemoveTaxHead();
    EXPECT_EQ(modify.tax.total, "1180.00");  // the total stays
    ASSERT_TRUE(modify.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Postings("CR/0001/07-08"), (std::vector<std::string>{"1/0 P2 Cr 1180.00 - C", "2/1 EX1 Dr 1180.00 - C"}));
    EXPECT_EQ(Text("SELECT \"SalesTaxDesc\" || '|' || \"SalesTaxID\" FROM \"CrDrNoteHdr\""
                   " WHERE \"VoucherNo\" = 'CR/0001/07-08'"),
              "0|");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Record Modified'"), 1);

    NoteRules remove(g, kCreditNote);
    remove.mode = FormMode::Delete;
    ASSERT_TRUE(remove.DisplayHeader("CR/0001/07-08"));
    prompt.QueueInput(" entered twice");
    ASSERT_TRUE(remove.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Count("FROM \"CrDrNoteDtl\""), 0);
    EXPECT_EQ(Postings("CR/0001/07-08"), std::vector<std::string>{});
    EXPECT_EQ(Text("SELECT \"UserRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"), " entered twice");
}

TEST_P(NoteRulesTest, AnExactHalfPaisaOfTaxableValueGoesToTheEvenPaisaAndTheVoucherBalances) {
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "VAT4"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"Status", "Y"}, {"PostTxn", "Y"},
            {"PostTxnAccCode", "TX1"}});
    // 68,885.83 x 100 / 104 is 66,236.375 exactly.
    auto note = NewNote(kCreditNote, "P2", {{"N", "3.04"}, {"N", "68882.79"}});
    note->ChooseTaxHead("VAT4");
    EXPECT_EQ(note->tax.salesTax + " " + note->tax.total, "2649.46 68885.83");
    ASSERT_TRUE(note->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Postings("CR/0001/07-08"), (std::vector<std::string>{"1/0 P2 Cr 68885.83 - C", "2/1 EX1 Dr 66236.37 - C",
                                                                    "3/2 TX1 Dr 2649.46 - C"}));
}

TEST_P(NoteRulesTest, TaxAmountsBelowZeroOrBeyondTheTotalAreRefused) {
    struct Case {
        const char* surcharge;
        const char* turnoverTax;
        const char* message;
    } cases[] = {
        {"150.00", "0.00", "Sales Tax, Surcharge And Turnover Tax Together Cannot Exceed The Total Of 100.00"},
        {"40.00", "44.75", "Sales Tax, Surcharge And Turnover Tax Together Cannot Exceed The Total Of 100.00"},
        {"-5.00", "0.00", "Please Enter Tax Amounts Of 0.00 Or More"},
        {"0.00", "-0.01", "Please Enter Tax Amounts Of 0.00 Or More"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.surcharge) + " " + c.turnoverTax);
        auto note = NewNote(kCreditNote, "P2", {{"N", "100.00"}});
        note->ChooseTaxHead("VAT18");
        ASSERT_EQ(note->tax.salesTax, "15.26");
        note->tax.surcharge = c.surcharge;  // typed over the calculated amounts
        note->tax.turnoverTax = c.turnoverTax;
        EXPECT_FALSE(note->Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(Written(), 0);
    }
    // Up to the total itself is taken: entry 2 is then nil, never below it.
    auto note = NewNote(kCreditNote, "P2", {{"N", "100.00"}});
    note->ChooseTaxHead("VAT18");
    note->tax.surcharge = "40.00";
    note->tax.turnoverTax = "44.74";
    ASSERT_TRUE(note->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Postings("CR/0001/07-08"), (std::vector<std::string>{"1/0 P2 Cr 100.00 - C", "2/1 EX1 Dr 0.00 - C",
                                                                    "3/2 TX1 Dr 100.00 - C"}));
}

TEST_P(NoteRulesTest, ADebitNotePostsTheReverseAndSettlesThePurchaseBill) {
    const std::string before = Books();
    // An inward note posts as the outward one of its flag; only its series
    // and program differ.
    auto note = NewNote(NoteKind{false, true}, "P1", {{"P", "250.00", "PB1"}, {"N", "50.00"}});
    EXPECT_EQ(note->header.voucherNo, "IC/0001/07-08");
    ASSERT_TRUE(note->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Postings("IC/0001/07-08"), (std::vector<std::string>{"1/0 P1 Dr 300.00 - D", "2/1 EX1 Cr 300.00 - D"}));
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountPaid\" FROM \"PurchaseHeader\""), 250);
    EXPECT_EQ(Text("SELECT \"ProgramId\" FROM \"EventLog\""), "T0085");
    EXPECT_DOUBLE_EQ(Db().Scalar("SELECT \"AdjustableAmt\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" ="
                                 " 'IC/0001/07-08'")
                         .AsDouble(),
                     50);

    NoteRules remove(g, NoteKind{false, true});
    remove.mode = FormMode::Delete;
    ASSERT_TRUE(remove.DisplayHeader("IC/0001/07-08"));
    prompt.QueueInput("wrong party");
    ASSERT_TRUE(remove.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Books(), before);
}

TEST_P(NoteRulesTest, AnOverSettledInvoiceLeavesNothingOfTheNoteBehind) {
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 800");  // 200.00 open
    const std::string books = Books();
    auto note = NewNote(kCreditNote, "P1", {{"S", "200.01", "I1"}});
    note->ChooseTaxHead("VAT18");
    EXPECT_FALSE(note->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Adjustment Amount Exceeds Sales Invoice Amount In Row Number :  1.");
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);

    Fill(*note, {{"S", "200.00", "I1"}});
    ASSERT_TRUE(note->Ok()) << prompt.LastMessage();
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
}

// A note of P1 settling its invoice, its party then changed to P2: the row
// lets go of P1's bill; a row written past the rules is refused before the
// save; P1 chosen again keeps it.
TEST_P(NoteRulesTest, ChangingTheNotesPartyDropsTheBillsOfTheOldParty) {
    auto note = NewNote(kCreditNote, "P1", {{"S", "100.00", "I1"}});
    note->header.party = "P2";
    note->ChooseTaxHead("VAT18");
    const std::string books = Books();
    EXPECT_FALSE(note->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Voucher Number In Row  1 Does Not Belong To Party : P2");
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);

    EXPECT_TRUE(note->PartyLeft());
    EXPECT_EQ(note->Text(ncol::kBillNo, 1) + note->Text(ncol::kBillYear, 1), "");
    note->Write(ncol::kBillNo, 1, "I1");
    note->Write(ncol::kBillYear, 1, "708");
    note->PartyChosen("P1", "Party One");
    EXPECT_EQ(note->Text(ncol::kBillNo, 1), "I1");
}

// A failure inside the save (here its event-log row cannot be written):
// all of it is rolled back, and the box gives the number as signed text, a
// blank in place of its sign, then a line feed and the description.
TEST_P(NoteRulesTest, AFailureInsideTheSaveShowsItsNumberAsSignedText) {
    const std::string books = Books();
    auto note = NewNote(kCreditNote, "P1", {{"N", "100.00"}});
    Exec(*Company(), "ALTER TABLE \"EventLog\" RENAME TO \"EventLogAway\"");
    EXPECT_FALSE(note->Ok());
    Exec(*Company(), "ALTER TABLE \"EventLogAway\" RENAME TO \"EventLog\"");
    EXPECT_TRUE(std::regex_search(prompt.LastMessage(), std::regex("^Error Number :  [1-9][0-9]*\n")))
        << prompt.LastMessage();
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);
}

TEST_P(NoteRulesTest, ChecksRefuseANoteBeforeAnythingIsWritten) {
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "I2"}, {"Year", 708}, {"SInvID", "I2"}, {"PartyCode", "P2"}, {"Total", 90.0}});
    struct Case {
        const char* name;
        const char* number;
        std::optional<Date> date;
        const char* party;
        const char* against;
        std::vector<NoteLine> lines;
        const char* message;
        CheckFocus focus;
    } cases[] = {
        {"no number", " ", kApril10, "P1", "EX1", {{"N", "5"}}, "Please Enter A Valid Voucher No.",
         CheckFocus::VoucherNo},
        {"no date", "CR/0001/07-08", std::nullopt, "P1", "EX1", {{"N", "5"}}, "Please Enter A Valid Date.",
         CheckFocus::Date},
        {"before the year", "CR/0001/07-08", Date::FromParts(2007, 3, 31), "P1", "EX1", {{"N", "5"}},
         "The Financial Year is From 01/04/2007 To 31/03/2008", CheckFocus::Date},
        {"no party", "CR/0001/07-08", kApril10, "", "EX1", {{"N", "5"}}, "Please Enter A Valid Party",
         CheckFocus::Party},
        {"no against", "CR/0001/07-08", kApril10, "P1", "", {{"N", "5"}}, "Please Enter A Valid Against Code",
         CheckFocus::Against},
        {"zero", "CR/0001/07-08", kApril10, "P1", "EX1", {}, "Cannot Create Transactions With Zero (0.00) Amount !",
         CheckFocus::Grid},
        {"another party's invoice", "CR/0001/07-08", kApril10, "P1", "EX1", {{"S", "5", "I2"}},
         "Voucher Number In Row  1 Does Not Belong To Party : P1", CheckFocus::Grid},
        {"a row of 0", "CR/0001/07-08", kApril10, "P1", "EX1", {{"N", "5"}, {"N", "0"}},
         "Please Enter Amount > 0.00 In Row  2", CheckFocus::Grid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto note = NewNote(kCreditNote, c.party, c.lines);
        note->header.voucherNo = c.number;
        note->header.date = c.date;
        note->header.against = c.against;
        EXPECT_FALSE(note->Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(note->LastFocus(), c.focus);
        EXPECT_EQ(Written(), 0);
    }
    // A level-0 user may add but not change.
    auto note = NewNote(kCreditNote, "P1", {{"N", "5"}});
    ASSERT_TRUE(note->Ok());
    g.gUserLevel = 0;
    NoteRules modify(g, kCreditNote);
    modify.mode = FormMode::Modify;
    ASSERT_TRUE(modify.DisplayHeader("CR/0001/07-08"));
    EXPECT_FALSE(modify.Ok());
    EXPECT_EQ(prompt.LastMessage(), "You are not authorised to change the transaction.");
}

TEST_P(NoteRulesTest, TheNumberIsSettledInsideTheSave) {
    // The number offered is taken meanwhile: the question's default takes
    // the next one.
    auto first = NewNote(kDebitNote, "P1", {{"N", "10"}});
    auto second = NewNote(kDebitNote, "P1", {{"N", "20"}});
    EXPECT_EQ(second->header.voucherNo, "DR/0001/07-08");
    ASSERT_TRUE(first->Ok());
    ASSERT_TRUE(second->Ok());
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : DR/0002/07-08");

    // A typed number: the question, and No keeps it trimmed.
    auto typed = NewNote(kDebitNote, "P1", {{"N", "30"}});
    typed->header.voucherNo = " DR/0041/07-08 ";
    prompt.QueueAnswer(Answer::No);
    ASSERT_TRUE(typed->Ok());
    EXPECT_NE(prompt.Entries().at(prompt.Entries().size() - 2).text.find("Displayed/Entered No.:  DR/0041/07-08 \n"
                                                                          "New Document No.: DR/0003/07-08"),
              std::string::npos);
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : DR/0041/07-08");
    EXPECT_EQ(NoteRules(g, kDebitNote).NextNoteNumber(), "DR/0042/07-08");

    // A typed number already held is refused; nothing is written.
    const std::int64_t written = Written();
    auto clash = NewNote(kDebitNote, "P1", {{"N", "40"}});
    clash->header.voucherNo = "DR/0002/07-08";
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(clash->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Voucher Already Present. Use Another Voucher No.");
    EXPECT_EQ(Written(), written);
}

// Notes of a year whose next year exists, on a desk that logged in before
// that year was made (nothing read) and on one after: each is saved in this
// year with its postings, and the clerk is told which transfers carry it
// (the note was saved without a word, its balance left for a re-run nobody
// was told of).
TEST_P(NoteRulesTest, ALateNoteIsSavedOnEveryDeskAndTheClerkIsToldWhatCarriesIt) {
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    const std::string told = ZRTRANS::LateEntryNote(g);
    ASSERT_NE(told.find("3 A/c Bal Trf and 4 AR/AP Trf"), std::string::npos);
    const struct {
        const char* desk;
        const char* readAtLogin;
        NoteKind kind;
        const char* number;
    } cases[] = {{"credit, logged in before", "", kCreditNote, "CR/0001/07-08"},
                 {"debit, logged in before", "", kDebitNote, "DR/0001/07-08"},
                 {"credit, logged in after", "next.vdb", kCreditNote, "CR/0002/07-08"},
                 {"debit, logged in after", "next.vdb", kDebitNote, "DR/0002/07-08"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desk);
        g.gNextFYDB = c.readAtLogin;
        prompt.Clear();
        auto note = NewNote(c.kind, "P1", {{"N", "250.00"}});
        ASSERT_TRUE(note->OkEnabled());
        ASSERT_TRUE(note->Ok()) << prompt.LastMessage();
        bool said = false;
        for (const auto& e : prompt.Entries()) said = said || e.text == told;
        EXPECT_TRUE(said);
        EXPECT_EQ(prompt.LastMessage(), std::string("The Voucher No. Is : ") + c.number);
        EXPECT_EQ(Postings(c.number).size(), 2u);
    }
    // A refused note is not told it was saved.
    prompt.Clear();
    auto blank = NewNote(kDebitNote, "P1", {{"N", "0"}});
    EXPECT_FALSE(blank->Ok());
    for (const auto& e : prompt.Entries()) EXPECT_NE(e.text, told);
    g.gNextFYDB.clear();
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

TEST_P(NoteRulesTest, ANoteAdjustedOrChangedSinceItWasShownIsNotChanged) {
    ASSERT_TRUE(NewNote(kCreditNote, "P1", {{"N", "100"}})->Ok());
    const std::string books = Books();
    auto adjustLater = [&](double amount) {
        Exec(*Company(), "UPDATE \"CrDrNoteHdr\" SET \"AdjustedAmt\" = " + std::to_string(amount) +
                             " WHERE \"VoucherNo\" = 'CR/0001/07-08'");
    };
    for (FormMode mode : {FormMode::Modify, FormMode::Delete}) {
        SCOPED_TRACE(static_cast<int>(mode));
        NoteRules note(g, kCreditNote);
        note.mode = mode;
        ASSERT_TRUE(note.DisplayHeader("CR/0001/07-08"));
        ASSERT_TRUE(note.OkEnabled());
        adjustLater(40);  // another clerk's receipt settles against it
        if (mode == FormMode::Delete) prompt.QueueInput("duplicate");
        EXPECT_FALSE(note.Ok());
        EXPECT_EQ(prompt.LastMessage(), "Credit Note is adjusted. You are not allowed to modify/delete.");
        // Shown again, the note says so at once.
        ASSERT_TRUE(note.DisplayHeader("CR/0001/07-08"));
        EXPECT_FALSE(note.OkEnabled());
        EXPECT_EQ(prompt.LastMessage(), "Credit Note is adjusted. You are not allowed to modify/delete.");
        adjustLater(0);
    }
    EXPECT_EQ(Books(), books);

    // A second clerk's modify of the same display is refused.
    NoteRules first(g, kCreditNote), second(g, kCreditNote);
    first.mode = second.mode = FormMode::Modify;
    ASSERT_TRUE(first.DisplayHeader("CR/0001/07-08"));
    ASSERT_TRUE(second.DisplayHeader("CR/0001/07-08"));
    ASSERT_TRUE(first.Ok());
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);

    // A note of another kind is not this screen's.
    NoteRules debit(g, kDebitNote);
    debit.mode = FormMode::Modify;
    EXPECT_FALSE(debit.DisplayHeader("CR/0001/07-08"));
    EXPECT_EQ(prompt.LastMessage(), "Voucher Number Not Present.");
    // In New a number that exists is refused and emptied.
    NoteRules add(g, kCreditNote);
    add.mode = FormMode::New;
    EXPECT_FALSE(add.DisplayHeader("CR/0001/07-08"));
    EXPECT_EQ(prompt.LastMessage(), "Voucher Number already present. Please enter valid Voucher Number");
    EXPECT_EQ(add.header.voucherNo, "");
}

TEST_P(NoteRulesTest, ThePartyDecidesTheRowKindsAndTheRowsFollowTheirEvents) {
    struct Case {
        NoteKind kind;
        const char* party;
        const char* kinds;
    } cases[] = {
        {kCreditNote, "P1", "N\tS"}, {kDebitNote, "P1", "N"}, {kCreditNote, "C1", "N"}, {kDebitNote, "C1", "N\tP"},
        {kDebitNote, "EX1", "N"},
    };
    for (const Case& c : cases) {
        NoteRules note(g, c.kind);
        note.header.party = c.party;
        note.SetRowKinds();
        EXPECT_EQ(note.RowKinds(), c.kinds) << c.party;
    }
    NoteRules note(g, kCreditNote);
    note.mode = FormMode::New;
    note.header.party = "ex1";  // open, but no debtor or creditor
    EXPECT_FALSE(note.PartyLeft());
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
    EXPECT_EQ(note.header.party + note.header.partyName, "");
    note.header.against = "ex1";
    EXPECT_TRUE(note.AgainstLeft());
    EXPECT_EQ(note.header.againstName, "Expenses");

    // The entry row typed into becomes a row; a kind without a bill forgets
    // the bill; the tax head's removal leaves the total alone.
    GridModel& grid = note.Model();
    ASSERT_TRUE(grid.TypeText(ncol::kAmount, 1, "118"));
    note.CellChanged(ncol::kAmount, 1);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.TabText(ncol::kType, 2, ncol::kAmount, 2), "N\t\t\t\t\t\t0.00");
    note.Write(ncol::kType, 1, "S");
    note.Write(ncol::kBillNo, 1, "I1");
    EXPECT_TRUE(note.CellLeft(ncol::kType, 1).pickBill);
    note.Write(ncol::kType, 1, "N");
    EXPECT_FALSE(note.CellLeft(ncol::kType, 1).pickBill);
    EXPECT_EQ(grid.Text(ncol::kBillNo, 1), "");
    note.ChooseTaxHead("VAT18");
    EXPECT_EQ(note.tax.salesTax + " " + note.tax.total, "18.00 118.00");
    note.RemoveTaxHead();
    EXPECT_EQ(note.tax.salesTax + " " + note.tax.total, "0.00 118.00");
    note.InsertRowAt(1);
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.Text(ncol::kType, 1) + grid.Text(ncol::kAmount, 1), "");
    note.DeleteRowAt(3);  // the entry row stays
    EXPECT_EQ(grid.MaxRows(), 3);
    note.DeleteRowAt(1);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(note.tax.total, "118.00");
}

DA_ON_BOTH_ENGINES(NoteRulesTest);

}  // namespace
}  // namespace veltrano::test
