// The journal voucher rules: a voucher numbered, stored, posted and settling
// its invoice in one transaction; a modify without change and a delete that
// leave the books exactly as they were; a refused settlement that leaves
// nothing behind; the checks before a save; and a voucher changed by another
// clerk since it was shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/accounts/JournalRules.h"
#include "app/accounts/VoucherSaving.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

struct JournalRow {
    const char* account;
    const char* amount;
    const char* side;
    const char* kind = "N";
    const char* bill = "";
    const char* narration = "";
};

void FillJournal(JournalRules& j, const std::vector<JournalRow>& rows) {
    j.Model().SetMaxRows(1);
    for (const JournalRow& row : rows) {
        const int r = j.AppendRow();
        j.Write(jcol::kAccount, r, row.account);
        j.Write(jcol::kKind, r, row.kind);
        j.Write(jcol::kBillNo, r, row.bill);
        j.Write(jcol::kBillYear, r, *row.bill ? "708" : "");
        j.Write(jcol::kNarration, r, row.narration);
        j.Write(jcol::kAmount, r, row.amount);
        j.Write(jcol::kCrDr, r, row.side);
    }
}

// Dr EX1 500.00, Cr P1 300.00 settling I1, Cr P2 200.00.
const std::vector<JournalRow> kJournal = {
    {"EX1", "500.00", "Dr", "N", "", "rent"}, {"P1", "300.00", "Cr", "S", "I1"}, {"P2", "200.00", "Cr"}};

class JournalRulesTest : public VoucherTest {
protected:
    void SetUp() override {
        VoucherTest::SetUp();
        // I1 has 300.00 open.
        Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 700");
    }
    std::unique_ptr<JournalRules> NewJournal(const std::vector<JournalRow>& rows) {
        auto j = std::make_unique<JournalRules>(g);
        j->mode = FormMode::New;
        j->header.date = kApril10;
        j->header.narration = "Common";
        FillJournal(*j, rows);
        return j;
    }
    std::int64_t Written() {
        return Count("FROM \"JournalHeader\"") + Count("FROM \"JournalDetail\"") + Count("FROM \"EventLog\"") +
               Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable())) + Count("FROM \"Vouchers\"");
    }
};

TEST_P(JournalRulesTest, AJournalIsStoredPostedSettledAndTakenBackExactly) {
    const std::string before = Books();
    auto journal = NewJournal(kJournal);
    ASSERT_TRUE(journal->Ok());
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
    EXPECT_EQ(journal->header.voucherNo, "J4/002");  // the preview of the next
    EXPECT_EQ(Postings("J4/001"), (std::vector<std::string>{"1/1 EX1 Dr 500.00 N J", "2/2 P1 Cr 300.00 S J",
                                                             "3/3 P2 Cr 200.00 N J"}));
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
    EXPECT_EQ(Text("SELECT \"Narration\" FROM \"JournalDetail\" WHERE \"EntryNo\" = 1"), "rent");
    EXPECT_EQ(Text("SELECT \"Narration\" FROM \"JournalDetail\" WHERE \"EntryNo\" = 3"), "Common");
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"BasicKey\" || '|' || \"Operation\" || '|' || \"SystemRemark\""
                   " FROM \"EventLog\""),
              "T0005|J4/001|A|Record Added");
    const std::string posted = Books();
    EXPECT_NE(posted, before);
    EXPECT_NE(posted.find("EX1 -500 0 500 Dr"), std::string::npos) << posted;

    JournalRules modify(g);
    modify.mode = FormMode::Modify;
    ASSERT_TRUE(modify.DisplayHeader("J4/001"));
    ASSERT_EQ(modify.LastVoucherRow(), 3);
    EXPECT_EQ(modify.Text(jcol::kBillNo, 2), "I1");
    ASSERT_TRUE(modify.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Books(), posted);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Data Modified'"), 1);

    // An account dropped from the voucher goes back to where it was.
    ASSERT_TRUE(modify.DisplayHeader("J4/001"));
    modify.Write(jcol::kAccount, 3, "P1");
    ASSERT_TRUE(modify.Ok());
    EXPECT_EQ(Postings("J4/001").back(), "3/3 P1 Cr 200.00 N J");
    const std::string p2 = "P2 0 0 0 ";
    EXPECT_NE(Books().find(p2), std::string::npos) << Books();

    JournalRules remove(g);
    remove.mode = FormMode::Delete;
    ASSERT_TRUE(remove.DisplayHeader("J4/001"));
    prompt.QueueInput(" wrong");
    ASSERT_TRUE(remove.Ok());
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Count("FROM \"JournalHeader\"") + Count("FROM \"JournalDetail\""), 0);
    EXPECT_EQ(Postings("J4/001"), std::vector<std::string>{});
    EXPECT_EQ(Text("SELECT \"UserRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"), " wrong");
}

TEST_P(JournalRulesTest, AnOverSettledInvoiceLeavesNothingOfTheJournalBehind) {
    const std::string books = Books();
    auto journal = NewJournal({{"EX1", "500.01", "Dr"}, {"P1", "300.01", "Cr", "S", "I1"}, {"P2", "200.00", "Cr"}});
    EXPECT_FALSE(journal->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Adjustment Amount Exceeds Sales Invoice Amount In Row Number :  2.");
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);
    // The counter went back with the rest.
    EXPECT_EQ(journal->PreviewNumber(), "J4/001");
}

// A row naming a bill that was never stored fails inside the save: all of
// it is rolled back, and the box gives the number as signed text, a blank
// in place of its sign, then the description.
TEST_P(JournalRulesTest, AFailureInsideTheSaveShowsItsNumberAsSignedText) {
    const std::string books = Books();
    auto journal = NewJournal({{"EX1", "300.00", "Dr"}, {"P1", "300.00", "Cr", "S", "I9"}});
    EXPECT_FALSE(journal->Ok());
    EXPECT_EQ(prompt.LastMessage().rfind("Error Number :  3021\n", 0), 0u) << prompt.LastMessage();
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);
}

// The number the save draws is already stored (written by hand past the
// counter): the clash inside the save reads as the voucher screens' words.
// The same number held by another clerk's open save: the save waits, then
// says the record is in use, and goes through once that save is gone.
TEST_P(JournalRulesTest, AClashOrALockInsideTheSaveReadsAsTheVoucherScreensWords) {
    const std::string books = Books();
    Exec(*Company(), "INSERT INTO \"JournalHeader\" (\"VoucherNo\", \"Year\") VALUES ('J4/001', ?)", {g.gYearCode});
    auto journal = NewJournal(kJournal);
    EXPECT_FALSE(journal->Ok());
    EXPECT_EQ(prompt.LastMessage(), voucher::kAlreadyPresent);
    EXPECT_EQ(Written(), 1);
    EXPECT_EQ(Books(), books);

    Exec(*Company(), "DELETE FROM \"JournalHeader\"");
    Db().SetBusyTimeout(300);
    Connection other(Company()->ConnectionString());
    other.Open();
    {
        TransactionGuard held(other);
        other.Execute("INSERT INTO \"JournalHeader\" (\"VoucherNo\", \"Year\") VALUES ('J4/001', ?)",
                      {g.gYearCode});
        EXPECT_FALSE(journal->Ok());
        EXPECT_EQ(prompt.LastMessage(), kTextRecordInUse);
    }
    EXPECT_EQ(Written(), 0);
    ASSERT_TRUE(journal->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

TEST_P(JournalRulesTest, ChecksRefuseAJournalBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::optional<Date> date;
        std::vector<JournalRow> rows;
        const char* message;
    } cases[] = {
        {"after the year", Date::FromParts(2008, 4, 1), {{"EX1", "5.00", "Dr"}, {"P2", "5.00", "Cr"}},
         "The Financial Year is From 01/04/2007 To 31/03/2008"},
        {"a paisa apart", kApril10, {{"EX1", "5.00", "Dr"}, {"P2", "5.01", "Cr"}},
         "Credit Total Does Not Match With Debit Total !"},
        {"zero", kApril10, {}, "Transaction With Zero (0.00) Amount Is Not Permitted"},
        {"no account", kApril10, {{"", "5.00", "Dr"}, {"P2", "5.00", "Cr"}},
         "Please Enter A Valid Account No. In Row  1"},
        {"no kind", kApril10, {{"EX1", "5.00", "Dr", ""}, {"P2", "5.00", "Cr"}},
         "Please Enter A Valid Txn Type In Row  1"},
        {"zero row", kApril10, {{"EX1", "5.00", "Dr"}, {"P1", "0", "Cr"}, {"P2", "5.00", "Cr"}},
         "Account No. In Row  2 Is Zero (0.00)"},
        {"no side", kApril10, {{"EX1", "5.00", "Dr"}, {"P2", "5.00", "Cr"}, {"P1", "9.00", ""}},
         "Please select 'Cr' or 'Dr' In Row  3"},
        // Inside the save's transaction, the number drawn given back.
        {"a bank account", kApril10, {{"EX1", "5.00", "Dr"}, {"BK1", "5.00", "Cr"}},
         "Please Enter A Valid Account No. In Row  2"},
        {"a cash account", kApril10, {{"CA1", "5.00", "Dr"}, {"P2", "5.00", "Cr"}},
         "Please Enter A Valid Account No. In Row  1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto journal = NewJournal(c.rows);
        journal->header.date = c.date;
        EXPECT_FALSE(journal->Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(Written(), 0);
    }
}

// The rows' accounts are asked again inside the save, all of them at once:
// the first row refused is named whatever refuses the rows after it, and
// an account closed since it was typed refuses its row.
TEST_P(JournalRulesTest, TheSaveNamesTheFirstRowWhoseAccountNoLongerPasses) {
    auto journal = NewJournal({{"EX1", "5.00", "Dr"}, {"P1", "2.00", "Cr"}, {"BK1", "3.00", "Cr"}});
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Closed\" = ? WHERE \"Accountcode\" = 'P1'", {true});
    EXPECT_FALSE(journal->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No. In Row  2");
    EXPECT_EQ(Written(), 0);
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Closed\" = ? WHERE \"Accountcode\" = 'P1'", {false});
    EXPECT_FALSE(journal->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No. In Row  3");
    EXPECT_EQ(Written(), 0);
}

TEST_P(JournalRulesTest, OnlyAUserAboveLevelZeroOrTheFirstSaverChangesAStoredJournal) {
    ASSERT_TRUE(NewJournal(kJournal)->Ok());
    const std::string posted = Books();
    g.gUserLevel = 0;
    for (FormMode mode : {FormMode::Modify, FormMode::Delete}) {
        JournalRules j(g);
        j.mode = mode;
        ASSERT_TRUE(j.DisplayHeader("J4/001"));
        EXPECT_FALSE(j.Ok());
        EXPECT_EQ(prompt.LastMessage(), voucher::kNotAuthorised);
    }
    g.gUserLevel = 1;

    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    other.gUserLevel = 1;
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
    JournalRules first(g), second(other);
    for (JournalRules* clerk : {&first, &second}) {
        clerk->mode = FormMode::Modify;
        ASSERT_TRUE(clerk->DisplayHeader("J4/001"));
    }
    first.header.narration = "first clerk";
    ASSERT_TRUE(first.Ok());
    second.mode = FormMode::Delete;
    prompt.QueueInput("gone");
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(Text("SELECT \"Narration\" FROM \"JournalHeader\""), "first clerk");
    EXPECT_EQ(Books(), posted);
    other.CloseCompany();
}

TEST_P(JournalRulesTest, ANumberOfNoJournalIsNotPresent) {
    JournalRules j(g);
    j.mode = FormMode::Modify;
    EXPECT_FALSE(j.DisplayHeader("J4/999"));
    EXPECT_EQ(prompt.LastMessage(), "Voucher Number Not Present.");
    FillJournal(j, {{"EX1", "5.00", "Dr"}, {"P2", "5.00", "Cr"}});
    EXPECT_FALSE(j.Ok());
    EXPECT_EQ(Written(), 0);
}

TEST_P(JournalRulesTest, LeavingCellsChecksTheAccountAndPicksOrForgetsTheBill) {
    auto j = NewJournal({{"ex1", "500.00", "Dr"}, {"NOPE", "5.00", "Cr", "S", "I1"}});
    EXPECT_FALSE(j->CellLeft(jcol::kAccount, 1).cancel);
    EXPECT_EQ(j->Text(jcol::kAccount, 1), "EX1");
    EXPECT_FALSE(j->Text(jcol::kName, 1).empty());
    EXPECT_TRUE(j->CellLeft(jcol::kAccount, 2).cancel);
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No.");

    // A settling kind asks for the pick, with the journal's own arguments.
    j->Write(jcol::kAccount, 2, "P1");
    EXPECT_TRUE(j->CellLeft(jcol::kKind, 2).pickBill);
    ASSERT_TRUE(j->PrepareBillPick(2));
    EXPECT_EQ(g.gBillLookupKind, "S");
    EXPECT_EQ(g.gBillLookupAccount, "P1");
    g.gBillLookupBillNo = "I1";
    g.gBillLookupAmount = 300;
    g.gBillLookupBillYear = 708;
    EXPECT_TRUE(j->TakeBillPick(2));
    EXPECT_EQ(j->Text(jcol::kAmount, 2), "300.00");
    EXPECT_EQ(j->Text(jcol::kBillYear, 2), "708");
    EXPECT_EQ(j->CreditTotal(), "300.00");
    EXPECT_TRUE(g.gBillLookupKind.empty() && g.gBillLookupBillNo.empty());
    // A cancelled dialog leaves the row as it was.
    EXPECT_FALSE(j->TakeBillPick(2));
    EXPECT_EQ(j->Text(jcol::kBillNo, 2), "I1");

    // Any other kind forgets the bill but keeps the amount.
    j->Write(jcol::kKind, 2, "N");
    EXPECT_FALSE(j->CellLeft(jcol::kKind, 2).pickBill);
    EXPECT_FALSE(j->PrepareBillPick(2));
    EXPECT_EQ(j->Text(jcol::kBillNo, 2) + j->Text(jcol::kBillYear, 2) + j->Text(jcol::kPending, 2), "");
    EXPECT_EQ(j->Text(jcol::kAmount, 2), "300.00");
}

// A journal row that took P1's invoice, its account then typed over or
// chosen again: another account drops the bill (the save then asks for
// one), P1 again keeps it; a row whose cells were written past the rules is
// refused by the save, naming the bill and its party, and I1 keeps its
// 300.00 open.
TEST_P(JournalRulesTest, ARowWhoseAccountChangedDropsAnotherAccountsBill) {
    struct Case {
        const char* account;
        bool told;  // the rules saw the change
        const char* bill;  // the row's bill afterwards
        const char* refusal;
    } cases[] = {
        {"p2", true, "", "Enter A Valid Voucher No. In Row  2"},
        {"P2", false, "I1", "Sales Invoice I1 of year 07-08 belongs to P1 (Party One), not to P2, the account of row 2."},
        {"p1", true, "I1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        const std::string books = Books();
        auto j = NewJournal({{"EX1", "300.00", "Dr"}, {"P1", "300.00", "Cr", "S", "I1"}});
        j->Write(jcol::kAccount, 2, c.account);
        if (c.told) {
            j->CellChanged(jcol::kAccount, 2);
            EXPECT_FALSE(j->CellLeft(jcol::kAccount, 2).cancel);
        }
        EXPECT_EQ(j->Text(jcol::kBillNo, 2), c.bill);
        prompt.Clear();
        const bool saved = j->Ok();
        EXPECT_EQ(saved, c.refusal == nullptr) << prompt.LastMessage();
        if (c.refusal) {
            EXPECT_EQ(prompt.LastMessage().substr(0, std::string(c.refusal).size()), c.refusal);
            EXPECT_EQ(Written(), 0);
            EXPECT_EQ(Books(), books);
        } else {
            EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
        }
    }
}

// The entry row holds only what the grid fills in (kind, "0.00", side)
// until the clerk types into it; then it becomes a line and a new entry row
// follows. The check reads each cell as it stands, not a copy gone before
// it was compared.
TEST_P(JournalRulesTest, WhetherTheEntryRowIsEmptyIsJudgedByWhatItsCellsHold) {
    struct Case {
        int col;
        const char* typed;
        bool empty;
    } cases[] = {
        {jcol::kAmount, "0.00", true},
        {jcol::kAmount, "5.00", false},
        {jcol::kNarration, "   ", true},
        {jcol::kNarration, "rent", false},
        {jcol::kNarration, "Rent of the godown for April and May", false},
        {jcol::kAccount, "EX1", false},
        {jcol::kKind, "S", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        JournalRules j(g);
        j.mode = FormMode::New;
        ASSERT_TRUE(j.RowIsEmpty(1));
        j.Write(c.col, 1, c.typed);
        EXPECT_EQ(j.RowIsEmpty(1), c.empty);
        j.CellChanged(c.col, 1);
        EXPECT_EQ(j.Model().MaxRows(), c.empty ? 1 : 2);
        EXPECT_EQ(j.LastLine(), c.empty ? 0 : 1);
    }
}

TEST_P(JournalRulesTest, RowsAreInsertedWithDefaultsAndOnlyVoucherRowsDeleted) {
    auto j = NewJournal(kJournal);
    j->ComputeTotals();
    j->AddRowAt(2);  // equal totals: the credit side
    EXPECT_EQ(j->LastVoucherRow(), 4);
    EXPECT_EQ(j->Text(jcol::kKind, 2) + j->Text(jcol::kCrDr, 2), "NCr");
    EXPECT_EQ(j->Text(jcol::kAccount, 3), "P1");
    j->AddRowAt(0);
    j->AddRowAt(6);
    EXPECT_EQ(j->LastVoucherRow(), 4);

    j->DeleteRowAt(5);  // the entry row stays
    j->DeleteRowAt(3);
    EXPECT_EQ(j->LastVoucherRow(), 3);
    EXPECT_EQ(j->Text(jcol::kAccount, 3), "P2");
    EXPECT_EQ(j->CreditTotal(), "200.00");
    EXPECT_EQ(j->DebitTotal(), "500.00");
    j->AddRowAt(1);  // the debit total is not the smaller
    EXPECT_EQ(j->Text(jcol::kCrDr, 1), "Cr");
    j->Write(jcol::kAmount, 2, "100.00");  // debit 100.00, credit 200.00
    j->ComputeTotals();
    j->AddRowAt(1);
    EXPECT_EQ(j->Text(jcol::kCrDr, 1), "Dr");
}

DA_ON_BOTH_ENGINES(JournalRulesTest);

// The file's disk fills during a save: the clerk reads that nothing was
// saved and what to do, the file stays sound, and once there is room the
// same OK saves. The file may grow by no page at all, and the journal is
// long enough to need new ones.
class JournalOnAFullDisk : public JournalRulesTest {};

TEST_P(JournalOnAFullDisk, SaysNothingWasSavedAndSavesOnceThereIsRoom) {
    std::vector<JournalRow> rows;
    for (int i = 0; i < 60; ++i) {
        rows.push_back({"EX1", "1.00", "Dr", "N", "", "a line of the long journal, debit side"});
        rows.push_back({"P2", "1.00", "Cr", "N", "", "a line of the long journal, credit side"});
    }
    auto journal = NewJournal(rows);
    const std::string books = Books();
    const std::string file = Db().Scalar("SELECT file FROM pragma_database_list WHERE name = 'main'").AsText();
    Db().ExecuteScript("VACUUM");
    const std::int64_t pages = Db().Scalar("PRAGMA page_count").AsInt();
    Db().ExecuteScript("PRAGMA max_page_count = " + std::to_string(pages));

    EXPECT_FALSE(journal->Ok());
    EXPECT_NE(prompt.LastMessage().find(DiskFullText(file)), std::string::npos) << prompt.LastMessage();
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Db().Scalar("PRAGMA integrity_check").AsText(), "ok");

    Db().ExecuteScript("PRAGMA max_page_count = 1073741823");
    ASSERT_TRUE(journal->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
    EXPECT_EQ(Count("FROM \"JournalDetail\""), 120);
}

INSTANTIATE_TEST_SUITE_P(File, JournalOnAFullDisk, testing::Values(DbKind::File), DaKindName);

}  // namespace
}  // namespace veltrano::test
