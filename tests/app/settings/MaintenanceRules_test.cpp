// The maintenance tools on both engines: record counts against the postings,
// the postings check, the stock figures check, the tax postings of bills and invoices (what they post,
// what they leave alone, reruns, a failure half-way, another kind's voucher
// under the same number), the valuation rebuild and rate update, and that a
// tool without its verified copy changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/settings/MaintenanceRules.h"
#include "common/Numbers.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridModel.h"
#include "tests/app/settings/SettingsFixture.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/DesksServer.h"
#include "tests/support/SameNumberVoucher.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/SpoiledPages.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

// One ledger row as Postings reads it back, in the order of the columns it selects, since that
// method fills it by position. The tests compare these fields one at a time.
struct Posting {
    std::string account;
    double amount = 0;
    // True for a credit, false for a debit. The amount itself carries no sign, so a wrong side
    // shows only here and in the account balances.
    bool credit = false;
    std::string type;
    // The entry number this one is set against. Post passes entry - 1, and the tax posting made as
    // entry 3 is expected to hold 2.
    std::int64_t detail = 0;
};

// Base for the tests of the tools on postings and valuation. It builds documents whose headers and
// ledger rows are written separately, so a test can make the two disagree, and gives each test a
// folder of its own for the copies the tools take.
class Maintenance : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // mkdtemp writes the folder's real name over the X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/veltrano-maint-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    // The error_code form of remove_all keeps a folder that cannot be removed from throwing out of
    // the teardown, so the base class still gets its turn.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        SettingsTest::TearDown();
    }

    // Writes one posting through the program's own ledger routine, so the account's balance moves
    // with it: a credit raises Closingbal and a debit lowers it. The account must exist
    // beforehand. Each call commits by itself, so a voucher may be left half posted or unbalanced
    // on purpose.
    void Post(const std::string& voucher, int entry, double amount, const std::string& account,
              const std::string& type, bool credit) {
        TransactionGuard t(Db());
        ZRTRANS::PostToLedger(g, voucher, *Date::FromParts(2007, 4, 10), entry, entry - 1, amount, account, type,
                              credit, "N");
        t.Commit();
    }
    // With postTxn "Y" the tax of a document under this head belongs on the given account; with
    // "N" the document keeps its two postings and the account is not used.
    void TaxHead(const std::string& id, const std::string& postTxn, const std::string& account) {
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", id}, {"PostTxn", postTxn}, {"PostTxnAccCode", account}});
    }
    // A bill of 1,180.00 with 180.00 tax, posted to the supplier and the purchase account.
    void Bill(const std::string& no, const std::string& head, bool post = true) {
        // SubTotal 1,000.00 and tax 180.00 make the Total of 1,180.00. The postings below put the
        // whole total on the purchase account, which is the state the tax tool is there to split.
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", no}, {"Year", 708}, {"PInvID", "I" + no}, {"PNumberDate", SqlDate::Ymd(2007, 4, 10)},
                {"PurchaseAccount", "PURCH"}, {"SalesTaxId", head}, {"SubTotal", 1000.0},
                {"SalesTaxRate", 180.0}, {"Total", 1180.0}});
        // Without postings only the header exists, and the caller can lay down entries of its own
        // choosing.
        if (!post) return;
        // The posting type is the first letter of the number, so "P4/001" posts under P and
        // "T4/001" under T.
        Post(no, 1, 1180, "SUP1", no.substr(0, 1), true);
        Post(no, 2, 1180, "PURCH", no.substr(0, 1), false);
    }
    // The sales mirror of Bill: the customer is debited and the sales account credited. The
    // invoice type and the posting type are passed separately, because they do not follow from the
    // number: "42" and "44" go with S, "47" with U.
    void Invoice(const std::string& no, const std::string& type, const std::string& postingType) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", "I" + no}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 12)},
                {"InvoiceType", type},
                {"SalesAccount", "SALES"}, {"SalesTaxId", "VAT"}, {"SubTotal", 1000.0}, {"SalesTaxRate", 180.0},
                {"Total", 1180.0}});
        Post(no, 1, 1180, "CUST1", postingType, false);
        Post(no, 2, 1180, "SALES", postingType, true);
    }
    // Reads a voucher's rows in entry order, so index 1 is the second row present and not always
    // entry 2. It selects by number and year but not by type; where two kinds share a number their
    // rows would be mixed, and the tests for that case use VoucherPostingsText.
    std::vector<Posting> Postings(const std::string& voucher) {
        Recordset rs = Db().Query("SELECT \"Accountno\", \"Amount\", \"Crdr\", \"Type\", \"Detailentryno\" FROM " +
                                      Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                      " WHERE \"Voucherno\" = ? AND \"Year\" = 708 ORDER BY \"Entryno\"",
                                  {voucher});
        std::vector<Posting> out;
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back({rs.Field(0).AsText(), rs.Field(1).AsDouble(), rs.Field(2).AsBool(), rs.Field(3).AsText(),
                           rs.Field(4).AsInt()});
        return out;
    }
    // Has to run before the first Post of a test, as posting moves the balance of an account that
    // must already be there.
    void BasicAccounts() {
        for (const char* a : {"SUP1", "PURCH", "VT1", "CUST1", "SALES"}) MakeAccount(a);
    }

    // Made anew for every test and removed with all its contents afterwards.
    fs::path folder_;
};

// Puts one document of each counted kind beside matching postings, then adds a posting that no
// document explains, and reads the outcome off the grid cells as well as the returned text.
TEST_P(Maintenance, RecordCountsMatchForEveryKindOfDocumentAndNotForReturns) {
    BasicAccounts();
    MakeAccount("CASH");
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B4/001"}, {"Year", 708}});
    for (int line : {1, 2}) Insert(*Company(), "CashDetail", {{"VoucherNo", "B4/001"}, {"Year", 708}, {"EntryNo", line}});
    // Three postings answer to one cash header and its two detail lines: entry 1 debits the cash
    // account, entries 2 and 3 credit sales.
    for (int entry : {1, 2, 3}) Post("B4/001", entry, 10, entry == 1 ? "CASH" : "SALES", "B", entry != 1);
    Invoice("S4/001", "42", "S");
    Bill("P4/001", "VAT");
    for (int line : {1, 2}) {
        Insert(*Company(), "JournalDetail", {{"VoucherNo", "J4/001"}, {"Year", 708}, {"EntryNo", line}});
        Post("J4/001", line, 50, line == 1 ? "CASH" : "SALES", "J", line == 2);
    }
    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "C4/001"}, {"Year", 708}, {"CrDr", true}});
    Post("C4/001", 1, 20, "CUST1", "C", true);
    Post("C4/001", 2, 20, "SALES", "C", false);
    Post("T4/001", 1, 5, "CASH", "T", false);  // counted in row 1 only
    // Post takes no year, so this row is inserted directly. If the count did not keep to year 708,
    // row 1 would show 13 and not 12.
    Insert(*Company(), "Transaction", {{"Voucherno", "S9/001"}, {"Year", 809}, {"Entryno", 1}, {"Accountno", "SALES"},
                                       {"Type", "S"}});  // another year

    GridModel grid(3, kCountRows);
    SetUpCountGrid(grid);
    MaintenanceRules rules(g, folder_);
    EXPECT_EQ(rules.CheckRecordCounts(grid), "OK");
    // The postings are 3 for cash and 2 each for the invoice, the bill, the journal and the credit
    // note: 3 + 2 + 2 + 2 + 2 = 11. Column 2 reaches the same total from the documents.
    EXPECT_EQ(grid.Value(2, kCountRows), 11);
    EXPECT_EQ(grid.Value(3, kCountRows), 11);
    // Row 1 holds the plain number of the year's postings, the 11 above and the T posting. The T
    // posting stays out of the last row, so it does not spoil the agreement.
    EXPECT_EQ(grid.Value(2, 1), 12);
    EXPECT_EQ(grid.Text(3, 1), "");
    EXPECT_EQ(grid.Text(2, 9), "");

    // A Y posting has no document to match it, yet unlike T it does enter the comparison: row 9
    // shows 1 and the postings total 12 against 11 documents.
    Post("Y4/001", 1, 5, "CASH", "Y", false);
    EXPECT_EQ(rules.CheckRecordCounts(grid), kCountsDisagree);
    EXPECT_EQ(grid.Value(3, 9), 1);
    EXPECT_EQ(grid.Value(3, kCountRows), 12);
}

// Four bills take three paths: a head that posts tax and two regular postings is treated, a head
// that posts none is passed over, and unexpected entries are reported but not touched.
TEST_P(Maintenance, BillsGetTheirTaxPostedOnceAndOthersAreLeftAlone) {
    BasicAccounts();
    TaxHead("VAT", "Y", "VT1");
    TaxHead("EXEMPT", "N", "VT1");
    Bill("P4/001", "VAT");
    Bill("P4/002", "EXEMPT");
    Bill("P4/003", "VAT", false);  // entries 1 and 5: two postings, but not the two it should have
    // Entry numbers matter here, not just how many there are: with 1 and 5 there is no entry 2 to
    // cut, so the tool must leave the bill alone.
    Post("P4/003", 1, 1180, "SUP1", "P", true);
    Post("P4/003", 5, 1180, "PURCH", "P", false);
    Bill("T4/001", "VAT");  // posted under its own letter

    std::vector<std::string> heard;
    // The callback hears a number for each bill the tool takes up, in number order, including
    // P4/003 which it then leaves. P4/002 is neither heard nor listed, because its head posts no
    // tax.
    TaxPostingResult r = CreateTaxPostings(g, DocumentSide::Purchase, [&](const std::string& no) { heard.push_back(no); });
    EXPECT_EQ(r.treated, (std::vector<std::string>{"P4/001", "T4/001"}));
    EXPECT_EQ(r.leftAlone, std::vector<std::string>{"P4/003"});
    EXPECT_FALSE(r.failureNumber);
    EXPECT_EQ(heard, (std::vector<std::string>{"P4/001", "P4/003", "T4/001"}));

    const std::vector<Posting> bill = Postings("P4/001");
    ASSERT_EQ(bill.size(), 3u);
    EXPECT_EQ(bill[0].account, "SUP1");
    EXPECT_EQ(bill[0].amount, 1180);
    EXPECT_EQ(bill[1].account, "PURCH");
    // Entry 2 is cut from 1,180.00 to 1,000.00 and the new entry 3 takes the 180.00, both debits,
    // so the bill still balances against the supplier's 1,180.00.
    EXPECT_EQ(bill[1].amount, 1000);
    EXPECT_FALSE(bill[1].credit);
    EXPECT_EQ(bill[2].account, "VT1");
    EXPECT_EQ(bill[2].amount, 180);
    EXPECT_FALSE(bill[2].credit);
    EXPECT_EQ(bill[2].type, "P");
    EXPECT_EQ(bill[2].detail, 2);
    EXPECT_EQ(Postings("T4/001")[2].type, "T");
    EXPECT_EQ(Postings("P4/002").size(), 2u);
    // Index 1 is entry 5 here, still at its full amount.
    EXPECT_EQ(Postings("P4/003")[1].amount, 1180);
    EXPECT_EQ(Db().Scalar("SELECT \"TaxAccount\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'").AsText(), "VT1");
    // A treated bill counts as changed once; the failure test further down expects 0 after a
    // rollback.
    EXPECT_EQ(Db().Scalar("SELECT \"ChangeCount\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'").AsInt(), 1);
    // Four bills of 1,180.00 on the purchase account, two of them cut by their 180.00 of tax.
    EXPECT_DOUBLE_EQ(Account("PURCH").Closingbal, -4360);
    // Two bills of 180.00 tax, both debits, hence the minus sign in the closing balance and the
    // plain 360.00 in the debit turnover.
    EXPECT_DOUBLE_EQ(Account("VT1").Closingbal, -360);
    EXPECT_DOUBLE_EQ(Account("VT1").Turnoverdr, 360);

    // A second run must find nothing to do. If it treated the bills again, the purchase account
    // would be cut twice for the same tax.
    TaxPostingResult again = CreateTaxPostings(g, DocumentSide::Purchase);
    EXPECT_TRUE(again.treated.empty());
    EXPECT_EQ(Postings("P4/001").size(), 3u);
}

// On the sales side the tax is a credit beside the sales credit, and entry 3 has to carry the type
// of the invoice's other postings, so one invoice of type S and one of type U are tried.
TEST_P(Maintenance, InvoicesPostTheirTaxAsCreditsUnderTheirType) {
    BasicAccounts();
    TaxHead("VAT", "Y", "VT1");
    Invoice("S4/001", "42", "S");
    Invoice("S4/002", "47", "U");

    TaxPostingResult r = CreateTaxPostings(g, DocumentSide::Sales);
    EXPECT_EQ(r.treated, (std::vector<std::string>{"S4/001", "S4/002"}));
    for (const auto& [no, type] : {std::pair{"S4/001", "S"}, std::pair{"S4/002", "U"}}) {
        SCOPED_TRACE(no);
        const std::vector<Posting> p = Postings(no);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[1].amount, 1000);
        EXPECT_TRUE(p[1].credit);
        EXPECT_EQ(p[2].account, "VT1");
        EXPECT_EQ(p[2].amount, 180);
        EXPECT_TRUE(p[2].credit);
        EXPECT_EQ(p[2].type, type);
    }
    // Two invoices of 180.00 tax, credited, so the balance is positive where the bills gave a
    // negative one.
    EXPECT_DOUBLE_EQ(Account("VT1").Closingbal, 360);
}

TEST_P(Maintenance, EntryThreeTakesTheSurchargeAndTurnoverTaxAsASaveDoes) {
    BasicAccounts();
    // One head serves both sides. The invoice and the bill get the same figures, though their
    // surcharge and turnover tax stand in differently named columns: SurchargeValue and TotaxValue
    // on one, STSurcharge and TurnOverTax on the other.
    TaxHead("VAT", "Y", "VT1");
    // 1,000.00 with 180.00 sales tax, 18.00 surcharge and 10.50 turnover tax.
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "S4/001"}, {"Year", 708}, {"SInvID", "IS4/001"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 12)},
            {"InvoiceType", "42"}, {"SalesAccount", "SALES"}, {"SalesTaxId", "VAT"}, {"SalesTaxRate", 180.0},
            {"SurchargeValue", 18.0}, {"TotaxValue", 10.5}, {"Total", 1208.5}});
    Post("S4/001", 1, 1208.5, "CUST1", "S", false);
    Post("S4/001", 2, 1208.5, "SALES", "S", true);
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P4/001"}, {"Year", 708}, {"PInvID", "IP4/001"}, {"PNumberDate", SqlDate::Ymd(2007, 4, 10)},
            {"PurchaseAccount", "PURCH"}, {"SalesTaxId", "VAT"}, {"SalesTaxRate", 180.0}, {"STSurcharge", 18.0},
            {"TurnOverTax", 10.5}, {"Total", 1208.5}});
    Post("P4/001", 1, 1208.5, "SUP1", "P", true);
    Post("P4/001", 2, 1208.5, "PURCH", "P", false);

    for (const auto& [side, no] :
         {std::pair{DocumentSide::Sales, "S4/001"}, std::pair{DocumentSide::Purchase, "P4/001"}}) {
        SCOPED_TRACE(no);
        // Each side is run by itself and must treat just its own document, although both are
        // stored before the loop starts.
        EXPECT_EQ(CreateTaxPostings(g, side).treated, std::vector<std::string>{no});
        const std::vector<Posting> p = Postings(no);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[0].amount, 1208.5);
        EXPECT_EQ(p[1].amount, 1000);
        EXPECT_EQ(p[2].account, "VT1");
        // 180.00 + 18.00 + 10.50 = 208.50 goes to the tax account, and 1,208.50 - 208.50 leaves
        // the 1,000.00 of entry 2. Taking the sales tax alone would leave 1,028.50 there.
        EXPECT_EQ(p[2].amount, 208.5);
    }
    EXPECT_DOUBLE_EQ(Account("SALES").Closingbal, 1000);
    EXPECT_DOUBLE_EQ(Account("PURCH").Closingbal, -1000);
}

// A typed number may be another kind's too: the bill and the invoice get
// their tax posted, and the credit note and the sales invoice typed under
// their numbers keep theirs as they were.
TEST_P(Maintenance, ADocumentBesideAnotherKindsVoucherOfItsNumberIsTreatedAndTheOtherLeftAlone) {
    BasicAccounts();
    TaxHead("VAT", "Y", "VT1");
    Bill("P4/001", "VAT");
    // A bare number with no letter in front, so nothing in it tells an invoice from a credit note;
    // only the posting type can.
    Invoice("101", "44", "S");
    const Date april10 = *Date::FromParts(2007, 4, 10);
    PostOtherKindVoucher(Db(), 708, "P4/001", "S", april10);
    PostOtherKindVoucher(Db(), 708, "101", "C", april10);
    // Taken before the runs, as text of every entry, so that a change to any account, side or
    // amount of the other two vouchers shows in the comparison below.
    const std::string others =
        VoucherPostingsText(Db(), 708, "P4/001", "S") + VoucherPostingsText(Db(), 708, "101", "C");

    EXPECT_EQ(CreateTaxPostings(g, DocumentSide::Purchase).treated, std::vector<std::string>{"P4/001"});
    EXPECT_EQ(CreateTaxPostings(g, DocumentSide::Sales).treated, std::vector<std::string>{"101"});
    // The type in the query keeps the two vouchers of one number apart. Debits of 1,000.00 and
    // 180.00 meet the credit of 1,180.00.
    EXPECT_EQ(VoucherPostingsText(Db(), 708, "P4/001", "P"), "1 SUP1 Cr 1180.00; 2 PURCH Dr 1000.00; 3 VT1 Dr 180.00; ");
    EXPECT_EQ(VoucherPostingsText(Db(), 708, "101", "S"), "1 CUST1 Dr 1180.00; 2 SALES Cr 1000.00; 3 VT1 Cr 180.00; ");
    EXPECT_EQ(VoucherPostingsText(Db(), 708, "P4/001", "S") + VoucherPostingsText(Db(), 708, "101", "C"), others);
    EXPECT_DOUBLE_EQ(Account("OTHER3").Closingbal, 360);
}

// Books hurt before the type was part of a voucher's key: the credit note
// that lost its tax posting, a journal whose header is gone and a debit
// note's postings under a credit note's number are listed in our words;
// sound vouchers, and postings of a kind that has no header, are not; and
// the check changes nothing.
TEST_P(Maintenance, ThePostingsCheckListsUnbalancedVouchersAndUnownedPostingsAndChangesNothing) {
    BasicAccounts();
    MakeAccount("CASH");
    MaintenanceRules rules(g, folder_);
    Invoice("101", "44", "S");
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B4/001"}, {"Year", 708}});
    Post("B4/001", 1, 50, "CASH", "B", false);
    Post("B4/001", 2, 50, "SALES", "B", true);
    // These two balance and have no header. The check must not call them unowned, since no header
    // could exist for their kind.
    Post("Y4/001", 1, 5, "CASH", "Y", false);  // no kind of document of its own
    Post("Y4/001", 2, 5, "SALES", "Y", true);
    rules.CheckPostings();
    EXPECT_EQ(prompt.LastMessage(), "The postings of every voucher agree with their documents.");

    // CrDr true makes this header a credit note. It therefore owns the C postings of 101 but not
    // the D postings added below under the same number.
    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "101"}, {"Year", 708}, {"CrDr", true}});
    Post("101", 1, 1180, "CUST1", "C", true);
    // The credit is 1,180.00 and the debit only 1,000.00; the 180.00 between them is the missing
    // tax posting.
    Post("101", 2, 1000, "SALES", "C", false);
    // Balanced at 300.00 on each side, so the fault to be found is the absent header alone, and it
    // is told once for each entry.
    Post("J4/009", 1, 300, "CASH", "J", false);
    Post("J4/009", 2, 300, "SALES", "J", true);
    Post("101", 1, 90, "SUP1", "D", false);
    Post("101", 2, 90, "PURCH", "D", true);
    // Balances and row count are taken just before the check, so that both a changed amount and an
    // added or removed posting would be noticed.
    const std::string books = AccountBalancesText(Db());
    const std::int64_t postings = Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()));

    prompt.Clear();
    rules.CheckPostings();
    ASSERT_EQ(prompt.Entries().size(), 1u);
    // Findings go to the board, which the recording prompt keeps apart from an ordinary message.
    // The vouchers that do not balance come first, then the postings without a document, by
    // number.
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Board);
    EXPECT_EQ(prompt.Entries().back().text,
              "These postings do not agree with their documents:\n\n"
              "The postings of credit note 101 of year 708 do not balance: debits 1,000.00, credits 1,180.00.\n"
              "Entry 1 of debit note 101 of year 708 (90.00 Dr to account SUP1) belongs to no document: no debit note "
              "of that number is stored for that year.\n"
              "Entry 2 of debit note 101 of year 708 (90.00 Cr to account PURCH) belongs to no document: no debit note "
              "of that number is stored for that year.\n"
              "Entry 1 of journal voucher J4/009 of year 708 (300.00 Dr to account CASH) belongs to no document: no "
              "journal voucher of that number is stored for that year.\n"
              "Entry 2 of journal voucher J4/009 of year 708 (300.00 Cr to account SALES) belongs to no document: no "
              "journal voucher of that number is stored for that year.\n\n" +
                  std::string(kPostingFindingsAdvice));
    EXPECT_EQ(AccountBalancesText(Db()), books);
    EXPECT_EQ(Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable())), postings);
}

// The bill that fails comes first in number order. That way the test sees both its own rollback
// and that the sound bill behind it is not reached.
TEST_P(Maintenance, AFailureRollsItsDocumentBackAndStopsTheRun) {
    BasicAccounts();
    TaxHead("VAT", "Y", "VT1");
    TaxHead("LOST", "Y", "NOSUCH");  // its account does not exist
    Bill("P4/001", "LOST");
    Bill("P4/002", "VAT");

    TaxPostingResult r = CreateTaxPostings(g, DocumentSide::Purchase);
    // An ASSERT, because the next line reads through the optional and would be undefined if it
    // were empty.
    ASSERT_TRUE(r.failureNumber);
    EXPECT_EQ(*r.failureNumber, kErrNoCurrentRow);
    EXPECT_EQ(r.failedDocument, "P4/001");
    EXPECT_TRUE(r.treated.empty());
    // Entry 2 is back at its full amount: cutting it and posting the tax are one transaction, so a
    // bill is never left with the cut but without the tax.
    EXPECT_EQ(Postings("P4/001")[1].amount, 1180);
    EXPECT_EQ(Postings("P4/002").size(), 2u);
    // Both bills stand on the purchase account in full, 2 x 1,180.00 as debits.
    EXPECT_DOUBLE_EQ(Account("PURCH").Closingbal, -2360);
    EXPECT_EQ(Db().Scalar("SELECT \"ChangeCount\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'").AsInt(), 0);
}

TEST_P(Maintenance, ChangingToolsRunOnlyAfterTheQuestionAndTheCopy) {
    BasicAccounts();
    TaxHead("VAT", "Y", "VT1");
    Bill("P4/001", "VAT");
    {
        // An ordinary file where a folder is needed: no folder can be made beneath it, so the copy
        // fails whatever rights the test runs with. The inner block closes the file before it is
        // used.
        std::ofstream blocker(folder_ / "a file");
    }
    MaintenanceRules noCopy(g, folder_ / "a file" / "copies");
    // The answer is Yes, so the run gets past the question and it is the failed copy alone that
    // stops it.
    prompt.QueueAnswer(Answer::Yes);
    noCopy.RunTaxPostings(DocumentSide::Purchase);
    EXPECT_EQ(prompt.LastMessage().rfind("No verified copy could be made", 0), 0u) << prompt.LastMessage();
    EXPECT_EQ(Postings("P4/001").size(), 2u);

    MaintenanceRules rules(g, folder_ / "copies");
    prompt.QueueAnswer(Answer::No);
    rules.RunTaxPostings(DocumentSide::Purchase);
    // After a No not even the copies folder exists, which shows that the question comes before the
    // copy and that building the rules object makes no folder.
    EXPECT_FALSE(fs::exists(folder_ / "copies"));
    EXPECT_EQ(Postings("P4/001").size(), 2u);

    prompt.QueueAnswer(Answer::Yes);
    rules.RunTaxPostings(DocumentSide::Purchase);
    EXPECT_EQ(prompt.LastMessage(), "1 document(s) treated.");
    EXPECT_EQ(Postings("P4/001").size(), 3u);
    // The treated bill and a copy on disk go together; the tool has to have made the copy to get
    // this far.
    EXPECT_FALSE(fs::is_empty(folder_ / "copies"));
}

// Adds priced documents with one line each, with round figures so that every rate the tools store
// can be worked out by hand, and a reader for the stored rates.
class Valuation : public Maintenance {
protected:
    // A document of sub-total 90 (10 at 120 per 12 less 10 %), discount 5,
    // forwarding 10, tax 12, total 107.
    void PricedBill(const std::string& no, const SqlDate& date, const std::string& line, const std::string& stock,
                    double perUnit = 12, double subTotal = 90) {
        // The date comes as a SqlDate so that a caller can give a time of day too. The total is 90
        // - 5 + 10 + 12 = 107.
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", no}, {"Year", 708}, {"PInvID", "I" + no}, {"PNumberDate", date}, {"SalesTaxId", "VAT"},
                {"SubTotal", subTotal},
                {"Discount", 5.0}, {"ForwardCharges", 10.0}, {"Octroi", 0.0}, {"SalesTaxRate", 12.0},
                {"Total", 107.0}});
        // Rate 120 for 12 units is a base rate of 10 each; less 10 % that is 9, and 10 pieces make
        // the sub-total of 90. A perUnit of 0 leaves nothing to divide by.
        Insert(*Company(), "PurchaseDetail",
               {{"PNumber", no}, {"Year", 708}, {"EntryNo", 1}, {"PInvItemID", line}, {"StockItemID", stock},
                {"Quantity", 10.0}, {"Rate", 120.0}, {"PerUnitOfMeasure", perUnit}, {"DiscPercent", 10.0}});
    }
    // The same figures as PricedBill on the sales side, so that a difference in the resulting
    // rates comes from the sales rules and not from the input.
    void PricedInvoice(const std::string& no, const std::string& line, const std::string& stock) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", "I" + no}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 1)},
                {"SalesTaxId", "VAT"},
                {"SubTotal", 90.0}, {"Discount", 5.0}, {"ForwardCharges", 10.0}, {"Octroi", 0.0},
                {"SalesTaxRate", 12.0}, {"Total", 107.0}});
        Insert(*Company(), "InvoiceDetail",
               {{"InvoiceNo", no}, {"Year", 708}, {"EntryNo", 1}, {"SInvItemID", line}, {"StockItemId", stock},
                {"Quantity", 10.0}, {"Rate", 120.0}, {"PerUnitOfMeasure", 12.0}, {"DiscPercent", 10.0},
                {"Surcharge", 0.0}});
    }
    // Gives the seven values of a line in the order selected: quantity, base, after discount,
    // before tax, after tax, net, tax head. No row gives an empty list, while a row not yet rated
    // gives "<null>" in its places; the tests rely on that difference, and check for a row before
    // indexing is only implied.
    std::vector<std::string> Rates(const std::string& line) {
        Recordset rs = Db().Query(
            "SELECT \"Quantity\", \"BaseRate\", \"AfterDiscRate\", \"BeforeTaxRate\", \"AfterTaxRate\", \"NetRate\","
            " \"SalesTaxID\" FROM \"StockItemValue\" WHERE \"InvItemID\" = ?",
            {line});
        std::vector<std::string> out;
        if (rs.Eof()) return out;
        for (int i = 0; i < 7; ++i) out.push_back(rs.Field(i).IsNull() ? "<null>" : FormatNumberOrText(rs.Field(i)));
        return out;
    }
    // Numbers are set to four decimals, so the expected lists can be written as plain text; the
    // tax head is text already and passes through.
    static std::string FormatNumberOrText(const Value& v) {
        return v.GetType() == Value::Type::Text ? v.AsText() : FormatNumber(v.AsDouble(), "0.0000");
    }
};

TEST_P(Valuation, RebuildAddsOneRowPerLineOnceAndTheUpdateRatesTheDocumentsInRange) {
    PricedBill("P4/001", SqlDate::Ymd(2007, 4, 1), "PI1", "SI1");                // the first day of the range
    PricedBill("P4/002", SqlDate::YmdHms(2008, 3, 31, 18, 0, 0), "PI2", "SI2");  // the last, in the evening
    PricedBill("P4/003", SqlDate::Ymd(2008, 4, 1), "PI3", "SI3");                // the day after
    PricedBill("P4/004", SqlDate::Ymd(2007, 6, 1), "PI4", "SI4", 0);             // rate for 0 units
    PricedBill("P4/005", SqlDate::Ymd(2007, 6, 1), "PI5", "SI5", 12, 0);         // no sub-total

    RebuildResult first = RebuildStockItemValues(Db(), 708, DocumentSide::Purchase);
    // Lines PI1, PI2, PI3 and PI5 get a row. PI4 is priced per 0 units, has no base rate and is
    // counted as not valued. The rebuild goes by year, so the date of PI3 does not keep it out.
    EXPECT_EQ(first.added, 4);
    EXPECT_EQ(first.notValued, 1);
    // The rebuild fills only the quantity, the base rate and the tax head. The four rates in
    // between wait for the update, which therefore has to run second.
    EXPECT_EQ(Rates("PI1"),
              (std::vector<std::string>{"10.0000", "10.0000", "<null>", "<null>", "<null>", "<null>", "VAT"}));
    EXPECT_TRUE(Rates("PI4").empty());
    // The rows found are counted, not added again; a second row for a line would value the same
    // stock twice.
    RebuildResult second = RebuildStockItemValues(Db(), 708, DocumentSide::Purchase);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.alreadyThere, 4);

    UpdateStockItemRates(Db(), DocumentSide::Purchase, *Date::FromParts(2007, 4, 1), *Date::FromParts(2008, 3, 31));
    // After discount 10 less 10 % is 9. Before tax the document is 90 - 5 + 10 = 95, so 9.5 for
    // each of the 10 pieces; with the tax of 12 it is 107, so 10.7. Here the net rate is the same.
    const std::vector<std::string> rated = {"10.0000", "10.0000", "9.0000", "9.5000", "10.7000", "10.7000", "VAT"};
    EXPECT_EQ(Rates("PI1"), rated);
    // The last date counts as a whole day: 18:00 on 31/03/2008 is still inside, where a comparison
    // with midnight would drop it.
    EXPECT_EQ(Rates("PI2"), rated);
    EXPECT_EQ(Rates("PI3")[2], "<null>");
    EXPECT_EQ(Rates("PI5")[2], "9.0000");  // the discount rate divides by nothing
    EXPECT_EQ(Rates("PI5")[3], "<null>");  // no sub-total to share: left alone
}

TEST_P(Valuation, SalesAddTheDiscountBackAndTheSurcharge) {
    PricedInvoice("S4/001", "SV1", "SI1");
    EXPECT_EQ(RebuildStockItemValues(Db(), 708, DocumentSide::Sales).added, 1);
    // The same day as both ends is a valid range of one day.
    UpdateStockItemRates(Db(), DocumentSide::Sales, *Date::FromParts(2007, 4, 1), *Date::FromParts(2007, 4, 1));
    // Here the discount of 5 is added: 90 + 5 + 10 = 105 gives 10.5 before tax, and 105 + 12 = 117
    // gives 11.7 after it. The net rate comes from the 107 of the document, 10.7.
    EXPECT_EQ(Rates("SV1"),
              (std::vector<std::string>{"10.0000", "10.0000", "9.0000", "10.5000", "11.7000", "10.7000", "VAT"}));
}

TEST_P(Valuation, TheRateUpdateAsksForTwoDates) {
    PricedBill("P4/001", SqlDate::Ymd(2007, 4, 1), "PI1", "SI1");
    RebuildStockItemValues(Db(), 708, DocumentSide::Purchase);
    MaintenanceRules rules(g, folder_ / "copies");
    struct Case {
        std::vector<const char*> answers;
        const char* message;
    } cases[] = {
        {{"  "}, "Please enter from date"},
        {{"soon"}, "Please enter from date"},
        {{"01/04/2007", "later"}, "Please enter to date"},
    };
    // Each case queues just the inputs it will use up, since one left over would be taken as the
    // first date of the next case. A blank and an unreadable date are refused alike, and the rates
    // stay empty.
    for (const Case& c : cases) {
        for (const char* a : c.answers) prompt.QueueInput(a);
        rules.UpdateStockItemValue(DocumentSide::Purchase);
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(Rates("PI1")[2], "<null>");
    }
    // Two readable dates lead on to the question, which needs an answer queued as well; only then
    // are rates written.
    prompt.QueueInput("01/04/2007");
    prompt.QueueInput("31/03/2008");
    prompt.QueueAnswer(Answer::Yes);
    rules.UpdateStockItemValue(DocumentSide::Purchase);
    EXPECT_EQ(prompt.LastMessage(), "Update complete");
    EXPECT_EQ(Rates("PI1")[2], "9.0000");
}

// Built on the stock fixture for its receipts and lots, so it has no folder for copies. The rules
// get a path that does not exist, which the checks can bear because they only read.
class MaintenanceStock : public StockTest {
protected:
    // Every stored stock figure and lot quantity, to show the check changed nothing.
    std::string StockRowsText() {
        // Three tables in a fixed order, each sorted by its key, so two texts are equal when the
        // figures are. An empty value is written as "<null>", to keep it apart from a zero.
        std::string text;
        auto rows = [&](const char* sql) {
            for (Recordset rs = Db().Query(sql); !rs.Eof(); rs.MoveNext()) {
                for (int f = 0; f < rs.FieldCount(); ++f)
                    text += (rs.Field(f).IsNull() ? std::string("<null>") : rs.Field(f).AsText()) + " ";
                text += "\n";
            }
        };
        rows("SELECT \"StockItemId\", \"Quantity\", \"QtyLeft\" FROM \"StockItem\" ORDER BY 1");
        rows("SELECT \"StockLotId\", \"Quantity\", \"QtyLeft\" FROM \"StockItemLot\" ORDER BY 1");
        rows("SELECT \"ItemCode\", \"Consignee\", \"QtyLeft\" FROM \"StockBalance\" ORDER BY 1, 2");
        return text;
    }
};

// What older builds left behind: a lot break that rounded the source lot's
// share but stored the new lot as typed (the lots of a line of 100 total
// 99.995), and a godown's balance moved by other than its lines. Each is
// listed in our words on the message board, the check's steps are told as
// they start, and nothing is changed; sound books get the agreeing text.
TEST_P(MaintenanceStock, TheStockFiguresCheckListsLotsThatDoNotAddUpAndABalanceThatDiffersAndChangesNothing) {
    MaintenanceRules rules(g, "/nonexistent/copies");
    // IT2 is split into two lots that do add up, so the sound books hold a line with several lots
    // as well as one with a single lot.
    ReceiveInLots("IT2", 100, {50, 50});
    const std::string line = ReceiveInLots("IT1", 100, {100});
    std::vector<std::string> steps;
    // The callback is told each step before its work, four in this order; the second call below
    // leaves it out, as it is optional.
    EXPECT_EQ(rules.CheckStock([&](const std::string& step) { steps.push_back(step); }), "OK");
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Message);
    EXPECT_EQ(prompt.Entries().back().text, kStockFiguresAgree);
    EXPECT_EQ(steps, (std::vector<std::string>{"Checking stock lines ...", "Checking lots ...",
                                               "Checking stock balances ...", "Checking lots against their lines ..."}));

    // The first nine characters of a line's ID are the ID of its receipt; the lot IDs and the
    // query for the document number are built from them.
    const std::string s = line.substr(0, 9);
    // The source lot drops from 100 to 87.65 and the new one below holds 12.345, together 99.995.
    // The gap of 0.005 shows in three decimals, so the check must not round it away.
    Exec(*Company(), "UPDATE \"StockItemLot\" SET \"Quantity\" = 87.65, \"QtyLeft\" = 87.65 WHERE \"StockLotId\" = ?",
         {s + "-02001"});
    Insert(*Company(), "StockItemLot", {{"StockLotId", s + "-02002"}, {"StockItemId", line}, {"LotNo", "N1"},
                                        {"Quantity", 12.345}, {"QtyLeft", 12.345}, {"LeftItem", "IT1"}});
    // Only the balance is moved, by 2, while the receipt lines of IT2 still give 100. This makes a
    // finding independent of the lots of IT1.
    Exec(*Company(), "UPDATE \"StockBalance\" SET \"QtyLeft\" = 102 WHERE \"ItemCode\" = 'IT2'");
    const std::string stock = StockRowsText();

    prompt.Clear();
    EXPECT_EQ(rules.CheckStock(), kStockDisagrees);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Board);
    // The balance finding stands before the lot finding, as the check goes through the balances
    // before it compares lots with their lines.
    EXPECT_EQ(prompt.Entries().back().text,
              "These stock figures do not agree with their history:\n\n"
              "Item IT2 in godown Main Godown: the balance holds 102.000; its receipt lines hold 100.000.\n"
              "The receipt line of item IT1 on document No. " +
                  Db().Scalar("SELECT \"DocNo\" FROM \"Stock\" WHERE \"StockID\" = ?", {s}).TextOr("") +
                  " of 10/04/2007 in godown Main Godown: its lots total 99.995, the line holds 100.000.\n\n" +
                  std::string(kStockFindingsAdvice));
    EXPECT_EQ(StockRowsText(), stock);
}

// With a next year, the check names a document owed to it and the item
// whose stock there is not this year's closing plus what it moved since,
// with who carries it; once carried, the figures agree.
TEST_P(MaintenanceStock, WithANextYearTheCheckNamesWhatTheNextYearHasNotReceived) {
    ScopedHome home;
    // Only the server engine needs this; a company file is reached by its path.
    if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
    // The next year's company is a separate database on the same engine as this one, empty of
    // stock at the start.
    ScratchDatabase nextYear(GetParam(), DbContent::Company);
    g.gNextFYDB = nextYear.ConnectionString();
    RegisterNextYear(g.gNextFYDB);
    // These dates give the year its name in the findings, 2007-2008, and the one after it
    // 2008-2009.
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    MaintenanceRules rules(g, "/nonexistent/copies");
    const std::string receipt = ReceiveInLots("IT1", 40).substr(0, 9);
    // The mark of a document still owed to the next year is set by hand, as if the receipt had
    // been saved while that year could not take it.
    Insert(*Company(), "NextYearOwed", {{"DocKind", "R"}, {"DocumentId", receipt}});
    const std::string docNo = Db().Scalar("SELECT \"DocNo\" FROM \"Stock\" WHERE \"StockID\" = ?", {receipt}).TextOr("");
    EXPECT_EQ(rules.CheckStock(), kStockDisagrees);
    ASSERT_FALSE(prompt.Entries().empty());
    // One omission gives two findings: the document not carried, and its effect, 0.000 held where
    // a closing of 40.000 plus 0.000 moved is due. The extra advice text appears with findings
    // about the next year.
    EXPECT_EQ(prompt.Entries().back().text,
              "These stock figures do not agree with their history:\n\n"
              "The GRN (Fresh) " + docNo + " of 10/04/2007 is not yet in 2008-2009.\n"
              "Item IT1 in godown Main Godown: 2008-2009 holds 0.000, but 2007-2008 closes at 40.000 and 2008-2009 "
              "moved 0.000 since.\n\n" +
                  std::string(kStockFindingsAdvice) + "\n" + kNextYearFindingsAdvice);
    // Carrying the receipt over brings its 40 into the next year and clears the mark, so the check
    // that follows has neither finding left.
    EXPECT_TRUE(ZRTRANS::CarryOwedToNextYear(g).stillOwed.empty());
    prompt.Clear();
    EXPECT_EQ(rules.CheckStock(), "OK") << prompt.LastMessage();
}

// The record count reads every page of a company file first: a page its
// disk spoilt (the file's time kept, so that opening it read it not whole)
// is told in the damaged-file text, and no count is taken from it.
using DamagedCompanyFile = Maintenance;

TEST_P(DamagedCompanyFile, TheRecordCountCheckFindsAPageTheDiskSpoilt) {
    // Two thousand lines make the table run over many pages, so there is a leaf page to spoil that
    // holds nothing but its rows.
    Exec(*Company(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                     " INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\") SELECT 'J' || i, 708, 1 FROM n");
    const std::string file = AddressOf(Db().ConnectionString()).file;
    // The file is closed before the page is spoilt and opened again after it, so the check reads
    // from disk and not from pages the connection still holds.
    Db().Close();
    SpoilPage(file, LeafPageOf(file, "JournalDetail"), Spoiler::Disk);
    Db().Open();
    GridModel grid(3, kCountRows);
    SetUpCountGrid(grid);
    MaintenanceRules rules(g, folder_);
    EXPECT_EQ(rules.CheckRecordCounts(grid), kFileNotCounted);
    EXPECT_NE(prompt.LastMessage().find(FileDamagedText(file)), std::string::npos) << prompt.LastMessage();
    // The cell for the first count is still blank: the pages are read through before any counting
    // starts.
    EXPECT_EQ(grid.Text(2, 1), "") << "no count was taken";
}

DA_ON_BOTH_ENGINES(Maintenance);
DA_ON_BOTH_ENGINES(MaintenanceStock);
DA_ON_BOTH_ENGINES(Valuation);
// Only the file engine is run, since the test spoils a page in the company's own file.
INSTANTIATE_TEST_SUITE_P(File, DamagedCompanyFile, testing::Values(DbKind::File), DaKindName);

}  // namespace
}  // namespace veltrano::test
