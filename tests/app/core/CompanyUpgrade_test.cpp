// The program's company upgrade on both engines: books made before a
// voucher's type was part of the key its change or delete used are looked
// through once as they are brought up to date; what does not agree with its
// documents is told on the message board after the upgrade, in our words,
// and nothing of it is changed.
#include "app/core/CompanyUpgrade.h"

#include <string>
#include <utility>

#include "app/core/ZRTRANS.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

class CompanyUpgradeTest : public CoreTest {
protected:
    void Post(const std::string& voucher, int entry, double amount, const std::string& account, const char* type,
              bool credit) {
        TransactionGuard t(Db());
        ZRTRANS::PostToLedger(g, voucher, *Date::FromParts(2007, 4, 10), entry, entry - 1, amount, account, type,
                              credit, "-");
        t.Commit();
    }
    void StampVersion(int version) { Exec(*Company(), "UPDATE \"SchemaVersion\" SET \"Version\" = ?", {version}); }
    std::string Postings() {
        std::string out;
        for (Recordset rs = Db().Query("SELECT \"Voucherno\", \"Type\", \"Entryno\", \"Accountno\", \"Amount\" FROM " +
                                       Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                       " ORDER BY \"Voucherno\", \"Type\", \"Entryno\"");
             !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i) out += rs.Field(i).AsText() + (i + 1 < rs.FieldCount() ? " " : "; ");
        return out;
    }
};

TEST_P(CompanyUpgradeTest, BooksFromBeforeVersion12AreCheckedOnceAndToldWithNothingChanged) {
    for (const char* account : {"CU1", "SALES", "TX1"}) MakeAccount(account);
    // Sales invoice 101 lost its tax posting to a credit note's change.
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "101"}, {"Year", 708}, {"SInvID", "I101"}, {"InvoiceType", "44"}});
    Post("101", 1, 1180, "CU1", "S", false);
    Post("101", 2, 1000, "SALES", "S", true);
    // A credit note typed 101 whose header is gone.
    Post("101", 1, 500, "CU1", "C", true);
    Post("101", 2, 500, "SALES", "C", false);
    StampVersion(11);
    const std::string postings = Postings();
    const std::string books = AccountBalancesText(Db());

    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Board);
    EXPECT_EQ(prompt.Entries().back().text,
              "This company's postings were checked as it was brought up to date, and nothing in them was changed. "
              "These do not agree with their documents:\n\n"
              "The postings of sales invoice 101 of year 708 do not balance: debits 1,180.00, credits 1,000.00.\n"
              "Entry 1 of credit note 101 of year 708 (500.00 Cr to account CU1) belongs to no document: no credit "
              "note of that number is stored for that year.\n"
              "Entry 2 of credit note 101 of year 708 (500.00 Dr to account SALES) belongs to no document: no credit "
              "note of that number is stored for that year.\n\n" +
                  std::string(kPostingFindingsAdvice));
    EXPECT_EQ(Postings(), postings);
    EXPECT_EQ(AccountBalancesText(Db()), books);

    // Up to date, the books are not looked through again.
    prompt.Clear();
    BringCompanyUpToDate(Db());
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_P(CompanyUpgradeTest, SoundBooksAreBroughtUpToDateWithoutAWord) {
    for (const char* account : {"CU1", "SALES"}) MakeAccount(account);
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "101"}, {"Year", 708}, {"SInvID", "I101"}, {"InvoiceType", "44"}});
    Post("101", 1, 1180, "CU1", "S", false);
    Post("101", 2, 1180, "SALES", "S", true);
    StampVersion(11);
    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    EXPECT_TRUE(prompt.Entries().empty());
}

// Returns are valued from the despatches summed once; the list of each
// return's draws that older books kept beside the rates goes, on both kinds,
// and the rates read as before.
TEST_P(CompanyUpgradeTest, TheOldListOfEachReturnsDrawsGoes) {
    const bool server = Db().Kind() == DbKind::Server;
    const auto kept = [&] {
        return Db()
                   .Scalar(server ? "SELECT COUNT(*) FROM pg_views WHERE viewname = 'StockReturnDraws'"
                                  : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name = 'StockReturnDraws'")
                   .AsInt() != 0;
    };
    Db().Execute("CREATE VIEW \"StockReturnDraws\" AS SELECT \"StockItemId\" AS \"ReturnItemId\" FROM \"StockItem\"");
    StampVersion(25);
    ASSERT_TRUE(kept());
    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    EXPECT_FALSE(kept());
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"StockLineRate\"").AsInt(), 0);
}

// Marks written before version 37 held their save's token itself; brought
// up to date, the table holds their hashes alone and each save is still told
// by its token as before: stored, or not stored. The file kind keeps none.
TEST_P(CompanyUpgradeTest, MarksOfSavesStandingBeforeVersion37AreToldByTheirTokensStill) {
    const bool server = Db().Kind() == DbKind::Server;
    const std::string stored = "0123456789abcdef0123456789abcdef", notStored = "fedcba9876543210fedcba9876543210";
    if (server)
        Db().Execute("INSERT INTO \"CommitMarks\" (\"Token\", \"NotStored\") VALUES (?::uuid, false), (?::uuid, true)",
                     {stored, notStored});
    StampVersion(36);
    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    if (!server) return;
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"CommitMarks\" WHERE \"Token\" IN (?::uuid, ?::uuid)",
                          {stored, notStored})
                  .AsInt(),
              0);
    EXPECT_TRUE(Db().Scalar("SELECT public.\"SettleMark\"(?::uuid)", {stored}).AsBool());
    EXPECT_FALSE(Db().Scalar("SELECT public.\"SettleMark\"(?::uuid)", {notStored}).AsBool());
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"CommitMarks\" WHERE \"NotStored\"").AsInt(), 1);
}

// The party master's texts standing from before version 43 lose the one
// blank the wizard kept in place of nothing, and the one a value typed
// behind it came to carry; once brought up, nothing is taken again.
TEST_P(CompanyUpgradeTest, PartiesStandingBeforeVersion43LoseTheBlankBeforeTheirTexts) {
    Insert(*Company(), "PartyMaster",
           {{"PartyCode", "BY0001"}, {"PartyName", "Sharma Stores"}, {"PartyType", "BY"}, {"ECCNo", " AAACS1234E"},
            {"Delivery", " "}, {"Address1", "Station Road "}});
    StampVersion(42);
    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    const auto row = [this] {
        Recordset rs = Db().Query(
            "SELECT \"ECCNo\", \"Delivery\", \"Address1\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'BY0001'");
        return "[" + rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText() + "]";
    };
    EXPECT_EQ(row(), "[AAACS1234E||Station Road ]");
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"Delivery\" = ' '");
    BringCompanyUpToDate(Db());
    EXPECT_EQ(row(), "[AAACS1234E| |Station Road ]");
}

// Receipt lines standing from before version 46 kept no cost of their own
// and were valued at the purchase price of the day: they take the price the
// item stands at as the books are brought up, so that a later change of it
// moves them no more; a despatch's line takes none.
TEST_P(CompanyUpgradeTest, ReceiptLinesStandingBeforeVersion46KeepTheirItemsPriceOfThen) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "CHAIR"}, {"ItemDesc", "Chair"}, {"PurchasePrice", 160.0},
                                      {"PurchasePricePerUOM", 2}});
    for (const auto& [id, type] : {std::pair{"M1", "14"}, std::pair{"D1", "31"}}) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {"Consignee", "GD0001"}});
        Insert(*Company(), "StockItem", {{"StockItemId", std::string(id) + "-1"}, {"StockId", id},
                                         {"ItemCode", "CHAIR"}, {"Quantity", 5.0}});
    }
    StampVersion(45);
    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    const auto cost = [this](const char* line) {
        return Db().Scalar("SELECT \"ReceivedCost\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {line});
    };
    EXPECT_DOUBLE_EQ(cost("M1-1").DoubleOr(0), 80.0);
    EXPECT_TRUE(cost("D1-1").IsNull());
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 180");
    EXPECT_DOUBLE_EQ(
        Db().Scalar("SELECT \"CostRate\" FROM \"StockLineRate\" WHERE \"StockItemId\" = 'M1-1'").DoubleOr(0), 80.0);
}

DA_ON_BOTH_ENGINES(CompanyUpgradeTest);

}  // namespace
}  // namespace veltrano::test
